/*
 * Drives the game's main window inside the test process and reads back what it draws and which
 * message boxes it opens. The fixture creates the window before a test and removes window and
 * class after it; in between, input is sent straight to the window procedure, so its effects are
 * there when the call returns. Drawing is checked through a 32-bit memory surface, which also
 * serves to copy the screen and to decode bitmap resources. Because a message box blocks the
 * thread that opened it, a second thread finds, records and closes such boxes, sharing its list
 * under a lock.
 */
#include "tests/win32/game_window.h"

#include <algorithm>

#include "ui/layout.h"
#include "ui/startup.h"

void GameWindow::SetUp()
{
    ASSERT_NE(createMainWindow(GetModuleHandleA(nullptr), SW_SHOWNORMAL, window), nullptr);
    pumpMessages();
}

// Also runs when SetUp failed or the test closed the window itself, hence the IsWindow check. The
// order matters: a window class cannot be unregistered while a window of it exists.
void GameWindow::TearDown()
{
    if (IsWindow(mainWindow)) DestroyWindow(mainWindow);
    pumpMessages(); // takes the quit message that WM_DESTROY posted
    UnregisterClassA(WindowClassName, GetModuleHandleA(nullptr));
    mainWindow = nullptr;
}

// Imitates the notification a button sends its parent: id in the low word, BN_CLICKED in the high
// word, the button's handle in lParam. SendMessageA returns only once the command is handled,
// including any message box it opens.
LRESULT GameWindow::press(int buttonId)
{
    const HWND button = GetDlgItem(mainWindow, buttonId);
    return SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(button));
}

