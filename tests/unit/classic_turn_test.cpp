// A left click in a Classic game, followed through the seam call by call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace {

using Calls = std::vector<std::string>;

using ClassicTurnTest = GameTest;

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
                     "text 4200 COMPUTER WINS!", "text 150 0", "text 180 1", "text 210 0", "cue 5"}));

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
    EXPECT_EQ(play(14), (Calls{"cue 3", "show O 14", "text 4200 PLAYER TWO WINS!", "text 150 0", "text 180 0",
                               "text 210 1", "cue 5"}));
    EXPECT_EQ(PTPoints, 1);
    EXPECT_EQ(timetwo, "1");
}

TEST_F(ClassicTurnTest, XThatWinsStopsTheComputerAfterItsPause)
{
    startGame(1, 0);
    placeX({7, 8});
    placeO({12, 13});
    Player = 4;

    EXPECT_EQ(play(9), (Calls{"cue 3", "show X 9", "paint X 9", "pause 200", "text 4200 PLAYER ONE WINS!",
                              "text 150 1", "text 180 0", "text 210 0", "cue 4"}));
    EXPECT_EQ(Player, 6) << "the computer's turn is counted although it does not move";
    EXPECT_EQ(winner, 1);
}

TEST_F(ClassicTurnTest, NinthMarkWithoutALineIsADraw)
{
    startGame(0, 0);
    for (int cell : {7, 8, 9, 13, 12, 14, 18, 17})
        play(cell);
    EXPECT_EQ(play(19),
              (Calls{"cue 3", "show X 19", "paint X 19", "text 4200 GAME'S A DRAW", "text 4650 1", "beep"}));
    EXPECT_EQ(winner, 3);
    EXPECT_EQ(gameisdraw, 1);
    EXPECT_EQ(POPoints + PTPoints + PCPoints, 0);
}

TEST_F(ClassicTurnTest, NinthMarkThatCompletesALineWins)
{
    startGame(0, 0);
    for (int cell : {7, 12, 8, 14, 13, 18, 17, 19})
        play(cell);
    const Calls calls = play(9); // completes 7-8-9 and fills the board
    EXPECT_EQ(calls[3], "text 4200 PLAYER ONE WINS!");
    EXPECT_EQ(winner, 1);
    EXPECT_EQ(gameisdraw, 0);
}

TEST_F(ClassicTurnTest, SoundOffSilencesCuesButNotTheDrawBeep)
{
    startGame(0, 0);
    SoundCheck = 1;
    for (int cell : {7, 8, 9, 13, 12, 14, 18, 17})
        play(cell);
    EXPECT_EQ(play(19), (Calls{"show X 19", "paint X 19", "text 4200 GAME'S A DRAW", "text 4650 1", "beep"}));
}

TEST_F(ClassicTurnTest, ClicksThatHitNoFreeCentreCellChangeNothing)
{
    startGame(1, 0);
    placeX({13});
    placeO({7});
    Player = 2;
    const struct {
        const char* where;
        uint16_t x, y;
    } misses[] = {
        {"occupied cell 13", cellCentreX(13), cellCentreY(13)},
        {"outer cell 1", cellCentreX(1), cellCentreY(1)},
        {"outer cell 25", cellCentreX(25), cellCentreY(25)},
        {"gap between columns", 170, cellCentreY(8)},
        {"gap between rows", cellCentreX(8), 169},
        {"right edge of cell 7 is outside", 177 + 81, cellCentreY(7)},
        {"far corner of the window", 65535, 65535},
    };
    for (const auto& miss : misses) {
        rec.calls.clear();
        leftClick(miss.x, miss.y);
        EXPECT_TRUE(rec.calls.empty()) << miss.where;
        EXPECT_EQ(Player, 2) << miss.where;
    }
}

TEST_F(ClassicTurnTest, LeftAndTopEdgesOfACellCount)
{
    startGame(0, 0);
    leftClick(177, 172); // top-left pixel of cell 7
    EXPECT_EQ(DCell[7], 1);
}

TEST_F(ClassicTurnTest, ClickBeforeAnyGameDoesNothing)
{
    rec.logHitTests = true;
    click(13);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(Player, 0);
}

TEST_F(ClassicTurnTest, EveryClickInAGameReadsThePointAndAllTwentyFiveRectangles)
{
    for (int32_t mode : {0, 1}) {
        startGame(0, mode);
        rec.logHitTests = true;
        leftClick(5, 6); // hits nothing
        Calls expected{"toScreen 5 6"};
        for (int cell = 1; cell <= 25; ++cell)
            expected.push_back("rect " + std::to_string(cell));
        EXPECT_EQ(rec.only("toScreen").size() + rec.only("rect").size(), expected.size());
        EXPECT_EQ(Calls(rec.calls.begin(), rec.calls.begin() + 26), expected) << "mode " << mode;
    }
}

TEST_F(ClassicTurnTest, AnUnknownModeReadsTheClickButDoesNothingElse)
{
    startGame(0, 0);
    ClassicMode = 2;
    click(13);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(Player, 0);
}

} // namespace
