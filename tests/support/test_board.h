// Where the cells lie for the tests' own front end (the game fixture, the randomized test and the
// fuzzer turn a click point into the cells under it here): a board of their own, not the window's, so
// the game's tests need nothing of the window. Cell n is a 90-pixel square at
// column (n-1) % 5 and row (n-1) / 5 of a 100-pixel grid; the lanes between the squares hit no cell.
#pragma once

#include <cstdint>

#include "game/board.h"

constexpr int CellWidth = 90;
constexpr int CellHeight = 90;
constexpr int CellPitch = 100;
constexpr int BoardSide = 5 * CellPitch;

constexpr int cellX(int cell) { return CellPitch * ((cell - 1) % 5); }
constexpr int cellY(int cell) { return CellPitch * ((cell - 1) / 5); }

// The cells under a point: left and top edges are inside, right and bottom edges outside.
inline CellSet testCellsAt(int x, int y)
{
    CellSet hits;
    for (int cell = 1; cell <= CellCount; ++cell)
        if (cellX(cell) <= x && x < cellX(cell) + CellWidth && cellY(cell) <= y &&
            y < cellY(cell) + CellHeight)
            hits.add(cell);
    return hits;
}

// The centre of a cell, where a click hits it.
constexpr uint16_t cellCentreX(int cell) { return static_cast<uint16_t>(cellX(cell) + CellWidth / 2); }
constexpr uint16_t cellCentreY(int cell) { return static_cast<uint16_t>(cellY(cell) + CellHeight / 2); }
