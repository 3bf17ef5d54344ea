#include "ui/startup.h"

#include "media/help_launcher.h"
#include "resources/resource_ids.h"
#include "ui/controls.h"
#include "ui/globals.h"
#include "ui/layout.h"
#include "ui/mark_pictures.h"
#include "ui/window_procedure.h"

namespace {

constexpr const char* WindowTitle = "MORVANDEL_plus";
// The window sits 4 pixels right of the screen's centre and 78 pixels above it.
constexpr int OffsetX = 396, OffsetY = 350;

HFONT createStatusFont()
{
    return CreateFontA(24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
}

// The face of the window is the class brush, so erasing the background paints it; the brush keeps
// its own copy of the picture.
HBRUSH createBackgroundBrush(HINSTANCE instance)
{
    const HANDLE face =
        LoadImageA(instance, MAKEINTRESOURCEA(IDB_BACKGROUND), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    const HBRUSH brush = CreatePatternBrush(static_cast<HBITMAP>(face));
    DeleteObject(face);
    return brush;
}

WNDCLASSEXA windowClass(HINSTANCE instance, HBRUSH background)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProcedure;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hIconSm =
        static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_SMALL_ICON), IMAGE_ICON, 16, 16, 0));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = szClassName;
    return wc;
}

} // namespace

HWND createMainWindow(HINSTANCE instance, int show)
{
    computeHelpPaths();
    const HBRUSH background = createBackgroundBrush(instance);
    const HFONT statusFont = createStatusFont();
    const WNDCLASSEXA wc = windowClass(instance, background);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (!RegisterClassExA(&wc)) return nullptr;

    hwnd = CreateWindowExA(0, szClassName, WindowTitle, WS_POPUP | WS_SYSMENU, screenWidth / 2 - OffsetX,
                           screenHeight / 2 - OffsetY, WindowWidth, WindowHeight, HWND_DESKTOP, nullptr,
                           instance, nullptr);
    createControls(hwnd, instance);

    SendMessageA(GetDlgItem(hwnd, StatusLineId), WM_SETFONT, reinterpret_cast<WPARAM>(statusFont), TRUE);
    SetDlgItemTextA(hwnd, StatusLineId, StatusLineStartText);

    setsquares();
    loadMarkPictures(instance);
    // No update here: the window paints once the message loop runs.
    ShowWindow(hwnd, show);
    return hwnd;
}

void runMessageLoop()
{
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
