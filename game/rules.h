// The rules that turn a board into results and points.
#pragma once

#include "game/game.h"

// --- Outcomes ------------------------------------------------------------------------------------
// A Classic line or a full centre ends a game in progress: the result, its event (the winner's line
// of three) and the end of the game. Does nothing once the game has ended.
void checkClassicResult(Round& round);

// Credits every Plus line newly filled by one player and leaves the event of the last group of checks
// with a hit in pendingEvent (a call without a hit leaves it as it was).
void creditNewPlusLines(Round& round);

// --- Points --------------------------------------------------------------------------------------
// Adds the points of a scored line to the total of its side: player one's for X, the computer's or the
// second person's, as the opponent is, for O. A length outside the scoring table adds nothing.
void addEventPoints(Totals& totals, Opponent opponent, const ScoringEvent& event);
