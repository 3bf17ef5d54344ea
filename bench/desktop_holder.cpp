// Keeps Wine's desktop process (explorer.exe /desktop) running while bench/run.py starts and ends the
// programs it times. Wine ends the desktop process about a second after its last user has gone, and
// the next program to start then waits for a new one, some 0.2 s: which program paid for that would
// depend on the order of the runs. A hidden window makes this process a user of the desktop until it
// is stopped (by its pid, or with the prefix's wineserver).
#include <windows.h>

int main()
{
    const HWND window = CreateWindowExA(0, "STATIC", "morvandel bench desktop holder", 0, 0, 0, 1, 1, nullptr,
                                        nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) return 1;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
