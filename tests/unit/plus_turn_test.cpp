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

const std::string RoundOver = "text 4200  'ROUND OVER '";

class PlusTurnTest : public GameTest {
  protected:
    // Puts marks on the board of a Plus game in progress as earlier clicks would have left them: the
    // count of marks in Player and their complete lines credited, without points.
    void setBoard(const std::vector<int>& xs, const std::vector<int>& os)
    {
        placeX(xs);
        placeO(os);
        Player = static_cast<int32_t>(xs.size() + os.size());
        PlusCheck();
        playclip = 0;
    }

    static int freeCells()
    {
        int count = 0;
        for (int cell = 1; cell <= CellCount; ++cell)
            count += DCell[cell] == 0 && DCellb[cell] == 0;
        return count;
    }
};

TEST_F(PlusTurnTest, TwoPeopleFillTheGridAndTheLastLineIsScoredAfterTheEnd)
{
    startGame(0, 1);
    // X on the odd cells, O on the even ones: both diagonals and the odd rows are X's.
    for (int cell = 1; cell <= 24; ++cell) {
        play(cell);
        EXPECT_EQ(Player, cell);
        EXPECT_EQ(NullGame, 0) << "a line does not end a Plus game";
    }
    // The last X completes the diagonal 1-7-13-19-25 (and its lines of three and four).
    EXPECT_EQ(play(25), (Calls{"cue 3", "show X 25", "paint X 25", RoundOver, "update", "text 150 20",
                               "text 180 0", "text 210 15", "repaint", "cue 8"}));
    EXPECT_EQ(NullGame, 1);
    EXPECT_EQ(POPoints, 20);
    EXPECT_EQ(PTPoints, 15);
    EXPECT_EQ(winner, 0) << "a Plus game has no winner";
    EXPECT_EQ(DCCK[85], 1);

    rec.logHitTests = true;
    EXPECT_TRUE(play(13).empty()) << "a click after the end does nothing";
}

TEST_F(PlusTurnTest, LastClickWithoutALineBeepsAlsoWithTheSoundOff)
{
    startGame(0, 1);
    SoundCheck = 1;
    Calls game;
    for (int cell = 2; cell <= 25; ++cell) {
        const Calls calls = play(cell);
        game.insert(game.end(), calls.begin(), calls.end());
    }
    EXPECT_EQ(play(1), (Calls{"show X 1", "paint X 1", RoundOver, "update", "beep"}));
    EXPECT_EQ(POPoints, 15);
    EXPECT_EQ(PTPoints, 16);
    for (const std::string& call : game)
        EXPECT_EQ(call.rfind("cue", 0), std::string::npos) << "sound off, yet " << call;
    EXPECT_NE(std::find(game.begin(), game.end(), "text 210 16"), game.end()) << "events are still shown";
}

// The event of a click, by code: the score boxes, a whole-window repaint for lines of four and five
// only, and the cue of the code.
struct EventCase {
    int32_t code;
    std::vector<int> xs, os;
    int cell;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << "code " << c.code; }

const EventCase Events[] = {
    {1, {1, 2}, {6, 7}, 3},
    {2, {1, 2, 25}, {6, 7}, 8},
    {3, {1, 2, 3}, {6, 7, 9}, 4},        // 1-2-3 was scored before: the four alone counts
    {4, {1, 2, 3, 25}, {6, 7, 8}, 9},    // 7-8-9 and 6-7-8-9 together: one event
    {5, {1, 2, 4, 5}, {6, 7, 8, 10}, 3}, // six new lines, the five decides
    {6, {1, 2, 3, 4, 25}, {6, 7, 9, 10}, 8},
};

class PlusTurnEvent : public PlusTurnTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(PlusTurnEvent, ScoresOneEventWithItsRepaintAndCue)
{
    const EventCase& c = GetParam();
    startGame(0, 1);
    setBoard(c.xs, c.os);
    const bool x = c.code % 2 == 1;
    const int points = c.code == 1 || c.code == 2 ? 1 : c.code <= 4 ? 3 : 5;

    Calls expected{"cue 3", std::string("show ") + (x ? "X " : "O ") + std::to_string(c.cell)};
    if (x) expected.push_back("paint X " + std::to_string(c.cell));
    expected.push_back("text 150 " + std::to_string(x ? points : 0));
    expected.push_back("text 180 0");
    expected.push_back("text 210 " + std::to_string(x ? 0 : points));
    if (c.code >= 3) expected.push_back("repaint");
    expected.push_back("cue " + std::to_string(c.code + 3));

