/*
 * Defines the shared window handles, null at start, and the class name.
 */
#include "ui/globals.h"

HWND mainWindow = nullptr;
HWND xPictures[CellCount + 1] = {};
HWND oPictures[CellCount + 1] = {};
HWND hitAreas[CellCount + 1] = {};
HWND speakerPicture = nullptr;
const char* const WindowClassName = "morvandel_plus";
