// Which cells a click on the main window lands in: the front end's half of a move, handed to the game
// as cells.
#pragma once

#include <cstdint>

#include "game/board.h"
#include "ui/window_handles.h"

// The cells whose hit areas hold a point of the main window's client area (each coordinate an unsigned
// 16-bit value, as the mouse message carries it).
CellSet cellsUnder(const WindowHandles& handles, uint16_t x, uint16_t y);
