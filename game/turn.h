// The pieces of one left click that the Classic and the Plus turns share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/seam.h"
#include "game/state.h"

// What a click knows about itself once it has passed the guard.
struct Click {
    int32_t savedCount;                  // Player when the click arrived
    ScreenPoint point;                   // the click point in screen coordinates
    ScreenRect cellRects[CellCount + 1]; // the hit rectangles of the 25 cells, by cell number
};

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
