// The six scoring events by name, for the tests' tables, and how a failed check prints one.
#pragma once

#include <optional>
#include <ostream>

#include "game/game.h"

constexpr ScoringEvent XThree{Mark::X, 3}, OThree{Mark::O, 3}, XFour{Mark::X, 4}, OFour{Mark::O, 4},
    XFive{Mark::X, 5}, OFive{Mark::O, 5};

// No event: nothing scored, or nothing waiting.
constexpr std::optional<ScoringEvent> NoEvent;

inline void PrintTo(const ScoringEvent& event, std::ostream* os)
{
    *os << (event.side == Mark::X ? "X" : "O") << "'s line of " << event.length;
}
