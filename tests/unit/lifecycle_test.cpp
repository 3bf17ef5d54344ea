// Starting and stopping games and switching the options, in both states of the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/computer_reply.h"
#include "tests/support/game_fixture.h"
#include "tests/support/oracle.h"

namespace {

using Calls = std::vector<std::string>;

const Calls GameStartCalls{"cue 1", "text status  ", "repaint", "hide marks", "focus"};

struct Transition {
    const char* name;
    int32_t nullGame, al, mode; // before
    Input entry;
    Calls calls;
    int32_t nullGameAfter, alAfter, modeAfter;
    bool startsAGame;
};

const Transition Transitions[] = {
    {"RightClickStartsAGame", 1, 1, 0, Input::RightClick, GameStartCalls, 0, 1, 0, true},
    {"RightClickDuringAGameIsIgnored", 0, 1, 0, Input::RightClick, {}, 0, 1, 0, false},
    {"NewGameStartsAGame", 1, 1, 0, Input::NewGame, GameStartCalls, 0, 1, 0, true},
    {"NewGameDropsTheRunningGame", 0, 1, 0, Input::NewGame, GameStartCalls, 0, 1, 0, true},
    {"EndGameStopsTheGame", 0, 1, 0, Input::EndGame, {"cue 1", "focus"}, 1, 1, 0, false},
    {"EndGameWithNoGameOnlySounds", 1, 1, 0, Input::EndGame, {"cue 1", "focus"}, 1, 1, 0, false},
    {"ComputerSetsTheOpponent", 1, 0, 0, Input::Computer, {"cue 1", "focus"}, 1, 1, 0, false},
    {"HumanSetsTheOpponent", 1, 1, 0, Input::Human, {"cue 1", "focus"}, 1, 0, 0, false},
    {"HumanAgainSoundsAnyway", 1, 0, 0, Input::Human, {"cue 1", "focus"}, 1, 0, 0, false},
    {"ClassicSetsTheMode", 1, 1, 1, Input::Classic, {"cue 1", "focus"}, 1, 1, 0, false},
    {"PlusSetsTheMode", 1, 1, 0, Input::Plus, {"cue 1", "focus"}, 1, 1, 1, false},
    {"ComputerRefusedDuringAGame", 0, 0, 0, Input::Computer, {"focus"}, 0, 0, 0, false},
    {"HumanRefusedDuringAGame", 0, 1, 0, Input::Human, {"focus"}, 0, 1, 0, false},
    {"ClassicRefusedDuringAGame", 0, 1, 1, Input::Classic, {"focus"}, 0, 1, 1, false},
    {"PlusRefusedDuringAGame", 0, 1, 0, Input::Plus, {"focus"}, 0, 1, 0, false},
};

class LifecycleTest : public GameFixture, public ::testing::WithParamInterface<Transition> {};

TEST_P(LifecycleTest, FollowsTheTransitionTable)
{
    const Transition& t = GetParam();
    // A game with marks, credits and a result on the board, as a finished or running game leaves it.
    placeX({7, 8, 9});
    placeO({12, 13});
    DCCK[8] = 1;
    Player = 5, winner = t.nullGame ? 1 : 0, movecount = 1;
    NullGame = t.nullGame, AL = t.al, ClassicMode = t.mode;
    POPoints = 4, gameisdraw = 2, SoundCheck = 1; // the sound switch never silences these cues

    sendButton(t.entry);

    EXPECT_EQ(rec.calls, t.calls);
    EXPECT_EQ(NullGame, t.nullGameAfter);
    EXPECT_EQ(AL, t.alAfter);
    EXPECT_EQ(ClassicMode, t.modeAfter);
    EXPECT_EQ(POPoints, 4);
    EXPECT_EQ(gameisdraw, 2);
    if (t.startsAGame) {
        EXPECT_EQ(Player, 0);
        EXPECT_EQ(winner, 0);
        EXPECT_EQ(movecount, 0);
        EXPECT_EQ(DCell[7] + DCellb[13] + DCCK[8] + boardEntry(7) + boardEntry(13), 0);
    }
    else {
        EXPECT_EQ(Player, 5);
        EXPECT_EQ(DCell[7], 1) << "the marks stay on the grid";
        EXPECT_EQ(boardEntry(13), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, LifecycleTest, ::testing::ValuesIn(Transitions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, EndGameThenClicksAreIgnoredUntilTheNextStart)
{
    startGame(0, 0);
    click(7);
    pressEndGame();
    rec.calls.clear();
    click(8);
    EXPECT_TRUE(rec.calls.empty());
    rightClick();
    click(8);
    EXPECT_EQ(DCell[8], 1);
    EXPECT_EQ(DCell[7], 0);
}

TEST_F(LifecycleTest, TheSoundButtonFlipsTheSwitchAndTheSpeaker)
{
    pressSoundButton();
    EXPECT_EQ(rec.calls, (Calls{"cue 1", "speaker hide", "focus"}));
    EXPECT_EQ(SoundCheck, 1);
    rec.calls.clear();
    pressSoundButton();
    EXPECT_EQ(rec.calls, (Calls{"cue 1", "speaker show", "focus"}));
    EXPECT_EQ(SoundCheck, 2);
}

// With no seam installed the game runs on the do-nothing seam: nothing is under any point, and its
// draws count up, so a draw loop waiting for the one free cell ends.
using NothingInstalled = FreshState;

TEST_F(NothingInstalled, AGameRunsOnTheDoNothingSeam)
{
    installSeam(nullptr);
    pressNewGame();
    EXPECT_EQ(NullGame, 0);
    leftClick(0, 0);
    EXPECT_EQ(Player, 0) << "no cell under the point";
    pressSoundButton();
    EXPECT_EQ(SoundCheck, 1);

    constexpr int Cells[] = {7, 8, 9, 12, 13, 14, 17, 18, 19};
    for (int cell : Cells)
        boardEntry(cell) = cell == 19 ? 0 : 2;
    fallbackDraw(Cells, 9, true);
    EXPECT_EQ(alsmove, 19);
    EXPECT_EQ(seedone, 9) << "the draws 0 to 8, the last of them free";
}

} // namespace

// Pressed off and on again in the middle of a game, the switch brings the game's sounds back: the
// marks' cues and the scoring cue are heard again, and each press sounds its own cue 1 either way.
TEST_F(LifecycleTest, TheSoundButtonPressedOffAndOnAgainBringsTheGameSoundsBack)
{
    startGame(0, 0); // two people, so every click's cues are the mark's own
    pressSoundButton();
    rec.calls.clear();
    click(7);
    click(12);
    EXPECT_TRUE(rec.only("cue").empty()) << "off: the marks are silent";

    pressSoundButton();
    EXPECT_EQ(rec.only("cue"), (Calls{"cue 1"}));
    rec.calls.clear();
    click(8);
    EXPECT_EQ(rec.only("cue"), (Calls{"cue 3"})) << "on again: the mark is heard";
    rec.calls.clear();
    click(13);
    click(9); // X completes 7, 8, 9
    EXPECT_EQ(rec.only("cue"), (Calls{"cue 3", "cue 3", "cue 4"})) << "and so is the win";

    pressSoundButton();
    rightClick();
    rec.calls.clear();
    click(7);
    EXPECT_TRUE(rec.only("cue").empty()) << "a third press silences them again";
}
