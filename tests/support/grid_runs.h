// Every straight run of three, four or five adjacent cells on the 5x5 grid, worked out from the grid's
// geometry alone: what the Plus tests hold the program's line and rule tables against.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

enum class Direction { Row, Column, Diagonal };

// Each run by its cells in ascending order.
inline std::map<std::vector<int>, Direction> gridRuns()
{
    struct Step {
        int rows, columns;
        Direction direction;
    };
    const Step steps[] = {{0, 1, Direction::Row},
                          {1, 0, Direction::Column},
                          {1, 1, Direction::Diagonal},
                          {1, -1, Direction::Diagonal}};
    std::map<std::vector<int>, Direction> runs;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            for (const Step& step : steps)
                for (int length = 3; length <= 5; ++length) {
                    std::vector<int> cells;
                    for (int k = 0; k < length; ++k) {
                        const int r = row + k * step.rows, c = column + k * step.columns;
                        if (r < 0 || r > 4 || c < 0 || c > 4) break;
                        cells.push_back(5 * r + c + 1);
                    }
                    if (static_cast<int>(cells.size()) != length) continue;
                    std::sort(cells.begin(), cells.end());
                    runs.emplace(cells, step.direction);
                }
    return runs;
}

inline std::vector<int> sorted(std::vector<int> cells)
{
    std::sort(cells.begin(), cells.end());
    return cells;
}
