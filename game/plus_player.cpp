#include "game/computer_reply.h"
#include "game/players.h"
#include "game/state.h"

// Placeholder until the Plus rule table lands: the fallback draw over all 25 cells.
void RandomAl()
{
    static constexpr int AllCells[CellCount] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    fallbackDraw(AllCells, CellCount, true);
}

void plusComputerReply()
{
    RandomAl();
    showComputerMove();
}
