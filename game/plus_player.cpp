#include "game/computer_reply.h"
#include "game/players.h"
#include "game/plus_rules.h"

namespace {

constexpr PlusPattern ThreeX = PlusPattern::ThreeX, ThreeO = PlusPattern::ThreeO, FourO = PlusPattern::FourO,
                      TwoX = PlusPattern::TwoX, CellFree = PlusPattern::CellFree;

} // namespace

// {rule, cell taken, pattern, groups}: each group holds the other cells of a line through the cell.
constexpr PlusRule PlusRules[PlusRuleCount] = {
    // Block a line of four of X.
    {1, 1, ThreeX, {{6, 11, 16}, {7, 13, 19}, {2, 3, 4}}},
    {2, 4, ThreeX, {{8, 12, 16}, {9, 14, 19}, {2, 3, 5}}},
    {3, 5, ThreeX, {{9, 13, 17}, {10, 15, 20}, {2, 3, 4}}},
    {4, 6, ThreeX, {{12, 18, 24}, {1, 11, 16}, {7, 8, 9}, {11, 16, 21}}},
    {5, 7, ThreeX, {{13, 19, 25}, {6, 8, 9}, {1, 13, 19}, {8, 9, 10}}},
    {6, 9, ThreeX, {{13, 17, 21}, {6, 7, 8}, {14, 19, 24}, {7, 8, 10}, {5, 13, 17}}},
    {7, 10, ThreeX, {{14, 18, 22}, {5, 15, 20}, {7, 8, 9}}},
    {8, 11, ThreeX, {{1, 6, 16}, {6, 16, 21}, {12, 13, 14}}},
    {9, 19, ThreeX, {{9, 14, 24}, {7, 13, 25}, {17, 18, 20}, {16, 17, 18}}},
    {10, 21, ThreeX, {{22, 23, 24}, {9, 13, 17}, {6, 11, 16}}},
    {11, 25, ThreeX, {{10, 15, 20}, {7, 13, 19}, {22, 23, 24}}},
    {12, 15, ThreeX, {{5, 10, 20}, {10, 20, 25}, {12, 13, 14}}},
    {13, 16, ThreeX, {{6, 11, 21}, {17, 18, 19}}},
    {14, 17, ThreeX, {{2, 7, 12}, {7, 12, 22}, {16, 18, 19}, {5, 9, 13}, {18, 19, 20}, {9, 13, 21}}},
    {15, 20, ThreeX, {{2, 8, 14}, {5, 10, 15}, {17, 18, 19}, {10, 15, 25}}},
    {16, 24, ThreeX, {{6, 12, 18}, {22, 23, 25}, {9, 14, 19}, {21, 22, 23}}},
    {17, 2, ThreeX, {{8, 14, 20}, {1, 3, 4}, {7, 12, 17}}},
    // Make a line of four of O, and at 23 a line of five.
    {18, 1, ThreeO, {{6, 11, 16}, {7, 13, 19}, {2, 3, 4}}},
    {19, 2, ThreeO, {{8, 14, 20}, {3, 4, 5}, {7, 12, 17}, {1, 3, 4}}},
    {20, 3, ThreeO, {{2, 4, 5}, {1, 2, 4}, {8, 13, 18}}},
    {21, 9, ThreeO, {{14, 19, 24}, {13, 17, 21}, {4, 14, 19}, {5, 13, 17}, {7, 8, 10}, {6, 7, 8}}},
    {22, 23, FourO, {{21, 22, 24, 25}, {3, 8, 13, 18}}},
    {23, 24, ThreeO, {{6, 12, 18}, {22, 23, 25}, {9, 14, 19}, {21, 22, 23}}},
    {24, 5, ThreeO, {{9, 13, 17}, {10, 15, 20}, {2, 3, 4}}},
    {25, 6, ThreeO, {{11, 16, 21}, {12, 18, 24}, {7, 8, 9}, {1, 11, 16}}},
    {26, 10, ThreeO, {{15, 20, 25}, {14, 18, 22}, {7, 8, 9}, {5, 15, 20}}},
    {27, 11, ThreeO, {{1, 6, 16}, {6, 16, 21}, {12, 13, 14}}},
    {28, 17, ThreeO, {{2, 7, 12}, {7, 12, 22}, {16, 18, 19}, {5, 9, 13}, {18, 19, 20}, {9, 13, 21}}},
    {29, 18, ThreeO, {{6, 12, 24}, {8, 13, 23}, {3, 8, 13}, {17, 19, 20}, {16, 17, 19}}},
    {30, 21, ThreeO, {{22, 23, 24}, {9, 13, 17}, {6, 11, 16}}},
    // Lines of four again: X is blocked at 22 and 23 (rules 31, 43 and 44), O makes its own elsewhere.
    {31, 22, ThreeX, {{10, 14, 18}, {21, 23, 24}}},
    {32, 22, ThreeO, {{7, 12, 17}, {10, 14, 18}, {21, 23, 24}}},
    {33, 25, ThreeO, {{10, 15, 20}, {7, 13, 19}, {22, 23, 24}}},
    {34, 15, ThreeO, {{5, 10, 20}, {10, 20, 25}, {12, 13, 14}}},
    {35, 12, ThreeO, {{11, 13, 14}, {2, 7, 17}, {7, 17, 22}, {13, 14, 15}, {4, 8, 16}}},
    {36, 4, ThreeO, {{1, 2, 3}, {9, 14, 19}, {2, 3, 5}, {8, 12, 16}}},
    {37, 7, ThreeO, {{2, 12, 17}, {6, 8, 9}, {1, 13, 19}, {8, 9, 10}, {12, 17, 22}, {13, 19, 25}}},
    {38, 8, ThreeO, {{13, 18, 23}, {3, 13, 18}, {6, 7, 9}, {7, 9, 10}}},
    {39, 14, ThreeO, {{2, 8, 20}, {9, 19, 24}, {12, 13, 15}, {11, 12, 13}}},
    {40, 16, ThreeO, {{4, 8, 12}, {6, 11, 21}, {17, 18, 19}}},
    {41, 19, ThreeO, {{7, 13, 25}, {17, 18, 20}, {16, 17, 18}, {4, 9, 14}, {1, 7, 13}, {9, 14, 24}}},
    {42, 20, ThreeO, {{2, 8, 14}, {10, 15, 25}, {17, 18, 19}, {5, 10, 15}}},
    {43, 23, ThreeX, {{22, 24, 25}, {8, 13, 18}}},
    {44, 22, ThreeX, {{23, 24, 25}, {7, 12, 17}}},
    // Block a line of three of X at 1, 3 and 2.
    {45, 1, TwoX, {{6, 11}, {7, 13}, {2, 3}}},
    {46, 3, TwoX, {{2, 4}, {7, 11}, {1, 2}, {4, 5}, {9, 15}, {8, 13}}},
    {47, 2, TwoX, {{1, 3}, {8, 14}, {3, 4}, {7, 12}}},
    // Take the centre while it is free.
    {48, 13, CellFree, {}},
    // Block a line of three of X at every other cell.
    {49, 4, TwoX, {{9, 14}, {2, 3}, {8, 12}, {3, 5}}},
    {50, 5, TwoX, {{9, 13}, {10, 15}, {3, 4}}},
    {51, 6, TwoX, {{1, 11}, {12, 18}, {7, 8}, {11, 16}}},
    {52, 7, TwoX, {{6, 8}, {12, 17}, {8, 9}, {13, 19}, {2, 12}, {3, 11}, {1, 13}}},
    {53, 8, TwoX, {{7, 9}, {9, 10}, {6, 7}, {13, 18}, {3, 13}, {2, 14}, {12, 16}, {14, 20}, {4, 12}}},
    {54, 9, TwoX, {{14, 19}, {4, 14}, {7, 8}, {8, 10}, {13, 17}, {3, 15}, {5, 13}}},
    {55, 10, TwoX, {{15, 20}, {14, 18}, {8, 9}, {5, 15}}},
    {56, 11, TwoX, {{3, 7}, {1, 6}, {12, 13}, {17, 23}, {16, 21}, {6, 16}}},
    {57, 12, TwoX, {{13, 14}, {6, 18}, {11, 13}, {4, 8}, {18, 24}, {17, 22}, {8, 16}, {7, 17}, {2, 7}}},
    {58, 14, TwoX, {{13, 15}, {4, 9}, {2, 8}, {12, 13}, {10, 18}, {8, 20}, {9, 19}, {18, 22}, {19, 24}}},
    {59, 15, TwoX, {{3, 9}, {10, 20}, {5, 10}, {13, 14}, {20, 25}, {19, 23}}},
    {60, 16, TwoX, {{11, 21}, {17, 18}, {6, 11}, {8, 12}}},
    {61, 17, TwoX, {{18, 19}, {9, 13}, {7, 12}, {13, 21}, {11, 23}, {12, 22}, {16, 18}}},
    {62, 18, TwoX, {{19, 20}, {17, 19}, {16, 17}, {13, 23}, {14, 22}, {12, 24}, {6, 12}, {10, 14}}},
    {63, 19, TwoX, {{9, 14}, {18, 20}, {17, 18}, {14, 24}, {15, 23}, {13, 25}}},
    {64, 20, TwoX, {{8, 14}, {18, 19}, {15, 25}, {10, 15}}},
    {65, 21, TwoX, {{13, 17}, {11, 16}, {22, 23}}},
    {66, 22, TwoX, {{12, 17}, {23, 24}, {21, 23}, {14, 18}}},
    {67, 23, TwoX, {{11, 17}, {22, 24}, {21, 22}, {24, 25}, {13, 18}, {15, 19}}},
    {68, 24, TwoX, {{12, 18}, {22, 23}, {23, 25}, {14, 19}}},
    {69, 25, TwoX, {{13, 19}, {15, 20}, {23, 24}}},
};

