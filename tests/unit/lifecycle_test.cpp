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

// Whether a game is in progress, and the options.
struct Setting {
    bool inProgress;
    Opponent opponent;
    Mode mode;
};

struct Transition {
    const char* name;
    Setting before;
    Input entry;
    Calls calls;
    Setting after;
    bool startsAGame;
};

constexpr bool Idle = false, Playing = true;
constexpr Opponent Computer = Opponent::Computer, Human = Opponent::Human;
constexpr Mode Classic = Mode::Classic, Plus = Mode::Plus;

// clang-format off
const Transition Transitions[] = {
    {"RightClickStartsAGame", {Idle, Computer, Classic}, Input::RightClick, GameStartCalls, {Playing, Computer, Classic}, true},
    {"RightClickDuringAGameIsIgnored", {Playing, Computer, Classic}, Input::RightClick, {}, {Playing, Computer, Classic}, false},
    {"NewGameStartsAGame", {Idle, Computer, Classic}, Input::NewGame, GameStartCalls, {Playing, Computer, Classic}, true},
    {"NewGameDropsTheRunningGame", {Playing, Computer, Classic}, Input::NewGame, GameStartCalls, {Playing, Computer, Classic}, true},
    {"EndGameStopsTheGame", {Playing, Computer, Classic}, Input::EndGame, {"cue 1", "focus"}, {Idle, Computer, Classic}, false},
    {"EndGameWithNoGameOnlySounds", {Idle, Computer, Classic}, Input::EndGame, {"cue 1", "focus"}, {Idle, Computer, Classic}, false},
    {"ComputerSetsTheOpponent", {Idle, Human, Classic}, Input::Computer, {"cue 1", "focus"}, {Idle, Computer, Classic}, false},
    {"HumanSetsTheOpponent", {Idle, Computer, Classic}, Input::Human, {"cue 1", "focus"}, {Idle, Human, Classic}, false},
    {"HumanAgainSoundsAnyway", {Idle, Human, Classic}, Input::Human, {"cue 1", "focus"}, {Idle, Human, Classic}, false},
    {"ClassicSetsTheMode", {Idle, Computer, Plus}, Input::Classic, {"cue 1", "focus"}, {Idle, Computer, Classic}, false},
    {"PlusSetsTheMode", {Idle, Computer, Classic}, Input::Plus, {"cue 1", "focus"}, {Idle, Computer, Plus}, false},
    {"ComputerRefusedDuringAGame", {Playing, Human, Classic}, Input::Computer, {"focus"}, {Playing, Human, Classic}, false},
    {"HumanRefusedDuringAGame", {Playing, Computer, Classic}, Input::Human, {"focus"}, {Playing, Computer, Classic}, false},
    {"ClassicRefusedDuringAGame", {Playing, Computer, Plus}, Input::Classic, {"focus"}, {Playing, Computer, Plus}, false},
    {"PlusRefusedDuringAGame", {Playing, Computer, Classic}, Input::Plus, {"focus"}, {Playing, Computer, Classic}, false},
};
// clang-format on

class LifecycleTest : public GameFixture, public ::testing::WithParamInterface<Transition> {};

