// The Classic computer player: its rules on the example boards, its draws and its seeding.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "game/computer_reply.h"
#include "game/players.h"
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

    EXPECT_EQ(chooseClassicCell(game, rec), c.expected);

    EXPECT_TRUE(rec.draws.empty()) << "every scripted draw is used";
    int os = 0;
    for (int cell = 1; cell <= CellCount; ++cell)
        os += game.round.board.has(cell, Mark::O);
    EXPECT_EQ(os, static_cast<int>(c.os.size())) << "the choice alone puts no O on the board";
}

INSTANTIATE_TEST_SUITE_P(Boards, ClassicChoiceTest, ::testing::ValuesIn(Choices),
                         [](const auto& info) { return std::string(info.param.name); });

// The line rules side by side: rules 18 to 26 complete a line of O and rules 27 to 35 block a line of
// X, each run taking its cells in the order 9, 7, 19, 17, 13, 14, 8, 18, 12. Written here from the
// rule list, with the lines through each cell as it gives them.
struct LineRule {
    int number;
    bool completesO; // otherwise it blocks X
    int cell;
};

std::vector<LineRule> lineRules()
{
    const int order[9] = {9, 7, 19, 17, 13, 14, 8, 18, 12};
    std::vector<LineRule> rules;
    for (int kind = 0; kind < 2; ++kind)
        for (int i = 0; i < 9; ++i)
            rules.push_back({18 + 9 * kind + i, kind == 0, order[i]});
    return rules;
}

const std::map<int, std::vector<std::pair<int, int>>> LinesThrough = {
    {9, {{7, 8}, {14, 19}, {13, 17}}},
    {7, {{8, 9}, {12, 17}, {13, 19}}},
    {19, {{17, 18}, {9, 14}, {7, 13}}},
    {17, {{18, 19}, {7, 12}, {9, 13}}},
    {13, {{7, 19}, {9, 17}, {8, 18}, {12, 14}}},
    {14, {{12, 13}, {9, 19}}},
    {8, {{7, 9}, {13, 18}}},
    {18, {{17, 19}, {8, 13}}},
    {12, {{13, 14}, {7, 17}}},
};

using Weights = std::map<int, int>; // cell to weight: 2 an X, 1 an O; absent cells are free

bool ruleHolds(const Weights& board, const LineRule& rule)
{
    if (board.count(rule.cell)) return false;
    const int want = rule.completesO ? 1 : 2;
    for (const auto& [a, b] : LinesThrough.at(rule.cell)) {
        auto at = [&](int c) { return board.count(c) ? board.at(c) : 0; };
        if (at(a) == want && at(b) == want) return true;
    }
    return false;
}

// Puts a pair of one mark on the board; false when a cell already holds something else or is `keepFree`.
bool put(Weights& board, std::pair<int, int> pair, int entry, int keepFreeA, int keepFreeB)
{
    for (int cell : {pair.first, pair.second}) {
        if (cell == keepFreeA || cell == keepFreeB || (board.count(cell) && board[cell] != entry))
            return false;
        board[cell] = entry;
    }
    return true;
}

// Occupies the cells of the line rules that would decide before the wanted one with the blocker's mark,
// as long as neither cell of the step is among them; true once the wanted rule decides.
bool clearTheWay(Weights& board, const std::vector<LineRule>& rules, int wanted, int keepA, int keepB,
                 int blocker)
{
    for (int guard = 0; guard < 9; ++guard) {
        const auto decides =
            std::find_if(rules.begin(), rules.end(), [&](const LineRule& r) { return ruleHolds(board, r); });
        if (decides != rules.end() && decides->number == wanted) return true;
        if (decides == rules.end() || decides->cell == keepA || decides->cell == keepB) return false;
        board[decides->cell] = blocker;
    }
    return false;
}

