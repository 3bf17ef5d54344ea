// Painting of the eleven picture buttons (owner-drawn): the normal or the pressed picture.
#pragma once

#include <windows.h>

// Paints the picture of button `id` for its pressed state onto the item rectangle. The picture is
// loaded afresh and released again on every call. An identifier outside the table paints nothing.
void drawPictureButton(int id, const DRAWITEMSTRUCT& item);
