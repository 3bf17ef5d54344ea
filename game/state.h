// The whole state of the game: named process-wide variables, as the program's design has them.
// Numbered families are arrays indexed by their number (DCell[7] is the X flag of cell 7; index 0 is
// unused). Only game/ writes these variables; everything else reads them.
#pragma once

#include <cstdint>
#include <string>

constexpr int CellCount = 25; // cells 1 to 25, row by row from the top left of the 5x5 grid
constexpr int LineCount = 88; // straight lines of three, four or five cells

// --- The board -----------------------------------------------------------------------------------
// Mark flags, the authoritative board: 1 while the cell carries that mark.
extern int32_t DCell[CellCount + 1];  // X of player one
extern int32_t DCellb[CellCount + 1]; // O of the second player or the computer

// The computer board: 0 free, 2 an X, 1 an O; cell n lives at [(n-1)/5][(n-1)%5].
extern int32_t arraysquares[5][5];
extern int32_t xsquares, ysquares; // row and column counters of setarray

// Line-credit flags: 1 once the line has been credited in the current game.
extern int32_t DCCK[LineCount + 1];

// --- The game in progress ------------------------------------------------------------------------
extern int32_t Player;    // marks placed in the current game (each person's mark and computer reply)
extern int32_t NullGame;  // 1 while no game is in progress
extern int32_t winner;    // Classic result: 0 none, 1 player one, 2 the opponent, 3 a draw
extern int32_t playclip;  // event code waiting to be scored (0 none, 1..6)
extern int32_t alsmove;   // cell the computer chose, 0 when no move waits to be shown
extern int32_t movecount; // 1 once the computer has chosen in the current reply
extern int32_t seedone;   // fallback draws made so far; the generator is seeded while it is 0

// --- Options and switches ------------------------------------------------------------------------
extern int32_t AL;          // opponent: 1 the computer, 0 a second person
extern int32_t ClassicMode; // 0 Classic mode, 1 Plus mode
extern int32_t SoundCheck;  // sound button presses: even means game sounds play

// --- Running totals, for the life of the process -------------------------------------------------
extern int32_t POPoints;                               // player one
extern int32_t PTPoints;                               // the second player
extern int32_t PCPoints;                               // the computer
extern int32_t gameisdraw;                             // drawn Classic games
extern std::string timeone, timetwo, timecom, timedra; // their decimal texts

// Puts every variable above back to its start-up value (used by tests and fuzzers between runs).
void restoreStartupState();

// The computer board entry of a cell.
inline int32_t& boardEntry(int cell) { return arraysquares[(cell - 1) / 5][(cell - 1) % 5]; }
