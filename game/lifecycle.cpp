#include "game/flow.h"
#include "game/seam.h"

namespace {

// The cue of the game's buttons: it sounds whatever the sound switch says.
void playButtonCue() { seam().playCue(1); }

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

void startGame(Game& game)
{
    playButtonCue();
    seam().setText(TextBox::StatusLine, " ");
    seam().repaintWindow(); // wipes the old announcement, which paints no background of its own
    game.round = Round{};
    game.round.inProgress = true;
    seam().hideAllMarks();
    seam().focusMainWindow();
}

void rightClick(Game& game)
{
    if (!game.round.inProgress) startGame(game);
}

void pressNewGame(Game& game) { startGame(game); }

void pressEndGame(Game& game)
{
    playButtonCue();
    game.round.inProgress = false;
    seam().focusMainWindow();
}

void pressOption(Game& game, OptionButton button)
{
    if (!game.round.inProgress) {
        playButtonCue();
        for (const OptionSetting& setting : OptionSettings)
            if (setting.button == button) setting.apply(game.options);
    }
    seam().focusMainWindow();
}
