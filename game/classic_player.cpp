#include <array>

#include "game/classic_lines.h"
#include "game/computer_reply.h"
#include "game/players.h"

namespace {

enum class Test {
    Board,     // the listed X and O, every other centre cell free
    CellFree,  // the cell taken is free
    CompleteO, // the cell is free and the two other cells of a line through it are O
    BlockX,    // the cell is free and the two other cells of a line through it are X
};

struct ClassicRule {
    int number;
    Test test;
    int take;              // the cell taken
    std::array<int, 2> xs; // Board: cells that must be X (0 = none)
    int o;                 // Board: a cell that must be O (0 = none)
};

// Rules 1 to 15 are the opening rules, passed over when the opening draw says so.
constexpr int LastOpeningRule = 15;

// The opening draw passes the opening rules over about once in 26 choices: when its remainder by 26 is
// 12.
constexpr uint32_t OpeningDrawDivisor = 26;
constexpr uint32_t OpeningPassedOverRemainder = 12;

bool passesOverOpeningRules(uint32_t openingDraw)
{
    return openingDraw % OpeningDrawDivisor == OpeningPassedOverRemainder;
}

constexpr ClassicRule ClassicRules[] = {
    // Answers to the first and the second X of a game.
    {1, Test::Board, 7, {13, 0}, 0},
    {2, Test::Board, 9, {13, 19}, 7},
    {3, Test::CellFree, 13, {0, 0}, 0},
    // O on 13 and two X: the corner that would give X two open lines at once.
    {4, Test::Board, 19, {14, 18}, 13},
    {5, Test::Board, 19, {9, 18}, 13},
    {6, Test::Board, 17, {7, 18}, 13},
    {7, Test::Board, 17, {12, 18}, 13},
    {8, Test::Board, 7, {8, 17}, 13},
    {9, Test::Board, 9, {8, 19}, 13},
    {10, Test::Board, 7, {9, 12}, 13},
    {11, Test::Board, 9, {7, 14}, 13},
    {12, Test::Board, 19, {14, 17}, 13},
    {13, Test::Board, 17, {12, 19}, 13},
    {14, Test::Board, 7, {8, 12}, 13},
    {15, Test::Board, 9, {8, 14}, 13},
    // X on two opposite corners is answered with an edge cell.
    {16, Test::Board, 12, {7, 19}, 13},
    {17, Test::Board, 14, {9, 17}, 13},
    // Complete a line of O.
    {18, Test::CompleteO, 9, {0, 0}, 0},
    {19, Test::CompleteO, 7, {0, 0}, 0},
    {20, Test::CompleteO, 19, {0, 0}, 0},
    {21, Test::CompleteO, 17, {0, 0}, 0},
    {22, Test::CompleteO, 13, {0, 0}, 0},
    {23, Test::CompleteO, 14, {0, 0}, 0},
    {24, Test::CompleteO, 8, {0, 0}, 0},
    {25, Test::CompleteO, 18, {0, 0}, 0},
    {26, Test::CompleteO, 12, {0, 0}, 0},
    // Block a line of X.
    {27, Test::BlockX, 9, {0, 0}, 0},
    {28, Test::BlockX, 7, {0, 0}, 0},
    {29, Test::BlockX, 19, {0, 0}, 0},
    {30, Test::BlockX, 17, {0, 0}, 0},
    {31, Test::BlockX, 13, {0, 0}, 0},
    {32, Test::BlockX, 14, {0, 0}, 0},
    {33, Test::BlockX, 8, {0, 0}, 0},
    {34, Test::BlockX, 18, {0, 0}, 0},
    {35, Test::BlockX, 12, {0, 0}, 0},
};

bool boardMatches(const Board& board, const ClassicRule& rule)
{
    for (int cell : CentreCells) {
        const bool wantX = cell == rule.xs[0] || cell == rule.xs[1];
        const bool wantO = cell == rule.o;
        const bool matches = wantX   ? board.has(cell, Mark::X)
                             : wantO ? board.has(cell, Mark::O)
                                     : board.isFree(cell);
        if (!matches) return false;
    }
    return true;
}

// True when some line through the cell has both its other cells holding the mark.
bool lineThrough(const Board& board, int cell, Mark mark)
{
    for (const ClassicLine& line : ClassicLines) {
        if (line[0] != cell && line[1] != cell && line[2] != cell) continue;
        int others[2], n = 0;
        for (int c : line)
            if (c != cell) others[n++] = c;
        if (allHold(board, others, 2, mark)) return true;
    }
    return false;
}

bool holds(const Board& board, const ClassicRule& rule)
{
    const bool takeFree = board.isFree(rule.take);
    switch (rule.test) {
    case Test::Board: return boardMatches(board, rule);
    case Test::CellFree: return takeFree;
    case Test::CompleteO: return takeFree && lineThrough(board, rule.take, Mark::O);
    case Test::BlockX: return takeFree && lineThrough(board, rule.take, Mark::X);
    }
    return false;
}

} // namespace

int chooseClassicCell(Game& game, Seam& seam)
{
    const Board& board = game.round.board;
    if (!anyFree(board, CentreCells.data(), CentreCells.size())) return NoCell; // nothing to choose from

    if (game.fallbackDraws == 0) seedFromClock(seam);
    const bool skipOpening = passesOverOpeningRules(static_cast<uint32_t>(seam.drawRandom()));

    for (const ClassicRule& rule : ClassicRules) {
        if (skipOpening && rule.number <= LastOpeningRule) continue;
        if (holds(board, rule)) return rule.take;
    }
    return fallbackDraw(game, seam, CentreCells.data(), CentreCells.size(), false);
}

void classicComputerReply(Game& game, Seam& seam)
{
    showComputerMove(game, seam, chooseClassicCell(game, seam));
}
