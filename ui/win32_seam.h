// The game's seam carried out with the main window and its controls.
#pragma once

#include "game/seam.h"
#include "ui/window_handles.h"

class Win32Seam : public Seam {
  public:
    // Speaks to the window and controls of HANDLES, which must outlive the seam.
    explicit Win32Seam(const WindowHandles& handles) : handles_(handles) {}

    void showMark(int cell, Mark mark) override;
    void paintXNow(int cell) override;
    void hideAllMarks() override;
    void setText(TextBox box, const char* text) override;
    void repaintWindow() override;
    void updateWindow() override;
    void focusMainWindow() override;
    void showSpeaker(bool visible) override;

    void pause(int milliseconds) override;
    void playCue(Cue cue) override;
    void beep() override;
    int64_t clockSeconds() override;
    void seedRandom(uint32_t seed) override;
    int32_t drawRandom() override;

  private:
    const WindowHandles& handles_;
};
