// Thousands of random games, checking the invariants of the game state after every event.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/plus_lines.h"
#include "tests/support/game_fixture.h"
#include "ui/layout.h"

namespace {

class RandomGamesTest : public GameTest {
  protected:
    std::mt19937 random{20261215};

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    // One random input: mostly clicks on cells, sometimes anywhere, now and then a button.
    std::string randomEvent()
    {
        const int roll = pick(100);
        if (roll < 70) {
            const int cell = 1 + pick(CellCount);
            click(cell);
            return "click cell " + std::to_string(cell);
        }
        if (roll < 80) {
            const auto x = static_cast<uint16_t>(pick(65536)), y = static_cast<uint16_t>(pick(65536));
            leftClick(x % (WindowWidth + 40), y % (WindowHeight + 40));
            return "click anywhere";
        }
        switch (roll % 8) {
        case 0: rightClick(); return "right click";
        case 1: pressNewGame(); return "New Game";
        case 2: pressEndGame(); return "End Game";
        case 3: pressOption(OptionButton::Computer); return "Computer";
        case 4: pressOption(OptionButton::Human); return "Human";
        case 5: pressOption(OptionButton::Classic); return "Classic";
        case 6: pressOption(OptionButton::Plus); return "Plus";
        default: pressSoundButton(); return "sound button";
        }
    }

    void checkInvariants(const std::string& event)
    {
        int marks = 0;
        for (int cell = 1; cell <= CellCount; ++cell) {
            ASSERT_FALSE(DCell[cell] && DCellb[cell]) << event << ": both marks on cell " << cell;
            const int32_t expected = DCell[cell] ? 2 : DCellb[cell] ? 1 : 0;
            ASSERT_EQ(boardEntry(cell), expected) << event << ": computer board, cell " << cell;
            marks += DCell[cell] + DCellb[cell];
        }
        if (NullGame == 0) {
            ASSERT_EQ(Player, marks) << event;
            ASSERT_LE(Player, ClassicMode == 0 ? 9 : 25) << event;
        }
        ASSERT_EQ(playclip, 0) << event;
        ASSERT_EQ(alsmove, 0) << event;
        if (winner != 0) {
            ASSERT_EQ(NullGame, 1) << event;
        }
        // A credited line carries marks of one player on all its cells; during a Plus game, where every
        // click ends with the check, every such line is credited.
        for (int flag = 1; flag <= LineCount; ++flag) {
            const PlusLine& line = PlusLines[flag];
            bool allX = true, allO = true;
            for (int i = 0; i < line.length; ++i) {
                allX = allX && DCell[line.cells[i]] == 1;
                allO = allO && DCellb[line.cells[i]] == 1;
            }
            if (DCCK[flag] != 0) {
                ASSERT_TRUE(allX || allO)
                    << event << ": line " << flag << " credited without one player's marks";
            }
            if (NullGame == 0 && ClassicMode == 1) {
                ASSERT_EQ(DCCK[flag], allX || allO ? 1 : 0) << event << ": line " << flag;
            }
            if (ClassicMode == 0 && NullGame == 0) {
                ASSERT_EQ(DCCK[flag], 0) << event << ": line " << flag << " credited in a Classic game";
            }
        }
        ASSERT_GE(POPoints, lastTotals[0]) << event;
        ASSERT_GE(PTPoints, lastTotals[1]) << event;
        ASSERT_GE(PCPoints, lastTotals[2]) << event;
        ASSERT_GE(gameisdraw, lastTotals[3]) << event;
        lastTotals[0] = POPoints, lastTotals[1] = PTPoints, lastTotals[2] = PCPoints,
        lastTotals[3] = gameisdraw;
    }

    int32_t lastTotals[4] = {};
};

TEST_F(RandomGamesTest, InvariantsHoldAfterEveryEvent)
{
    int gamesEnded = 0, plusGamesFilled = 0;
    for (int event = 0; event < 60000; ++event) {
        const int32_t before = NullGame;
        const std::string name = randomEvent();
        ASSERT_NO_FATAL_FAILURE(checkInvariants(name)) << "event " << event;
        gamesEnded += before == 0 && NullGame == 1;
        plusGamesFilled += before == 0 && ClassicMode == 1 && Player == 25;
        rec.calls.clear();
    }
    EXPECT_GT(gamesEnded, 1000) << "the walk should finish many games";
    EXPECT_GT(plusGamesFilled, 10) << "and fill the grid of many Plus games";
}

} // namespace
