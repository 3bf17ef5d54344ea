// The fixtures of the game tests: a fresh game for every test, and for the game-flow tests a recorder
// as the seam handed to the game and a few moves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow.h"
#include "game/game.h"
#include "tests/support/recorder.h"

// A game at its start-up state.
class FreshGame : public ::testing::Test {
  protected:
    Game game;

    // Puts marks straight onto the board, as the turns would have.
    void placeX(const std::vector<int>& cells)
    {
        for (int cell : cells)
            game.round.board.place(cell, Mark::X);
    }
    void placeO(const std::vector<int>& cells)
    {
        for (int cell : cells)
            game.round.board.place(cell, Mark::O);
    }
};

class GameFixture : public FreshGame {
  protected:
    Recorder rec;

    // Starts a game with the given opponent and mode, then forgets the calls made so far.
    void begin(Opponent opponent, Mode mode)
    {
        game.options.opponent = opponent;
        game.options.mode = mode;
        startGame(game, rec);
        rec.calls.clear();
    }

    // A left click, as the front end hands it over: the cells under the point, none between cells.
    void clickOn(const CellSet& hits) { leftClick(game, rec, hits); }
    void click(int cell) { clickOn({cell}); }

    // Clicks a cell and returns the calls the click made; nothing may be left waiting afterwards.
    std::vector<std::string> play(int cell)
    {
        rec.calls.clear();
        click(cell);
        EXPECT_EQ(game.round.pendingEvent, std::nullopt);
        return rec.calls;
    }

    // A click that must be ignored: where it lands, in words, and the cells under it.
    struct Miss {
        const char* where;
        CellSet hits;
    };
    // Clicks on each set in turn: none may make a call, change the count of turns or place a mark.
    void expectIgnored(const std::vector<Miss>& misses)
    {
        const int32_t turns = game.round.turns;
        for (const Miss& miss : misses) {
            rec.calls.clear();
            const Board board = game.round.board;
            clickOn(miss.hits);
            EXPECT_TRUE(rec.calls.empty()) << miss.where;
            EXPECT_EQ(game.round.turns, turns) << miss.where;
            for (int cell = 1; cell <= CellCount; ++cell)
                EXPECT_EQ(game.round.board.at(cell), board.at(cell)) << miss.where << ", cell " << cell;
        }
    }
};
