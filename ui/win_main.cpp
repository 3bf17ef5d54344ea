// The entry of the game: builds the window, connects the game to it and runs the message loop.
#include <windows.h>

#include "game/game.h"
#include "media/system_function.h"
#include "ui/main_window.h"
#include "ui/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    restrictLibrarySearch(); // before anything can load a library
    Game game;               // the one game of the program, played until the window closes
    MainWindow window(game);
    if (createMainWindow(instance, show, window) == nullptr) return 0;
    runMessageLoop();
    return 0; // whatever the quit message carried
}