// Every step of the order: for each rule and the next, a board where both hold and no earlier line rule
// does; the computer takes the first rule's cell. With the opening rules passed over (draw 12), the
// centre rule does not come first.
TEST_F(ClassicPlayerTest, LineRulesKeepTheirOrderWhenTwoCompete)
{
    const std::vector<LineRule> rules = lineRules();
    for (size_t i = 0; i + 1 < rules.size(); ++i) {
        const LineRule &first = rules[i], &next = rules[i + 1];
        bool shown = false;
        for (const auto& pa : LinesThrough.at(first.cell))
            for (const auto& pb : LinesThrough.at(next.cell))
                for (int blocker : {1, 2}) {
                    Weights board;
                    if (shown || !put(board, pa, first.completesO ? 1 : 2, first.cell, next.cell) ||
                        !put(board, pb, next.completesO ? 1 : 2, first.cell, next.cell) ||
                        !clearTheWay(board, rules, first.number, first.cell, next.cell, blocker) ||
                        !ruleHolds(board, next))
                        continue;
                    shown = true;
                    game.round = Round{};
                    for (const auto& [cell, entry] : board)
                        game.round.board.place(cell, entry == 2 ? Mark::X : Mark::O);
                    rec.draws = {12};
                    EXPECT_EQ(chooseClassicCell(game, rec), first.cell)
                        << "rule " << first.number << " before rule " << next.number;
                }
        EXPECT_TRUE(shown) << "no board sets rule " << first.number << " against rule " << next.number;
    }
}

TEST_F(ClassicPlayerTest, CentreRuleComesBeforeCompletingALine)
{
    placeO({7, 8}); // 9 would complete the top row
    placeX({17, 19});
    rec.draws = {0};
    EXPECT_EQ(chooseClassicCell(game, rec), 13);
}

TEST_F(ClassicPlayerTest, SeedsFromTheClockUntilTheFirstFallbackDraw)
{
    rec.now = 0x1'0000'0005; // only the low 32 bits seed the generator
    placeX({13});
    rec.draws = {0};
    chooseClassicCell(game, rec); // a rule decides: no fallback draw, still unseeded
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"time", "srand 5", "rand 0"}));
    EXPECT_EQ(game.fallbackDraws, 0);

    rec.calls.clear();
    rec.draws = {12, 4, 0}; // skip the openings; the fallback draws 13 (taken) then 7
    EXPECT_EQ(chooseClassicCell(game, rec), 7);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"time", "srand 5", "rand 12", "rand 4", "rand 0"}));
    EXPECT_EQ(game.fallbackDraws, 2);

    game.round = Round{};
    placeX({7});
    rec.calls.clear();
    rec.draws = {0};
    chooseClassicCell(game, rec);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"rand 0"})) << "never seeded again";
    EXPECT_EQ(game.fallbackDraws, 2);
}

TEST_F(ClassicPlayerTest, ClassicReplyShowsTheOWithItsCue)
{
    placeX({7});
    rec.draws = {0};
    game.fallbackDraws = 1;
    classicComputerReply(game, rec);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"rand 0", "cue 3", "show O 13"}));
    EXPECT_TRUE(game.round.board.has(13, Mark::O));

    game.options.soundOn = false;
    rec.calls.clear();
    rec.draws = {0, 2}; // no rule holds: the fallback draw selects 9
    classicComputerReply(game, rec);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"rand 0", "rand 2", "show O 9"})) << "silent, yet shown";
    EXPECT_TRUE(game.round.board.has(9, Mark::O));
}

TEST_F(ClassicPlayerTest, WithNoFreeCentreCellChoosesNothing)
{
    placeX({7, 9, 12, 18, 19});
    placeO({8, 13, 14, 17});
    EXPECT_EQ(chooseClassicCell(game, rec), NoCell);
    classicComputerReply(game, rec);
    EXPECT_TRUE(rec.calls.empty()) << "no draw, no cue, nothing shown";
}

} // namespace
