// The handles of the main window and of the controls that the game's seam drives. The families are
// indexed by cell number (xPictures[7] is the X picture of cell 7; index 0 is unused).
#pragma once

#include <windows.h>

#include <array>

#include "game/board.h"

using CellControls = std::array<HWND, CellCount + 1>;

struct WindowHandles {
    HWND main = nullptr;      // the main window
    CellControls xPictures{}; // X picture of each cell
    CellControls oPictures{}; // O picture of each cell
    CellControls hitAreas{};  // hit area of each cell: only its rectangle is used
    HWND speaker = nullptr;   // the speaker picture under the sound button
};
