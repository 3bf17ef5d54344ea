// The Classic outcome: which line wins, draws, and when nothing may change.
#include <gtest/gtest.h>

#include <vector>

#include "game/rules.h"
#include "game/state.h"
#include "tests/support/game_fixture.h"

namespace {

struct Board {
    std::vector<int> xs, os;
    int32_t player;
};

struct Outcome {
    int32_t winner, playclip, nullGame;
};

struct CheckCase {
    const char* name;
    Board board;
    Outcome expected;
};

const CheckCase Cases[] = {
    {"XTopRow", {{7, 8, 9}, {12, 13}, 5}, {1, 1, 1}},
    {"XMiddleRow", {{12, 13, 14}, {7, 8}, 5}, {1, 1, 1}},
    {"XBottomRow", {{17, 18, 19}, {7, 8}, 5}, {1, 1, 1}},
    {"XLeftColumn", {{7, 12, 17}, {8, 9}, 5}, {1, 1, 1}},
    {"XMiddleColumn", {{8, 13, 18}, {7, 9}, 5}, {1, 1, 1}},
    {"XRightColumn", {{9, 14, 19}, {7, 8}, 5}, {1, 1, 1}},
    {"XDiagonalDown", {{7, 13, 19}, {8, 9}, 5}, {1, 1, 1}},
    {"XDiagonalUp", {{9, 13, 17}, {7, 8}, 5}, {1, 1, 1}},
    {"OTopRow", {{12, 13, 17}, {7, 8, 9}, 6}, {2, 2, 1}},
    {"OMiddleRow", {{7, 8, 17}, {12, 13, 14}, 6}, {2, 2, 1}},
    {"OBottomRow", {{7, 8, 12}, {17, 18, 19}, 6}, {2, 2, 1}},
    {"OLeftColumn", {{8, 9, 13}, {7, 12, 17}, 6}, {2, 2, 1}},
    {"OMiddleColumn", {{7, 9, 12}, {8, 13, 18}, 6}, {2, 2, 1}},
    {"ORightColumn", {{7, 8, 12}, {9, 14, 19}, 6}, {2, 2, 1}},
    {"ODiagonalDown", {{8, 9, 12}, {7, 13, 19}, 6}, {2, 2, 1}},
    {"ODiagonalUp", {{7, 8, 12}, {9, 13, 17}, 6}, {2, 2, 1}},
    // Both players complete a line (not reachable in play): player one's lines are tested first.
    {"PlayerOneFirst", {{7, 8, 9}, {17, 18, 19}, 6}, {1, 1, 1}},
    {"NinthMarkCompletesLine", {{7, 8, 9, 13, 17}, {12, 14, 18, 19}, 9}, {1, 1, 1}},
    {"Draw", {{7, 9, 12, 18, 19}, {8, 13, 14, 17}, 9}, {3, 0, 1}},
    {"EightMarksNoLine", {{7, 9, 12, 18}, {8, 13, 14, 17}, 8}, {0, 0, 0}},
    {"EmptyBoard", {{}, {}, 0}, {0, 0, 0}},
    // Marks outside the nine centre cells never count.
    {"OuterRowIgnored", {{1, 2, 3}, {}, 3}, {0, 0, 0}},
};

class ClassicCheckTest : public FreshState, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ClassicCheckTest, DecidesTheGame)
{
    const CheckCase& c = GetParam();
    NullGame = 0;
    for (int cell : c.board.xs)
        DCell[cell] = 1;
    for (int cell : c.board.os)
        DCellb[cell] = 1;
    Player = c.board.player;

    ClassicCheck();

    EXPECT_EQ(winner, c.expected.winner);
    EXPECT_EQ(playclip, c.expected.playclip);
    EXPECT_EQ(NullGame, c.expected.nullGame);
}

INSTANTIATE_TEST_SUITE_P(Boards, ClassicCheckTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

using ClassicCheckIdle = FreshState;

TEST_F(ClassicCheckIdle, ChangesNothingWhileNoGameIsInProgress)
{
    for (int cell : {7, 8, 9})
        DCell[cell] = 1;
    Player = 9;
    ClassicCheck();
    EXPECT_EQ(winner, 0);
    EXPECT_EQ(playclip, 0);
    EXPECT_EQ(NullGame, 1);
}

} // namespace
