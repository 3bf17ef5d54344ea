// A left click in a Classic game, followed through the seam call by call.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace {

using Calls = std::vector<std::string>;

using ClassicTurnTest = GameFixture;

// X takes 7, 9, 18 and 19; the computer answers 13, 8, 12 and 14, and its last mark completes
// 12-13-14. The draws are used strictly in order, so one draw more or less in any reply would
// shift all later ones.
TEST_F(ClassicTurnTest, WholeGameAgainstTheComputer)
{
    begin(Opponent::Computer, Mode::Classic);
    // Opening draws of 0 keep the opening rules; the third reply falls back to draws 0 (taken) and 3.
    rec.draws = {0, 0, 0, 0, 3, 0};

    // The clock is read and the generator seeded before each reply as long as no fallback draw has
    // been counted; 1700000000 is the Recorder's default time.
    EXPECT_EQ(play(7), (Calls{"cue 3", "show X 7", "paint X 7", "pause 200", "time", "srand 1700000000",
                              "rand 0", "cue 3", "show O 13"}));
    EXPECT_EQ(play(9), (Calls{"cue 3", "show X 9", "paint X 9", "pause 200", "time", "srand 1700000000",
                              "rand 0", "cue 3", "show O 8"})); // blocks 7-8-9
    // The first draw belongs to the openings. The next two pick from the centre cells in row
    // order: 0 gives 7, which is taken, and 3 gives 12.
    EXPECT_EQ(play(18), (Calls{"cue 3", "show X 18", "paint X 18", "pause 200", "time", "srand 1700000000",
                               "rand 0", "rand 0", "rand 3", "cue 3", "show O 12"}));
    EXPECT_EQ(game.fallbackDraws, 2) << "both fallback draws count";
    // The count is now 2, so this reply neither reads the clock nor seeds.
    EXPECT_EQ(play(19),
              (Calls{"cue 3", "show X 19", "paint X 19", "pause 200", "rand 0", "cue 3", "show O 14",
                     "text status COMPUTER WINS!", "text one 0", "text computer 1", "text two 0", "cue 5"}));

    EXPECT_EQ(game.round.turns, 8);
    EXPECT_EQ(game.round.result, Result::Opponent);
    EXPECT_FALSE(game.round.inProgress);
    EXPECT_EQ(game.totals.computer, 1);
    for (int cell : {13, 8, 12, 14})
        EXPECT_TRUE(game.round.board.has(cell, Mark::O)) << cell;
    // Cell 17 is still free, so it is the finished game that refuses the click, not an occupied
    // cell.
    EXPECT_TRUE(play(17).empty()) << "clicks after the end are ignored";
}

// X holds 7, 8 and 19 without a line, while O completes 12-13-14 on the sixth mark.
TEST_F(ClassicTurnTest, TwoPeopleAlternateAndTheSecondWins)
{
    begin(Opponent::Human, Mode::Classic);
    EXPECT_EQ(play(7), (Calls{"cue 3", "show X 7", "paint X 7"}));
    EXPECT_EQ(play(12), (Calls{"cue 3", "show O 12"})) << "an O is not forced to paint";
    play(8);
    play(13);
    play(19);
    EXPECT_EQ(play(14), (Calls{"cue 3", "show O 14", "text status PLAYER TWO WINS!", "text one 0",
                               "text computer 0", "text two 1", "cue 5"}));
    EXPECT_EQ(game.totals.playerTwo, 1);
}

TEST_F(ClassicTurnTest, XThatWinsStopsTheComputerAfterItsPause)
{
    begin(Opponent::Computer, Mode::Classic);
    placeX({7, 8});
    placeO({12, 13});
    // Marks placed directly do not pass through a click, so the count is set to match the four of
    // them.
    game.round.turns = 4;

    // The pause comes before the win is announced, but no draw follows it. O could have completed
    // 12-13-14 with 14, so a reply here would change the outcome.
    EXPECT_EQ(play(9), (Calls{"cue 3", "show X 9", "paint X 9", "pause 200", "text status PLAYER ONE WINS!",
                              "text one 1", "text computer 0", "text two 0", "cue 4"}));
    // Four marks, X's winning mark and the computer's unused turn make 6.
    EXPECT_EQ(game.round.turns, 6) << "the computer's turn is counted although it does not move";
    EXPECT_EQ(game.round.result, Result::PlayerOne);
}

TEST_F(ClassicTurnTest, NinthMarkWithoutALineIsADraw)
{
    begin(Opponent::Human, Mode::Classic);
    // X gets 7, 9, 12 and 18, O gets 8, 13, 14 and 17; the last X on 19 completes nothing.
    for (int cell : {7, 8, 9, 13, 12, 14, 18, 17})
        play(cell);
    // A draw rewrites only the draws box and ends with the beep in place of a cue.
    EXPECT_EQ(play(19), (Calls{"cue 3", "show X 19", "paint X 19", "text status GAME'S A DRAW",
                               "text draws 1", "beep"}));
    EXPECT_EQ(game.round.result, Result::Draw);
    EXPECT_EQ(game.totals.draws, 1);
    EXPECT_EQ(game.totals.playerOne + game.totals.playerTwo + game.totals.computer, 0);
}

