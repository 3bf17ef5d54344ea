// The grid: 25 cells, numbered 1 to 25 row by row from the top left of the 5x5 grid, and the marks on
// them. Classic games use the nine centre cells, Plus games all 25.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

constexpr int CellCount = 25;
constexpr int LineCount = 88; // straight lines of three, four or five cells

// X is player one's mark, O that of the second player or the computer.
enum class Mark { X, O };

// A set of cell numbers (1 to 25): the cells under a click.
class CellSet {
  public:
    CellSet() = default;
    CellSet(std::initializer_list<int> cells)
    {
        for (int cell : cells)
            add(cell);
    }
    void add(int cell) { bits_ |= uint32_t{1} << cell; }
    bool contains(int cell) const { return (bits_ >> cell & 1u) != 0; }
    bool empty() const { return bits_ == 0; }
    bool operator==(const CellSet& other) const { return bits_ == other.bits_; }

  private:
    uint32_t bits_ = 0;
};

// The one board of a game: at most one mark per cell. Marks are placed, never moved or taken back; a
// new game starts from an empty board.
class Board {
  public:
    bool isFree(int cell) const { return !marks_[cell].has_value(); }
    bool has(int cell, Mark mark) const { return marks_[cell] == mark; }
    std::optional<Mark> at(int cell) const { return marks_[cell]; }
    void place(int cell, Mark mark) { marks_[cell] = mark; }

  private:
    std::array<std::optional<Mark>, CellCount + 1> marks_{}; // index 0 unused
};
