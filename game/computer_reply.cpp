#include "game/computer_reply.h"

#include "game/seam.h"
#include "game/state.h"

void seedFromClock() { seam().seedRandom(static_cast<uint32_t>(seam().clockSeconds())); }

void takeCell(int cell)
{
    boardEntry(cell) = 1;
    alsmove = cell;
    movecount = 1;
}

bool anyFree(const int* cells, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (boardEntry(cells[i]) == 0) return true;
    return false;
}

void fallbackDraw(const int* cells, size_t count, bool seedWhileUnseeded)
{
    // Without a free cell the draws would never end; the turns never ask for one then.
    if (!anyFree(cells, count)) return;
    for (;;) {
        if (seedWhileUnseeded && seedone == 0) seedFromClock();
        const uint32_t draw = static_cast<uint32_t>(seam().drawRandom());
        const int cell = cells[draw % count];
        const bool free = boardEntry(cell) == 0;
        if (free) takeCell(cell);
        ++seedone;
        if (free) return;
    }
}

void showComputerMove()
{
    if (alsmove == 0) return;
    playGameCue(3);
    const int cell = alsmove;
    seam().showMark(cell, Mark::O);
    alsmove = 0;
    DCellb[cell] = 1;
}
