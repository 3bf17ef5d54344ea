#pragma once
// The four score boxes and the total each shows, in the order they are written. The points boxes come
// first: a scoring event rewrites those three and leaves the draws alone.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/game.h"
#include "game/seam.h"

struct ScoreBox {
    TextBox box;
    int32_t Totals::*total;
};
inline constexpr ScoreBox ScoreBoxes[] = {
    {TextBox::PlayerOneScore, &Totals::playerOne},
    {TextBox::ComputerScore, &Totals::computer},
    {TextBox::PlayerTwoScore, &Totals::playerTwo},
    {TextBox::Draws, &Totals::draws},
};
inline constexpr std::size_t PointsBoxCount = 3;

inline void showTotal(const Totals& totals, Seam& seam, const ScoreBox& box)
{
    seam.setText(box.box, std::to_string(totals.*box.total).c_str());
}
