// Thousands of random games, each input checked against the rules oracle: the invariants of the game
// state, and every click's marks, result, points, score boxes and sounds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"
#include "tests/support/oracle.h"

namespace {

class RandomGamesTest : public GameFixture {
  protected:
    std::mt19937 random{20261215};
    RulesOracle oracle{game};

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    // One random input: mostly moves on free cells, then clicks on any cell, sometimes anywhere, now and
    // then a button.
    std::string randomEvent()
    {
        const int roll = pick(100);
        const std::vector<int> free = freeCells(game);
        if (roll < 45 && game.round.inProgress && !free.empty()) {
            const int cell = free[pick(static_cast<int>(free.size()))];
            oracle.before(Input::LeftClick, cell);
            click(cell);
            return "move on cell " + std::to_string(cell);
        }
        if (roll < 70) {
            const int cell = 1 + pick(CellCount);
            oracle.before(Input::LeftClick, cell);
            click(cell);
            return "click cell " + std::to_string(cell);
        }
        if (roll < 80) {
            const auto x = static_cast<uint16_t>(pick(65536)), y = static_cast<uint16_t>(pick(65536));
            oracle.before(Input::LeftClick);
            clickAt(x % (BoardSide + 40), y % (BoardSide + 40));
            return "click anywhere";
        }
        const Input button = static_cast<Input>(1 + roll % (InputCount - 1));
        oracle.before(button);
        sendButton(game, rec, button);
        return "button " + std::to_string(static_cast<int>(button));
    }
};

TEST_F(RandomGamesTest, EveryInputFollowsTheRules)
{
    int gamesEnded = 0, plusGamesFilled = 0, scored = 0;
    for (int event = 0; event < 60000; ++event) {
        const bool before = game.round.inProgress;
        const int32_t points = game.totals.playerOne + game.totals.playerTwo + game.totals.computer;
        const std::string name = randomEvent();
        ASSERT_EQ(oracle.after(rec.calls), "") << "after event " << event << ", " << name;
        gamesEnded += before && !game.round.inProgress;
        plusGamesFilled += before && game.options.mode == Mode::Plus && game.round.turns == 25;
        scored += game.totals.playerOne + game.totals.playerTwo + game.totals.computer != points;
        rec.calls.clear();
    }
    EXPECT_GT(gamesEnded, 1000) << "the walk should finish many games";
    EXPECT_GT(plusGamesFilled, 10) << "and fill the grid of many Plus games";
    EXPECT_GT(scored, 1000) << "and score many events";
}

} // namespace