TEST_P(LifecycleTest, FollowsTheTransitionTable)
{
    const Transition& t = GetParam();
    // A game with marks, credits and a result on the board, as a finished or running game leaves it.
    placeX({7, 8, 9});
    placeO({12, 13});
    game.round.lineScored[8] = true;
    game.round.turns = 5;
    game.round.result = t.before.inProgress ? Result::None : Result::PlayerOne;
    game.round.inProgress = t.before.inProgress;
    game.options.opponent = t.before.opponent;
    game.options.mode = t.before.mode;
    game.totals.playerOne = 4, game.totals.draws = 2;
    game.options.soundOn = false; // the sound switch never silences these cues

    sendButton(game, rec, t.entry);

    EXPECT_EQ(rec.calls, t.calls);
    EXPECT_EQ(game.round.inProgress, t.after.inProgress);
    EXPECT_EQ(game.options.opponent, t.after.opponent);
    EXPECT_EQ(game.options.mode, t.after.mode);
    EXPECT_EQ(game.totals.playerOne, 4);
    EXPECT_EQ(game.totals.draws, 2);
    if (t.startsAGame) {
        EXPECT_EQ(game.round.turns, 0);
        EXPECT_EQ(game.round.result, Result::None);
        EXPECT_TRUE(game.round.board.isFree(7));
        EXPECT_TRUE(game.round.board.isFree(13));
        EXPECT_FALSE(game.round.lineScored[8]);
    }
    else {
        EXPECT_EQ(game.round.turns, 5);
        EXPECT_TRUE(game.round.board.has(7, Mark::X)) << "the marks stay on the grid";
        EXPECT_TRUE(game.round.board.has(13, Mark::O));
        EXPECT_TRUE(game.round.lineScored[8]);
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, LifecycleTest, ::testing::ValuesIn(Transitions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, EndGameThenClicksAreIgnoredUntilTheNextStart)
{
    begin(Opponent::Human, Mode::Classic);
    click(7);
    pressEndGame(game, rec);
    rec.calls.clear();
    click(8);
    EXPECT_TRUE(rec.calls.empty());
    rightClick(game, rec);
    click(8);
    EXPECT_TRUE(game.round.board.has(8, Mark::X));
    EXPECT_FALSE(game.round.board.has(7, Mark::X));
}

TEST_F(LifecycleTest, TheSoundButtonFlipsTheSwitchAndTheSpeaker)
{
    pressSoundButton(game, rec);
    EXPECT_EQ(rec.calls, (Calls{"cue 1", "speaker hide", "focus"}));
    EXPECT_FALSE(game.options.soundOn);
    rec.calls.clear();
    pressSoundButton(game, rec);
    EXPECT_EQ(rec.calls, (Calls{"cue 1", "speaker show", "focus"}));
    EXPECT_TRUE(game.options.soundOn);
}

// The window's own buttons sound whatever the switch says, then hand the window or the help to the
// front end, which answers whether the help opened; the game in progress goes on untouched.
struct WindowPress {
    const char* name;
    bool soundOn;
    bool helpOpens; // the front end's answer: false when a help window was open already
    bool (*press)(Game&, Seam&);
    Calls calls;
    bool answer;
};

constexpr auto Minimise = [](Game& g, Seam& s) {
    pressMinimise(g, s);
    return true;
};
constexpr auto Help = [](Game& g, Seam& s) { return pressHelp(g, s); };

// clang-format off
const WindowPress WindowPresses[] = {
    {"MinimiseSoundsAndFolds", true, true, Minimise, {"cue 2", "minimise"}, true},
    {"MinimiseSoundsWithTheSoundOff", false, true, Minimise, {"cue 2", "minimise"}, true},
    {"HelpSoundsAndOpens", false, true, Help, {"cue 1", "help"}, true},
    {"HelpAlreadyOpenIsTheFrontEndsAnswer", true, false, Help, {"cue 1", "help"}, false},
};
// clang-format on

class WindowPressTest : public GameFixture, public ::testing::WithParamInterface<WindowPress> {};

TEST_P(WindowPressTest, SoundsThenHandsOverToTheFrontEnd)
{
    const WindowPress& t = GetParam();
    begin(Opponent::Human, Mode::Classic);
    click(7);
    game.options.soundOn = t.soundOn;
    rec.helpOpens = t.helpOpens;
    rec.calls.clear();

    EXPECT_EQ(t.press(game, rec), t.answer);
    EXPECT_EQ(rec.calls, t.calls);
    EXPECT_TRUE(game.round.inProgress);
    EXPECT_TRUE(game.round.board.has(7, Mark::X));
    EXPECT_EQ(game.round.turns, 1);
    EXPECT_EQ(game.options.soundOn, t.soundOn);
}

INSTANTIATE_TEST_SUITE_P(Entries, WindowPressTest, ::testing::ValuesIn(WindowPresses),
                         [](const auto& info) { return std::string(info.param.name); });

// Each score box shows its own total before any game, and the status line the start text.
TEST_F(LifecycleTest, TheFirstTextsAreTheTotalsAndTheStartText)
{
    game.totals.playerOne = 4, game.totals.computer = 2, game.totals.playerTwo = 1, game.totals.draws = 3;
    showFirstTexts(game, rec);
    EXPECT_EQ(rec.calls, (Calls{"text one 4", "text computer 2", "text two 1", "text draws 3",
                                "text status Right click to Start"}));
}

// On the do-nothing seam, whose draws count up, a game runs, and a draw loop waiting for the one free
// cell ends.
using DoNothingSeam = FreshGame;

TEST_F(DoNothingSeam, AGameRunsOnTheDoNothingSeam)
{
    NullSeam nothing;
    constexpr int Cells[] = {7, 8, 9, 12, 13, 14, 17, 18, 19};
    for (int cell : Cells)
        if (cell != 19) game.round.board.place(cell, Mark::X);
    EXPECT_EQ(fallbackDraw(game, nothing, Cells, 9, true), 19);
    EXPECT_EQ(game.fallbackDraws, 9) << "the draws 0 to 8, the last of them free";

    pressNewGame(game, nothing);
    EXPECT_TRUE(game.round.inProgress);
    leftClick(game, nothing, {13});
    EXPECT_TRUE(game.round.board.has(13, Mark::X));
    EXPECT_EQ(game.round.turns, 2) << "and the computer's reply";
    pressSoundButton(game, nothing);
    EXPECT_FALSE(game.options.soundOn);
}

} // namespace

// Pressed off and on again in the middle of a game, the switch brings the game's sounds back: the
// marks' cues and the scoring cue are heard again, and each press sounds its own cue 1 either way.
TEST_F(LifecycleTest, TheSoundButtonPressedOffAndOnAgainBringsTheGameSoundsBack)
{
    begin(Opponent::Human, Mode::Classic); // two people, so every click's cues are the mark's own
    pressSoundButton(game, rec);
    rec.calls.clear();
    click(7);
    click(12);
    EXPECT_TRUE(rec.only("cue").empty()) << "off: the marks are silent";

    pressSoundButton(game, rec);
    EXPECT_EQ(rec.only("cue"), (Calls{"cue 1"}));
    rec.calls.clear();
    click(8);
    EXPECT_EQ(rec.only("cue"), (Calls{"cue 3"})) << "on again: the mark is heard";
    rec.calls.clear();
    click(13);
    click(9); // X completes 7, 8, 9
    EXPECT_EQ(rec.only("cue"), (Calls{"cue 3", "cue 3", "cue 4"})) << "and so is the win";

    pressSoundButton(game, rec);
    rightClick(game, rec);
    rec.calls.clear();
    click(7);
    EXPECT_TRUE(rec.only("cue").empty()) << "a third press silences them again";
}
