// The nine sound cues: short wave resources of the executable, started without waiting.
#pragma once

#include <array>

#include "resources/resource_ids.h"

// The wave resource of cue 1 to 9 (index 0 unused).
constexpr std::array<int, 10> CueResources{0,        IDW_CUE1, IDW_CUE2, IDW_CUE3, IDW_CUE4,
                                           IDW_CUE5, IDW_CUE6, IDW_CUE7, IDW_CUE8, IDW_CUE9};

// Starts cue 1 to 9 and returns at once; a new cue cuts off the one still playing. The caller applies
// the sound switch; other numbers play nothing.
void playSoundCue(int cue);

// The two cues the window itself plays, whatever the sound switch says.
inline void playButtonCue() { playSoundCue(1); }   // buttons and the help request
inline void playMinimiseCue() { playSoundCue(2); } // the minimise button
