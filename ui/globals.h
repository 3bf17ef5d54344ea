// The window's process-wide handles and its class name. Numbered families are arrays indexed by the cell
// number (xPictures[7] is the X picture of cell 7; index 0 is unused).
#pragma once

#include <windows.h>

#include "game/board.h"

extern HWND mainWindow;                   // the main window
extern HWND xPictures[CellCount + 1];     // X picture of each cell
extern HWND oPictures[CellCount + 1];     // O picture of each cell
extern HWND hitAreas[CellCount + 1];      // hit area of each cell: only its rectangle is used
extern HWND speakerPicture;               // the speaker picture under the sound button
extern const char* const WindowClassName; // "morvandel_plus"
