// The narrow seam between the game and the world outside it. The game flow never calls the window
// system: everything it does to the screen, the clock, the random generator and the loudspeaker goes
// through these operations, said in the game's own terms. The Windows front end implements them
// with USER, GDI, the multimedia API and the C runtime; tests implement them with a recorder.
#pragma once

#include <cstdint>

enum class Mark { X, O };

// The text controls the game writes to, by their control identifiers.
enum TextControl : int {
    ScoreBoxPlayerOne = 150,
    ScoreBoxComputer = 180,
    ScoreBoxPlayerTwo = 210,
    ScoreBoxDraws = 4650,
    StatusLine = 4200,
};

struct ScreenPoint {
    int32_t x, y;
};

// Left and top edges are inside, right and bottom edges outside.
struct ScreenRect {
    int32_t left, top, right, bottom;
    bool contains(ScreenPoint p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
};

class Seam {
  public:
    virtual ~Seam() = default;

    // The screen.
    virtual void showMark(int cell, Mark mark) = 0; // the mark picture becomes visible
    virtual void paintXNow(int cell) = 0;           // the X picture is painted at once
    virtual void hideAllMarks() = 0;                // all 50 mark pictures are hidden
    virtual void setText(TextControl control, const char* text) = 0;
    virtual void repaintWindow() = 0; // the whole window is erased and painted at once
    virtual void updateWindow() = 0;  // what waits to be painted in the window is painted now
    virtual void focusMainWindow() = 0;
    virtual void showSpeaker(bool visible) = 0; // the speaker picture under the sound button

    // Finding the clicked cell.
    virtual ScreenPoint clientToScreen(int32_t x, int32_t y) = 0;
    virtual ScreenRect cellRect(int cell) = 0; // the screen rectangle of the cell's hit area

    // Time, chance and sound.
    virtual void pause(int milliseconds) = 0;
    virtual void playCue(int cue) = 0;  // starts sound cue 1..9 and returns at once
    virtual void beep() = 0;            // the system's default beep
    virtual int64_t clockSeconds() = 0; // calendar time in seconds
    virtual void seedRandom(uint32_t seed) = 0;
    virtual int32_t drawRandom() = 0; // the generator's next value, never negative
};

// The seam in use; the front end or a test installs its own before the first event.
Seam& seam();
void installSeam(Seam* implementation);

// Starts a game sound: cues 3 to 9 play only while the sound switch is on.
void playGameCue(int cue);
