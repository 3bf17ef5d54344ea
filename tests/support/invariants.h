// The invariants that the game state keeps between events, as one check shared by the randomized
// test and the fuzzer (through the rules oracle, which also checks every event's scoring).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/seam.h"

// The mode of the game on the grid: what ClassicMode was when that game started (0 Classic, 1 Plus),
// or NoGameYet before the first game start.
constexpr int32_t NoGameYet = -1;

// The player whose marks fill every cell of the Plus line under a line-credit flag, if one does.
std::optional<Mark> lineOwner(int flag);

// Returns a description of the first broken invariant, or an empty string when all hold.
std::string brokenInvariant(int32_t gameMode);
