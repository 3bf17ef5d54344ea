#include "ui/win32_seam.h"

#include <cstdlib>
#include <ctime>
#include <iterator>

#include "media/sound_cues.h"
#include "resources/resource_ids.h"
#include "ui/mark_pictures.h"

namespace {

// The control that shows each of the game's texts, in the order of TextBox.
constexpr int TextBoxIds[] = {IDC_SCORE_PLAYER_ONE, IDC_SCORE_COMPUTER, IDC_SCORE_PLAYER_TWO, IDC_SCORE_DRAWS,
                              IDC_STATUS_LINE};
static_assert(std::size(TextBoxIds) == static_cast<size_t>(TextBox::StatusLine) + 1, "one control per text");

} // namespace

void Win32Seam::showMark(int cell, Mark mark)
{
    ShowWindow(mark == Mark::X ? handles_.xPictures[cell] : handles_.oPictures[cell], SW_SHOW);
}

void Win32Seam::paintXNow(int cell)
{
    InvalidateRect(handles_.xPictures[cell], nullptr, TRUE);
    UpdateWindow(handles_.xPictures[cell]);
    // Painted, but perhaps not yet on the screen: Wine hands a window's drawing to the X server when the
    // thread waits for messages, otherwise at most every 50 ms, so the X could wait out the computer's
    // pause that follows (GdiFlush does not hand it over). A wait of no time on the message queue does;
    // on Windows it returns at once and leaves the queue as it was.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
}

void Win32Seam::hideAllMarks() { hideMarkPictures(handles_); }

void Win32Seam::setText(TextBox box, const char* text)
{
    SetDlgItemTextA(handles_.main, TextBoxIds[static_cast<int>(box)], text);
}

void Win32Seam::repaintWindow()
{
    // Erasing repaints the face under the status line, which paints no background of its own.
    InvalidateRect(handles_.main, nullptr, TRUE);
    UpdateWindow(handles_.main);
}

void Win32Seam::updateWindow() { UpdateWindow(handles_.main); }
void Win32Seam::focusMainWindow() { SetFocus(handles_.main); }
void Win32Seam::showSpeaker(bool visible) { ShowWindow(handles_.speaker, visible ? SW_SHOW : SW_HIDE); }

void Win32Seam::pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }
void Win32Seam::playCue(Cue cue) { playSoundCue(cue); }
void Win32Seam::beep() { MessageBeep(0); }
int64_t Win32Seam::clockSeconds() { return _time64(nullptr); }
void Win32Seam::seedRandom(uint32_t seed) { srand(seed); }
int32_t Win32Seam::drawRandom() { return rand(); }
