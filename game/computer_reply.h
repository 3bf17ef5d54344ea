// Steps that the Classic and the Plus computer players share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/game.h"
#include "game/seam.h"

// The computer's choice when no cell could be chosen.
constexpr int NoCell = 0;

// True when every one of the cells holds the mark: how the computer players test the other cells of a
// line through the cell they consider (two X to block, three O to complete, and so on).
bool allHold(const Board& board, const int* cells, size_t count, Mark mark);

// Seeds the generator from the clock (its low 32 bits).
void seedFromClock(Seam& seam);

// True when at least one of the cells is free.
bool anyFree(const Board& board, const int* cells, size_t count);

// Draws cells at random, the remainder of each draw selecting one of `cells`, until a free one comes
// up, and returns it; every draw counts in the game's fallback draws. With seedWhileUnseeded, the
// generator is seeded from the clock before a draw while no fallback draw has been made yet. Returns
// NoCell, drawing nothing, when no cell is free.
int fallbackDraw(Game& game, Seam& seam, const int* cells, size_t count, bool seedWhileUnseeded);

// The mark cue and the O of the chosen cell on the screen, and the O on the board; nothing for NoCell.
void showComputerMove(Game& game, Seam& seam, int cell);
