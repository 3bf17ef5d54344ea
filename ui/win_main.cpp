// The entry of the game: builds the window, connects the game to it and runs the message loop.
#include <windows.h>

#include "game/game.h"
#include "game/seam.h"
#include "media/system_function.h"
#include "ui/startup.h"
#include "ui/win32_seam.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    restrictLibrarySearch(); // before anything can load a library
    Game game;               // the one game of the program, played until the window closes
    if (createMainWindow(instance, show, game) == nullptr) return 0;
    runMessageLoop();
    return 0; // whatever the quit message carried
}
