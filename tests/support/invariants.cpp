#include "tests/support/invariants.h"

#include <algorithm>

#include "game/plus_lines.h"
#include "game/state.h"

std::optional<Mark> lineOwner(int flag)
{
    const PlusLine& line = PlusLines[flag];
    bool allX = true, allO = true;
    for (int i = 0; i < line.length; ++i) {
        allX = allX && DCell[line.cells[i]] == 1;
        allO = allO && DCellb[line.cells[i]] == 1;
    }
    if (allX) return Mark::X;
    if (allO) return Mark::O;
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

bool hasClassicLine(const int32_t* marks)
{
    for (const auto& line : ClassicLines)
        if (marks[line[0]] == 1 && marks[line[1]] == 1 && marks[line[2]] == 1) return true;
    return false;
}

// The result a finished Classic board must carry: the owner of its line, or a draw on nine marks.
std::string brokenClassicResult(int marks)
{
    const bool lineX = hasClassicLine(DCell), lineO = hasClassicLine(DCellb);
    if (lineX && lineO) return "lines of both players on a Classic board";
    const int32_t expected = lineX ? 1 : lineO ? 2 : marks == 9 ? 3 : 0;
    if (winner != expected)
        return "winner is " + std::to_string(winner) + " where the board says " + std::to_string(expected);
    return {};
}

} // namespace

std::string brokenInvariant(int32_t gameMode)
{
    int xs = 0, os = 0;
    for (int cell = 1; cell <= CellCount; ++cell) {
        const int32_t expected = DCell[cell] ? 2 : DCellb[cell] ? 1 : 0;
        const char* broken = nullptr;
        if (DCell[cell] && DCellb[cell])
            broken = "both marks";
        else if ((DCell[cell] | DCellb[cell]) & ~1)
            broken = "a mark flag other than 0 or 1";
        else if (boardEntry(cell) != expected)
            broken = "the computer board disagrees with the marks";
        else if (expected != 0 && gameMode != 1 && !isCentre(cell))
            broken = "a mark outside the nine centre cells in a Classic game";
        if (broken) return broken + std::string(" on cell ") + std::to_string(cell);
        xs += DCell[cell];
        os += DCellb[cell];
    }
    // X moves first and the sides alternate, whoever plays O.
    if (xs != os && xs != os + 1) return std::to_string(xs) + " X and " + std::to_string(os) + " O";
    const int marks = xs + os;
    if (NullGame == 0 && Player != marks)
        return "Player is " + std::to_string(Player) + " with " + std::to_string(marks) + " marks";
    // The mark that fills the grid ends the game, so a game in progress always has a free cell.
    const int grid = gameMode == NoGameYet ? 0 : gameMode == 0 ? 9 : 25;
    if (Player > grid || (NullGame == 0 && Player >= grid))
        return "Player beyond the grid (" + std::to_string(Player) + ")";
    if (playclip != 0) return "playclip is " + std::to_string(playclip) + " between events";
    if (alsmove != 0) return "alsmove is " + std::to_string(alsmove) + " between events";
    if (winner != 0 && NullGame != 1) return "a winner while the game goes on";
    if (gameMode == 0) {
        const std::string broken = brokenClassicResult(marks);
        if (!broken.empty()) return broken;
    }
    if (gameMode != 0 && winner != 0) return "a winner outside a Classic game";
    // A credited line carries one player's marks. In a Plus game every click ends with the line check,
    // so every such line is credited, during the game and after its last click; elsewhere none is.
    for (int flag = 1; flag <= LineCount; ++flag) {
        const bool owned = lineOwner(flag).has_value();
        const char* broken = nullptr;
        if (DCCK[flag] != 0 && !owned)
            broken = "a line credited without one player's marks";
        else if (gameMode == 1 && DCCK[flag] != (owned ? 1 : 0))
            broken = "a complete line left uncredited in a Plus game";
        else if (gameMode != 1 && DCCK[flag] != 0)
            broken = "a line credited outside a Plus game";
        if (broken) return broken + std::string(" (line ") + std::to_string(flag) + ")";
    }
    return {};
}
