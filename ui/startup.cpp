#include "ui/startup.h"

#include "game/flow.h"
#include "media/help_launcher.h"
#include "resources/resource_ids.h"
#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/mark_pictures.h"
#include "ui/window_procedure.h"

namespace {

constexpr const char* WindowTitle = "MORVANDEL_plus";

HFONT createStatusFont()
{
    return CreateFontA(24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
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
    wc.lpszClassName = WindowClassName;
    return wc;
}

} // namespace

HWND createMainWindow(HINSTANCE instance, int show, MainWindow& window)
{
    window.help = computeHelpPaths();
    const HANDLE face =
        LoadImageA(instance, MAKEINTRESOURCEA(IDB_BACKGROUND), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    const HFONT statusFont = createStatusFont();
    // The face is the class brush, so erasing the background paints it; the brush keeps its own copy.
    const WNDCLASSEXA wc = windowClass(instance, CreatePatternBrush(static_cast<HBITMAP>(face)));
    DeleteObject(face);
    const WindowOrigin origin =
        mainWindowOrigin(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (!RegisterClassExA(&wc)) return nullptr;

    // The creation hands WINDOW to the window procedure, which keeps it in the window's user data.
    const HWND main =
        CreateWindowExA(0, WindowClassName, WindowTitle, WS_POPUP | WS_SYSMENU, origin.x, origin.y,
                        WindowWidth, WindowHeight, HWND_DESKTOP, nullptr, instance, &window);
    window.handles.main = main;
    createControls(main, instance, window.handles);

    SendMessageA(GetDlgItem(main, IDC_STATUS_LINE), WM_SETFONT, reinterpret_cast<WPARAM>(statusFont), TRUE);
    showFirstTexts(window.game, *window.seam);

    hideMarkPictures(window.handles);
    loadMarkPictures(window.handles, instance);
    // No update here: the window paints once the message loop runs.
    ShowWindow(main, show);
    return main;
}

void runMessageLoop()
{
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
