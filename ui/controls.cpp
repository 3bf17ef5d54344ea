/*
 * Builds the window's child controls from the layout tables and records the handles that later
 * code uses directly. createControls walks the leading table, then the cells, then the status
 * line; each control passes through createControl, which takes its window class and style from
 * styleOf. Controls whose handles are not kept stay reachable through their identifiers.
 */
#include "ui/controls.h"

#include "resources/resource_ids.h"
#include "ui/layout.h"

namespace {

struct KindStyle {
    const char* className;
    DWORD style;
};

KindStyle styleOf(ControlKind kind)
{
    // BS_OWNERDRAW makes a button send WM_DRAWITEM to its parent; SS_BITMAP lets a static control
    // take a picture through STM_SETIMAGE.
    switch (kind) {
    case ControlKind::ScoreBox: return {"STATIC", WS_CHILD | WS_VISIBLE | SS_SIMPLE | SS_NOPREFIX};
    case ControlKind::Picture: return {"STATIC", WS_CHILD | WS_VISIBLE | SS_BITMAP};
    case ControlKind::PlainText: return {"STATIC", WS_CHILD | WS_VISIBLE | SS_SIMPLE};
    case ControlKind::PictureButton: return {"BUTTON", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW};
    }
    return {"STATIC", WS_CHILD | WS_VISIBLE};
}

HWND createControl(HWND parent, HINSTANCE instance, const ControlPlace& place)
{
    const KindStyle kind = styleOf(place.kind);
    // The identifier travels in the menu argument; through INT_PTR so it widens cleanly on 64 bits.
    return CreateWindowExA(0, kind.className, "", kind.style, place.x, place.y, place.width, place.height,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)), instance,
                           nullptr);
}

HWND createCellControl(HWND parent, HINSTANCE instance, int cell, int id, ControlKind kind)
{
    return createControl(parent, instance, {id, kind, cellX(cell), cellY(cell), CellWidth, CellHeight});
}

} // namespace

void createControls(HWND parent, HINSTANCE instance, WindowHandles& handles)
{
    for (const ControlPlace& place : LeadingControls) {
        const HWND control = createControl(parent, instance, place);
        if (place.id == IDC_SPEAKER) {
            handles.speaker = control;
            // Made once and kept for the life of the process, like the other start-up pictures.
            const HANDLE speaker =
                LoadImageA(instance, MAKEINTRESOURCEA(IDB_SPEAKER), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
            SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(speaker));
        }
    }

    // Cells count from 1, and cellX and cellY subtract 1: cell 7 gives column 6 % 5 = 1 and row 6
    // / 5 = 1, so its three controls share the corner 177, 172.
    for (int cell = 1; cell <= CellCount; ++cell) {
        handles.xPictures[cell] =
            createCellControl(parent, instance, cell, CellIds[cell].xPicture, ControlKind::Picture);
        handles.oPictures[cell] =
            createCellControl(parent, instance, cell, CellIds[cell].oPicture, ControlKind::Picture);
        handles.hitAreas[cell] =
            createCellControl(parent, instance, cell, CellIds[cell].hitArea, ControlKind::PlainText);
    }

    // The handle is not kept: createMainWindow finds this control again by its identifier to set
    // the font.
    createControl(parent, instance, StatusLinePlace);
}
