#include <string>

#include "game/announcements.h"
#include "game/classic_lines.h"
#include "game/players.h"
#include "game/rules.h"
#include "game/seam.h"
#include "game/turn.h"

namespace {

void announceResult(Game& game, Seam& seam)
{
    const Result result = game.round.result;
    if (result == Result::None) return;
    if (result == Result::Draw) ++game.totals.draws; // counted before the announcement
    for (const Announcement& a : ClassicAnnouncements)
        if (a.result == result && (!a.opponent || *a.opponent == game.options.opponent))
            seam.setText(TextBox::StatusLine, a.text);
    if (result == Result::Draw) {
        seam.setText(TextBox::Draws, std::to_string(game.totals.draws).c_str());
        seam.beep(); // a draw has no cue of its own, and beeps even with the sound off
    }
}

} // namespace

void classicTurn(Game& game, Seam& seam, const Click& click)
{
    placeMarks(game, seam, click, CentreCells.data(), CentreCells.size());

    if (computerReplies(game, click, ClassicLastReplyCount)) {
        prepareComputerReply(game, seam);
        checkClassicResult(game.round); // the human's X may have ended the game before the computer moves
        if (game.round.inProgress) classicComputerReply(game, seam);
    }

    checkClassicResult(game.round);
    announceResult(game, seam);
    scoreEvent(game, seam);
}
