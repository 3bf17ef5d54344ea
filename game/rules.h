// The rules that turn a board into results and points.
#pragma once

#include "game/game.h"

// --- Outcomes ------------------------------------------------------------------------------------
// A Classic line or a full centre ends a game in progress: the result, its event (1 or 2 for a line)
// and the end of the game. Does nothing once the game has ended.
void checkClassicResult(Round& round);

// Credits every Plus line newly filled by one player and leaves the event of the last group of checks
// with a hit in pendingEvent (a call without a hit leaves it as it was).
void creditNewPlusLines(Round& round);

// --- Points --------------------------------------------------------------------------------------
// Adds the points of an event code to the total of its side: player one's for odd codes, the
// computer's or the second person's, as the opponent is, for even ones. Other codes add nothing.
void addEventPoints(Totals& totals, Opponent opponent, int32_t event);
