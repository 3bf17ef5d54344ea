// Start-up of the game window, apart from the message loop so tests can build the window too.
#pragma once

#include <windows.h>

#include "game/game.h"

// Works out the help file's path, registers the window class, creates the main window with its
// controls, hides the marks, loads their pictures and shows the window with the given show command.
// The window plays GAME, which must outlive it. Returns the main window, or nullptr when the class
// could not be registered.
HWND createMainWindow(HINSTANCE instance, int show, Game& game);

// Takes and dispatches messages until WM_QUIT (or a failed GetMessageA).
void runMessageLoop();
