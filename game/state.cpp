/*
 * Defines the game's process-wide variables and a reset that repeats their start-up values by
 * hand, so a new variable or a changed initial value has to be entered in both places.
 */
#include "game/state.h"

#include <algorithm>

// Static storage starts these arrays and counters at zero, which the fills in restoreStartupState
// match.
int32_t DCell[CellCount + 1];
int32_t DCellb[CellCount + 1];
int32_t arraysquares[5][5];
int32_t xsquares, ysquares;
int32_t DCCK[LineCount + 1];

int32_t Player = 0;
int32_t NullGame = 1;
int32_t winner = 0;
int32_t playclip = 0;
int32_t alsmove = 0;
int32_t movecount = 0;
int32_t seedone = 0;

int32_t AL = 1;
int32_t ClassicMode = 0;
int32_t SoundCheck = 0;

int32_t POPoints = 0, PTPoints = 0, PCPoints = 0, gameisdraw = 0;
std::string timeone, timetwo, timecom, timedra;

void restoreStartupState()
{
    std::fill(std::begin(DCell), std::end(DCell), 0);
    std::fill(std::begin(DCellb), std::end(DCellb), 0);
    // Fills the rows as one contiguous run of 5 * 5 = 25 entries.
    std::fill(&arraysquares[0][0], &arraysquares[0][0] + 25, 0);
    xsquares = ysquares = 0;
    std::fill(std::begin(DCCK), std::end(DCCK), 0);
    Player = 0;
    NullGame = 1;
    winner = 0;
    playclip = 0;
    alsmove = 0;
    movecount = 0;
    seedone = 0;
    AL = 1;
    ClassicMode = 0;
    SoundCheck = 0;
    POPoints = PTPoints = PCPoints = gameisdraw = 0;
    timeone.clear();
    timetwo.clear();
    timecom.clear();
    timedra.clear();
}