    EXPECT_EQ(play(c.cell), expected);
    EXPECT_EQ(NullGame, 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, PlusTurnEvent, ::testing::ValuesIn(Events),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

// Against the computer the human's X and the computer's reply are checked together, once: both new
// lines are credited, and only the event that PlusCheck leaves is scored.
struct SameClickCase {
    const char* name;
    std::vector<int> xs, os;
    int click, reply;
    std::vector<int> credited; // the new lines of the click
    int32_t code;
};

void PrintTo(const SameClickCase& c, std::ostream* os) { *os << c.name; }

const SameClickCase SameClick[] = {
    {"XColumnBeatsComputerRow", {1, 6, 25}, {13, 17, 18}, 11, 16, {19, 31}, 1},
    {"ComputerColumnBeatsXRow", {1, 2, 25}, {9, 13, 14}, 3, 4, {1, 40}, 2},
    {"ComputerFourBeatsXThree", {16, 21, 25}, {7, 8, 9}, 11, 6, {7, 10, 33}, 4},
};

class PlusTurnSameClick : public PlusTurnTest, public ::testing::WithParamInterface<SameClickCase> {};

TEST_P(PlusTurnSameClick, ScoresOneEventForBothMarks)
{
    const SameClickCase& c = GetParam();
    startGame(1, 1);
    setBoard(c.xs, c.os);
    seedone = 1;
    const int32_t points = c.code == 4 ? 3 : 1;
    const bool x = c.code % 2 == 1;
    const std::string cell = std::to_string(c.click), reply = std::to_string(c.reply);

    Calls expected{"cue 3",
                   "show X " + cell,
                   "paint X " + cell,
                   "pause 200",
                   "cue 3",
                   "show O " + reply,
                   "text 150 " + std::to_string(x ? points : 0),
                   "text 180 " + std::to_string(x ? 0 : points),
                   "text 210 0"};
    if (c.code >= 3) expected.push_back("repaint");
    expected.push_back("cue " + std::to_string(c.code + 3));
    EXPECT_EQ(play(c.click), expected) << "no outcome check stops the reply";

    for (int flag : c.credited)
        EXPECT_EQ(DCCK[flag], 1) << "flag " << flag;
    EXPECT_EQ(Player, static_cast<int32_t>(c.xs.size() + c.os.size()) + 2);
    EXPECT_EQ(POPoints + PCPoints, points) << "one event only";
}

INSTANTIATE_TEST_SUITE_P(Boards, PlusTurnSameClick, ::testing::ValuesIn(SameClick),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlusTurnTest, ComputerAnswersTwelveXAndNotTheThirteenth)
{
    startGame(1, 1);
    for (int turn = 1; turn <= 13; ++turn) {
        int cell = 1;
        while (DCell[cell] != 0 || DCellb[cell] != 0)
            ++cell;
        const Calls calls = play(cell);
        const bool replied = std::count(calls.begin(), calls.end(), "pause 200") == 1;
        if (turn <= 12) {
            EXPECT_TRUE(replied) << "X number " << turn;
            EXPECT_EQ(Player, 2 * turn);
            EXPECT_EQ(freeCells(), 25 - 2 * turn);
            EXPECT_EQ(NullGame, 0);
        }
        else {
            EXPECT_FALSE(replied) << "the thirteenth X fills the grid";
            EXPECT_EQ(Player, 25);
            EXPECT_EQ(freeCells(), 0);
            EXPECT_EQ(std::count(calls.begin(), calls.end(), RoundOver), 1);
            EXPECT_EQ(NullGame, 1);
        }
    }
}

TEST_F(PlusTurnTest, ClicksThatPlaceNothingGiveNoReplyAndScoreNothing)
{
    startGame(1, 1);
    setBoard({7, 8, 9}, {1, 2, 13});
    const struct {
        const char* where;
        uint16_t x, y;
    } misses[] = {
        {"occupied cell with a credited line", cellCentreX(8), cellCentreY(8)},
        {"occupied outer cell", cellCentreX(1), cellCentreY(1)},
        {"gap between columns", 170, cellCentreY(8)},
        {"far corner of the window", 65535, 65535},
    };
    for (const auto& miss : misses) {
        rec.calls.clear();
        leftClick(miss.x, miss.y);
        EXPECT_TRUE(rec.calls.empty()) << miss.where;
        EXPECT_EQ(Player, 6) << miss.where;
        EXPECT_EQ(POPoints, 0) << miss.where;
    }
}

TEST_F(PlusTurnTest, OuterCellsTakeMarksInAPlusGame)
{
    startGame(0, 1);
    EXPECT_EQ(play(1), (Calls{"cue 3", "show X 1", "paint X 1"}));
    EXPECT_EQ(play(25), (Calls{"cue 3", "show O 25"}));
    EXPECT_EQ(boardEntry(1), 2);
    EXPECT_EQ(boardEntry(25), 1);
}

} // namespace
