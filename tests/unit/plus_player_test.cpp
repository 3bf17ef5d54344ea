// The Plus computer player: the shape of its rule table, its choices on example boards, its fallback
// draw and its seeding.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/players.h"
#include "game/plus_rules.h"
#include "game/rules.h"
#include "tests/support/game_fixture.h"
#include "tests/unit/grid_runs.h"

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
    seedone = 1; // no seeding here; it has tests of its own

    RandomAl();

    EXPECT_EQ(alsmove, c.expected);
    EXPECT_EQ(movecount, 1);
    EXPECT_EQ(boardEntry(c.expected), 1);
    EXPECT_TRUE(rec.draws.empty()) << "every scripted draw is used";
    EXPECT_EQ(rec.only("rand").size(), c.draws.size()) << "a rule's choice draws nothing";
    EXPECT_EQ(seedone, 1 + static_cast<int32_t>(c.draws.size())) << "every fallback draw counts";
    int os = 0;
    for (int cell = 1; cell <= CellCount; ++cell)
        os += boardEntry(cell) == 1;
    EXPECT_EQ(os, static_cast<int>(c.os.size()) + 1) << "exactly one new O";
    EXPECT_EQ(DCellb[c.expected], 0) << "the O flag waits for the showing step";
}

INSTANTIATE_TEST_SUITE_P(Boards, PlusChoiceTest, ::testing::ValuesIn(Choices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlusPlayerTest, AnswersAFirstXAnywhereButTheCentreWithTheCentre)
{
    for (int cell = 1; cell <= CellCount; ++cell) {
        if (cell == 13) continue;
        setarray();
        placeX({cell});
        RandomAl();
        EXPECT_EQ(alsmove, 13) << "X on " << cell;
    }
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(seedone, 0);
}

TEST_F(PlusPlayerTest, PlusFallbackDrawTakesTheRemainderBy25PlusOne)
{
    const struct {
        int32_t draw;
        int cell;
    } draws[] = {{0, 1}, {24, 25}, {25, 1}, {49, 25}, {2147483647, 23}};
    seedone = 1;
    for (const auto& d : draws) {
        setarray();
        placeX({13});
        rec.draws = {d.draw};
        RandomAl();
        EXPECT_EQ(alsmove, d.cell) << "draw " << d.draw;
    }
}

TEST_F(PlusPlayerTest, SeedsOnlyBeforeItsFirstFallbackDraw)
{
    rec.now = 0x1'0000'0005; // only the low 32 bits seed the generator
    placeX({1});
    RandomAl(); // rule 48
    EXPECT_TRUE(rec.calls.empty()) << "a rule's choice neither seeds nor draws";
    EXPECT_EQ(seedone, 0);

    setarray();
    placeX({13});
    rec.draws = {12, 0}; // 13 is taken, then 1
    RandomAl();
    EXPECT_EQ(rec.calls, (Calls{"time", "srand 5", "rand 12", "rand 0"}))
        << "seeded once, before the first draw";
    EXPECT_EQ(alsmove, 1);
    EXPECT_EQ(seedone, 2);

    setarray();
    placeX({13});
    rec.calls.clear();
    rec.draws = {3};
    RandomAl();
    EXPECT_EQ(rec.calls, (Calls{"rand 3"})) << "never seeded again";
    EXPECT_EQ(seedone, 3);
}

TEST_F(PlusPlayerTest, AfterAClassicFallbackDrawNeverSeeds)
{
    placeX({13});
    rec.draws = {12, 0}; // the Classic player skips its openings and draws 7
    AlJunior();
    ASSERT_EQ(seedone, 1);

    setarray();
    placeX({13});
    rec.calls.clear();
    rec.draws = {4};
    RandomAl();
    EXPECT_EQ(rec.calls, (Calls{"rand 4"}));
    EXPECT_EQ(alsmove, 5);
}

TEST_F(PlusPlayerTest, PlusReplyShowsTheOWithItsCue)
{
    placeX({7});
    plusComputerReply();
    EXPECT_EQ(rec.calls, (Calls{"cue 3", "show O 13"}));
    EXPECT_EQ(DCellb[13], 1);
    EXPECT_EQ(alsmove, 0);

    SoundCheck = 1;
    rec.calls.clear();
    placeX({8});
    plusComputerReply(); // blocks 6-7-8 at 6
    EXPECT_EQ(rec.calls, (Calls{"show O 6"})) << "silent, yet shown";
    EXPECT_EQ(DCellb[6], 1);
    EXPECT_EQ(boardEntry(6), 1);
}

TEST_F(PlusPlayerTest, WithNoFreeCellChoosesNothing)
{
    for (int cell = 1; cell <= CellCount; ++cell)
        (cell % 2 ? placeX : placeO)({cell});
    plusComputerReply();
    EXPECT_EQ(alsmove, 0);
    EXPECT_EQ(movecount, 0);
    EXPECT_EQ(seedone, 0);
    EXPECT_TRUE(rec.calls.empty()) << "no draw, no cue, nothing shown";
}

} // namespace
