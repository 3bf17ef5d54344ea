// The invariants that the game state keeps between events, as one check shared by the randomized
// test and the fuzzer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/seam.h"

// The running totals seen at the previous check: they may only grow.
struct TotalsSeen {
    int32_t playerOne = 0, playerTwo = 0, computer = 0, draws = 0;
};

// The player whose marks fill every cell of the Plus line under a line-credit flag, if one does.
std::optional<Mark> lineOwner(int flag);

// Returns a description of the first broken invariant, or an empty string when all hold.
// Updates `seen` to the current totals.
std::string brokenInvariant(TotalsSeen& seen);
