#include "game/announcements.h"
#include "game/players.h"
#include "game/rules.h"
#include "game/state.h"
#include "game/turn.h"

namespace {

// The nine centre cells first, as in a Classic game, then the outer sixteen in cell order.
constexpr int PlusCellOrder[CellCount] = {7, 8, 9,  12, 13, 14, 17, 18, 19, 1,  2,  3, 4,
                                          5, 6, 10, 11, 15, 16, 20, 21, 22, 23, 24, 25};

} // namespace

void plusTurn(const Click& click)
{
    placeMarks(click, PlusCellOrder, CellCount);

    // No check before the reply: both marks of the click are scored together below.
    if (computerReplies(click, PlusLastReplyCount)) {
        prepareComputerReply();
        plusComputerReply();
    }

    PlusCheck();

    if (Player > 24) {
        seam().setText(TextBox::StatusLine, StatusText::RoundOver);
        NullGame = 1;
        seam().updateWindow();
        if (playclip == 0) seam().beep(); // the last click scored nothing
    }

    scoreEvent();
}
