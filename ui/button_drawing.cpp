/*
 * Answers an owner-draw request by choosing a bitmap resource from the item's selected bit and
 * stretching it from a temporary memory device context onto the button.
 */
#include "ui/button_drawing.h"

#include "ui/button_pictures.h"

void drawPictureButton(int id, const DRAWITEMSTRUCT& item)
{
    const int pictureId = buttonPicture(id, (item.itemState & ODS_SELECTED) != 0);
    if (pictureId == 0) return;

    const HANDLE picture = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(pictureId), IMAGE_BITMAP, 0,
                                      0, LR_CREATEDIBSECTION);
    BITMAP size = {};
    GetObjectA(picture, sizeof size, &size);

    const HDC source = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(source, picture);
    // Stretched, not copied: the pressed help picture is 2 pixels less high than its button.
    const RECT& target = item.rcItem;
    StretchBlt(item.hDC, target.left, target.top, target.right - target.left, target.bottom - target.top,
               source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a device context, so the previous
    // object goes back first.
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(picture);
}
