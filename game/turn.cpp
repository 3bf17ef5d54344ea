#include "game/turn.h"

#include <string>

#include "game/rules.h"
#include "game/seam.h"

void placeMarks(Game& game, const Click& click, const int* order, size_t count)
{
    Round& round = game.round;
    for (size_t i = 0; i < count; ++i) {
        const int cell = order[i];
        if (!click.hits.contains(cell) || !round.board.isFree(cell)) continue;

        ++round.turns;
        if (round.turns % 2 != 0) {
            playGameCue(game.options, 3);
            seam().showMark(cell, Mark::X);
            round.board.place(cell, Mark::X);
            seam().paintXNow(cell); // the X is on the screen before the computer's pause
        }
        else if (game.options.opponent == Opponent::Human) {
            playGameCue(game.options, 3);
            seam().showMark(cell, Mark::O);
            round.board.place(cell, Mark::O);
        }
    }
}

bool computerReplies(const Game& game, const Click& click, int32_t lastReplyCount)
{
    const int32_t turns = game.round.turns;
    return game.options.opponent == Opponent::Computer && turns <= lastReplyCount &&
           turns == click.turnsBefore + 1;
}

void prepareComputerReply(Game& game)
{
    seam().pause(200);
    ++game.round.turns; // the computer's turn is counted before it chooses
}

namespace {

// The score boxes rewritten after an event, in the order they are written.
struct ScoreBox {
    TextBox box;
    int32_t Totals::*total;
};
constexpr ScoreBox ScoreBoxes[] = {
    {TextBox::PlayerOneScore, &Totals::playerOne},
    {TextBox::ComputerScore, &Totals::computer},
    {TextBox::PlayerTwoScore, &Totals::playerTwo},
};

} // namespace

void scoreEvent(Game& game)
{
    // One event at most per click.
    const int32_t event = game.round.pendingEvent;
    if (event < 1 || event > LastEvent) return;
    addEventPoints(game.totals, game.options.opponent, event);
    for (const ScoreBox& score : ScoreBoxes)
        seam().setText(score.box, std::to_string(game.totals.*score.total).c_str());
    if (event >= 3) seam().repaintWindow(); // lines of four and five light up the whole window
    playGameCue(game.options, event + 3);
    game.round.pendingEvent = NoEvent;
}
