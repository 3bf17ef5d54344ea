// The whole state of the game as one value: the options, the running totals and the game on the grid.
// The front end owns the one Game of the program and hands it, with its seam, to every entry of
// game/flow.h; tests make a fresh one for each case.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/board.h"

enum class Mode { Classic, Plus };
enum class Opponent { Computer, Human };

// What the option buttons and the sound button set; kept from game to game.
struct Options {
    Opponent opponent = Opponent::Computer;
    Mode mode = Mode::Classic;
    bool soundOn = true; // the game's own sounds; the buttons' cues and the beep sound either way
};

// The running totals shown above the board, from start-up to exit, over all games and both modes.
struct Totals {
    int32_t playerOne = 0;
    int32_t playerTwo = 0; // the second person
    int32_t computer = 0;
    int32_t draws = 0; // drawn Classic games
};

// How a Classic game ended.
enum class Result { None, PlayerOne, Opponent, Draw };

// What a click scored, waiting to be counted: a new line of three, four or five cells filled with the
// marks of one side (X player one's, O the opponent's). A Classic win is a line of three. Its points,
// its cue and whether it lights up the window follow from the scoring table (game/line_scores.h).
struct ScoringEvent {
    Mark side;
    int length;
};
inline bool operator==(const ScoringEvent& a, const ScoringEvent& b)
{
    return a.side == b.side && a.length == b.length;
}
inline bool operator!=(const ScoringEvent& a, const ScoringEvent& b) { return !(a == b); }

// One game on the grid, from its start to the next start. Its end leaves the marks in place.
struct Round {
    bool inProgress = false; // clicks on the grid place marks only while true
    Board board;
    std::array<bool, LineCount + 1> lineScored{}; // by line number (game/plus_lines.h): Plus lines credited
    int32_t turns = 0;                            // each mark of a person and each computer reply
    Result result = Result::None;                 // Classic games only
    std::optional<ScoringEvent> pendingEvent;     // set by the outcome checks, cleared once scored
};

struct Game {
    Options options;
    Totals totals;
    Round round;
    // Random fallback draws of the computer players so far. The generator is seeded from the clock
    // while none has been made; the count is never reset, so it is seeded at most until the first one.
    int32_t fallbackDraws = 0;
};
