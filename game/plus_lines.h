// The Plus lines: every straight run of three, four or five cells in a row, a column or a diagonal of
// the 5x5 grid, by its line number (the index of Round::lineScored), and the order in which
// creditNewPlusLines tests them for each player.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/game.h"

struct PlusLine {
    int length;               // 3, 4 or 5
    std::array<int, 5> cells; // the first `length` entries, along the line; the rest are 0
};

// Along a diagonal down to the right the cell numbers grow by 6, down to the left by 4.
inline constexpr PlusLine PlusLines[LineCount + 1] = {
    {0, {}},                   // no line 0
    {3, {1, 2, 3}},            // 1: row
    {3, {2, 3, 4}},            // 2: row
    {3, {3, 4, 5}},            // 3: row
    {4, {1, 2, 3, 4}},         // 4: row
    {4, {2, 3, 4, 5}},         // 5: row
    {5, {1, 2, 3, 4, 5}},      // 6: row
    {3, {6, 7, 8}},            // 7: row
    {3, {7, 8, 9}},            // 8: row
    {3, {8, 9, 10}},           // 9: row
    {4, {6, 7, 8, 9}},         // 10: row
    {4, {7, 8, 9, 10}},        // 11: row
    {5, {6, 7, 8, 9, 10}},     // 12: row
    {3, {11, 12, 13}},         // 13: row
    {3, {12, 13, 14}},         // 14: row
    {3, {13, 14, 15}},         // 15: row
    {4, {11, 12, 13, 14}},     // 16: row
    {4, {12, 13, 14, 15}},     // 17: row
    {5, {11, 12, 13, 14, 15}}, // 18: row
    {3, {16, 17, 18}},         // 19: row
    {3, {17, 18, 19}},         // 20: row
    {3, {18, 19, 20}},         // 21: row
    {4, {16, 17, 18, 19}},     // 22: row
    {4, {17, 18, 19, 20}},     // 23: row
    {5, {16, 17, 18, 19, 20}}, // 24: row
    {3, {21, 22, 23}},         // 25: row
    {3, {22, 23, 24}},         // 26: row
    {3, {23, 24, 25}},         // 27: row
    {4, {21, 22, 23, 24}},     // 28: row
    {4, {22, 23, 24, 25}},     // 29: row
    {5, {21, 22, 23, 24, 25}}, // 30: row
    {3, {1, 6, 11}},           // 31: column
    {3, {6, 11, 16}},          // 32: column
    {3, {11, 16, 21}},         // 33: column
    {3, {2, 7, 12}},           // 34: column
    {3, {7, 12, 17}},          // 35: column
    {3, {12, 17, 22}},         // 36: column
    {3, {3, 8, 13}},           // 37: column
    {3, {8, 13, 18}},          // 38: column
    {3, {13, 18, 23}},         // 39: column
    {3, {4, 9, 14}},           // 40: column
    {3, {9, 14, 19}},          // 41: column
    {3, {14, 19, 24}},         // 42: column
    {3, {5, 10, 15}},          // 43: column
    {3, {10, 15, 20}},         // 44: column
    {4, {1, 6, 11, 16}},       // 45: column
    {4, {6, 11, 16, 21}},      // 46: column
    {5, {1, 6, 11, 16, 21}},   // 47: column
    {4, {2, 7, 12, 17}},       // 48: column
    {4, {7, 12, 17, 22}},      // 49: column
    {5, {2, 7, 12, 17, 22}},   // 50: column
    {4, {3, 8, 13, 18}},       // 51: column
    {4, {8, 13, 18, 23}},      // 52: column
    {5, {3, 8, 13, 18, 23}},   // 53: column
    {4, {4, 9, 14, 19}},       // 54: column
    {4, {9, 14, 19, 24}},      // 55: column
    {5, {4, 9, 14, 19, 24}},   // 56: column
    {4, {5, 10, 15, 20}},      // 57: column
    {4, {10, 15, 20, 25}},     // 58: column
    {5, {5, 10, 15, 20, 25}},  // 59: column
    {3, {13, 17, 21}},         // 60: diagonal down to the left
    {3, {9, 13, 17}},          // 61: diagonal down to the left
    {3, {5, 9, 13}},           // 62: diagonal down to the left
    {3, {8, 12, 16}},          // 63: diagonal down to the left
    {3, {4, 8, 12}},           // 64: diagonal down to the left
    {3, {3, 7, 11}},           // 65: diagonal down to the left
    {3, {14, 18, 22}},         // 66: diagonal down to the left
    {3, {10, 14, 18}},         // 67: diagonal down to the left
    {3, {15, 19, 23}},         // 68: diagonal down to the left
    {3, {13, 19, 25}},         // 69: diagonal down to the right
    {3, {7, 13, 19}},          // 70: diagonal down to the right
    {3, {1, 7, 13}},           // 71: diagonal down to the right
    {3, {11, 17, 23}},         // 72: diagonal down to the right
    {3, {12, 18, 24}},         // 73: diagonal down to the right
    {3, {6, 12, 18}},          // 74: diagonal down to the right
    {3, {8, 14, 20}},          // 75: diagonal down to the right
    {3, {2, 8, 14}},           // 76: diagonal down to the right
    {3, {3, 9, 15}},           // 77: diagonal down to the right
    {4, {9, 13, 17, 21}},      // 78: diagonal down to the left
    {4, {5, 9, 13, 17}},       // 79: diagonal down to the left
    {5, {5, 9, 13, 17, 21}},   // 80: diagonal down to the left
    {4, {4, 8, 12, 16}},       // 81: diagonal down to the left
    {4, {10, 14, 18, 22}},     // 82: diagonal down to the left
    {4, {7, 13, 19, 25}},      // 83: diagonal down to the right
    {4, {1, 7, 13, 19}},       // 84: diagonal down to the right
    {5, {1, 7, 13, 19, 25}},   // 85: diagonal down to the right
    {4, {6, 12, 18, 24}},      // 86: diagonal down to the right
    {4, {2, 8, 14, 20}},       // 87: diagonal down to the right
    {3, {15, 20, 25}},         // 88: column
};

