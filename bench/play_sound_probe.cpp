// The bare program that bench/run.py sets beside the game for the time from a click to its sound: a
// plain window that plays the game's mark cue (the same wave, as a resource of its own) with
// PlaySoundA(SND_RESOURCE | SND_ASYNC) on every left click, and does nothing else.
#include <windows.h>

#include <mmsystem.h>

#include "resources/resource_ids.h"

namespace {

LRESULT CALLBACK probeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        PlaySoundA(MAKEINTRESOURCEA(IDW_CUE3), GetModuleHandleA(nullptr), SND_RESOURCE | SND_ASYNC);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = probeProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "PlaySoundProbe";
    if (!RegisterClassA(&windowClass)) return 1;
    const HWND window = CreateWindowExA(0, "PlaySoundProbe", "PlaySoundProbe", WS_OVERLAPPEDWINDOW, 100, 100,
                                        400, 300, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, show);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
