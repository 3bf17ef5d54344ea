// A seam for tests: it logs every call in order, with its arguments, and answers from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/seam.h"

class Recorder : public Seam {
  public:
    // Where the window's client area starts on the screen.
    static constexpr int32_t OriginX = 116, OriginY = 34;

    std::vector<std::string> calls; // e.g. "cue 3", "show X 8", "text 4200 COMPUTER WINS!"
    std::deque<int32_t> draws;      // values for drawRandom; when empty, a fixed sequence follows
    int64_t now = 1'700'000'000;    // what clockSeconds answers
    bool logHitTests = false;       // clientToScreen and cellRect are left out of `calls` unless set

    void showMark(int cell, Mark mark) override;
    void paintXNow(int cell) override;
    void hideAllMarks() override;
    void setText(TextControl control, const char* text) override;
    void repaintWindow() override;
    void updateWindow() override;
    void focusMainWindow() override;
    void showSpeaker(bool visible) override;
    ScreenPoint clientToScreen(int32_t x, int32_t y) override;
    ScreenRect cellRect(int cell) override;
    void pause(int milliseconds) override;
    void playCue(int cue) override;
    void beep() override;
    int64_t clockSeconds() override;
    void seedRandom(uint32_t seed) override;
    int32_t drawRandom() override;

    // The calls whose text starts with the prefix, in order.
    std::vector<std::string> only(const std::string& prefix) const;

  private:
    uint32_t fallbackState_ = 12345;
};

// The centre of a cell in client coordinates, where a click hits it.
uint16_t cellCentreX(int cell);
uint16_t cellCentreY(int cell);
