// The game's seam carried out with the main window and its controls.
#pragma once

#include "game/seam.h"

// The one Win32 implementation; install it with installSeam before the first message.
Seam& win32Seam();
