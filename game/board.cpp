/*
 * Zeroes the shared game variables; cells and lines count from 1, so entry 0 is left alone.
 */
#include "game/rules.h"
#include "game/state.h"

void resetboard()
{
    for (int cell = 1; cell <= CellCount; ++cell) {
        DCell[cell] = 0;
        DCellb[cell] = 0;
    }
    NullGame = 0;
    Player = 0;
    winner = 0;
}

void resetvalue()
{
    for (int line = 1; line <= LineCount; ++line)
        DCCK[line] = 0;
}

void setarray()
{
    // Both counters outlive the loops, ending at 5.
    for (xsquares = 0; xsquares < 5; ++xsquares)
        for (ysquares = 0; ysquares < 5; ++ysquares)
            arraysquares[xsquares][ysquares] = 0;
}
