// The 50 mark pictures: an X and an O control on every cell, shown or hidden, never redrawn by hand.
#pragma once

#include <windows.h>

// Hides all 50 mark pictures, cell by cell, X before O. Nothing else is touched.
void hideMarkPictures();

// Puts a separately loaded copy of the X picture into every X control and of the O picture into every
// O control. The copies live as long as the process.
void loadMarkPictures(HINSTANCE instance);
