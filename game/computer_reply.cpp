/*
 * Board tests and the random fallback behind both computer players, and the step that shows and
 * records the O. Choosing a cell leaves the board unchanged; showComputerMove places the mark.
 */
#include "game/computer_reply.h"

bool allHold(const Board& board, const int* cells, size_t count, Mark mark)
{
    for (size_t i = 0; i < count; ++i)
        if (!board.has(cells[i], mark)) return false;
    return true;
}

void seedFromClock(Seam& seam) { seam.seedRandom(static_cast<uint32_t>(seam.clockSeconds())); }

bool anyFree(const Board& board, const int* cells, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (board.isFree(cells[i])) return true;
    return false;
}

int fallbackDraw(Game& game, Seam& seam, const int* cells, size_t count, bool seedWhileUnseeded)
{
    // Without a free cell the draws would never end; the turns never ask for one then.
    if (!anyFree(game.round.board, cells, count)) return NoCell;
    for (;;) {
        if (seedWhileUnseeded && game.fallbackDraws == 0) seedFromClock(seam);
        const uint32_t draw = static_cast<uint32_t>(seam.drawRandom());
        // With nine cells, a draw of 23 leaves 5, so cells[5]: 14 in the Classic list.
        const int cell = cells[draw % count];
        // Taken cells count too, so a retry draws on without reseeding from the same clock second.
        ++game.fallbackDraws;
        if (game.round.board.isFree(cell)) return cell;
    }
}

void showComputerMove(Game& game, Seam& seam, int cell)
{
    if (cell == NoCell) return;
    playGameCue(seam, game.options, Cue::MarkPlaced);
    seam.showMark(cell, Mark::O);
    game.round.board.place(cell, Mark::O);
}