namespace {

// Every cell the player reads lies on the board, and every group has the size of its pattern.
constexpr bool wellFormed(const PlusRule& rule, int number)
{
    if (rule.number != number || rule.take < 1 || rule.take > CellCount) return false;
    bool groupsEnded = false;
    int groups = 0;
    for (const auto& group : rule.groups) {
        if (group[0] == 0) {
            groupsEnded = true;
            continue;
        }
        if (groupsEnded) return false; // a gap between groups
        ++groups;
        for (int i = 0; i < MaxGroupCells; ++i) {
            const bool used = i < groupSize(rule.pattern);
            if (used ? group[i] < 1 || group[i] > CellCount : group[i] != 0) return false;
        }
    }
    return rule.pattern == PlusPattern::CellFree ? groups == 0 : groups > 0;
}

constexpr bool wellFormedTable()
{
    for (int i = 0; i < PlusRuleCount; ++i)
        if (!wellFormed(PlusRules[i], i + 1)) return false;
    return true;
}
static_assert(wellFormedTable(),
              "rules numbered 1 to 69, cells on the board, groups of their pattern's size");

constexpr int AllCells[CellCount] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                     14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

// A rule holds when its cell is free and, unless the cell alone decides, every cell of one of its
// groups holds the pattern's mark.
bool holds(const Board& board, const PlusRule& rule)
{
    if (!board.isFree(rule.take)) return false;
    if (rule.pattern == PlusPattern::CellFree) return true;
    const size_t size = static_cast<size_t>(groupSize(rule.pattern));
    for (const auto& group : rule.groups)
        if (group[0] != 0 && allHold(board, group, size, groupMark(rule.pattern))) return true;
    return false;
}

} // namespace

int choosePlusCell(Game& game, Seam& seam)
{
    // A rule's choice draws no random number.
    for (const PlusRule& rule : PlusRules)
        if (holds(game.round.board, rule)) return rule.take;
    // The remainder by 25, plus 1, is the cell. With no free cell at all nothing is drawn or taken.
    return fallbackDraw(game, seam, AllCells, CellCount, true);
}

void plusComputerReply(Game& game, Seam& seam) { showComputerMove(game, seam, choosePlusCell(game, seam)); }
