// The 92 child controls of the main window, made from the catalogue of ui/layout.h.
#pragma once

#include <windows.h>

#include "ui/window_handles.h"

// Creates every control in its order: the score boxes (showing "0"), the speaker picture with its
// bitmap, the picture buttons, the three controls of each cell, and last the status line. Keeps the
// handles of the speaker and the cells in HANDLES.
void createControls(HWND parent, HINSTANCE instance, WindowHandles& handles);
