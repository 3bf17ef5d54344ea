// The pieces of one left click that the Classic and the Plus turns share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/seam.h"

// What a click knows about itself once it has passed the guard.
struct Click {
    int32_t savedCount; // Player when the click arrived
    CellSet hits;       // the cells whose hit areas hold the click point
};

// The last count at which the computer still answers a mark: with its reply the count reaches 8 of
// the nine centre cells, or 24 of the 25 cells, and the human's next mark fills the board.
constexpr int32_t ClassicLastReplyCount = 7;
constexpr int32_t PlusLastReplyCount = 23;

// Places the mark of the side whose turn it is on every free cell the click hits, testing the cells
// in the given order: X on an odd count, O on an even count when the opponent is a second person.
void placeMarks(const Click& click, const int* order, size_t count);

// True when the computer answers this click: it is the opponent, the click placed a mark and the
// count is still at most lastReplyCount.
bool computerReplies(const Click& click, int32_t lastReplyCount);

// The pause before the computer's move, the count of its mark and a fresh choice.
void prepareComputerReply();

// Scores the event waiting in playclip, if any: the totals, the score boxes, the repaint of a line of
// four or five, its cue; then playclip is 0 again.
void scoreEvent();

void classicTurn(const Click& click);
void plusTurn(const Click& click);
