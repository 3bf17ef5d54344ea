// Steps that the Classic and the Plus computer players share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/game.h"

// The computer's choice when no cell could be chosen.
constexpr int NoCell = 0;

// How the computer players weigh a cell when they test a line: 0 free, 2 an X, 1 an O. Two X add up
// to more than 3 and multiply to more than 3, two O multiply to 1: the rules test lines by sums and
// products of these weights.
inline int32_t cellWeight(const Board& board, int cell)
{
    return board.isFree(cell) ? 0 : board.has(cell, Mark::X) ? 2 : 1;
}

// Seeds the generator from the clock (its low 32 bits).
void seedFromClock();

// True when at least one of the cells is free.
bool anyFree(const Board& board, const int* cells, size_t count);

// Draws cells at random, the remainder of each draw selecting one of `cells`, until a free one comes
// up, and returns it; every draw counts in the game's fallback draws. With seedWhileUnseeded, the
// generator is seeded from the clock before a draw while no fallback draw has been made yet. Returns
// NoCell, drawing nothing, when no cell is free.
int fallbackDraw(Game& game, const int* cells, size_t count, bool seedWhileUnseeded);

// The mark cue and the O of the chosen cell on the screen, and the O on the board; nothing for NoCell.
void showComputerMove(Game& game, int cell);
