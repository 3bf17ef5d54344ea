// What the status line announces when a game ends: a Classic game by its result and the opponent,
// a Plus game once the grid is full. The end-to-end scripts read a printed copy of these texts
// (tests/e2e/print_rules.cpp).
#pragma once

#include <cstdint>

namespace StatusText {
constexpr const char PlayerOneWins[] = "PLAYER ONE WINS!";
constexpr const char PlayerTwoWins[] = "PLAYER TWO WINS!";
constexpr const char ComputerWins[] = "COMPUTER WINS!";
constexpr const char Draw[] = "GAME'S A DRAW";
constexpr const char RoundOver[] = " 'ROUND OVER '";
} // namespace StatusText

constexpr int32_t AnyOpponent = -1;

struct Announcement {
    int32_t winner;   // as ClassicCheck sets it: 1 player one, 2 the opponent, 3 a draw
    int32_t opponent; // AL, or AnyOpponent
    const char* text;
};

constexpr Announcement ClassicAnnouncements[] = {
    {1, AnyOpponent, StatusText::PlayerOneWins},
    {2, 0, StatusText::PlayerTwoWins},
    {2, 1, StatusText::ComputerWins},
    {3, AnyOpponent, StatusText::Draw},
};
