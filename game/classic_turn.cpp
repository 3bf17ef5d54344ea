#include "game/announcements.h"
#include "game/classic_lines.h"
#include "game/players.h"
#include "game/rules.h"
#include "game/state.h"
#include "game/turn.h"

namespace {

void announceResult()
{
    if (winner <= 0) return;
    if (winner == 3) drawGame(); // counted before the announcement
    for (const Announcement& a : ClassicAnnouncements)
        if (a.winner == winner && (a.opponent == AnyOpponent || a.opponent == AL))
            seam().setText(TextBox::StatusLine, a.text);
    if (winner == 3) {
        seam().setText(TextBox::Draws, timedra.c_str());
        seam().beep(); // a draw has no cue of its own, and beeps even with the sound off
    }
}

} // namespace

void classicTurn(const Click& click)
{
    placeMarks(click, CentreCells.data(), CentreCells.size());

    if (computerReplies(click, ClassicLastReplyCount)) {
        prepareComputerReply();
        ClassicCheck(); // the human's X may have ended the game before the computer moves
        if (NullGame == 0) classicComputerReply();
    }

    ClassicCheck();
    announceResult();
    scoreEvent();
}
