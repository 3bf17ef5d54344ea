/*
 * Hands a left click, with the turn count before it, to the current mode's turn.
 */
#include "game/flow.h"
#include "game/turn.h"

void leftClick(Game& game, Seam& seam, const CellSet& hits)
{
    if (!game.round.inProgress) return;

    const Click click{game.round.turns, hits};
    if (game.options.mode == Mode::Classic)
        classicTurn(game, seam, click);
    else
        plusTurn(game, seam, click);
}
