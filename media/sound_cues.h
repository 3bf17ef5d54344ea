// The nine sound cues: short wave resources of the executable, started without waiting.
#pragma once

#include "game/cue.h"
#include "resources/resource_ids.h"

// The wave resource of each cue.
struct CueWave {
    Cue cue;
    int resource;
};

constexpr CueWave CueWaves[] = {
    {Cue::Button, IDW_CUE1},       {Cue::Minimise, IDW_CUE2},     {Cue::MarkPlaced, IDW_CUE3},
    {Cue::XLineOfThree, IDW_CUE4}, {Cue::OLineOfThree, IDW_CUE5}, {Cue::XLineOfFour, IDW_CUE6},
    {Cue::OLineOfFour, IDW_CUE7},  {Cue::XLineOfFive, IDW_CUE8},  {Cue::OLineOfFive, IDW_CUE9},
};

// The wave resource of a cue; 0 for a value that is no cue.
constexpr int cueResource(Cue cue)
{
    for (const CueWave& wave : CueWaves)
        if (wave.cue == cue) return wave.resource;
    return 0;
}

// Starts the cue and returns at once; a new cue cuts off the one still playing. The caller applies
// the sound switch; a value that is no cue plays nothing.
void playSoundCue(Cue cue);
