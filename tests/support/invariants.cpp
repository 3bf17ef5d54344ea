#include "tests/support/invariants.h"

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

std::string brokenInvariant(TotalsSeen& seen)
{
    int marks = 0;
    for (int cell = 1; cell <= CellCount; ++cell) {
        const int32_t expected = DCell[cell] ? 2 : DCellb[cell] ? 1 : 0;
        const char* broken = nullptr;
        if (DCell[cell] && DCellb[cell])
            broken = "both marks";
        else if ((DCell[cell] | DCellb[cell]) & ~1)
            broken = "a mark flag other than 0 or 1";
        else if (boardEntry(cell) != expected)
            broken = "the computer board disagrees with the marks";
        if (broken) return broken + std::string(" on cell ") + std::to_string(cell);
        marks += DCell[cell] + DCellb[cell];
    }
    if (NullGame == 0 && Player != marks)
        return "Player is " + std::to_string(Player) + " with " + std::to_string(marks) + " marks";
    if (NullGame == 0 && Player > (ClassicMode == 0 ? 9 : 25)) return "Player beyond the grid";
    if (playclip != 0) return "playclip is " + std::to_string(playclip) + " between events";
    if (alsmove != 0) return "alsmove is " + std::to_string(alsmove) + " between events";
    if (winner != 0 && NullGame != 1) return "a winner while the game goes on";
    // A credited line carries one player's marks; during a Plus game, where every click ends with the
    // line check, every such line is credited, and in a Classic game none is.
    for (int flag = 1; flag <= LineCount; ++flag) {
        const bool owned = lineOwner(flag).has_value();
        const char* broken = nullptr;
        if (DCCK[flag] != 0 && !owned)
            broken = "a line credited without one player's marks";
        else if (NullGame == 0 && ClassicMode == 1 && DCCK[flag] != (owned ? 1 : 0))
            broken = "a complete line left uncredited in a Plus game";
        else if (NullGame == 0 && ClassicMode == 0 && DCCK[flag] != 0)
            broken = "a line credited in a Classic game";
        if (broken) return broken + std::string(" (line ") + std::to_string(flag) + ")";
    }

    const TotalsSeen now{POPoints, PTPoints, PCPoints, gameisdraw};
    if (now.playerOne < seen.playerOne || now.playerTwo < seen.playerTwo || now.computer < seen.computer ||
        now.draws < seen.draws)
        return "a running total shrank";
    seen = now;
    return {};
}
