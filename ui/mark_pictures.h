// The 50 mark pictures: an X and an O control on every cell, shown or hidden, never redrawn by hand.
#pragma once

#include <windows.h>

#include "ui/window_handles.h"

// Hides all 50 mark pictures, cell by cell, X before O. Nothing else is touched.
void hideMarkPictures(const WindowHandles& handles);

// Puts a separately loaded copy of the X picture into every X control and of the O picture into every
// O control. The copies live as long as the process.
void loadMarkPictures(const WindowHandles& handles, HINSTANCE instance);