TEST_F(ClassicTurnTest, NinthMarkThatCompletesALineWins)
{
    begin(Opponent::Human, Mode::Classic);
    // X holds 7, 8, 13 and 17, so 9 also completes 9-13-17; the two lines still count as one win.
    for (int cell : {7, 12, 8, 14, 13, 18, 17, 19})
        play(cell);
    // Completes 7-8-9 and fills the board.
    EXPECT_EQ(play(9), (Calls{"cue 3", "show X 9", "paint X 9", "text status PLAYER ONE WINS!", "text one 1",
                              "text computer 0", "text two 0", "cue 4"}));
    EXPECT_EQ(game.round.result, Result::PlayerOne);
    EXPECT_EQ(game.totals.draws, 0);
}

TEST_F(ClassicTurnTest, SoundOffSilencesCuesButNotTheDrawBeep)
{
    begin(Opponent::Human, Mode::Classic);
    // Switched off only after the start, so the marks' cues are what goes missing below.
    game.options.soundOn = false;
    for (int cell : {7, 8, 9, 13, 12, 14, 18, 17})
        play(cell);
    EXPECT_EQ(play(19),
              (Calls{"show X 19", "paint X 19", "text status GAME'S A DRAW", "text draws 1", "beep"}));
}

TEST_F(ClassicTurnTest, ClicksThatHitNoFreeCentreCellChangeNothing)
{
    begin(Opponent::Computer, Mode::Classic);
    placeX({13});
    placeO({7});
    game.round.turns = 2;
    expectIgnored({
        {"occupied cell 13", {13}},
        {"outer cell 1", {1}},
        {"outer cell 25", {25}},
        {"no cell under the point", {}},
        {"occupied centre cells and outer cells together", {1, 7, 13, 25}},
    });
    EXPECT_EQ(game.round.turns, 2);
}

TEST_F(ClassicTurnTest, ClickBeforeAnyGameDoesNothing)
{
    // No game was begun, so even the free centre cell takes no mark.
    click(13);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(game.round.turns, 0);
    EXPECT_TRUE(game.round.board.isFree(13));
}

// A click handed several cells at once (no click on the window can hit two cells, but the game takes
// whatever set it is given): every free cell of the mode takes the mark of the side to move, in the
// mode's order, the count rising with each; against the computer the click ends at the computer's turn,
// which is its reply. Player one's lines count first when one click completes lines of both.
struct SeveralCellsCase {
    const char* name;
    Opponent opponent;
    Mode mode;
    std::vector<int> xs, os; // the marks before the click
    // The order written here has no effect: {19, 1, 7, 13} is played as 7, 13, 19 in Classic.
    CellSet hits;
    Calls calls;
    // The count after the click, including the marks placed before it.
    int32_t turns;
};

// Lets GoogleTest print a failing case by name; it finds this overload because it shares the
// type's namespace.
void PrintTo(const SeveralCellsCase& c, std::ostream* os) { *os << c.name; }

// In the last case 9 completes 7-8-9 for X, yet O still gets 14 and its own line: the result is
// settled only after every hit cell is marked.
const SeveralCellsCase SeveralCells[] = {
    {"ClassicTakesTheCentreInRowOrder",
     Opponent::Human,
     Mode::Classic,
     {},
     {},
     {19, 1, 7, 13},
     {"cue 3", "show X 7", "paint X 7", "cue 3", "show O 13", "cue 3", "show X 19", "paint X 19"},
     3},
    {"PlusTakesTheCentreBeforeTheOuterCells",
     Opponent::Human,
     Mode::Plus,
     {},
     {},
     {25, 1, 13},
     {"cue 3", "show X 13", "paint X 13", "cue 3", "show O 1", "cue 3", "show X 25", "paint X 25"},
     3},
    {"NoCellAtAll", Opponent::Human, Mode::Plus, {}, {}, {}, {}, 0},
    {"AgainstTheComputerOneXAndItsReply",
     Opponent::Computer,
     Mode::Classic,
     {},
     {},
     {19, 1, 7, 9},
     {"cue 3", "show X 7", "paint X 7", "pause 200", "time", "srand 1700000000", "rand 0", "cue 3",
      "show O 13"},
     2},
    {"LinesOfBothPlayersGoToPlayerOne",
     Opponent::Human,
     Mode::Classic,
     {7, 8},
     {12, 13},
     {9, 14},
     {"cue 3", "show X 9", "paint X 9", "cue 3", "show O 14", "text status PLAYER ONE WINS!", "text one 1",
      "text computer 0", "text two 0", "cue 4"},
     6},
};

class SeveralCellsClick : public GameFixture, public ::testing::WithParamInterface<SeveralCellsCase> {};

TEST_P(SeveralCellsClick, MarksGoOnInTheOrderOfTheMode)
{
    const SeveralCellsCase& c = GetParam();
    begin(c.opponent, c.mode);
    placeX(c.xs);
    placeO(c.os);
    // The count also decides who moves: 0 gives X the first cell, and so do the four marks of the
    // last case. It has to agree with the marks placed.
    game.round.turns = static_cast<int32_t>(c.xs.size() + c.os.size());
    // Only the case against the computer uses this draw; between two people it stays in the queue.
    rec.draws = {0}; // the computer's opening rules
    clickOn(c.hits);
    EXPECT_EQ(rec.calls, c.calls);
    EXPECT_EQ(game.round.turns, c.turns);
}

INSTANTIATE_TEST_SUITE_P(Clicks, SeveralCellsClick, ::testing::ValuesIn(SeveralCells),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
