// Steps that the Classic and the Plus computer players share.
#pragma once

#include <cstddef>

// Seeds the generator from the clock (its low 32 bits).
void seedFromClock();

// The computer takes a free cell: its board entry becomes 1, alsmove names it, movecount is 1.
void takeCell(int cell);

// True when at least one of the cells is free on the computer board.
bool anyFree(const int* cells, size_t count);

// Draws cells at random, the remainder of each draw selecting one of `cells`, until a free one comes
// up; every draw counts in seedone. With seedWhileUnseeded, the generator is seeded from the clock
// before a draw while seedone is still 0. Does nothing when no cell is free.
void fallbackDraw(const int* cells, size_t count, bool seedWhileUnseeded);

// The mark cue and the O of the chosen cell on the screen; nothing when no cell was chosen.
void showComputerMove();
