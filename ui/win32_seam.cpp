#include "ui/win32_seam.h"

#include <cstdlib>
#include <ctime>
#include <iterator>

#include "media/sound_cues.h"
#include "resources/resource_ids.h"
#include "ui/mark_pictures.h"
#include "ui/window_handling.h"

namespace {

// The control that shows each of the game's texts, in the order of TextBox.
constexpr int TextBoxIds[] = {IDC_SCORE_PLAYER_ONE, IDC_SCORE_COMPUTER, IDC_SCORE_PLAYER_TWO, IDC_SCORE_DRAWS,
                              IDC_STATUS_LINE};
static_assert(std::size(TextBoxIds) == static_cast<size_t>(TextBox::StatusLine) + 1, "one control per text");

class Win32Seam : public Seam {
  public:
    Win32Seam(const WindowHandles& handles, const HelpPaths& help) : handles_(handles), help_(help) {}

    void showMark(int cell, Mark mark) override
    {
        ShowWindow(mark == Mark::X ? handles_.xPictures[cell] : handles_.oPictures[cell], SW_SHOW);
    }

    void paintXNow(int cell) override
    {
        InvalidateRect(handles_.xPictures[cell], nullptr, TRUE);
        UpdateWindow(handles_.xPictures[cell]);
        // Painted, but perhaps not yet on the screen: Wine hands a window's drawing to the X server
        // when the thread waits for messages, otherwise at most every 50 ms, so the X could wait out
        // the computer's pause that follows (GdiFlush does not hand it over). A wait of no time on the
        // message queue does; on Windows it returns at once and leaves the queue as it was.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    }

    void hideAllMarks() override { hideMarkPictures(handles_); }

    void setText(TextBox box, const char* text) override
    {
        SetDlgItemTextA(handles_.main, TextBoxIds[static_cast<int>(box)], text);
    }

    void repaintWindow() override
    {
        // Erasing repaints the face under the status line, which paints no background of its own.
        InvalidateRect(handles_.main, nullptr, TRUE);
        UpdateWindow(handles_.main);
    }

    void updateWindow() override { UpdateWindow(handles_.main); }
    void focusMainWindow() override { SetFocus(handles_.main); }
    void showSpeaker(bool visible) override { ShowWindow(handles_.speaker, visible ? SW_SHOW : SW_HIDE); }
    void minimiseWindow() override { ::minimiseWindow(handles_.main); }
    bool openHelp() override { return requestHelp(help_.filePath) != HelpRequest::InUse; }

    void pause(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }
    void playCue(Cue cue) override { playSoundCue(cue); }
    void beep() override { MessageBeep(0); }
    int64_t clockSeconds() override { return _time64(nullptr); }
    void seedRandom(uint32_t seed) override { srand(seed); }
    int32_t drawRandom() override { return rand(); }

  private:
    const WindowHandles& handles_;
    const HelpPaths& help_;
};

} // namespace

std::unique_ptr<Seam> makeWin32Seam(const WindowHandles& handles, const HelpPaths& help)
{
    return std::make_unique<Win32Seam>(handles, help);
}
