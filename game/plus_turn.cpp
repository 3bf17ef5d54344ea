#include "game/announcements.h"
#include "game/players.h"
#include "game/rules.h"
#include "game/seam.h"
#include "game/turn.h"

namespace {

// The nine centre cells first, as in a Classic game, then the outer sixteen in cell order.
constexpr int PlusCellOrder[CellCount] = {7, 8, 9,  12, 13, 14, 17, 18, 19, 1,  2,  3, 4,
                                          5, 6, 10, 11, 15, 16, 20, 21, 22, 23, 24, 25};

} // namespace

void plusTurn(Game& game, Seam& seam, const Click& click)
{
    placeMarks(game, seam, click, PlusCellOrder, CellCount);

    // No check before the reply: both marks of the click are scored together below.
    if (computerReplies(game, click, PlusLastReplyCount)) {
        prepareComputerReply(game, seam);
        plusComputerReply(game, seam);
    }

    creditNewPlusLines(game.round);

    if (game.round.turns >= CellCount) { // every cell holds a mark
        seam.setText(TextBox::StatusLine, StatusText::RoundOver);
        game.round.inProgress = false;
        seam.updateWindow();
        if (!game.round.pendingEvent) seam.beep(); // the last click scored nothing
    }

    scoreEvent(game, seam);
}
