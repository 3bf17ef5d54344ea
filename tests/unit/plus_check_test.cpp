// Plus line scoring: the line table, the order of the checks, and what one line check credits
// and leaves to be scored.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/plus_lines.h"
#include "game/rules.h"
#include "tests/support/game_fixture.h"
#include "tests/support/grid_runs.h"
#include "tests/support/invariants.h"
#include "tests/support/scoring_events.h"

namespace {

// Copies only the first `length` cells, because shorter lines pad the five slots with zeros: flag
// 45 gives 1, 6, 11, 16 and no trailing 0. A padded list would match no run of the grid.
std::vector<int> cellsOf(int flag)
{
    const PlusLine& line = PlusLines[flag];
    return std::vector<int>(line.cells.begin(), line.cells.begin() + line.length);
}

// Flags come out in ascending order, so the result can be compared directly with an expected list
// or an earlier snapshot.
std::vector<int> creditedLines(const Round& round)
{
    std::vector<int> lines;
    for (int line = 1; line <= LineCount; ++line)
        if (round.lineScored[line]) lines.push_back(line);
    return lines;
}

// Each flag must match a run and no run may be matched twice, so equal sizes at the end prove that
// no run is left without a flag.
TEST(PlusLines, EveryRunOfTheGridOnceUnderItsFlag)
{
    const auto runs = gridRuns();
    std::set<std::vector<int>> seen;
    std::map<std::pair<int, Direction>, int> counts;
    for (int flag = 1; flag <= LineCount; ++flag) {
        const PlusLine& line = PlusLines[flag];
        // The length is asserted before anything else because `cellsOf` copies that many cells out
        // of five slots.
        ASSERT_GE(line.length, 3) << "flag " << flag;
        ASSERT_LE(line.length, 5) << "flag " << flag;
        for (int i = line.length; i < 5; ++i)
            EXPECT_EQ(line.cells[i], 0) << "flag " << flag << " has cells beyond its length";
        // The runs are looked up by their sorted cells, so the order of cells within a table entry
        // does not matter here.
        const auto run = runs.find(sorted(cellsOf(flag)));
        ASSERT_NE(run, runs.end()) << "flag " << flag << " is not a straight run of adjacent cells";
        EXPECT_TRUE(seen.insert(run->first).second) << "flag " << flag << " repeats another line";
        ++counts[{line.length, run->second}];
    }
    EXPECT_EQ(seen.size(), runs.size()) << "every run of the grid has a flag";

    // In a row of five cells a three can start at 3 places, a four at 2 and a five at 1, which
    // gives 15, 10 and 5 over five rows. Diagonals have 3x3, 2x2 and 1 starting places in each of
    // two slants: 18, 8 and 2. The sum is 88 lines.
    const std::map<std::pair<int, Direction>, int> expected{
        {{3, Direction::Row}, 15}, {{3, Direction::Column}, 15}, {{3, Direction::Diagonal}, 18},
        {{4, Direction::Row}, 10}, {{4, Direction::Column}, 10}, {{4, Direction::Diagonal}, 8},
        {{5, Direction::Row}, 5},  {{5, Direction::Column}, 5},  {{5, Direction::Diagonal}, 2},
    };
    EXPECT_EQ(counts, expected);

    // These two compare unsorted cells, so they also pin the flag number and the cell order, which
    // the checks above would let pass if two flags were swapped.
    EXPECT_EQ(cellsOf(88), (std::vector<int>{15, 20, 25})) << "the last line of three in column 5";
    EXPECT_EQ(cellsOf(45), (std::vector<int>{1, 6, 11, 16}));
}

// The groups in the order they run, as the rules of scoring say it: lines of three by direction
// (rows, columns, diagonals; player one first each time), then lines of four, then lines of five, with
// player one last among the fours and among the fives.
TEST(PlusCheckGroups, EveryLineOnceForEachPlayerInTheOrderOfScoring)
{
    struct Expected {
        Mark player;
        int length;
        std::set<Direction> directions;
    };
    const std::set<Direction> any{Direction::Row, Direction::Column, Direction::Diagonal};
    const Expected order[] = {
        {Mark::X, 3, {Direction::Row}},
        {Mark::O, 3, {Direction::Row}},
        {Mark::X, 3, {Direction::Column}},
        {Mark::O, 3, {Direction::Column}},
        {Mark::X, 3, {Direction::Diagonal}},
        {Mark::O, 3, {Direction::Diagonal}},
        {Mark::O, 4, any},
        {Mark::X, 4, any},
        {Mark::O, 5, any},
        {Mark::X, 5, any},
    };
    // The loop below indexes both arrays with the same `g`, so a difference in size has to stop
    // the test here.
    ASSERT_EQ(std::size(PlusCheckGroups), std::size(order));

    const auto runs = gridRuns();
    // A multiset keeps a flag that is listed twice for the same player; a plain set would hide the
    // repeat.
    std::map<Mark, std::multiset<int>> checked;
    for (size_t g = 0; g < std::size(order); ++g) {
        const PlusCheckGroup& group = PlusCheckGroups[g];
        const std::string where = "group " + std::to_string(g + 1);
        EXPECT_EQ(group.player, order[g].player) << where;
        EXPECT_EQ(group.length, order[g].length) << where;
        std::set<Direction> directions;
        for (size_t i = 0; i < group.count; ++i) {
            const int flag = group.lines[i];
            // The flag is used as an index into the line table just below, so its range is
            // asserted first.
            ASSERT_GE(flag, 1) << where;
            ASSERT_LE(flag, LineCount) << where;
            EXPECT_EQ(PlusLines[flag].length, order[g].length) << where << ", flag " << flag;
            directions.insert(runs.at(sorted(cellsOf(flag))));
            checked[group.player].insert(flag);
        }
        EXPECT_EQ(directions, order[g].directions) << where;
    }
    // Comparing with each flag exactly once catches a line missing from a player's groups as well
    // as one checked twice.
    for (Mark player : {Mark::X, Mark::O}) {
        std::multiset<int> everyFlagOnce;
        for (int flag = 1; flag <= LineCount; ++flag)
            everyFlagOnce.insert(flag);
        EXPECT_EQ(checked[player], everyFlagOnce) << (player == Mark::X ? "player one" : "second player");
    }
}

// Tests place marks, call the line check directly and, where points matter, score the event
// themselves. No turn runs, so nothing else clears the event or the credits between calls.
class PlusCheckTest : public FreshGame {
  protected:
    void SetUp() override { game.round.inProgress = true; }

