// The game window as one object: the handles of the window and its controls, the help file's place,
// the Win32 seam that speaks to them, and the game the window plays. WinMain (or a test) owns it; the
// window procedure finds it in the window's user data, where the window's creation leaves it.
#pragma once

#include <memory>

#include "game/game.h"
#include "media/help_launcher.h"
#include "ui/win32_seam.h"
#include "ui/window_handles.h"

struct MainWindow {
    explicit MainWindow(Game& played) : game(played), seam(makeWin32Seam(handles, help)) {}
    MainWindow(const MainWindow&) = delete; // the seam and the window's user data point into it
    MainWindow& operator=(const MainWindow&) = delete;

    Game& game; // must outlive the window
    WindowHandles handles;
    HelpPaths help;
    std::unique_ptr<Seam> seam; // the Win32 seam, speaking to the handles above
};
