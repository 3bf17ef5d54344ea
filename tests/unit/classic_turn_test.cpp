// A left click in a Classic game, followed through the seam call by call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace {

using Calls = std::vector<std::string>;

using ClassicTurnTest = GameFixture;

TEST_F(ClassicTurnTest, WholeGameAgainstTheComputer)
{
    startGame(1, 0);
    // Opening draws of 0 keep the opening rules; the third reply falls back to draws 0 (taken) and 3.
    rec.draws = {0, 0, 0, 0, 3, 0};

    EXPECT_EQ(play(7), (Calls{"cue 3", "show X 7", "paint X 7", "pause 200", "time", "srand 1700000000",
                              "rand 0", "cue 3", "show O 13"}));
    EXPECT_EQ(play(9), (Calls{"cue 3", "show X 9", "paint X 9", "pause 200", "time", "srand 1700000000",
                              "rand 0", "cue 3", "show O 8"})); // blocks 7-8-9
    EXPECT_EQ(play(18), (Calls{"cue 3", "show X 18", "paint X 18", "pause 200", "time", "srand 1700000000",
                               "rand 0", "rand 0", "rand 3", "cue 3", "show O 12"}));
    EXPECT_EQ(seedone, 2) << "both fallback draws count";
    EXPECT_EQ(play(19),
              (Calls{"cue 3", "show X 19", "paint X 19", "pause 200", "rand 0", "cue 3", "show O 14",
                     "text status COMPUTER WINS!", "text one 0", "text computer 1", "text two 0", "cue 5"}));

    EXPECT_EQ(Player, 8);
    EXPECT_EQ(winner, 2);
    EXPECT_EQ(NullGame, 1);
    EXPECT_EQ(PCPoints, 1);
    for (int cell : {13, 8, 12, 14})
        EXPECT_EQ(DCellb[cell], 1) << cell;
    EXPECT_TRUE(play(17).empty()) << "clicks after the end are ignored";
}

TEST_F(ClassicTurnTest, TwoPeopleAlternateAndTheSecondWins)
{
    startGame(0, 0);
    EXPECT_EQ(play(7), (Calls{"cue 3", "show X 7", "paint X 7"}));
    EXPECT_EQ(play(12), (Calls{"cue 3", "show O 12"})) << "an O is not forced to paint";
    play(8);
    play(13);
    play(19);
    EXPECT_EQ(play(14), (Calls{"cue 3", "show O 14", "text status PLAYER TWO WINS!", "text one 0",
                               "text computer 0", "text two 1", "cue 5"}));
    EXPECT_EQ(PTPoints, 1);
    EXPECT_EQ(timetwo, "1");
}

TEST_F(ClassicTurnTest, XThatWinsStopsTheComputerAfterItsPause)
{
    startGame(1, 0);
    placeX({7, 8});
    placeO({12, 13});
    Player = 4;

    EXPECT_EQ(play(9), (Calls{"cue 3", "show X 9", "paint X 9", "pause 200", "text status PLAYER ONE WINS!",
                              "text one 1", "text computer 0", "text two 0", "cue 4"}));
    EXPECT_EQ(Player, 6) << "the computer's turn is counted although it does not move";
    EXPECT_EQ(winner, 1);
}

TEST_F(ClassicTurnTest, NinthMarkWithoutALineIsADraw)
{
    startGame(0, 0);
    for (int cell : {7, 8, 9, 13, 12, 14, 18, 17})
        play(cell);
    EXPECT_EQ(play(19), (Calls{"cue 3", "show X 19", "paint X 19", "text status GAME'S A DRAW",
                               "text draws 1", "beep"}));
    EXPECT_EQ(winner, 3);
    EXPECT_EQ(gameisdraw, 1);
    EXPECT_EQ(POPoints + PTPoints + PCPoints, 0);
}

TEST_F(ClassicTurnTest, NinthMarkThatCompletesALineWins)
{
    startGame(0, 0);
    for (int cell : {7, 12, 8, 14, 13, 18, 17, 19})
        play(cell);
    // Completes 7-8-9 and fills the board.
    EXPECT_EQ(play(9), (Calls{"cue 3", "show X 9", "paint X 9", "text status PLAYER ONE WINS!", "text one 1",
                              "text computer 0", "text two 0", "cue 4"}));
    EXPECT_EQ(winner, 1);
    EXPECT_EQ(gameisdraw, 0);
}

TEST_F(ClassicTurnTest, SoundOffSilencesCuesButNotTheDrawBeep)
{
    startGame(0, 0);
    SoundCheck = 1;
    for (int cell : {7, 8, 9, 13, 12, 14, 18, 17})
        play(cell);
    EXPECT_EQ(play(19),
              (Calls{"show X 19", "paint X 19", "text status GAME'S A DRAW", "text draws 1", "beep"}));
}

TEST_F(ClassicTurnTest, ClicksThatHitNoFreeCentreCellChangeNothing)
{
    startGame(1, 0);
    placeX({13});
    placeO({7});
    Player = 2;
    expectIgnored({
        {"occupied cell 13", cellCentreX(13), cellCentreY(13)},
        {"outer cell 1", cellCentreX(1), cellCentreY(1)},
        {"outer cell 25", cellCentreX(25), cellCentreY(25)},
        {"no cell under the point", cellX(8) - 5, cellCentreY(8)},
        {"far corner of the window", 65535, 65535},
    });
    EXPECT_EQ(Player, 2);
}

TEST_F(ClassicTurnTest, ClickBeforeAnyGameDoesNothing)
{
    rec.logHitTests = true;
    click(13);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(Player, 0);
}

TEST_F(ClassicTurnTest, EveryClickInAGameAsksOnceForTheCellsUnderItBeforeAnythingElse)
{
    for (int32_t mode : {0, 1}) {
        startGame(1, mode);
        rec.logHitTests = true;
        leftClick(5, 96); // below cell 1: hits nothing
        EXPECT_EQ(rec.calls, (Calls{"cellsAt 5 96"})) << "mode " << mode;

        rec.calls.clear();
        click(13); // a mark and the computer's reply
        ASSERT_FALSE(rec.calls.empty()) << "mode " << mode;
        EXPECT_EQ(rec.calls.front(), "cellsAt 245 245") << "mode " << mode;
        EXPECT_EQ(rec.only("cellsAt").size(), 1u) << "mode " << mode;
        EXPECT_EQ(Player, 2) << "mode " << mode;
    }
}

} // namespace
