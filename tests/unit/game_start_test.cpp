// The game start clears exactly what one game owns.
#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace {

using GameStartTest = GameFixture;

TEST_F(GameStartTest, ClearsTheGameOnTheGridAndKeepsTheRest)
{
    // A full Plus grid at the end of a scored game against a second person, with the sound off.
    for (int cell = 1; cell <= CellCount; ++cell)
        game.round.board.place(cell, cell % 2 ? Mark::X : Mark::O);
    game.round.lineScored.fill(true);
    game.round.turns = 25;
    game.round.result = Result::Opponent;
    game.options = {Opponent::Human, Mode::Plus, false};
    game.totals = {9, 8, 7, 6};
    game.fallbackDraws = 7;

    startGame(game, rec);

    for (int cell = 1; cell <= CellCount; ++cell)
        EXPECT_TRUE(game.round.board.isFree(cell)) << "cell " << cell;
    for (int line = 1; line <= LineCount; ++line)
        EXPECT_FALSE(game.round.lineScored[line]) << "line " << line;
    EXPECT_TRUE(game.round.inProgress);
    EXPECT_EQ(game.round.turns, 0);
    EXPECT_EQ(game.round.result, Result::None);
    // The options, the totals and the seeding last beyond one game.
    EXPECT_EQ(game.options.opponent, Opponent::Human);
    EXPECT_EQ(game.options.mode, Mode::Plus);
    EXPECT_FALSE(game.options.soundOn);
    EXPECT_EQ(game.totals.playerOne, 9);
    EXPECT_EQ(game.totals.playerTwo, 8);
    EXPECT_EQ(game.totals.computer, 7);
    EXPECT_EQ(game.totals.draws, 6);
    EXPECT_EQ(game.fallbackDraws, 7);
}

TEST(FreshGame, StartsWithNoGameAgainstTheComputerInClassicModeWithTheSoundOn)
{
    const Game game;
    EXPECT_FALSE(game.round.inProgress);
    EXPECT_EQ(game.options.opponent, Opponent::Computer);
    EXPECT_EQ(game.options.mode, Mode::Classic);
    EXPECT_TRUE(game.options.soundOn);
    EXPECT_EQ(game.totals.playerOne + game.totals.playerTwo + game.totals.computer + game.totals.draws, 0);
    EXPECT_EQ(game.fallbackDraws, 0);
}

} // namespace
