// The running totals: whose total an event goes to, and the decimal texts.
#include <gtest/gtest.h>

#include "game/rules.h"
#include "game/state.h"
#include "tests/support/game_fixture.h"

namespace {

struct TallyCase {
    int32_t code, opponent;
    int32_t playerOne, playerTwo, computer; // points added
};

class TallyScoresTest : public FreshState, public ::testing::WithParamInterface<TallyCase> {};

TEST_P(TallyScoresTest, AddsThePointsOfTheEventToTheRightTotal)
{
    const TallyCase& c = GetParam();
    POPoints = 10, PTPoints = 20, PCPoints = 30;
    playclip = c.code;
    AL = c.opponent;

    TallyScores();

    EXPECT_EQ(POPoints, 10 + c.playerOne);
    EXPECT_EQ(PTPoints, 20 + c.playerTwo);
    EXPECT_EQ(PCPoints, 30 + c.computer);
    EXPECT_EQ(timeone, std::to_string(POPoints));
    EXPECT_EQ(timetwo, std::to_string(PTPoints));
    EXPECT_EQ(timecom, std::to_string(PCPoints));
    EXPECT_EQ(playclip, c.code) << "the caller clears playclip";
}

INSTANTIATE_TEST_SUITE_P(EventCodes, TallyScoresTest,
                         ::testing::Values(TallyCase{0, 1, 0, 0, 0}, TallyCase{1, 1, 1, 0, 0},
                                           TallyCase{1, 0, 1, 0, 0}, TallyCase{2, 1, 0, 0, 1},
                                           TallyCase{2, 0, 0, 1, 0}, TallyCase{3, 1, 3, 0, 0},
                                           TallyCase{4, 1, 0, 0, 3}, TallyCase{4, 0, 0, 3, 0},
                                           TallyCase{5, 0, 5, 0, 0}, TallyCase{6, 1, 0, 0, 5},
                                           TallyCase{6, 0, 0, 5, 0}, TallyCase{7, 1, 0, 0, 0},
                                           TallyCase{-1, 1, 0, 0, 0}));

using TallyScoresTexts = FreshState;

TEST_F(TallyScoresTexts, FirstCallRendersZeroesAndRepeatedCallsAddAgain)
{
    TallyScores();
    EXPECT_EQ(timeone, "0");
    EXPECT_EQ(timetwo, "0");
    EXPECT_EQ(timecom, "0");

    playclip = 5;
    for (int i = 0; i < 3; ++i)
        TallyScores();
    EXPECT_EQ(timeone, "15");
}

using DrawGameTest = FreshState;

TEST_F(DrawGameTest, CountsDrawsAsPlainDecimal)
{
    for (int i = 0; i < 3; ++i)
        drawGame();
    EXPECT_EQ(gameisdraw, 3);
    EXPECT_EQ(timedra, "3");
    for (int i = 0; i < 9; ++i)
        drawGame();
    EXPECT_EQ(timedra, "12");
}

} // namespace
