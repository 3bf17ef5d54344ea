#include "game/flow.h"
#include "game/turn.h"

void leftClick(Game& game, const CellSet& hits)
{
    if (!game.round.inProgress) return;

    const Click click{game.round.turns, hits};
    if (game.options.mode == Mode::Classic)
        classicTurn(game, click);
    else
        plusTurn(game, click);
}
