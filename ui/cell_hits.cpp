#include "ui/cell_hits.h"

CellSet cellsUnder(const WindowHandles& handles, uint16_t x, uint16_t y)
{
    // The point in screen coordinates, then every hit rectangle in cell order, then the tests.
    POINT point{x, y};
    ClientToScreen(handles.main, &point);
    // Zeroed: a rectangle that cannot be read is empty and holds no point, so it never lends the click
    // to a cell.
    RECT rects[CellCount + 1] = {};
    for (int cell = 1; cell <= CellCount; ++cell)
        GetWindowRect(handles.hitAreas[cell], &rects[cell]);
    CellSet hits;
    for (int cell = 1; cell <= CellCount; ++cell)
        if (PtInRect(&rects[cell], point)) hits.add(cell);
    return hits;
}
