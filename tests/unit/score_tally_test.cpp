// The running totals: whose total an event goes to.
#include <gtest/gtest.h>

#include "game/rules.h"
#include "tests/support/scoring_events.h"

namespace {

// Checks how addEventPoints credits one scoring event to the running totals. Each case pairs an
// event and an opponent with the points expected on top of three of the totals, and the
// parameterized test compares all four totals after a single call. A separate test repeats one
// event to show that the points accumulate.
struct TallyCase {
    ScoringEvent event;
    Opponent opponent;
    int32_t playerOne, playerTwo, computer; // points added
};

class AddEventPointsTest : public ::testing::TestWithParam<TallyCase> {};

TEST_P(AddEventPointsTest, AddsThePointsOfTheEventToTheRightTotal)
{
    const TallyCase& c = GetParam();
    Totals totals;
    // Four different non-zero starts show both a wrong target and an overwrite: OFour against
    // Computer must give 33 in computer and leave playerTwo at 20.
    totals.playerOne = 10, totals.playerTwo = 20, totals.computer = 30, totals.draws = 40;

    addEventPoints(totals, c.opponent, c.event);

    EXPECT_EQ(totals.playerOne, 10 + c.playerOne);
    EXPECT_EQ(totals.playerTwo, 20 + c.playerTwo);
    EXPECT_EQ(totals.computer, 30 + c.computer);
    EXPECT_EQ(totals.draws, 40);
}

constexpr Opponent Computer = Opponent::Computer, Human = Opponent::Human;

// Lengths outside the scoring table (no line, too short, too long) add nothing.
INSTANTIATE_TEST_SUITE_P(
    Events, AddEventPointsTest,
    ::testing::Values(TallyCase{{Mark::X, 0}, Computer, 0, 0, 0}, TallyCase{XThree, Computer, 1, 0, 0},
                      TallyCase{XThree, Human, 1, 0, 0}, TallyCase{OThree, Computer, 0, 0, 1},
                      TallyCase{OThree, Human, 0, 1, 0}, TallyCase{XFour, Computer, 3, 0, 0},
                      TallyCase{OFour, Computer, 0, 0, 3}, TallyCase{OFour, Human, 0, 3, 0},
                      TallyCase{XFive, Human, 5, 0, 0}, TallyCase{OFive, Computer, 0, 0, 5},
                      TallyCase{OFive, Human, 0, 5, 0}, TallyCase{{Mark::O, 6}, Computer, 0, 0, 0},
                      TallyCase{{Mark::X, 2}, Computer, 0, 0, 0}));

TEST(AddEventPoints, RepeatedEventsAddAgain)
{
    Totals totals;
    // Equal events are not merged: three fives make 15.
    for (int i = 0; i < 3; ++i)
        addEventPoints(totals, Opponent::Computer, XFive);
    EXPECT_EQ(totals.playerOne, 15);
}

} // namespace
