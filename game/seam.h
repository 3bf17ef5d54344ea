// The narrow seam between the game and the world outside it. The game flow never calls the window
// system: everything it does to the screen, the window, the help, the clock, the random generator and
// the loudspeaker goes through these operations, said in the game's own terms, on the seam that the
// front end hands to every entry of game/flow.h along with its Game. The Windows front end implements
// them with USER, GDI, the shell, the multimedia API and the C runtime (ui/win32_seam.cpp); the web
// page with its JavaScript (web/page_seam.cpp, web/page_imports.js); tests with a recorder.
#pragma once

#include <cstdint>

#include "game/board.h"
#include "game/cue.h"

struct Options;

// The texts the game writes: the four running totals above the board and the status line over it.
enum class TextBox { PlayerOneScore, ComputerScore, PlayerTwoScore, Draws, StatusLine };

class Seam {
  public:
    virtual ~Seam() = default;

    // The screen.
    virtual void showMark(int cell, Mark mark) = 0; // the mark picture becomes visible
    virtual void paintXNow(int cell) = 0;           // the X picture is painted at once
    virtual void hideAllMarks() = 0;                // all 50 mark pictures are hidden
    virtual void setText(TextBox box, const char* text) = 0;
    virtual void repaintWindow() = 0; // the whole window is erased and painted at once
    virtual void updateWindow() = 0;  // what waits to be painted in the window is painted now
    virtual void focusMainWindow() = 0;
    virtual void showSpeaker(bool visible) = 0; // the speaker picture under the sound button
    virtual void minimiseWindow() = 0;          // the window folds away (the page: to its strip)
    // The help opens, or a box says why it cannot; false when a help window was open already (the
    // in-use box).
    virtual bool openHelp() = 0;

    // Time, chance and sound.
    virtual void pause(int milliseconds) = 0;
    virtual void playCue(Cue cue) = 0;  // starts the cue and returns at once
    virtual void beep() = 0;            // the system's default beep
    virtual int64_t clockSeconds() = 0; // calendar time in seconds
    virtual void seedRandom(uint32_t seed) = 0;
    virtual int32_t drawRandom() = 0; // the generator's next value, never negative
};

// A seam that does nothing: no screen, no sound, the clock at 0. Its draws count up, so that a draw
// loop waiting for a free cell always ends. The base of seams that answer only a few calls.
class NullSeam : public Seam {
  public:
    void showMark(int, Mark) override {}
    void paintXNow(int) override {}
    void hideAllMarks() override {}
    void setText(TextBox, const char*) override {}
    void repaintWindow() override {}
    void updateWindow() override {}
    void focusMainWindow() override {}
    void showSpeaker(bool) override {}
    void minimiseWindow() override {}
    bool openHelp() override { return true; }
    void pause(int) override {}
    void playCue(Cue) override {}
    void beep() override {}
    int64_t clockSeconds() override { return 0; }
    void seedRandom(uint32_t) override {}
    int32_t drawRandom() override { return static_cast<int32_t>(next_++ & 0x7fffu); }

  private:
    uint32_t next_ = 0;
};

// Starts one of the game's own sounds (the marks' and the lines' cues), only while the options have the
// sound on.
void playGameCue(Seam& seam, const Options& options, Cue cue);
