/*
 * Turns the window's own messages into direct Win32 calls on the handle or device context the
 * caller passes. No state is kept here: an arrow-key move reads the current position from the
 * system each time.
 */
#include "ui/window_handling.h"

#include "ui/layout.h"

namespace {

constexpr COLORREF StaticTextColour = RGB(0, 0, 192);
constexpr int ArrowStep = 2;

struct ArrowMove {
    WPARAM key;
    int dx, dy;
};
constexpr ArrowMove ArrowMoves[] = {
    {VK_LEFT, -ArrowStep, 0},
    {VK_RIGHT, ArrowStep, 0},
    {VK_UP, 0, -ArrowStep},
    {VK_DOWN, 0, ArrowStep},
};

} // namespace

LRESULT colourStatic(HDC dc)
{
    SetTextColor(dc, StaticTextColour);
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
}

void moveWithArrowKey(HWND window, WPARAM key)
{
    for (const ArrowMove& move : ArrowMoves) {
        if (move.key != key) continue;
        RECT place;
        // These are screen coordinates, which MoveWindow also expects for a top-level window.
        GetWindowRect(window, &place);
        // The size is set back to 800x544 with every step, even when the window was maximised.
        MoveWindow(window, place.left + move.dx, place.top + move.dy, WindowWidth, WindowHeight, TRUE);
    }
}

// BeginPaint clears the update region; without it Windows would keep sending WM_PAINT.
void paintWindow(HWND window)
{
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
}

void minimiseWindow(HWND window) { ShowWindow(window, SW_MINIMIZE); }

void closeWindow(HWND window) { DestroyWindow(window); }
