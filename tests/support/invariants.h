// The invariants that the game keeps between events, as one check shared by the randomized test and
// the fuzzer (through the rules oracle, which also checks every event's scoring).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/game.h"

// The mode of the game on the grid: the mode when that game started, or none before the first start.
using ModeOnGrid = std::optional<Mode>;

// The player whose marks fill every cell of the Plus line with this number, if one does.
std::optional<Mark> lineOwner(const Board& board, int line);

// Returns a description of the first broken invariant, or an empty string when all hold.
std::string brokenInvariant(const Game& game, ModeOnGrid modeOnGrid);
