// A seam for tests: it logs every call in order, with its arguments, and answers from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/seam.h"

class Recorder : public NullSeam {
  public:
    std::vector<std::string> calls; // e.g. "cue 3", "show X 8", "text status COMPUTER WINS!"
    bool helpOpens = true;          // what openHelp answers (false: a help window was open already)
    std::deque<int32_t> draws;      // values for drawRandom; when empty, a fixed sequence follows
    int64_t now = 1'700'000'000;    // what clockSeconds answers

    void showMark(int cell, Mark mark) override;
    void paintXNow(int cell) override;
    void hideAllMarks() override;
    void setText(TextBox box, const char* text) override;
    void repaintWindow() override;
    void updateWindow() override;
    void focusMainWindow() override;
    void showSpeaker(bool visible) override;
    void minimiseWindow() override;
    bool openHelp() override;
    void pause(int milliseconds) override;
    void playCue(Cue cue) override;
    void beep() override;
    int64_t clockSeconds() override;
    void seedRandom(uint32_t seed) override;
    int32_t drawRandom() override;

    // The calls whose text starts with the prefix, in order.
    std::vector<std::string> only(const std::string& prefix) const;

  private:
    uint32_t fallbackState_ = 12345;
};
