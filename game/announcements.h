// What the status line announces when a game ends: a Classic game by its result and the opponent,
// a Plus game once the grid is full. The end-to-end scripts read a printed copy of these texts
// (tests/e2e/print_rules.cpp).
#pragma once

#include <optional>

#include "game/game.h"

namespace StatusText {
constexpr const char Start[] = "Right click to Start"; // the program's first text, before any game
constexpr const char PlayerOneWins[] = "PLAYER ONE WINS!";
constexpr const char PlayerTwoWins[] = "PLAYER TWO WINS!";
constexpr const char ComputerWins[] = "COMPUTER WINS!";
constexpr const char Draw[] = "GAME'S A DRAW";
constexpr const char RoundOver[] = " 'ROUND OVER '";
} // namespace StatusText

struct Announcement {
    Result result;
    std::optional<Opponent> opponent; // none: whoever the opponent is
    const char* text;
};

constexpr Announcement ClassicAnnouncements[] = {
    {Result::PlayerOne, std::nullopt, StatusText::PlayerOneWins},
    {Result::Opponent, Opponent::Human, StatusText::PlayerTwoWins},
    {Result::Opponent, Opponent::Computer, StatusText::ComputerWins},
    {Result::Draw, std::nullopt, StatusText::Draw},
};
