#include "game/computer_reply.h"

#include "game/seam.h"

void seedFromClock() { seam().seedRandom(static_cast<uint32_t>(seam().clockSeconds())); }

bool anyFree(const Board& board, const int* cells, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (board.isFree(cells[i])) return true;
    return false;
}

int fallbackDraw(Game& game, const int* cells, size_t count, bool seedWhileUnseeded)
{
    // Without a free cell the draws would never end; the turns never ask for one then.
    if (!anyFree(game.round.board, cells, count)) return NoCell;
    for (;;) {
        if (seedWhileUnseeded && game.fallbackDraws == 0) seedFromClock();
        const uint32_t draw = static_cast<uint32_t>(seam().drawRandom());
        const int cell = cells[draw % count];
        ++game.fallbackDraws;
        if (game.round.board.isFree(cell)) return cell;
    }
}

void showComputerMove(Game& game, int cell)
{
    if (cell == NoCell) return;
    playGameCue(game.options, 3);
    seam().showMark(cell, Mark::O);
    game.round.board.place(cell, Mark::O);
}
