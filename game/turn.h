// The pieces of one left click that the Classic and the Plus turns share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/game.h"
#include "game/seam.h"

// What a click knows about itself once it has passed the guard.
struct Click {
    int32_t turnsBefore; // the game's turns when the click arrived
    CellSet hits;        // the cells whose hit areas hold the click point
};

// The last count of turns at which the computer still answers a mark: with its reply the count
// reaches 8 of the nine centre cells, or 24 of the 25 cells, and the human's next mark fills the board.
constexpr int32_t ClassicLastReplyCount = 7;
constexpr int32_t PlusLastReplyCount = 23;

// True when the count of turns, just raised by a mark, makes it player one's: X goes on odd counts.
constexpr bool isPlayerOnesMark(int32_t turns) { return turns % 2 != 0; }

// Places the mark of the side whose turn it is on every free cell the click hits, testing the cells
// in the given order: X on an odd count, O on an even count when the opponent is a second person.
// Against the computer the click ends at the computer's turn, after one X.
void placeMarks(Game& game, Seam& seam, const Click& click, const int* order, size_t count);

// True when the computer answers this click: it is the opponent, the click placed a mark and the
// count is still at most lastReplyCount.
bool computerReplies(const Game& game, const Click& click, int32_t lastReplyCount);

// The pause before the computer's move and the count of its turn.
void prepareComputerReply(Game& game, Seam& seam);

// Scores the pending event, if any, by the scoring table: the totals, the score boxes, the repaint of
// the window for the lines that light it up, the line's cue; then no event is pending.
void scoreEvent(Game& game, Seam& seam);

void classicTurn(Game& game, Seam& seam, const Click& click);
void plusTurn(Game& game, Seam& seam, const Click& click);
