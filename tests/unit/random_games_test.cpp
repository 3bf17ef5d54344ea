// Thousands of random games, checking the invariants of the game state after every event.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/game_fixture.h"
#include "tests/support/invariants.h"

namespace {

class RandomGamesTest : public GameFixture {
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
            leftClick(x % (BoardSide + 40), y % (BoardSide + 40));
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

    TotalsSeen seen;
};

TEST_F(RandomGamesTest, InvariantsHoldAfterEveryEvent)
{
    int gamesEnded = 0, plusGamesFilled = 0;
    for (int event = 0; event < 60000; ++event) {
        const int32_t before = NullGame;
        const std::string name = randomEvent();
        ASSERT_EQ(brokenInvariant(seen), "") << "after event " << event << ", " << name;
        gamesEnded += before == 0 && NullGame == 1;
        plusGamesFilled += before == 0 && ClassicMode == 1 && Player == 25;
        rec.calls.clear();
    }
    EXPECT_GT(gamesEnded, 1000) << "the walk should finish many games";
    EXPECT_GT(plusGamesFilled, 10) << "and fill the grid of many Plus games";
}

} // namespace
