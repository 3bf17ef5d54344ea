// The rules of the Plus computer player, tried in order: the first rule that holds takes its cell.
// The table itself lives in plus_player.cpp.
#pragma once

#include "game/board.h"

enum class PlusPattern {
    ThreeX,   // three X with the cell in a line: X cannot complete this line of four
    ThreeO,   // three O: the computer completes a line of four
    FourO,    // four O: the computer completes a line of five
    TwoX,     // two X: X cannot complete this line of three
    CellFree, // no line: the cell only has to be free
};

// How many cells each group of a pattern holds: the other cells of a line through the rule's cell.
constexpr int groupSize(PlusPattern pattern)
{
    switch (pattern) {
    case PlusPattern::ThreeX:
    case PlusPattern::ThreeO: return 3;
    case PlusPattern::FourO: return 4;
    case PlusPattern::TwoX: return 2;
    case PlusPattern::CellFree: return 0;
    }
    return 0;
}

// The mark that fills every cell of a group of a pattern (a CellFree rule has no groups).
constexpr Mark groupMark(PlusPattern pattern)
{
    return pattern == PlusPattern::ThreeO || pattern == PlusPattern::FourO ? Mark::O : Mark::X;
}

constexpr int MaxRuleGroups = 9;
constexpr int MaxGroupCells = 4;

struct PlusRule {
    int number;
    int take; // the cell the rule takes when it holds
    PlusPattern pattern;
    int groups[MaxRuleGroups][MaxGroupCells]; // unused groups and cells are 0
};

constexpr int PlusRuleCount = 69;
extern const PlusRule PlusRules[PlusRuleCount];
