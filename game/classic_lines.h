// The eight lines of three on the nine centre cells, in the order in which a Classic game looks
// for a winner. The Classic computer player reads its lines from here too.
#pragma once

#include <array>

using ClassicLine = std::array<int, 3>;

constexpr std::array<ClassicLine, 8> ClassicLines{{
    {7, 8, 9},    // top row
    {12, 13, 14}, // middle row
    {17, 18, 19}, // bottom row
    {7, 12, 17},  // left column
    {8, 13, 18},  // middle column
    {9, 14, 19},  // right column
    {7, 13, 19},  // diagonal from top left
    {9, 13, 17},  // diagonal from top right
}};

// The nine centre cells in the order a click is tested against them.
constexpr std::array<int, 9> CentreCells{7, 8, 9, 12, 13, 14, 17, 18, 19};
