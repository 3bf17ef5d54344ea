// The front end on the real window: which cells a click lies in (the point turned to screen coordinates
// and held against the screen rectangle of every cell's hit area), and where the seam puts the game's
// texts.
#include <string>
#include <vector>

#include "game/seam.h"
#include "resources/resource_ids.h"
#include "tests/win32/game_window.h"
#include "ui/cell_hits.h"

namespace {

using HitTest = GameWindow;

std::vector<int> cellsIn(const CellSet& set)
{
    std::vector<int> cells;
    for (int cell = 1; cell <= CellCount; ++cell)
        if (set.contains(cell)) cells.push_back(cell);
    return cells;
}

std::vector<int> cellsUnderPoint(const WindowHandles& handles, int x, int y)
{
    return cellsIn(cellsUnder(handles, static_cast<uint16_t>(x), static_cast<uint16_t>(y)));
}

// The board of the window: columns and rows of 81x66 cells with gaps of 3 to 10 pixels between them.
constexpr int ColumnX[] = {86, 177, 262, 348, 432};
constexpr int RowY[] = {101, 172, 242, 312, 382};

struct PointCase {
    const char* where;
    int x, y;
    std::vector<int> cells;
};

const PointCase Points[] = {
    {"top-left pixel of cell 7", 177, 172, {7}},       {"bottom-right pixel of cell 7", 257, 237, {7}},
    {"right edge of cell 7 is outside", 258, 200, {}}, {"bottom edge of cell 7 is outside", 200, 238, {}},
    {"gap between columns 1 and 2", 170, 205, {}},     {"gap between rows 1 and 2", 215, 169, {}},
    {"bottom-right pixel of cell 25", 512, 447, {25}}, {"above the board", 300, 60, {}},
    {"far corner of the window", 65535, 65535, {}},
};

TEST_F(HitTest, EachPointLiesInTheCellsOfTheBoard)
{
    for (int moved = 0; moved < 2; ++moved) {
        SCOPED_TRACE(moved ? "window moved" : "window at its start place");
        for (int cell = 1; cell <= CellCount; ++cell) {
            const int x = ColumnX[(cell - 1) % 5] + 40, y = RowY[(cell - 1) / 5] + 33;
            EXPECT_EQ(cellsUnderPoint(window.handles, x, y), std::vector<int>{cell})
                << "centre of cell " << cell;
        }
        for (const PointCase& p : Points)
            EXPECT_EQ(cellsUnderPoint(window.handles, p.x, p.y), p.cells) << p.where;
        // Client coordinates stay the same wherever the window lies on the screen.
        RECT place;
        GetWindowRect(mainWindow, &place);
        MoveWindow(mainWindow, place.left + 37, place.top + 23, 800, 544, TRUE);
    }
}

TEST_F(HitTest, AHitAreaThatCannotBeReadHoldsNoPoint)
{
    const HWND cell8 = hitAreas[8];
    hitAreas[8] = nullptr; // its rectangle cannot be read
    RECT unread;
    ASSERT_FALSE(GetWindowRect(hitAreas[8], &unread));

    // Cell 7's rectangle is read just before cell 8's: it must not stand in for it.
    EXPECT_EQ(cellsUnderPoint(window.handles, ColumnX[1] + 40, RowY[1] + 33), std::vector<int>{7});
    EXPECT_EQ(cellsUnderPoint(window.handles, ColumnX[2] + 40, RowY[1] + 33), std::vector<int>{});

    // Two people: a click on cell 7 places one X there and nothing in cell 8.
    press(IDC_HUMAN_BUTTON);
    press(IDC_NEW_GAME_BUTTON);
    leftClickAt(ColumnX[1] + 40, RowY[1] + 33);
    EXPECT_TRUE(game.round.board.has(7, Mark::X));
    EXPECT_TRUE(game.round.board.isFree(8));
    EXPECT_EQ(game.round.turns, 1);
    hitAreas[8] = cell8;
}

using SeamTexts = GameWindow;

TEST_F(SeamTexts, EachTextGoesToItsControl)
{
    const struct {
        TextBox box;
        int id;
    } texts[] = {
        {TextBox::PlayerOneScore, 150}, {TextBox::ComputerScore, 180}, {TextBox::PlayerTwoScore, 210},
        {TextBox::Draws, 4650},         {TextBox::StatusLine, 4200},
    };
    for (const auto& t : texts) {
        const std::string text = "text of " + std::to_string(t.id);
        window.seam->setText(t.box, text.c_str());
        EXPECT_EQ(windowText(GetDlgItem(mainWindow, t.id)), text);
    }
}

} // namespace
