#include "ui/mark_pictures.h"

#include "resources/resource_ids.h"

namespace {

void setPicture(HWND control, HINSTANCE instance, int pictureId)
{
    const HANDLE picture =
        LoadImageA(instance, MAKEINTRESOURCEA(pictureId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

} // namespace

void hideMarkPictures(const WindowHandles& handles)
{
    for (int cell = 1; cell <= CellCount; ++cell) {
        ShowWindow(handles.xPictures[cell], SW_HIDE);
        ShowWindow(handles.oPictures[cell], SW_HIDE);
    }
}

void loadMarkPictures(const WindowHandles& handles, HINSTANCE instance)
{
    // A bitmap can be selected into only one device context at a time, and two controls may paint at
    // once: each control gets a copy of its own. The copies are never released.
    for (int cell = 1; cell <= CellCount; ++cell) {
        setPicture(handles.xPictures[cell], instance, IDB_MARK_X);
        setPicture(handles.oPictures[cell], instance, IDB_MARK_O);
    }
}
