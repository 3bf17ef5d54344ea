#include "tests/support/invariants.h"

#include <algorithm>

#include "game/plus_lines.h"

std::optional<Mark> lineOwner(const Board& board, int line)
{
    const PlusLine& cells = PlusLines[line];
    for (Mark mark : {Mark::X, Mark::O}) {
        bool all = true;
        for (int i = 0; i < cells.length; ++i)
            all = all && board.has(cells.cells[i], mark);
        if (all) return mark;
    }
    return std::nullopt;
}

namespace {

constexpr int CentreCells[9] = {7, 8, 9, 12, 13, 14, 17, 18, 19};
constexpr int ClassicLines[8][3] = {{7, 8, 9},   {12, 13, 14}, {17, 18, 19}, {7, 12, 17},
                                    {8, 13, 18}, {9, 14, 19},  {7, 13, 19},  {9, 13, 17}};

bool isCentre(int cell)
{
    return std::find(std::begin(CentreCells), std::end(CentreCells), cell) != std::end(CentreCells);
}

bool hasClassicLine(const Board& board, Mark mark)
{
    for (const auto& line : ClassicLines)
        if (board.has(line[0], mark) && board.has(line[1], mark) && board.has(line[2], mark)) return true;
    return false;
}

// The result a finished Classic board must carry: the owner of its line, or a draw on nine marks. One
// click handed several cells can complete lines of both players; player one's lines count first.
std::string brokenClassicResult(const Round& round, int marks)
{
    const bool lineX = hasClassicLine(round.board, Mark::X), lineO = hasClassicLine(round.board, Mark::O);
    const Result expected = lineX        ? Result::PlayerOne
                            : lineO      ? Result::Opponent
                            : marks == 9 ? Result::Draw
                                         : Result::None;
    if (round.result != expected)
        return "result " + std::to_string(static_cast<int>(round.result)) + " where the board says " +
               std::to_string(static_cast<int>(expected));
    return {};
}

} // namespace

std::string brokenInvariant(const Game& game, ModeOnGrid modeOnGrid)
{
    const Round& round = game.round;
    const bool plus = modeOnGrid == Mode::Plus, classic = modeOnGrid == Mode::Classic;
    int xs = 0, os = 0;
    for (int cell = 1; cell <= CellCount; ++cell) {
        if (!round.board.isFree(cell) && !plus && !isCentre(cell))
            return "a mark outside the nine centre cells in a Classic game on cell " + std::to_string(cell);
        xs += round.board.has(cell, Mark::X);
        os += round.board.has(cell, Mark::O);
    }
    // X moves first and the sides alternate, whoever plays O.
    if (xs != os && xs != os + 1) return std::to_string(xs) + " X and " + std::to_string(os) + " O";
    const int marks = xs + os;
    if (round.inProgress && round.turns != marks)
        return "turns are " + std::to_string(round.turns) + " with " + std::to_string(marks) + " marks";
    // The mark that fills the grid ends the game, so a game in progress always has a free cell.
    const int grid = !modeOnGrid ? 0 : classic ? 9 : 25;
    if (round.turns > grid || (round.inProgress && round.turns >= grid))
        return "turns beyond the grid (" + std::to_string(round.turns) + ")";
    if (round.pendingEvent)
        return "a line of " + std::to_string(round.pendingEvent->length) + " pending between events";
    if (round.result != Result::None && round.inProgress) return "a result while the game goes on";
    if (classic) {
        const std::string broken = brokenClassicResult(round, marks);
        if (!broken.empty()) return broken;
    }
    if (!classic && round.result != Result::None) return "a result outside a Classic game";
    // A credited line carries one player's marks. In a Plus game every click ends with the line check,
    // so every such line is credited, during the game and after its last click; elsewhere none is.
    for (int line = 1; line <= LineCount; ++line) {
        const bool owned = lineOwner(round.board, line).has_value();
        const bool scored = round.lineScored[line];
        const char* broken = nullptr;
        if (scored && !owned)
            broken = "a line credited without one player's marks";
        else if (plus && scored != owned)
            broken = "a complete line left uncredited in a Plus game";
        else if (!plus && scored)
            broken = "a line credited outside a Plus game";
        if (broken) return broken + std::string(" (line ") + std::to_string(line) + ")";
    }
    return {};
}