LRESULT GameWindow::leftClickAt(int x, int y)
{
    return SendMessageA(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

// Aims at the middle of the cell, away from its edges.
LRESULT GameWindow::leftClickOnCell(int cell)
{
    return leftClickAt(cellX(cell) + CellWidth / 2, cellY(cell) + CellHeight / 2);
}

LRESULT GameWindow::rightClick()
{
    return SendMessageA(mainWindow, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 20));
}

void pumpMessages()
{
    MSG message;
    // PeekMessageA does not wait, so an empty queue ends the loop. Unlike GetMessageA, it reports
    // WM_QUIT as an ordinary message, so the loop goes on past it.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

RECT clientRectOf(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    // The RECT is passed as two points, its top left and bottom right corners. With the parent's
    // client area starting at (100, 50), a control at (110, 60)-(210, 90) gives (10, 10)-(110,
    // 40).
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// --- Canvas ----------------------------------------------------------------------------------------

Canvas::Canvas(int width, int height) : width_(width), height_(height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // pixel() relies on this: row 0 comes first in memory, and 32-bit rows have no padding between
    // them.
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t*>(bits);
    previous_ = SelectObject(dc_, bitmap_);
    std::fill(bits_, bits_ + static_cast<size_t>(width) * height, Sentinel);
}

Canvas::~Canvas()
{
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

// GDI may hold drawing calls back in a batch, so they are flushed before memory is read directly.
// The mask drops the unused top byte. x and y must lie inside the surface: at width 120, pixel (3,
// 2) is element 243.
uint32_t Canvas::pixel(int x, int y) const
{
    GdiFlush();
    return bits_[static_cast<size_t>(y) * width_ + x] & 0xFFFFFF;
}

std::vector<uint32_t> Canvas::row(int y, int left, int count) const
{
    std::vector<uint32_t> out;
    for (int x = left; x < left + count; ++x)
        out.push_back(pixel(x, y));
    return out;
}

namespace {

RECT windowRect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

} // namespace

// The size is taken before the body runs, from the whole window including its frame. The copy
// comes from the screen, so a window lying on top would show in it as well.
ScreenShot::ScreenShot(HWND window)
    : Canvas(windowRect(window).right - windowRect(window).left,
             windowRect(window).bottom - windowRect(window).top)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pumpMessages();
    GdiFlush();
    Sleep(100); // the display server draws on its own time
    const RECT rect = windowRect(window);
    const HDC screen = GetDC(nullptr);
    BitBlt(dc(), 0, 0, width(), height(), screen, rect.left, rect.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
}

bool runningUnderWine()
{
    // Wine's ntdll exports this function; the one of Windows does not.
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// Returns an empty picture of size 0 x 0 when the resource cannot be loaded. Copying through a
// Canvas gives the same top-down 32-bit layout whatever the colour depth of the resource.
Picture loadPicture(int resourceId)
{
    Picture picture;
    const HANDLE bitmap = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId), IMAGE_BITMAP, 0,
                                     0, LR_CREATEDIBSECTION);
    if (bitmap == nullptr) return picture;
    BITMAP size = {};
    GetObjectA(bitmap, sizeof size, &size);
    {
        Canvas canvas(size.bmWidth, size.bmHeight);
        const HDC source = CreateCompatibleDC(nullptr);
        const HGDIOBJ previous = SelectObject(source, bitmap);
        BitBlt(canvas.dc(), 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
        picture.width = size.bmWidth;
        picture.height = size.bmHeight;
        for (int y = 0; y < size.bmHeight; ++y) {
            const std::vector<uint32_t> row = canvas.row(y, 0, size.bmWidth);
            picture.pixels.insert(picture.pixels.end(), row.begin(), row.end());
        }
    }
    DeleteObject(bitmap);
    return picture;
}

// --- MessageBoxWatcher -----------------------------------------------------------------------------

namespace {

struct Search {
    std::vector<HWND> boxes;
};

// "#32770" is the system's class for dialog boxes, message boxes among them. Returning TRUE keeps
// the search going, as several may be open.
BOOL CALLBACK collectBox(HWND window, LPARAM context)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && className(window) == "#32770")
        reinterpret_cast<Search*>(context)->boxes.push_back(window);
    return TRUE;
}

BOOL CALLBACK collectText(HWND child, LPARAM context)
{
    std::string& text = *reinterpret_cast<std::string*>(context);
    // The first Static control with a text wins; one without, such as an icon's, leaves the string
    // empty and the next is tried.
    if (_stricmp(className(child).c_str(), "Static") == 0 && text.empty()) text = windowText(child);
    return TRUE;
}

} // namespace

// The lock and the event must exist before the thread starts, since it uses both.
MessageBoxWatcher::MessageBoxWatcher()
{
    InitializeCriticalSection(&lock_);
    stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, run, this, 0, nullptr);
}

// The thread must have ended before the handles and the lock it uses are released.
MessageBoxWatcher::~MessageBoxWatcher()
{
    SetEvent(stop_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    CloseHandle(stop_);
    DeleteCriticalSection(&lock_);
}

std::vector<MessageBoxWatcher::Box> MessageBoxWatcher::boxes()
{
    EnterCriticalSection(&lock_);
    std::vector<Box> copy = seen_;
    LeaveCriticalSection(&lock_);
    return copy;
}

DWORD WINAPI MessageBoxWatcher::run(void* self)
{
    MessageBoxWatcher& watcher = *static_cast<MessageBoxWatcher*>(self);
    std::vector<HWND> closed;
    while (WaitForSingleObject(watcher.stop_, 20) == WAIT_TIMEOUT) {
        Search search;
        EnumWindows(collectBox, reinterpret_cast<LPARAM>(&search));
        for (HWND box : search.boxes) {
            // A box handled in an earlier pass may still be visible until its thread takes the
            // posted OK; without this check it would be recorded twice.
            if (std::find(closed.begin(), closed.end(), box) != closed.end()) continue;
            Sleep(100); // let the box finish its own set-up
            Box seen;
            seen.title = windowText(box);
            EnumChildWindows(box, collectText, reinterpret_cast<LPARAM>(&seen.text));
            seen.owned = GetWindow(box, GW_OWNER) != nullptr;
            seen.topmost = (GetWindowLongPtrA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            // Recorded before OK is posted, so the entry is in the list by the time that OK lets
            // the box's caller return.
            EnterCriticalSection(&watcher.lock_);
            watcher.seen_.push_back(seen);
            LeaveCriticalSection(&watcher.lock_);
            closed.push_back(box);
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }
    return 0;
}
