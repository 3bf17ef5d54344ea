// The Classic computer player: its rules on the example boards, its draws and its seeding.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/players.h"
#include "game/rules.h"
#include "tests/support/game_fixture.h"

namespace {

struct ChoiceCase {
    const char* name;
    std::vector<int> xs, os;
    std::deque<int32_t> draws; // the opening draw first, then any fallback draws
    int expected;
};

const ChoiceCase Choices[] = {
    {"CornerIsAnsweredWithTheCentre", {7}, {}, {0}, 13},
    {"EdgeIsAnsweredWithTheCentre", {18}, {}, {25}, 13},
    {"CentreIsAnsweredWithCorner7", {13}, {}, {0}, 7},
    {"SkippedOpeningDrawsAtRandom", {7}, {}, {12, 1}, 8},
    {"SkippedOpeningRedrawsOccupiedCells", {13}, {}, {38, 4, 13, 0}, 7},
    {"Rule2", {13, 19}, {7}, {0}, 9},
    {"Rule4", {14, 18}, {13}, {0}, 19},
    {"Rule5", {9, 18}, {13}, {0}, 19},
    {"Rule6", {7, 18}, {13}, {0}, 17},
    {"Rule7", {12, 18}, {13}, {0}, 17},
    {"Rule8", {8, 17}, {13}, {0}, 7},
    {"Rule9", {8, 19}, {13}, {0}, 9},
    {"Rule10", {9, 12}, {13}, {0}, 7},
    {"Rule11", {7, 14}, {13}, {0}, 9},
    {"Rule12", {14, 17}, {13}, {0}, 19},
    {"Rule13", {12, 19}, {13}, {0}, 17},
    {"Rule14", {8, 12}, {13}, {0}, 7},
    {"Rule15", {8, 14}, {13}, {0}, 9},
    {"OppositeCornersGetAnEdge", {7, 19}, {13}, {0}, 12},
    {"OppositeCornersEvenWithoutOpenings", {7, 19}, {13}, {12}, 12},
    {"OtherOppositeCorners", {9, 17}, {13}, {38}, 14},
    {"CompletingBeatsBlocking", {7, 8, 17}, {12, 13}, {0}, 14},
    {"FirstBlockInRuleOrder", {7, 8, 12}, {13, 19}, {0}, 9},
    {"FreeCentreBeforeBlocking", {7, 12}, {19}, {0}, 13},
    {"WithoutOpeningsItBlocks", {7, 12}, {19}, {12}, 17},
    {"OuterMarksAreIgnored", {7, 1, 2, 3, 6, 11}, {}, {0}, 13},
    {"OnlyFreeCellLeft", {7, 8, 14, 17}, {9, 12, 13, 18}, {12, 5, 8}, 19},
};

class ClassicChoiceTest : public GameFixture, public ::testing::WithParamInterface<ChoiceCase> {};

using ClassicPlayerTest = GameFixture;

TEST_P(ClassicChoiceTest, TakesTheCellOfTheFirstRuleThatHolds)
{
    const ChoiceCase& c = GetParam();
    placeX(c.xs);
    placeO(c.os);
    rec.draws = c.draws;

    AlJunior();

    EXPECT_EQ(alsmove, c.expected);
    EXPECT_EQ(movecount, 1);
    EXPECT_EQ(boardEntry(c.expected), 1);
    EXPECT_TRUE(rec.draws.empty()) << "every scripted draw is used";
    int taken = 0;
    for (int cell = 1; cell <= CellCount; ++cell)
        taken += boardEntry(cell) == 1;
    EXPECT_EQ(taken, static_cast<int>(c.os.size()) + 1) << "exactly one new O";
}

INSTANTIATE_TEST_SUITE_P(Boards, ClassicChoiceTest, ::testing::ValuesIn(Choices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassicPlayerTest, SeedsFromTheClockUntilTheFirstFallbackDraw)
{
    rec.now = 0x1'0000'0005; // only the low 32 bits seed the generator
    placeX({13});
    rec.draws = {0};
    AlJunior(); // a rule decides: no fallback draw, still unseeded
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"time", "srand 5", "rand 0"}));
    EXPECT_EQ(seedone, 0);

    setarray();
    placeX({13});
    movecount = 0;
    rec.calls.clear();
    rec.draws = {12, 4, 0}; // skip the openings; the fallback draws 13 (taken) then 7
    AlJunior();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"time", "srand 5", "rand 12", "rand 4", "rand 0"}));
    EXPECT_EQ(seedone, 2);

    setarray();
    placeX({7});
    rec.calls.clear();
    rec.draws = {0};
    AlJunior();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"rand 0"})) << "never seeded again";
    EXPECT_EQ(seedone, 2);
}

TEST_F(ClassicPlayerTest, ClassicReplyShowsTheOWithItsCue)
{
    placeX({7});
    rec.draws = {0};
    seedone = 1;
    classicComputerReply();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"rand 0", "cue 3", "show O 13"}));
    EXPECT_EQ(DCellb[13], 1);
    EXPECT_EQ(alsmove, 0);

    SoundCheck = 1;
    rec.calls.clear();
    rec.draws = {0, 2}; // no rule holds: the fallback draw selects 9
    classicComputerReply();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"rand 0", "rand 2", "show O 9"})) << "silent, yet shown";
    EXPECT_EQ(DCellb[9], 1);
}

TEST_F(ClassicPlayerTest, WithNoFreeCentreCellChoosesNothing)
{
    placeX({7, 9, 12, 18, 19});
    placeO({8, 13, 14, 17});
    classicComputerReply();
    EXPECT_EQ(alsmove, 0);
    EXPECT_EQ(movecount, 0);
    EXPECT_TRUE(rec.calls.empty()) << "no draw, no cue, nothing shown";
}

} // namespace
