// The scoring table: what a scored line is worth by its length, the cue each side's line plays, and
// whether it lights up the whole window. A Classic win scores as a line of three.
#pragma once

#include <cstdint>

#include "game/cue.h"
#include "game/game.h"

struct LineScore {
    int length;
    int32_t points;
    Cue xCue; // player one's line
    Cue oCue; // the opponent's line
    bool repaintsWindow;
};

constexpr LineScore LineScores[] = {
    {3, 1, Cue::XLineOfThree, Cue::OLineOfThree, false},
    {4, 3, Cue::XLineOfFour, Cue::OLineOfFour, true},
    {5, 5, Cue::XLineOfFive, Cue::OLineOfFive, true},
};

// The row of a line's length; nullptr for a length that scores nothing.
constexpr const LineScore* lineScore(int length)
{
    for (const LineScore& row : LineScores)
        if (row.length == length) return &row;
    return nullptr;
}

constexpr Cue cueOf(const LineScore& row, Mark side) { return side == Mark::X ? row.xCue : row.oCue; }
