// Start-up of the game window, apart from the message loop so tests can build the window too.
#pragma once

#include <windows.h>

#include "ui/main_window.h"

// The class of the main window.
constexpr const char* WindowClassName = "morvandel_plus";

// Works out the help file's path, registers the window class, creates the main window with its
// controls, hides the marks, loads their pictures and shows the window with the given show command.
// WINDOW keeps the paths and the handles, and must outlive the window. Returns the main window, or
// nullptr when the class could not be registered.
HWND createMainWindow(HINSTANCE instance, int show, MainWindow& window);

// Takes and dispatches messages until WM_QUIT (or a failed GetMessageA).
void runMessageLoop();
