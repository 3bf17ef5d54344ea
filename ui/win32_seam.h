// The game's seam carried out with the main window and its controls.
#pragma once

#include "game/seam.h"

// The one Win32 implementation, which the window hands to the game with every event.
Seam& win32Seam();
