#include "game/rules.h"

namespace {

// Points of each event code (the index); odd codes are player one's.
constexpr int32_t EventPoints[LastEvent + 1] = {0, 1, 1, 3, 3, 5, 5};

} // namespace

void addEventPoints(Totals& totals, Opponent opponent, int32_t event)
{
    if (event < 1 || event > LastEvent) return;
    const bool playerOne = event % 2 == 1;
    int32_t& total =
        playerOne ? totals.playerOne : (opponent == Opponent::Computer ? totals.computer : totals.playerTwo);
    total += EventPoints[event];
}