// --- The order of the checks ---------------------------------------------------------------------
// One check is a player and a line. A hit leaves its event (the player's line of its length) pending,
// so the last group with a hit decides the event of the call: lines of three before lines of four before
// lines of five, and among lines of four and of five player one's group comes last.

inline constexpr int RowsOfThree[] = {1, 2, 3, 7, 8, 9, 13, 14, 15, 19, 20, 21, 25, 26, 27};
inline constexpr int ColumnsOfThree[] = {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 88};
inline constexpr int DiagonalsOfThree[] = {60, 61, 62, 63, 64, 65, 66, 67, 68,
                                           69, 70, 71, 72, 73, 74, 75, 76, 77};
inline constexpr int LinesOfFourForO[] = {78, 79, 81, 82, 83, 84, 86, 87, 4,  5,  10, 11, 16, 17,
                                          22, 23, 28, 29, 45, 46, 48, 49, 51, 52, 54, 55, 57, 58};
inline constexpr int LinesOfFourForX[] = {4,  5,  10, 11, 16, 17, 22, 23, 28, 29, 45, 46, 48, 49,
                                          51, 52, 54, 55, 57, 58, 78, 79, 81, 82, 83, 84, 86, 87};
inline constexpr int LinesOfFiveForO[] = {6, 12, 18, 24, 53, 80, 85, 59, 56, 50, 30, 47};
inline constexpr int LinesOfFiveForX[] = {6, 12, 18, 24, 30, 59, 53, 56, 80, 85, 50, 47};

struct PlusCheckGroup {
    Mark player;      // whose marks fill the line
    int length;       // the length of every line of the group
    const int* lines; // the line numbers, in the order tested
    size_t count;
};

template <size_t N> constexpr PlusCheckGroup checkGroup(Mark player, int length, const int (&lines)[N])
{
    return {player, length, lines, N};
}

inline constexpr PlusCheckGroup PlusCheckGroups[] = {
    checkGroup(Mark::X, 3, RowsOfThree),      // 1
    checkGroup(Mark::O, 3, RowsOfThree),      // 2
    checkGroup(Mark::X, 3, ColumnsOfThree),   // 3
    checkGroup(Mark::O, 3, ColumnsOfThree),   // 4
    checkGroup(Mark::X, 3, DiagonalsOfThree), // 5
    checkGroup(Mark::O, 3, DiagonalsOfThree), // 6
    checkGroup(Mark::O, 4, LinesOfFourForO),  // 7
    checkGroup(Mark::X, 4, LinesOfFourForX),  // 8
    checkGroup(Mark::O, 5, LinesOfFiveForO),  // 9
    checkGroup(Mark::X, 5, LinesOfFiveForX),  // 10
};

constexpr size_t plusCheckCount()
{
    size_t count = 0;
    for (const PlusCheckGroup& group : PlusCheckGroups)
        count += group.count;
    return count;
}
static_assert(plusCheckCount() == 2 * LineCount, "every line is checked once for each player");

constexpr bool groupsHoldTheirLength()
{
    for (const PlusCheckGroup& group : PlusCheckGroups)
        for (size_t i = 0; i < group.count; ++i)
            if (PlusLines[group.lines[i]].length != group.length) return false;
    return true;
}
static_assert(groupsHoldTheirLength(), "a group's lines all have its length");
