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

    // Any set of cells, as a front end might hand over a click: often none, sometimes a few, now and
    // then any of the 2^25 subsets.
    CellSet randomCells()
    {
        CellSet hits;
        const int kind = pick(4);
        if (kind == 3) {
            for (int cell = 1; cell <= CellCount; ++cell)
                if (pick(2) != 0) hits.add(cell);
        }
        else {
            for (int n = 0; n < 2 * kind; ++n) // none, or two to four draws (a repeat makes fewer cells)
                hits.add(1 + pick(CellCount));
        }
        return hits;
    }

    void clickAndTell(const CellSet& hits)
    {
        oracle.before(Input::LeftClick, hits);
        clickOn(hits);
    }

    // One random input: mostly moves on free cells, then clicks on any cell, sometimes on any set of
    // cells, now and then a button.
    std::string randomEvent()
    {
        const int roll = pick(100);
        const std::vector<int> free = freeCells(game);
        if (roll < 45 && game.round.inProgress && !free.empty()) {
            const int cell = free[pick(static_cast<int>(free.size()))];
            clickAndTell({cell});
            return "move on cell " + std::to_string(cell);
        }
        if (roll < 70) {
            const int cell = 1 + pick(CellCount);
            clickAndTell({cell});
            return "click cell " + std::to_string(cell);
        }
        if (roll < 80) {
            const CellSet hits = randomCells();
            clickAndTell(hits);
            std::string cells;
            for (int cell = 1; cell <= CellCount; ++cell)
                if (hits.contains(cell)) cells += " " + std::to_string(cell);
            return "click on the cells {" + cells + " }";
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
