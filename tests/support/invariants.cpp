#include "tests/support/invariants.h"

#include "game/state.h"

std::string brokenInvariant(TotalsSeen& seen)
{
    int marks = 0;
    for (int cell = 1; cell <= CellCount; ++cell) {
        const std::string where = " on cell " + std::to_string(cell);
        if (DCell[cell] && DCellb[cell]) return "both marks" + where;
        if ((DCell[cell] | DCellb[cell]) & ~1) return "a mark flag other than 0 or 1" + where;
        const int32_t expected = DCell[cell] ? 2 : DCellb[cell] ? 1 : 0;
        if (boardEntry(cell) != expected) return "the computer board disagrees with the marks" + where;
        marks += DCell[cell] + DCellb[cell];
    }
    if (NullGame == 0 && Player != marks)
        return "Player is " + std::to_string(Player) + " with " + std::to_string(marks) + " marks";
    if (NullGame == 0 && Player > (ClassicMode == 0 ? 9 : 25)) return "Player beyond the grid";
    if (playclip != 0) return "playclip is " + std::to_string(playclip) + " between events";
    if (alsmove != 0) return "alsmove is " + std::to_string(alsmove) + " between events";
    if (winner != 0 && NullGame != 1) return "a winner while the game goes on";
    if (ClassicMode == 0 && NullGame == 0)
        for (int line = 1; line <= LineCount; ++line)
            if (DCCK[line] != 0) return "a line credited in a Classic game";

    const TotalsSeen now{POPoints, PTPoints, PCPoints, gameisdraw};
    if (now.playerOne < seen.playerOne || now.playerTwo < seen.playerTwo || now.computer < seen.computer ||
        now.draws < seen.draws)
        return "a running total shrank";
    seen = now;
    return {};
}
