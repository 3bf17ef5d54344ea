// The rules of the game: resetting the board, deciding outcomes and counting points. These operations
// take no arguments and talk only through the variables of game/state.h.
#pragma once

// --- Board resets, run by the game start ---------------------------------------------------------
void resetboard(); // clears the 50 mark flags, Player and winner; NullGame becomes 0
void resetvalue(); // clears the 88 line-credit flags
void setarray();   // clears the computer board

// --- Outcomes ------------------------------------------------------------------------------------
void ClassicCheck(); // a Classic line or draw ends the game: winner, playclip, NullGame
void PlusCheck();    // credits every new Plus line, leaving one event code in playclip

// --- Points --------------------------------------------------------------------------------------
void TallyScores(); // adds the points of the event in playclip and rebuilds timeone/timetwo/timecom
void drawGame();    // counts one drawn game and rebuilds timedra
