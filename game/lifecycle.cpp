/*
 * Starts and ends games and applies the option buttons, gated by Round::inProgress: a right click
 * and the options take effect only while it is false, New Game and End Game at any time. A start
 * replaces the whole Round; options, totals and the fallback count lie outside it and carry over.
 */
#include "game/flow.h"

namespace {

struct OptionSetting {
    OptionButton button;
    void (*apply)(Options&);
};

constexpr OptionSetting OptionSettings[] = {
    {OptionButton::Computer, [](Options& o) { o.opponent = Opponent::Computer; }},
    {OptionButton::Human, [](Options& o) { o.opponent = Opponent::Human; }},
    {OptionButton::Classic, [](Options& o) { o.mode = Mode::Classic; }},
    {OptionButton::Plus, [](Options& o) { o.mode = Mode::Plus; }},
};

} // namespace

void startGame(Game& game, Seam& seam)
{
    seam.playCue(Cue::Button); // whatever the sound switch says
    seam.setText(TextBox::StatusLine, " ");
    seam.repaintWindow(); // wipes the old announcement, which paints no background of its own
    game.round = Round{};
    game.round.inProgress = true;
    seam.hideAllMarks();
    seam.focusMainWindow();
}

void rightClick(Game& game, Seam& seam)
{
    if (!game.round.inProgress) startGame(game, seam);
}

void pressNewGame(Game& game, Seam& seam) { startGame(game, seam); }

void pressEndGame(Game& game, Seam& seam)
{
    seam.playCue(Cue::Button);
    // Marks, turn count and result stay as they are until the next start.
    game.round.inProgress = false;
    seam.focusMainWindow();
}

void pressOption(Game& game, Seam& seam, OptionButton button)
{
    if (!game.round.inProgress) {
        seam.playCue(Cue::Button);
        for (const OptionSetting& setting : OptionSettings)
            if (setting.button == button) setting.apply(game.options);
    }
    // Reached after a refused press too.
    seam.focusMainWindow();
}
