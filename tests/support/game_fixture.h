// The fixtures of the game tests: the start-up state around every test, and for the game-flow tests a
// recorder as the seam and a few moves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow.h"
#include "game/state.h"
#include "tests/support/recorder.h"

// Every variable of the game at its start-up value before and after each test.
class FreshState : public ::testing::Test {
  protected:
    void SetUp() override { restoreStartupState(); }
    void TearDown() override { restoreStartupState(); }
};

class GameFixture : public FreshState {
  protected:
    Recorder rec;

    void SetUp() override
    {
        FreshState::SetUp();
        installSeam(&rec);
    }
    void TearDown() override
    {
        installSeam(nullptr);
        FreshState::TearDown();
    }

    // Starts a game with the given opponent (AL) and mode, then forgets the calls made so far.
    void startGame(int32_t opponent, int32_t mode)
    {
        AL = opponent;
        ClassicMode = mode;
        gameStart();
        rec.calls.clear();
    }

    void click(int cell) { leftClick(cellCentreX(cell), cellCentreY(cell)); }

    // Clicks a cell and returns the calls the click made; nothing may be left waiting afterwards.
    std::vector<std::string> play(int cell)
    {
        rec.calls.clear();
        click(cell);
        EXPECT_EQ(playclip, 0);
        EXPECT_EQ(alsmove, 0);
        return rec.calls;
    }

    // A click that must be ignored: where it lands, in words, and the point.
    struct Miss {
        const char* where;
        uint16_t x, y;
    };
    // Clicks each point in turn: none may make a call or change the count of marks.
    void expectIgnored(const std::vector<Miss>& misses)
    {
        const int32_t player = Player;
        for (const Miss& miss : misses) {
            rec.calls.clear();
            leftClick(miss.x, miss.y);
            EXPECT_TRUE(rec.calls.empty()) << miss.where;
            EXPECT_EQ(Player, player) << miss.where;
        }
    }

    // Puts marks straight onto both boards, as the turns would have.
    static void placeX(const std::vector<int>& cells)
    {
        for (int cell : cells) {
            DCell[cell] = 1;
            boardEntry(cell) = 2;
        }
    }
    static void placeO(const std::vector<int>& cells)
    {
        for (int cell : cells) {
            DCellb[cell] = 1;
            boardEntry(cell) = 1;
        }
    }
};
