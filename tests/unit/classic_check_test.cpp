// The Classic outcome: which line wins, draws, and when nothing may change.
#include <gtest/gtest.h>

#include <vector>

#include "game/rules.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scoring_events.h"

namespace {

// The turn count is given by hand and not derived from the marks, so a case must keep the two in
// step: five X and four O go with 9.
struct Marks {
    std::vector<int> xs, os;
    int32_t turns;
};

struct Outcome {
    Result result;
    std::optional<ScoringEvent> event;
    bool inProgress;
};

// A win ends the game and leaves the winner's line of three pending. A draw ends it with nothing
// pending, and GoesOn leaves the round as it was.
const Outcome XWins{Result::PlayerOne, XThree, false}, OWins{Result::Opponent, OThree, false},
    Drawn{Result::Draw, NoEvent, false}, GoesOn{Result::None, NoEvent, true};

struct CheckCase {
    const char* name;
    Marks marks;
    Outcome expected;
};

// Play uses the middle 3x3 of the five-wide grid: 7 to 9, 12 to 14 and 17 to 19. X moves first, so
// its third mark is turn 5 and O's third is turn 6.
const CheckCase Cases[] = {
    {"XTopRow", {{7, 8, 9}, {12, 13}, 5}, XWins},
    {"XMiddleRow", {{12, 13, 14}, {7, 8}, 5}, XWins},
    {"XBottomRow", {{17, 18, 19}, {7, 8}, 5}, XWins},
    {"XLeftColumn", {{7, 12, 17}, {8, 9}, 5}, XWins},
    {"XMiddleColumn", {{8, 13, 18}, {7, 9}, 5}, XWins},
    {"XRightColumn", {{9, 14, 19}, {7, 8}, 5}, XWins},
    {"XDiagonalDown", {{7, 13, 19}, {8, 9}, 5}, XWins},
    {"XDiagonalUp", {{9, 13, 17}, {7, 8}, 5}, XWins},
    {"OTopRow", {{12, 13, 17}, {7, 8, 9}, 6}, OWins},
    {"OMiddleRow", {{7, 8, 17}, {12, 13, 14}, 6}, OWins},
    {"OBottomRow", {{7, 8, 12}, {17, 18, 19}, 6}, OWins},
    {"OLeftColumn", {{8, 9, 13}, {7, 12, 17}, 6}, OWins},
    {"OMiddleColumn", {{7, 9, 12}, {8, 13, 18}, 6}, OWins},
    {"ORightColumn", {{7, 8, 12}, {9, 14, 19}, 6}, OWins},
    {"ODiagonalDown", {{8, 9, 12}, {7, 13, 19}, 6}, OWins},
    {"ODiagonalUp", {{7, 8, 12}, {9, 13, 17}, 6}, OWins},
    // Both players complete a line (not reachable in play): player one's lines are tested first.
    {"PlayerOneFirst", {{7, 8, 9}, {17, 18, 19}, 6}, XWins},
    {"NinthMarkCompletesLine", {{7, 8, 9, 13, 17}, {12, 14, 18, 19}, 9}, XWins},
    {"Draw", {{7, 9, 12, 18, 19}, {8, 13, 14, 17}, 9}, Drawn},
    {"EightMarksNoLine", {{7, 9, 12, 18}, {8, 13, 14, 17}, 8}, GoesOn},
    {"EmptyBoard", {{}, {}, 0}, GoesOn},
    // Marks outside the nine centre cells never count.
    {"OuterRowIgnored", {{1, 2, 3}, {}, 3}, GoesOn},
};

class ClassicCheckTest : public FreshGame, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ClassicCheckTest, DecidesTheGame)
{
    const CheckCase& c = GetParam();
    // Must be set before the check, which leaves an idle round alone.
    game.round.inProgress = true;
    placeX(c.marks.xs);
    placeO(c.marks.os);
    game.round.turns = c.marks.turns;

    checkClassicResult(game.round);

    EXPECT_EQ(game.round.result, c.expected.result);
    // The check only leaves the event on the round; it gets no seam, so it cannot show or sound
    // anything itself.
    EXPECT_EQ(game.round.pendingEvent, c.expected.event);
    EXPECT_EQ(game.round.inProgress, c.expected.inProgress);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Boards, ClassicCheckTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

using ClassicCheckIdle = FreshGame;

TEST_F(ClassicCheckIdle, ChangesNothingWhileNoGameIsInProgress)
{
    // A complete X row and a count of 9 would otherwise end the game, so only the idle state can
    // explain an unchanged round.
    placeX({7, 8, 9});
    game.round.turns = 9;
    checkClassicResult(game.round);
    EXPECT_EQ(game.round.result, Result::None);
    EXPECT_EQ(game.round.pendingEvent, NoEvent);
    EXPECT_FALSE(game.round.inProgress);
}

} // namespace
