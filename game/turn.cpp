#include "game/turn.h"

#include <string>

#include "game/line_scores.h"
#include "game/rules.h"
#include "game/score_boxes.h"

void placeMarks(Game& game, Seam& seam, const Click& click, const int* order, size_t count)
{
    Round& round = game.round;
    for (size_t i = 0; i < count; ++i) {
        const int cell = order[i];
        if (!click.hits.contains(cell) || !round.board.isFree(cell)) continue;
        // The computer's turn is its reply, never a mark of the click: the turns count marks and replies.
        if (!isPlayerOnesMark(round.turns + 1) && game.options.opponent == Opponent::Computer) break;

        ++round.turns;
        if (isPlayerOnesMark(round.turns)) {
            playGameCue(seam, game.options, Cue::MarkPlaced);
            seam.showMark(cell, Mark::X);
            round.board.place(cell, Mark::X);
            seam.paintXNow(cell); // the X is on the screen before the computer's pause
        }
        else { // a second person's O
            playGameCue(seam, game.options, Cue::MarkPlaced);
            seam.showMark(cell, Mark::O);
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

void prepareComputerReply(Game& game, Seam& seam)
{
    seam.pause(200);
    ++game.round.turns; // the computer's turn is counted before it chooses
}

void scoreEvent(Game& game, Seam& seam)
{
    // One event at most per click.
    const std::optional<ScoringEvent> event = game.round.pendingEvent;
    const LineScore* score = event ? lineScore(event->length) : nullptr;
    if (score == nullptr) return;
    addEventPoints(game.totals, game.options.opponent, *event);
    for (size_t i = 0; i < PointsBoxCount; ++i)
        showTotal(game.totals, seam, ScoreBoxes[i]);
    if (score->repaintsWindow) seam.repaintWindow();
    playGameCue(seam, game.options, cueOf(*score, event->side));
    game.round.pendingEvent.reset();
}
