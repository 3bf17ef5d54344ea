// The game's seam carried out with the main window and its controls.
#pragma once

#include <memory>

#include "game/seam.h"
#include "media/help_launcher.h"
#include "ui/window_handles.h"

// The one Win32 implementation, speaking to the window and the controls of HANDLES and opening the help
// file of HELP; both must outlive it.
std::unique_ptr<Seam> makeWin32Seam(const WindowHandles& handles, const HelpPaths& help);
