// The cost of one Plus line check: a fixed 176 checks, whatever the board holds.
#include <benchmark/benchmark.h>

#include "game/rules.h"

namespace {

// A grid filled with a repeating pattern of X, O and free cells.
Round patternedRound(int pattern)
{
    Round round;
    for (int cell = 1; cell <= CellCount; ++cell) {
        const int kind = (cell * 7 + pattern) % 3;
        if (kind < 2) round.board.place(cell, kind == 0 ? Mark::X : Mark::O);
    }
    return round;
}

// Every call after the first finds all complete lines already credited: the turn's usual case.
void PlusCheckNothingNew(benchmark::State& state)
{
    Round round = patternedRound(static_cast<int>(state.range(0)));
    creditNewPlusLines(round);
    for (auto _ : state) {
        creditNewPlusLines(round);
        benchmark::DoNotOptimize(round.pendingEvent);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlusCheckNothingNew)->Arg(0)->Arg(1);

// Every call credits lines anew. Clearing the 88 credits before each call is timed with it (pausing the
// timer would cost more than the call).
void PlusCheckCreditingLines(benchmark::State& state)
{
    // X on columns 1, 3 and 5, O on columns 2 and 4: 30 lines complete.
    Round round;
    for (int cell = 1; cell <= CellCount; ++cell)
        round.board.place(cell, (cell - 1) % 5 % 2 == 0 ? Mark::X : Mark::O);
    for (auto _ : state) {
        round.lineScored.fill(false);
        round.pendingEvent.reset();
        creditNewPlusLines(round);
        benchmark::DoNotOptimize(round.pendingEvent);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlusCheckCreditingLines);

// An empty board: no line can hit.
void PlusCheckEmptyBoard(benchmark::State& state)
{
    Round round;
    for (auto _ : state) {
        creditNewPlusLines(round);
        benchmark::DoNotOptimize(round.pendingEvent);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlusCheckEmptyBoard);

} // namespace
