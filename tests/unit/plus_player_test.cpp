// The Plus computer player: the shape of its rule table, its choices on example boards, its fallback
// draw and its seeding.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/computer_reply.h"
#include "game/players.h"
#include "game/plus_rules.h"
#include "tests/support/game_fixture.h"
#include "tests/support/grid_runs.h"

namespace {

using Calls = std::vector<std::string>;

std::vector<std::vector<int>> groupsOf(const PlusRule& rule)
{
    std::vector<std::vector<int>> groups;
    for (const auto& group : rule.groups)
        if (group[0] != 0) groups.emplace_back(group, group + groupSize(rule.pattern));
    return groups;
}

// Each group and the rule's cell make one straight run of the grid: three cells to block two X,
// four to block three X or to add to three O, five to add to four O.
TEST(PlusRules, EveryGroupIsALineThroughTheRulesCell)
{
    const auto runs = gridRuns();
    for (int i = 0; i < PlusRuleCount; ++i) {
        const PlusRule& rule = PlusRules[i];
        const std::string where = "rule " + std::to_string(rule.number);
        EXPECT_EQ(rule.number, i + 1);
        if (rule.pattern == PlusPattern::CellFree) {
            EXPECT_EQ(rule.number, 48);
            EXPECT_EQ(rule.take, 13) << where;
            EXPECT_TRUE(groupsOf(rule).empty()) << where;
            continue;
        }
        const auto groups = groupsOf(rule);
        EXPECT_FALSE(groups.empty()) << where;
        std::set<std::vector<int>> distinct;
        for (const std::vector<int>& group : groups) {
            std::vector<int> line = group;
            line.push_back(rule.take);
            line = sorted(line);
            EXPECT_EQ(std::set<int>(line.begin(), line.end()).size(), line.size())
                << where << ": its cell is in its own group";
            EXPECT_EQ(runs.count(line), 1u)
                << where << ": a group that is not a line through cell " << rule.take;
            EXPECT_TRUE(distinct.insert(sorted(group)).second) << where << ": a group twice";
        }
    }
}

TEST(PlusRules, PairsOfXAreBlockedEverywhereButTheCentre)
{
    std::set<int> cells;
    for (const PlusRule& rule : PlusRules)
        if (rule.pattern == PlusPattern::TwoX) cells.insert(rule.take);
    std::set<int> allButCentre;
    for (int cell = 1; cell <= CellCount; ++cell)
        if (cell != 13) allButCentre.insert(cell);
    EXPECT_EQ(cells, allButCentre);
}

// The rule list of the Plus player as its design gives it, row by row: the rule, the cell it takes, its
// pattern and the other cells of each line it looks at. The program's own table is held against this
// one, both as data and by boards on which a single line of a rule decides.
struct ListedRow {
    int number, take;
    PlusPattern pattern;
    const char* groups;
};

constexpr PlusPattern ThreeX = PlusPattern::ThreeX, ThreeO = PlusPattern::ThreeO, FourO = PlusPattern::FourO,
                      TwoX = PlusPattern::TwoX, CellFree = PlusPattern::CellFree;

const ListedRow ListedRows[PlusRuleCount] = {
    {1, 1, ThreeX, "6-11-16; 7-13-19; 2-3-4"},
    {2, 4, ThreeX, "8-12-16; 9-14-19; 2-3-5"},
    {3, 5, ThreeX, "9-13-17; 10-15-20; 2-3-4"},
    {4, 6, ThreeX, "12-18-24; 1-11-16; 7-8-9; 11-16-21"},
    {5, 7, ThreeX, "13-19-25; 6-8-9; 1-13-19; 8-9-10"},
    {6, 9, ThreeX, "13-17-21; 6-7-8; 14-19-24; 7-8-10; 5-13-17"},
    {7, 10, ThreeX, "14-18-22; 5-15-20; 7-8-9"},
    {8, 11, ThreeX, "1-6-16; 6-16-21; 12-13-14"},
    {9, 19, ThreeX, "9-14-24; 7-13-25; 17-18-20; 16-17-18"},
    {10, 21, ThreeX, "22-23-24; 9-13-17; 6-11-16"},
    {11, 25, ThreeX, "10-15-20; 7-13-19; 22-23-24"},
    {12, 15, ThreeX, "5-10-20; 10-20-25; 12-13-14"},
    {13, 16, ThreeX, "6-11-21; 17-18-19"},
    {14, 17, ThreeX, "2-7-12; 7-12-22; 16-18-19; 5-9-13; 18-19-20; 9-13-21"},
    {15, 20, ThreeX, "2-8-14; 5-10-15; 17-18-19; 10-15-25"},
    {16, 24, ThreeX, "6-12-18; 22-23-25; 9-14-19; 21-22-23"},
    {17, 2, ThreeX, "8-14-20; 1-3-4; 7-12-17"},
    {18, 1, ThreeO, "6-11-16; 7-13-19; 2-3-4"},
    {19, 2, ThreeO, "8-14-20; 3-4-5; 7-12-17; 1-3-4"},
    {20, 3, ThreeO, "2-4-5; 1-2-4; 8-13-18"},
    {21, 9, ThreeO, "14-19-24; 13-17-21; 4-14-19; 5-13-17; 7-8-10; 6-7-8"},
    {22, 23, FourO, "21-22-24-25; 3-8-13-18"},
    {23, 24, ThreeO, "6-12-18; 22-23-25; 9-14-19; 21-22-23"},
    {24, 5, ThreeO, "9-13-17; 10-15-20; 2-3-4"},
    {25, 6, ThreeO, "11-16-21; 12-18-24; 7-8-9; 1-11-16"},
    {26, 10, ThreeO, "15-20-25; 14-18-22; 7-8-9; 5-15-20"},
    {27, 11, ThreeO, "1-6-16; 6-16-21; 12-13-14"},
    {28, 17, ThreeO, "2-7-12; 7-12-22; 16-18-19; 5-9-13; 18-19-20; 9-13-21"},
    {29, 18, ThreeO, "6-12-24; 8-13-23; 3-8-13; 17-19-20; 16-17-19"},
    {30, 21, ThreeO, "22-23-24; 9-13-17; 6-11-16"},
    {31, 22, ThreeX, "10-14-18; 21-23-24"},
    {32, 22, ThreeO, "7-12-17; 10-14-18; 21-23-24"},
    {33, 25, ThreeO, "10-15-20; 7-13-19; 22-23-24"},
    {34, 15, ThreeO, "5-10-20; 10-20-25; 12-13-14"},
    {35, 12, ThreeO, "11-13-14; 2-7-17; 7-17-22; 13-14-15; 4-8-16"},
    {36, 4, ThreeO, "1-2-3; 9-14-19; 2-3-5; 8-12-16"},
    {37, 7, ThreeO, "2-12-17; 6-8-9; 1-13-19; 8-9-10; 12-17-22; 13-19-25"},
    {38, 8, ThreeO, "13-18-23; 3-13-18; 6-7-9; 7-9-10"},
    {39, 14, ThreeO, "2-8-20; 9-19-24; 12-13-15; 11-12-13"},
    {40, 16, ThreeO, "4-8-12; 6-11-21; 17-18-19"},
    {41, 19, ThreeO, "7-13-25; 17-18-20; 16-17-18; 4-9-14; 1-7-13; 9-14-24"},
    {42, 20, ThreeO, "2-8-14; 10-15-25; 17-18-19; 5-10-15"},
    {43, 23, ThreeX, "22-24-25; 8-13-18"},
    {44, 22, ThreeX, "23-24-25; 7-12-17"},
    {45, 1, TwoX, "6-11; 7-13; 2-3"},
    {46, 3, TwoX, "2-4; 7-11; 1-2; 4-5; 9-15; 8-13"},
    {47, 2, TwoX, "1-3; 8-14; 3-4; 7-12"},
    {48, 13, CellFree, ""},
    {49, 4, TwoX, "9-14; 2-3; 8-12; 3-5"},
    {50, 5, TwoX, "9-13; 10-15; 3-4"},
    {51, 6, TwoX, "1-11; 12-18; 7-8; 11-16"},
    {52, 7, TwoX, "6-8; 12-17; 8-9; 13-19; 2-12; 3-11; 1-13"},
    {53, 8, TwoX, "7-9; 9-10; 6-7; 13-18; 3-13; 2-14; 12-16; 14-20; 4-12"},
    {54, 9, TwoX, "14-19; 4-14; 7-8; 8-10; 13-17; 3-15; 5-13"},
    {55, 10, TwoX, "15-20; 14-18; 8-9; 5-15"},
    {56, 11, TwoX, "3-7; 1-6; 12-13; 17-23; 16-21; 6-16"},
    {57, 12, TwoX, "13-14; 6-18; 11-13; 4-8; 18-24; 17-22; 8-16; 7-17; 2-7"},
    {58, 14, TwoX, "13-15; 4-9; 2-8; 12-13; 10-18; 8-20; 9-19; 18-22; 19-24"},
    {59, 15, TwoX, "3-9; 10-20; 5-10; 13-14; 20-25; 19-23"},
    {60, 16, TwoX, "11-21; 17-18; 6-11; 8-12"},
    {61, 17, TwoX, "18-19; 9-13; 7-12; 13-21; 11-23; 12-22; 16-18"},
    {62, 18, TwoX, "19-20; 17-19; 16-17; 13-23; 14-22; 12-24; 6-12; 10-14"},
    {63, 19, TwoX, "9-14; 18-20; 17-18; 14-24; 15-23; 13-25"},
    {64, 20, TwoX, "8-14; 18-19; 15-25; 10-15"},
    {65, 21, TwoX, "13-17; 11-16; 22-23"},
    {66, 22, TwoX, "12-17; 23-24; 21-23; 14-18"},
    {67, 23, TwoX, "11-17; 22-24; 21-22; 24-25; 13-18; 15-19"},
    {68, 24, TwoX, "12-18; 22-23; 23-25; 14-19"},
    {69, 25, TwoX, "13-19; 15-20; 23-24"},
};

struct ListedRule {
    int number, take;
    PlusPattern pattern;
    std::vector<std::vector<int>> groups;
};

const std::vector<ListedRule>& listedRules()
{
    static const std::vector<ListedRule> rules = [] {
        std::vector<ListedRule> out;
        for (const ListedRow& row : ListedRows) {
            ListedRule rule{row.number, row.take, row.pattern, {{}}};
            for (const char* c = row.groups; *c; ++c) {
                if (*c == ';') rule.groups.emplace_back();
                if (*c >= '0' && *c <= '9') {
                    int cell = 0;
                    while (*c >= '0' && *c <= '9')
                        cell = cell * 10 + (*c++ - '0');
                    rule.groups.back().push_back(cell);
                    --c;
                }
            }
            if (rule.groups.back().empty()) rule.groups.clear(); // the centre rule has none
            out.push_back(rule);
        }
        return out;
    }();
    return rules;
}

using Weights = std::map<int, int>; // cell to weight: 2 an X, 1 an O; absent cells are free

int entryOf(PlusPattern pattern)
{
    return pattern == PlusPattern::ThreeX || pattern == PlusPattern::TwoX ? 2 : 1;
}

// Whether a listed rule holds on the board, leaving out one of its groups when `without` says so.
bool listedHolds(const Weights& board, const ListedRule& rule, int without = -1)
{
    if (board.count(rule.take)) return false;
    if (rule.pattern == PlusPattern::CellFree) return true;
    for (int g = 0; g < static_cast<int>(rule.groups.size()); ++g) {
        if (g == without) continue;
        const auto& group = rule.groups[g];
        if (std::all_of(group.begin(), group.end(),
                        [&](int c) { return board.count(c) && board.at(c) == entryOf(rule.pattern); }))
            return true;
    }
    return false;
}

// The first listed rule that holds, with one group of one rule left out; nullptr when none holds.
const ListedRule* listedChoice(const Weights& board, int withoutRule = 0, int withoutGroup = -1)
{
    for (const ListedRule& rule : listedRules())
        if (listedHolds(board, rule, rule.number == withoutRule ? withoutGroup : -1)) return &rule;
    return nullptr;
}

// Fills a group with the marks of a rule's pattern; false when a cell holds the other mark or must stay free.
bool fill(Weights& board, const std::vector<int>& group, PlusPattern pattern,
          const std::vector<int>& keepFree)
{
    for (int cell : group) {
        if (std::count(keepFree.begin(), keepFree.end(), cell) ||
            (board.count(cell) && board[cell] != entryOf(pattern)))
            return false;
        board[cell] = entryOf(pattern);
    }
    return true;
}

TEST(PlusRules, TheTableIsTheListedOne)
{
    for (int i = 0; i < PlusRuleCount; ++i) {
        const ListedRule& listed = listedRules()[i];
        const PlusRule& rule = PlusRules[i];
        std::set<std::vector<int>> want, have;
        for (const auto& group : listed.groups)
            want.insert(sorted(group));
        for (const auto& group : groupsOf(rule))
            have.insert(sorted(group));
        EXPECT_EQ(rule.take, listed.take) << "rule " << listed.number;
        EXPECT_EQ(rule.pattern, listed.pattern) << "rule " << listed.number;
        EXPECT_EQ(have, want) << "rule " << listed.number;
    }
}

// Occupies the cells of the rules that would decide before the wanted one, each with the given mark,
// as long as none of those cells must stay free; true once the wanted rule decides.
bool clearTheWay(Weights& board, int wanted, const std::vector<int>& keepFree, int blocker)
{
    for (int guard = 0; guard < CellCount; ++guard) {
        const ListedRule* decides = listedChoice(board);
        if (decides && decides->number == wanted) return true;
        if (!decides || std::count(keepFree.begin(), keepFree.end(), decides->take)) return false;
        board[decides->take] = blocker;
    }
    return false;
}

struct Candidate {
    Weights board;
    std::vector<int> keepFree; // the cells of the rules it is built for
};

// The first board of the candidates, with earlier rules cleared out of the way, that passes the test.
template <typename Test>
std::optional<Weights> findBoard(const std::vector<Candidate>& candidates, int wanted, Test passes)
{
    for (const Candidate& candidate : candidates)
        for (int blocker : {1, 2}) {
            Weights board = candidate.board;
            if (clearTheWay(board, wanted, candidate.keepFree, blocker) && passes(board)) return board;
        }
    return std::nullopt;
}

class PlusBoardTest : public GameFixture {
  protected:
    // Runs the player on the board; a fallback draw, which no case here calls for, would take a free
    // cell other than `unexpected`.
    int choose(const Weights& board, int unexpected)
    {
        game.round = Round{};
        for (const auto& [cell, entry] : board)
            game.round.board.place(cell, entry == 2 ? Mark::X : Mark::O);
        int other = 1;
        while (board.count(other) || other == unexpected)
            ++other;
        rec.draws = {other - 1};
        game.fallbackDraws = 1;
        return choosePlusCell(game, rec);
    }
};

// Every line of every rule, on a board that this line alone decides: without it the first rule that
// holds takes another cell. Cells of earlier rules are taken out of the way, and where the board would
// otherwise fall to a later rule for the same cell, a line of a later rule for another cell is added,
// which only this line can beat.
TEST_F(PlusBoardTest, EveryLineOfEveryRuleDecidesABoard)
{
    const auto& rules = listedRules();
    int shown = 0;
    for (size_t r = 0; r < rules.size(); ++r) {
        const ListedRule& rule = rules[r];
        for (int g = 0; g < static_cast<int>(rule.groups.size()); ++g) {
            Weights base;
            fill(base, rule.groups[g], rule.pattern, {rule.take});
            std::vector<Candidate> candidates{{base, {rule.take}}};
            for (size_t m = r + 1; m < rules.size(); ++m)
                for (const auto& group : rules[m].groups) {
                    Weights board = base;
                    const std::vector<int> keepFree{rule.take, rules[m].take};
                    if (rules[m].take != rule.take && fill(board, group, rules[m].pattern, keepFree))
                        candidates.push_back({board, keepFree});
                }
            const auto board = findBoard(candidates, rule.number, [&](const Weights& b) {
                const ListedRule* without = listedChoice(b, rule.number, g);
                return !without || without->take != rule.take;
            });
            if (!board) {
                ADD_FAILURE() << "no board shows line " << g + 1 << " of rule " << rule.number;
                continue;
            }
            EXPECT_EQ(choose(*board, rule.take), rule.take) << "line " << g + 1 << " of rule " << rule.number;
            ++shown;
        }
    }
    EXPECT_GT(shown, 250);
}

// Every step of the order: for each rule and the next one (where they take different cells), a board on
// which both hold and no earlier rule does; the computer takes the first one's cell.
TEST_F(PlusBoardTest, EachRuleComesBeforeTheNext)
{
    const auto& rules = listedRules();
    const std::vector<std::vector<int>> noGroup{{}};
    int steps = 0;
    for (size_t r = 0; r + 1 < rules.size(); ++r) {
        const ListedRule &first = rules[r], &next = rules[r + 1];
        if (first.take == next.take) continue; // nothing to tell apart
        std::vector<Candidate> candidates;
        for (const auto& g : first.groups.empty() ? noGroup : first.groups)
            for (const auto& h : next.groups.empty() ? noGroup : next.groups) {
                Weights board;
                if (fill(board, g, first.pattern, {first.take, next.take}) &&
                    fill(board, h, next.pattern, {first.take, next.take}))
                    candidates.push_back({board, {first.take, next.take}});
            }
        const auto board =
            findBoard(candidates, first.number, [&](const Weights& b) { return listedHolds(b, next); });
        if (!board) {
            ADD_FAILURE() << "no board sets rule " << first.number << " against rule " << next.number;
            continue;
        }
        EXPECT_EQ(choose(*board, first.take), first.take)
            << "rule " << first.number << " before rule " << next.number;
        ++steps;
    }
    EXPECT_EQ(steps, 67) << "every pair of neighbours but rules 31 and 32, which both take 22";
}

struct ChoiceCase {
    const char* name;
    std::vector<int> xs, os;
    std::deque<int32_t> draws; // fallback draws, when no rule holds
    int expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

const ChoiceCase Choices[] = {
    {"BlocksFourBeforeItsOtherBlock", {2, 3, 4}, {13, 19}, {}, 1},
    {"BlocksFourOfXBeforeMakingItsOwn", {6, 11, 16, 20}, {8, 13, 18}, {}, 1},
    {"OwnFourAt6ComesBeforeAt10", {12, 14, 24, 25}, {7, 8, 9}, {}, 6},
    {"OwnFourComesBeforeTheLateBlockAt23", {22, 24, 25}, {7, 8, 9}, {}, 6},
    {"LateBlockAt23", {22, 24, 25}, {1, 2, 13}, {}, 23},
    {"FourOMakeALineOfFive", {1, 2, 3, 4, 5}, {21, 22, 24, 25}, {}, 23},
    {"CentreBeforeBlockingAPair", {7, 8}, {1}, {}, 13},
    {"PairBlockedAt1BeforeTheCentre", {2, 3}, {25}, {}, 1},
    {"PairBlockedAt3BeforeTheCentre", {4, 5}, {13}, {}, 3},
    {"TwoOAndAnXAreNoThreeO", {9, 13}, {7, 8}, {}, 5},
    {"TwoONeverCount", {6, 13, 20}, {1, 2}, {0, 1, 27}, 3},
    {"FirstXOnTheCentreDrawsAtRandom", {13}, {}, {12, 24}, 25},
};

class PlusChoiceTest : public GameFixture, public ::testing::WithParamInterface<ChoiceCase> {};

using PlusPlayerTest = GameFixture;

TEST_P(PlusChoiceTest, TakesTheCellOfTheFirstRuleThatHolds)
{
    const ChoiceCase& c = GetParam();
    placeX(c.xs);
    placeO(c.os);
    rec.draws = c.draws;
    game.fallbackDraws = 1; // no seeding here; it has tests of its own

    EXPECT_EQ(choosePlusCell(game, rec), c.expected);

    EXPECT_TRUE(rec.draws.empty()) << "every scripted draw is used";
    EXPECT_EQ(rec.only("rand").size(), c.draws.size()) << "a rule's choice draws nothing";
    EXPECT_EQ(game.fallbackDraws, 1 + static_cast<int32_t>(c.draws.size())) << "every fallback draw counts";
    int os = 0;
    for (int cell = 1; cell <= CellCount; ++cell)
        os += game.round.board.has(cell, Mark::O);
    EXPECT_EQ(os, static_cast<int>(c.os.size())) << "the O waits for the showing step";
}

INSTANTIATE_TEST_SUITE_P(Boards, PlusChoiceTest, ::testing::ValuesIn(Choices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlusPlayerTest, AnswersAFirstXAnywhereButTheCentreWithTheCentre)
{
    for (int cell = 1; cell <= CellCount; ++cell) {
        if (cell == 13) continue;
        game.round = Round{};
        placeX({cell});
        EXPECT_EQ(choosePlusCell(game, rec), 13) << "X on " << cell;
    }
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(game.fallbackDraws, 0);
}

TEST_F(PlusPlayerTest, PlusFallbackDrawTakesTheRemainderBy25PlusOne)
{
    const struct {
        int32_t draw;
        int cell;
    } draws[] = {{0, 1}, {24, 25}, {25, 1}, {49, 25}, {2147483647, 23}};
    game.fallbackDraws = 1;
    for (const auto& d : draws) {
        placeX({13});
        rec.draws = {d.draw};
        EXPECT_EQ(choosePlusCell(game, rec), d.cell) << "draw " << d.draw;
    }
}

TEST_F(PlusPlayerTest, SeedsOnlyBeforeItsFirstFallbackDraw)
{
    rec.now = 0x1'0000'0005; // only the low 32 bits seed the generator
    placeX({1});
    choosePlusCell(game, rec); // rule 48
    EXPECT_TRUE(rec.calls.empty()) << "a rule's choice neither seeds nor draws";
    EXPECT_EQ(game.fallbackDraws, 0);

    game.round = Round{};
    placeX({13});
    rec.draws = {12, 0}; // 13 is taken, then 1
    EXPECT_EQ(choosePlusCell(game, rec), 1);
    EXPECT_EQ(rec.calls, (Calls{"time", "srand 5", "rand 12", "rand 0"}))
        << "seeded once, before the first draw";
    EXPECT_EQ(game.fallbackDraws, 2);

    rec.calls.clear();
    rec.draws = {3};
    choosePlusCell(game, rec);
    EXPECT_EQ(rec.calls, (Calls{"rand 3"})) << "never seeded again";
    EXPECT_EQ(game.fallbackDraws, 3);
}

TEST_F(PlusPlayerTest, AfterAClassicFallbackDrawNeverSeeds)
{
    placeX({13});
    rec.draws = {12, 0}; // the Classic player skips its openings and draws 7
    chooseClassicCell(game, rec);
    ASSERT_EQ(game.fallbackDraws, 1);

    rec.calls.clear();
    rec.draws = {4};
    EXPECT_EQ(choosePlusCell(game, rec), 5);
    EXPECT_EQ(rec.calls, (Calls{"rand 4"}));
}

TEST_F(PlusPlayerTest, PlusReplyShowsTheOWithItsCue)
{
    placeX({7});
    plusComputerReply(game, rec);
    EXPECT_EQ(rec.calls, (Calls{"cue 3", "show O 13"}));
    EXPECT_TRUE(game.round.board.has(13, Mark::O));

    game.options.soundOn = false;
    rec.calls.clear();
    placeX({8});
    plusComputerReply(game, rec); // blocks 6-7-8 at 6
    EXPECT_EQ(rec.calls, (Calls{"show O 6"})) << "silent, yet shown";
    EXPECT_TRUE(game.round.board.has(6, Mark::O));
}

TEST_F(PlusPlayerTest, WithNoFreeCellChoosesNothing)
{
    for (int cell = 1; cell <= CellCount; ++cell)
        game.round.board.place(cell, cell % 2 ? Mark::X : Mark::O);
    EXPECT_EQ(choosePlusCell(game, rec), NoCell);
    plusComputerReply(game, rec);
    EXPECT_EQ(game.fallbackDraws, 0);
    EXPECT_TRUE(rec.calls.empty()) << "no draw, no cue, nothing shown";
}

} // namespace
