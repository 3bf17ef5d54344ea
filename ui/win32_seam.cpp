#include "ui/win32_seam.h"

#include <windows.h>

#include <cstdlib>
#include <ctime>

#include "media/sound_cues.h"
#include "ui/globals.h"
#include "ui/mark_pictures.h"

namespace {

class Win32Seam : public Seam {
  public:
    void showMark(int cell, Mark mark) override
    {
        ShowWindow(mark == Mark::X ? HCellA[cell] : HCellB[cell], SW_SHOW);
    }
    void paintXNow(int cell) override
    {
        InvalidateRect(HCellA[cell], nullptr, TRUE);
        UpdateWindow(HCellA[cell]);
        // Painted, but perhaps not yet on the screen: Wine hands a window's drawing to the X server
        // when the thread waits for messages, otherwise at most every 50 ms, so the X could wait out
        // the computer's pause that follows (GdiFlush does not hand it over). A wait of no time on
        // the message queue does; on Windows it returns at once and leaves the queue as it was.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    }
    void hideAllMarks() override { setsquares(); }
    void setText(TextControl control, const char* text) override { SetDlgItemTextA(hwnd, control, text); }
    void repaintWindow() override
    {
        // Erasing repaints the face under the status line, which paints no background of its own.
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
    }
    void updateWindow() override { UpdateWindow(hwnd); }
    void focusMainWindow() override { SetFocus(hwnd); }
    void showSpeaker(bool visible) override { ShowWindow(hAudCntl, visible ? SW_SHOW : SW_HIDE); }

    ScreenPoint clientToScreen(int32_t x, int32_t y) override
    {
        POINT point{x, y};
        ClientToScreen(hwnd, &point);
        return {point.x, point.y};
    }
    ScreenRect cellRect(int cell) override
    {
        RECT rect;
        GetWindowRect(HCellS[cell], &rect);
        return {rect.left, rect.top, rect.right, rect.bottom};
    }

    void pause(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }
    void playCue(int cue) override { playwav(cue); }
    void beep() override { MessageBeep(0); }
    int64_t clockSeconds() override { return _time64(nullptr); }
    void seedRandom(uint32_t seed) override { srand(seed); }
    int32_t drawRandom() override { return rand(); }
};

} // namespace

Seam& win32Seam()
{
    static Win32Seam instance;
    return instance;
}
