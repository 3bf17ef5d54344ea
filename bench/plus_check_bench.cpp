// The cost of one PlusCheck call: a fixed 176 checks, whatever the board holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>

#include "game/rules.h"
#include "game/state.h"

namespace {

// Fills the grid with a repeating pattern of X, O and free cells.
void fillBoard(int pattern)
{
    restoreStartupState();
    for (int cell = 1; cell <= CellCount; ++cell) {
        const int kind = (cell * 7 + pattern) % 3;
        DCell[cell] = kind == 0;
        DCellb[cell] = kind == 1;
    }
}

// Every call after the first finds all complete lines already credited: the turn's usual case.
void PlusCheckNothingNew(benchmark::State& state)
{
    fillBoard(static_cast<int>(state.range(0)));
    PlusCheck();
    for (auto _ : state) {
        PlusCheck();
        benchmark::DoNotOptimize(playclip);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlusCheckNothingNew)->Arg(0)->Arg(1);

// Every call credits lines anew. Clearing the 88 flags before each call is timed with it (pausing the
// timer would cost more than the call).
void PlusCheckCreditingLines(benchmark::State& state)
{
    // X on columns 1, 3 and 5, O on columns 2 and 4: 30 lines complete.
    restoreStartupState();
    for (int cell = 1; cell <= CellCount; ++cell)
        ((cell - 1) % 5 % 2 == 0 ? DCell : DCellb)[cell] = 1;
    for (auto _ : state) {
        std::fill(std::begin(DCCK), std::end(DCCK), 0);
        playclip = 0;
        PlusCheck();
        benchmark::DoNotOptimize(playclip);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlusCheckCreditingLines);

// An empty board: no line can hit.
void PlusCheckEmptyBoard(benchmark::State& state)
{
    restoreStartupState();
    for (auto _ : state) {
        PlusCheck();
        benchmark::DoNotOptimize(playclip);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlusCheckEmptyBoard);

} // namespace
