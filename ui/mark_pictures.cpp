#include "ui/mark_pictures.h"

#include "resources/resource_ids.h"
#include "ui/globals.h"

namespace {

void setPicture(HWND control, HINSTANCE instance, int pictureId)
{
    const HANDLE picture =
        LoadImageA(instance, MAKEINTRESOURCEA(pictureId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

} // namespace

void hideMarkPictures()
{
    for (int cell = 1; cell <= CellCount; ++cell) {
        ShowWindow(xPictures[cell], SW_HIDE);
        ShowWindow(oPictures[cell], SW_HIDE);
    }
}

void loadMarkPictures(HINSTANCE instance)
{
    // A bitmap can be selected into only one device context at a time, and two controls may paint at
    // once: each control gets a copy of its own. The copies are never released.
    for (int cell = 1; cell <= CellCount; ++cell) {
        setPicture(xPictures[cell], instance, IDB_MARK_X);
        setPicture(oPictures[cell], instance, IDB_MARK_O);
    }
}