    void mark(const std::vector<int>& xs, const std::vector<int>& os)
    {
        placeX(xs);
        placeO(os);
    }

    // The lines that the next call adds, and the event it leaves.
    std::pair<std::vector<int>, std::optional<ScoringEvent>> check()
    {
        // Credits accumulate over a round, so only the difference from this snapshot shows what
        // one call added. The event has no such comparison: one left unscored from before is
        // returned again.
        const std::vector<int> before = creditedLines(game.round);
        creditNewPlusLines(game.round);
        std::vector<int> added;
        for (int line : creditedLines(game.round))
            if (std::find(before.begin(), before.end(), line) == before.end()) added.push_back(line);
        return {added, game.round.pendingEvent};
    }

    // Scores the waiting event, as the turn does.
    void score()
    {
        if (game.round.pendingEvent)
            addEventPoints(game.totals, game.options.opponent, *game.round.pendingEvent);
        // Clearing the event matters because a call that credits nothing leaves the old one in
        // place, and the next `check` would report it again.
        game.round.pendingEvent = NoEvent;
    }
};

struct Step {
    int x;                  // the X placed before the call
    std::vector<int> added; // the flags the call credits
    std::optional<ScoringEvent> event;
};

// X on 3 completes 1-2-3. X on 4 adds 2-3-4 and 1-2-3-4, and X on 5 adds 3-4-5, 2-3-4-5 and the
// whole row. Each call leaves one event, worth 1, 3 and 5 points, hence 9.
TEST_F(PlusCheckTest, RowFilledFromTheLeftScoresOneThreeAndFive)
{
    mark({1, 2}, {});
    const Step steps[] = {{3, {1}, XThree}, {4, {2, 4}, XFour}, {5, {3, 5, 6}, XFive}};
    for (const Step& step : steps) {
        mark({step.x}, {});
        EXPECT_EQ(check(), std::make_pair(step.added, step.event)) << "X on " << step.x;
        score();
    }
    EXPECT_EQ(game.totals.playerOne, 9);
}

// The same six lines as when filling from the left, but credited in one call: only the event of
// the five survives, so the row brings 5 points and not 9.
TEST_F(PlusCheckTest, RowCompletedInItsMiddleScoresFive)
{
    mark({1, 2, 4, 5}, {});
    EXPECT_EQ(check(), std::make_pair(std::vector<int>{}, NoEvent)) << "two X on each side make no line";
    mark({3}, {});
    EXPECT_EQ(check(), std::make_pair(std::vector<int>{1, 2, 3, 4, 5, 6}, std::optional(XFive)));
    score();
    EXPECT_EQ(game.totals.playerOne, 5);
}

// New lines of both players in one call (as after a human's mark and the computer's reply): every one
// is credited, and the event of the group that runs last is left.
struct TwoLineCase {
    // Also becomes the suffix of the generated test name, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* name;
    std::vector<int> xs, os;
    std::optional<ScoringEvent> event;
};

// GoogleTest finds this by overload and prints the case name in failures instead of the raw bytes
// of the struct.
void PrintTo(const TwoLineCase& c, std::ostream* os) { *os << c.name; }

// In OFiveBeatsXFour the event passes through X three (group 1), O three (2), O four (7), X four
// (8) and ends on O five (9), since every later hit overwrites the earlier one.
const TwoLineCase TwoLineCases[] = {
    {"XColumnBeatsORow", {5, 10, 15}, {21, 22, 23}, XThree},
    {"OColumnBeatsXRow", {21, 22, 23}, {5, 10, 15}, OThree},
    {"ODiagonalBeatsXColumn", {1, 6, 11}, {3, 9, 15}, OThree},
    {"XDiagonalBeatsORow", {13, 17, 21}, {1, 2, 3}, XThree},
    {"ODiagonalFourBeatsXThree", {1, 2, 3}, {10, 14, 18, 22}, OFour},
    {"ORowFourBeatsXDiagonalThree", {3, 7, 11}, {16, 17, 18, 19}, OFour},
    {"XFourBeatsOThree", {1, 6, 11, 16}, {3, 9, 15}, XFour},
    {"XFourBeatsOFour", {1, 2, 3, 4}, {21, 22, 23, 24}, XFour},
    {"OFiveBeatsXFour", {1, 2, 3, 4}, {21, 22, 23, 24, 25}, OFive},
    {"OFiveBeatsXThree", {1, 2, 3}, {5, 9, 13, 17, 21}, OFive},
    {"XFiveBeatsOFive", {1, 2, 3, 4, 5}, {21, 22, 23, 24, 25}, XFive},
    {"OColumnThroughTheCorner", {}, {15, 20, 25}, OThree},
    {"EmptyBoard", {}, {}, NoEvent},
};

class PlusCheckTwoLines : public PlusCheckTest, public ::testing::WithParamInterface<TwoLineCase> {};

TEST_P(PlusCheckTwoLines, CreditsEveryNewLineAndLeavesTheEventOfTheLastGroup)
{
    const TwoLineCase& c = GetParam();
    mark(c.xs, c.os);
    creditNewPlusLines(game.round);
    EXPECT_EQ(game.round.pendingEvent, c.event);
    // The comparison works both ways: a complete line must be credited and an incomplete one must
    // not. It relies on starting with no credits.
    for (int line = 1; line <= LineCount; ++line)
        EXPECT_EQ(game.round.lineScored[line], lineOwner(game.round.board, line).has_value())
            << "line " << line;
}

INSTANTIATE_TEST_SUITE_P(Boards, PlusCheckTwoLines, ::testing::ValuesIn(TwoLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlusCheckTest, CornerColumnIsFlag88)
{
    mark({}, {15, 20, 25});
    EXPECT_EQ(check(), std::make_pair(std::vector<int>{88}, std::optional(OThree)));
}

TEST_F(PlusCheckTest, ARepeatedCallCreditsNothingNew)
{
    mark({1, 2, 3, 4, 5, 7, 13, 19}, {6, 11, 16, 21, 12, 17, 22});
    creditNewPlusLines(game.round);
    // Makes sure the first call did credit something; otherwise the repeat below would pass
    // without testing anything.
    ASSERT_NE(game.round.pendingEvent, NoEvent);
    // Emptied so that an event written by the second call would show.
    game.round.pendingEvent = NoEvent;
    const std::vector<int> credited = creditedLines(game.round);
    EXPECT_EQ(check(), std::make_pair(std::vector<int>{}, NoEvent));
    EXPECT_EQ(creditedLines(game.round), credited);
}

// X on 6 completes 6-7-8 and 6-7-8-9. The total is 1 for the first three plus 3 for the four.
TEST_F(PlusCheckTest, AnOldLineInsideANewLongerOneIsNotScoredAgain)
{
    mark({7, 8, 9}, {});
    check();
    score();
    mark({6}, {});
    EXPECT_EQ(check(), std::make_pair(std::vector<int>{7, 10}, std::optional(XFour)))
        << "the four scores, 7-8-9 is old";
    score();
    EXPECT_EQ(game.totals.playerOne, 4);
    // Both possible owners of O's points are summed, so the check holds whichever opponent is set.
    EXPECT_EQ(game.totals.computer + game.totals.playerTwo, 0);
}

TEST_F(PlusCheckTest, ReadsNeitherTheGameSwitchNorTheCountAndKeepsAWaitingEvent)
{
    game.round.inProgress = false;
    game.round.turns = 0;
    mark({1, 2, 3}, {});
    creditNewPlusLines(game.round);
    EXPECT_EQ(game.round.pendingEvent, XThree) << "credits with no game in progress and no marks counted";
    EXPECT_FALSE(game.round.inProgress);
    EXPECT_EQ(game.round.turns, 0);

    // An event this board cannot produce, as it holds only an X three, so any overwriting would be
    // noticed.
    game.round.pendingEvent = OFour;
    creditNewPlusLines(game.round);
    EXPECT_EQ(game.round.pendingEvent, OFour)
        << "a call without a hit leaves game.round.pendingEvent as it found it";
}

TEST_F(PlusCheckTest, FullGridStillCreditsItsLastLines)
{
    // Alternate columns: X on columns 1, 3, 5 and O on columns 2, 4.
    for (int cell = 1; cell <= CellCount; ++cell)
        game.round.board.place(cell, (cell - 1) % 5 % 2 == 0 ? Mark::X : Mark::O);
    game.round.turns = 25;
    // O's columns of five are credited in the same call, but their group runs before that of X's
    // fives.
    EXPECT_EQ(check().second, XFive) << "X's columns of five";
    EXPECT_TRUE(game.round.inProgress) << "the end of the game is not decided here";
    for (int line : {47, 53, 59, 50, 56})
        EXPECT_TRUE(game.round.lineScored[line]) << "line " << line;
}

// Random boards, some complete lines already credited: every complete line ends up credited, nothing
// else is, and the event left is that of the new line whose group runs last.
TEST_F(PlusCheckTest, RandomBoardsAgreeWithTheRulesOfScoring)
{
    const auto runs = gridRuns();
    // Where a new line of a player, length and direction ranks among the ten groups.
    auto rank = [&](Mark player, int flag) {
        const int length = PlusLines[flag].length;
        const bool o = player == Mark::O;
        if (length == 3) {
            const Direction direction = runs.at(sorted(cellsOf(flag)));
            // Rows, columns and diagonals start at 1, 3 and 5, with O one later: an O column three
            // ranks 4.
            const int base = direction == Direction::Row ? 1 : direction == Direction::Column ? 3 : 5;
            return base + (o ? 1 : 0);
        }
        // Here O comes first: fours rank 7 for O and 8 for X, fives 9 and 10.
        return (length == 4 ? 7 : 9) + (o ? 0 : 1);
    };

    // The fixed seed repeats the same boards on every run, so a round number in a failure message
    // can be reproduced.
    std::mt19937 random(88);
    for (int round = 0; round < 3000; ++round) {
        // A new game drops the marks, credits and event of the previous round. It also undoes
        // `SetUp`, which does no harm as the check does not read that switch.
        game = Game{};
        for (int cell = 1; cell <= CellCount; ++cell) {
            // Rolls 0 and 1 give X, 2 leaves the cell free, 3 and 4 give O. With about four cells
            // in five filled, complete lines are common.
            const int roll = static_cast<int>(random() % 5);
            if (roll < 2) game.round.board.place(cell, Mark::X);
            if (roll >= 3) game.round.board.place(cell, Mark::O);
        }
        // Below every real rank, so the first new line always replaces it; with no new line the
        // expected event stays empty.
        int bestRank = 0;
        std::optional<ScoringEvent> expectedEvent;
        std::vector<bool> expectedLines(LineCount + 1, false);
        for (int flag = 1; flag <= LineCount; ++flag) {
            const std::optional<Mark> owner = lineOwner(game.round.board, flag);
            if (!owner) continue;
            // Set before the draw below, because a line credited earlier must still be credited
            // after the call.
            expectedLines[flag] = true;
            if (random() % 2 == 0) {
                game.round.lineScored[flag] = true; // credited on an earlier click
                continue;
            }
            const Mark player = *owner;
            // Lines of equal rank share player and length and so give the same event, which makes
            // the order of flags within a group irrelevant.
            if (rank(player, flag) > bestRank) {
                bestRank = rank(player, flag);
                expectedEvent = ScoringEvent{player, PlusLines[flag].length};
            }
        }

        creditNewPlusLines(game.round);

        ASSERT_EQ(game.round.pendingEvent, expectedEvent) << "round " << round;
        for (int line = 1; line <= LineCount; ++line)
            ASSERT_EQ(game.round.lineScored[line], expectedLines[line])
                << "round " << round << ", line " << line;
    }
}

} // namespace
