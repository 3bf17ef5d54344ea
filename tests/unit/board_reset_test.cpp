// The three resets of the game start touch exactly what they own.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/rules.h"
#include "game/state.h"
#include "tests/support/game_fixture.h"

namespace {

class BoardResetTest : public FreshState {
  protected:
    void SetUp() override
    {
        FreshState::SetUp();
        // A full Plus grid at the end of a scored game.
        for (int cell = 1; cell <= CellCount; ++cell) {
            (cell % 2 ? DCell : DCellb)[cell] = 1;
            boardEntry(cell) = cell % 2 ? 2 : 1;
        }
        std::fill(std::begin(DCCK), std::end(DCCK), 1);
        Player = 25, NullGame = 1, winner = 2, playclip = 4, alsmove = 3, movecount = 1, seedone = 7;
        POPoints = 9, timeone = "9";
    }
};

TEST_F(BoardResetTest, ResetboardClearsMarksAndStartsTheGame)
{
    resetboard();
    for (int cell = 1; cell <= CellCount; ++cell) {
        EXPECT_EQ(DCell[cell], 0);
        EXPECT_EQ(DCellb[cell], 0);
    }
    EXPECT_EQ(NullGame, 0);
    EXPECT_EQ(Player, 0);
    EXPECT_EQ(winner, 0);
    // Everything else stays for the other resets, or for good.
    EXPECT_EQ(boardEntry(1), 2);
    EXPECT_EQ(DCCK[88], 1);
    EXPECT_EQ(playclip, 4);
    EXPECT_EQ(alsmove, 3);
    EXPECT_EQ(movecount, 1);
    EXPECT_EQ(seedone, 7);
    EXPECT_EQ(POPoints, 9);
    EXPECT_EQ(timeone, "9");
}

TEST_F(BoardResetTest, ResetvalueClearsOnlyTheLineCredits)
{
    resetvalue();
    EXPECT_TRUE(std::all_of(DCCK + 1, DCCK + LineCount + 1, [](int32_t f) { return f == 0; }));
    EXPECT_EQ(DCell[1], 1);
    EXPECT_EQ(boardEntry(25), 2);
    EXPECT_EQ(playclip, 4);
}

TEST_F(BoardResetTest, SetarrayClearsAllTwentyFiveEntries)
{
    setarray();
    for (int cell = 1; cell <= CellCount; ++cell)
        EXPECT_EQ(boardEntry(cell), 0) << "cell " << cell;
    EXPECT_EQ(DCell[1], 1);
}

} // namespace
