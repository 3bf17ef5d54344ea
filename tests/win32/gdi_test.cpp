// GDI objects do not grow over thousands of button redraws. Counted two ways: our own calls, through
// the counting build of the drawing code (gdi_counting.h), and the process's whole GDI handle table,
// which Wine and 64-bit Windows keep in memory shared with the process (GetGuiResources is a stub
// under Wine).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/gdi_handle_table.h"
#include "tests/win32/gdi_counting.h"
#include "ui/button_drawing.h"
#include "ui/button_pictures.h"

#undef LoadImageA
#undef CreateCompatibleDC
#undef DeleteDC
#undef DeleteObject
#undef SelectObject

GdiCounts gdiCounts;
static HANDLE lastLoaded;

HANDLE WINAPI countedLoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    const HANDLE image = LoadImageA(instance, name, type, cx, cy, flags);
    if (image && type == IMAGE_BITMAP) ++gdiCounts.bitmapsLoaded;
    lastLoaded = image;
    return image;
}

HDC WINAPI countedCreateCompatibleDC(HDC dc)
{
    const HDC made = CreateCompatibleDC(dc);
    if (made) ++gdiCounts.dcsCreated;
    return made;
}

BOOL WINAPI countedDeleteDC(HDC dc)
{
    const BOOL done = DeleteDC(dc);
    if (done) ++gdiCounts.dcsDeleted;
    return done;
}

BOOL WINAPI countedDeleteObject(HGDIOBJ object)
{
    const bool bitmap = GetObjectType(object) == OBJ_BITMAP;
    const BOOL done = DeleteObject(object);
    if (done && bitmap) ++gdiCounts.bitmapsDeleted;
    return done;
}

HGDIOBJ WINAPI countedSelectObject(HDC dc, HGDIOBJ object)
{
    // The picture goes in first; what it replaced comes back after.
    if (object == lastLoaded)
        ++gdiCounts.selections;
    else
        ++gdiCounts.restores;
    return SelectObject(dc, object);
}

namespace {

struct Surface {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
    Surface()
    {
        const HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, 120, 36);
        ReleaseDC(nullptr, screen);
        previous = SelectObject(dc, bitmap);
    }
    ~Surface()
    {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

void drawAll(HDC dc, int rounds)
{
    for (int round = 0; round < rounds; ++round)
        for (const ButtonPictures& b : ButtonPictureTable) {
            DRAWITEMSTRUCT item = {};
            item.CtlType = ODT_BUTTON;
            item.CtlID = static_cast<UINT>(b.buttonId);
            item.itemAction = ODA_DRAWENTIRE;
            item.itemState = round % 2 ? ODS_SELECTED : 0;
            item.hDC = dc;
            item.rcItem = {0, 0, 120, 36};
            drawPictureButton(b.buttonId, item);
        }
}

TEST(GdiObjects, HandleTableIsReadable)
{
    const long before = liveGdiHandles();
    // Wine keeps the table for 32-bit and 64-bit processes alike: not finding it there is our fault.
    ASSERT_FALSE(before < 0 && underWine()) << "the GDI handle table cannot be read under Wine";
    if (before < 0) GTEST_SKIP() << "no GDI handle table on this system";
    HBITMAP made[10];
    for (HBITMAP& bitmap : made)
        bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_EQ(liveGdiHandles(), before + 10) << "the table counts what this process makes";
    for (HBITMAP bitmap : made)
        DeleteObject(bitmap);
    EXPECT_EQ(liveGdiHandles(), before);
}

TEST(GdiObjects, ThousandsOfButtonRedrawsGiveBackEveryObject)
{
    Surface surface;
    drawAll(surface.dc, 2); // anything made once on first use is made now
    gdiCounts = {};
    const long before = liveGdiHandles();

    constexpr int Rounds = 400; // 400 x 11 = 4400 redraws, half of them pressed
    drawAll(surface.dc, Rounds);

    const long after = liveGdiHandles();
    const long draws = Rounds * static_cast<long>(ButtonPictureTable.size());
    std::printf("[ info ] %ld redraws: %ld bitmaps loaded, %ld deleted; %ld DCs made, %ld deleted; "
                "%ld selections, %ld restores; GDI handle table %ld before, %ld after\n",
                draws, gdiCounts.bitmapsLoaded, gdiCounts.bitmapsDeleted, gdiCounts.dcsCreated,
                gdiCounts.dcsDeleted, gdiCounts.selections, gdiCounts.restores, before, after);
    EXPECT_EQ(gdiCounts.bitmapsLoaded, draws) << "loaded afresh for every drawing";
    EXPECT_EQ(gdiCounts.bitmapsDeleted, draws);
    EXPECT_EQ(gdiCounts.dcsCreated, draws);
    EXPECT_EQ(gdiCounts.dcsDeleted, draws);
    EXPECT_EQ(gdiCounts.restores, draws) << "the memory DC's own bitmap is put back before deletion";
    if (before >= 0) {
        EXPECT_EQ(after, before);
    }
}

} // namespace
