// A left click in a Plus game, followed through the seam call by call.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/rules.h"
#include "tests/support/game_fixture.h"

namespace {

using Calls = std::vector<std::string>;

const std::string RoundOver = "text status  'ROUND OVER '";

class PlusTurnTest : public GameFixture {
  protected:
    // Puts marks on the board of a Plus game in progress as earlier clicks would have left them: the
    // count of marks in the turns and their complete lines credited, without points.
    void setBoard(const std::vector<int>& xs, const std::vector<int>& os)
    {
        placeX(xs);
        placeO(os);
        game.round.turns = static_cast<int32_t>(xs.size() + os.size());
        creditNewPlusLines(game.round);
        game.round.pendingEvent.reset();
    }

    int freeCells() const
    {
        int count = 0;
        for (int cell = 1; cell <= CellCount; ++cell)
            count += game.round.board.isFree(cell);
        return count;
    }
};

TEST_F(PlusTurnTest, TwoPeopleFillTheGridAndTheLastLineIsScoredAfterTheEnd)
{
    begin(Opponent::Human, Mode::Plus);
    // X on the odd cells, O on the even ones: both diagonals and the odd rows are X's.
    for (int cell = 1; cell <= 24; ++cell) {
        play(cell);
        EXPECT_EQ(game.round.turns, cell);
        EXPECT_TRUE(game.round.inProgress) << "a line does not end a Plus game";
    }
    // The last X completes the diagonal 1-7-13-19-25 (and its lines of three and four).
    EXPECT_EQ(play(25), (Calls{"cue 3", "show X 25", "paint X 25", RoundOver, "update", "text one 20",
                               "text computer 0", "text two 15", "repaint", "cue 8"}));
    EXPECT_FALSE(game.round.inProgress);
    EXPECT_EQ(game.totals.playerOne, 20);
    EXPECT_EQ(game.totals.playerTwo, 15);
    EXPECT_EQ(game.round.result, Result::None) << "a Plus game has no winner";
    EXPECT_TRUE(game.round.lineScored[85]);

    EXPECT_TRUE(play(13).empty()) << "a click after the end does nothing";
}

TEST_F(PlusTurnTest, LastClickWithoutALineBeepsAlsoWithTheSoundOff)
{
    begin(Opponent::Human, Mode::Plus);
    game.options.soundOn = false;
    Calls earlier;
    for (int cell = 2; cell <= 25; ++cell) {
        const Calls calls = play(cell);
        earlier.insert(earlier.end(), calls.begin(), calls.end());
    }
    EXPECT_EQ(play(1), (Calls{"show X 1", "paint X 1", RoundOver, "update", "beep"}));
    EXPECT_EQ(game.totals.playerOne, 15);
    EXPECT_EQ(game.totals.playerTwo, 16);
    for (const std::string& call : earlier)
        EXPECT_EQ(call.rfind("cue", 0), std::string::npos) << "sound off, yet " << call;
    EXPECT_NE(std::find(earlier.begin(), earlier.end(), "text two 16"), earlier.end())
        << "events are still shown";
}

// The event of a click, by code: the score boxes, a whole-window repaint for lines of four and five
// only, and the cue of the code (3 more than the code).
struct EventCase {
    int32_t code;
    std::vector<int> xs, os;
    int cell;
    Calls calls;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << "code " << c.code; }

const EventCase Events[] = {
    {1,
     {1, 2},
     {6, 7},
     3,
     {"cue 3", "show X 3", "paint X 3", "text one 1", "text computer 0", "text two 0", "cue 4"}},
    {2, {1, 2, 25}, {6, 7}, 8, {"cue 3", "show O 8", "text one 0", "text computer 0", "text two 1", "cue 5"}},
    // 1-2-3 was scored before: the four alone counts.
    {3,
     {1, 2, 3},
     {6, 7, 9},
     4,
     {"cue 3", "show X 4", "paint X 4", "text one 3", "text computer 0", "text two 0", "repaint", "cue 6"}},
    // 7-8-9 and 6-7-8-9 together: one event.
    {4,
     {1, 2, 3, 25},
     {6, 7, 8},
     9,
     {"cue 3", "show O 9", "text one 0", "text computer 0", "text two 3", "repaint", "cue 7"}},
    // Six new lines: the five decides.
    {5,
     {1, 2, 4, 5},
     {6, 7, 8, 10},
     3,
     {"cue 3", "show X 3", "paint X 3", "text one 5", "text computer 0", "text two 0", "repaint", "cue 8"}},
    {6,
     {1, 2, 3, 4, 25},
     {6, 7, 9, 10},
     8,
     {"cue 3", "show O 8", "text one 0", "text computer 0", "text two 5", "repaint", "cue 9"}},
};

class PlusTurnEvent : public PlusTurnTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(PlusTurnEvent, ScoresOneEventWithItsRepaintAndCue)
{
    const EventCase& c = GetParam();
    begin(Opponent::Human, Mode::Plus);
    setBoard(c.xs, c.os);
    EXPECT_EQ(play(c.cell), c.calls);
    EXPECT_TRUE(game.round.inProgress);
}

INSTANTIATE_TEST_SUITE_P(Codes, PlusTurnEvent, ::testing::ValuesIn(Events),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

// Against the computer the human's X and the computer's reply are checked together, once: both new
// lines are credited, and only the event that the line check leaves is scored.
struct SameClickCase {
    const char* name;
    std::vector<int> xs, os;
    int click;
    std::vector<int> credited; // the new lines of the click
    int32_t points;            // of the one event scored
    Calls calls;
};

void PrintTo(const SameClickCase& c, std::ostream* os) { *os << c.name; }

const SameClickCase SameClick[] = {
    {"XColumnBeatsComputerRow",
     {1, 6, 25},
     {13, 17, 18},
     11,
     {19, 31},
     1,
     {"cue 3", "show X 11", "paint X 11", "pause 200", "cue 3", "show O 16", "text one 1", "text computer 0",
      "text two 0", "cue 4"}},
    {"ComputerColumnBeatsXRow",
     {1, 2, 25},
     {9, 13, 14},
     3,
     {1, 40},
     1,
     {"cue 3", "show X 3", "paint X 3", "pause 200", "cue 3", "show O 4", "text one 0", "text computer 1",
      "text two 0", "cue 5"}},
    {"ComputerFourBeatsXThree",
     {16, 21, 25},
     {7, 8, 9},
     11,
     {7, 10, 33},
     3,
     {"cue 3", "show X 11", "paint X 11", "pause 200", "cue 3", "show O 6", "text one 0", "text computer 3",
      "text two 0", "repaint", "cue 7"}},
};

class PlusTurnSameClick : public PlusTurnTest, public ::testing::WithParamInterface<SameClickCase> {};

TEST_P(PlusTurnSameClick, ScoresOneEventForBothMarks)
{
    const SameClickCase& c = GetParam();
    begin(Opponent::Computer, Mode::Plus);
    setBoard(c.xs, c.os);
    game.fallbackDraws = 1;
    EXPECT_EQ(play(c.click), c.calls) << "no outcome check stops the reply";

    for (int line : c.credited)
        EXPECT_TRUE(game.round.lineScored[line]) << "line " << line;
    EXPECT_EQ(game.round.turns, static_cast<int32_t>(c.xs.size() + c.os.size()) + 2);
    EXPECT_EQ(game.totals.playerOne + game.totals.computer, c.points) << "one event only";
}

INSTANTIATE_TEST_SUITE_P(Boards, PlusTurnSameClick, ::testing::ValuesIn(SameClick),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlusTurnTest, ComputerAnswersTwelveXAndNotTheThirteenth)
{
    begin(Opponent::Computer, Mode::Plus);
    for (int turn = 1; turn <= 13; ++turn) {
        int cell = 1;
        while (!game.round.board.isFree(cell))
            ++cell;
        const Calls calls = play(cell);
        const bool replied = std::count(calls.begin(), calls.end(), "pause 200") == 1;
        if (turn <= 12) {
            EXPECT_TRUE(replied) << "X number " << turn;
            EXPECT_EQ(game.round.turns, 2 * turn);
            EXPECT_EQ(freeCells(), 25 - 2 * turn);
            EXPECT_TRUE(game.round.inProgress);
        }
        else {
            EXPECT_FALSE(replied) << "the thirteenth X fills the grid";
            EXPECT_EQ(game.round.turns, 25);
            EXPECT_EQ(freeCells(), 0);
            EXPECT_EQ(std::count(calls.begin(), calls.end(), RoundOver), 1);
            EXPECT_FALSE(game.round.inProgress);
        }
    }
}

TEST_F(PlusTurnTest, ClicksThatPlaceNothingGiveNoReplyAndScoreNothing)
{
    begin(Opponent::Computer, Mode::Plus);
    setBoard({7, 8, 9}, {1, 2, 13});
    expectIgnored({
        {"occupied cell with a credited line", {8}},
        {"occupied outer cell", {1}},
        {"no cell under the point", {}},
        {"every occupied cell at once", {1, 2, 7, 8, 9, 13}},
    });
    EXPECT_EQ(game.round.turns, 6);
    EXPECT_EQ(game.totals.playerOne, 0);
}

TEST_F(PlusTurnTest, OuterCellsTakeMarksInAPlusGame)
{
    begin(Opponent::Human, Mode::Plus);
    EXPECT_EQ(play(1), (Calls{"cue 3", "show X 1", "paint X 1"}));
    EXPECT_EQ(play(25), (Calls{"cue 3", "show O 25"}));
    EXPECT_TRUE(game.round.board.has(1, Mark::X));
    EXPECT_TRUE(game.round.board.has(25, Mark::O));
}

} // namespace
