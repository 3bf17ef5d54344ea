/*
 * Looks up a line's points by its length and adds them to one of three running totals.
 */
#include "game/line_scores.h"
#include "game/rules.h"

void addEventPoints(Totals& totals, Opponent opponent, const ScoringEvent& event)
{
    const LineScore* score = lineScore(event.length);
    if (score == nullptr) return;
    // Bound by reference, so the addition below changes totals itself.
    int32_t& total = event.side == Mark::X
                         ? totals.playerOne
                         : (opponent == Opponent::Computer ? totals.computer : totals.playerTwo);
    total += score->points;
}
