// The running totals: whose total an event goes to.
#include <gtest/gtest.h>

#include "game/rules.h"

namespace {

struct TallyCase {
    int32_t event;
    Opponent opponent;
    int32_t playerOne, playerTwo, computer; // points added
};

class AddEventPointsTest : public ::testing::TestWithParam<TallyCase> {};

TEST_P(AddEventPointsTest, AddsThePointsOfTheEventToTheRightTotal)
{
    const TallyCase& c = GetParam();
    Totals totals;
    totals.playerOne = 10, totals.playerTwo = 20, totals.computer = 30, totals.draws = 40;

    addEventPoints(totals, c.opponent, c.event);

    EXPECT_EQ(totals.playerOne, 10 + c.playerOne);
    EXPECT_EQ(totals.playerTwo, 20 + c.playerTwo);
    EXPECT_EQ(totals.computer, 30 + c.computer);
    EXPECT_EQ(totals.draws, 40);
}

constexpr Opponent Computer = Opponent::Computer, Human = Opponent::Human;

INSTANTIATE_TEST_SUITE_P(EventCodes, AddEventPointsTest,
                         ::testing::Values(TallyCase{0, Computer, 0, 0, 0}, TallyCase{1, Computer, 1, 0, 0},
                                           TallyCase{1, Human, 1, 0, 0}, TallyCase{2, Computer, 0, 0, 1},
                                           TallyCase{2, Human, 0, 1, 0}, TallyCase{3, Computer, 3, 0, 0},
                                           TallyCase{4, Computer, 0, 0, 3}, TallyCase{4, Human, 0, 3, 0},
                                           TallyCase{5, Human, 5, 0, 0}, TallyCase{6, Computer, 0, 0, 5},
                                           TallyCase{6, Human, 0, 5, 0}, TallyCase{7, Computer, 0, 0, 0},
                                           TallyCase{-1, Computer, 0, 0, 0}));

TEST(AddEventPoints, RepeatedEventsAddAgain)
{
    Totals totals;
    for (int i = 0; i < 3; ++i)
        addEventPoints(totals, Opponent::Computer, 5);
    EXPECT_EQ(totals.playerOne, 15);
}

} // namespace
