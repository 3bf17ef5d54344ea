// The window and its 92 controls as start-up leaves them.
#include <algorithm>

#include "media/help_launcher.h"
#include "resources/resource_ids.h"
#include "tests/win32/game_window.h"
#include "ui/layout.h"

namespace {

// One row of the comparison. The rectangle is in client coordinates of the main window, with right
// and bottom exclusive as Windows counts them.
struct Expected {
    int id;
    ControlKind kind;
    RECT rect;
    bool visible;
    const char* text; // nullptr: not looked at
};

// Every control in its order of creation, from the catalogue.
std::vector<Expected> catalogue()
{
    std::vector<Expected> out;
    // The order of the rows counts as much as their content, because the identifiers are later
    // compared with the window's own child list one by one.
    for (const ControlPlace& p : LeadingControls)
        out.push_back({p.id,
                       p.kind,
                       {p.x, p.y, p.x + p.width, p.y + p.height},
                       true,
                       p.kind == ControlKind::ScoreBox ? "0" : nullptr});
    // Cells count from 1. Each adds its X picture, its O picture and its hit area, in that order
    // and on one shared rectangle. The pictures start hidden; the hit area is visible with an
    // empty text, which is checked, unlike a nullptr.
    for (int cell = 1; cell <= CellCount; ++cell) {
        const RECT r{cellX(cell), cellY(cell), cellX(cell) + CellWidth, cellY(cell) + CellHeight};
        out.push_back({CellIds[cell].xPicture, ControlKind::Picture, r, false, nullptr});
        out.push_back({CellIds[cell].oPicture, ControlKind::Picture, r, false, nullptr});
        out.push_back({CellIds[cell].hitArea, ControlKind::PlainText, r, true, ""});
    }
    const ControlPlace& s = StatusLinePlace;
    out.push_back({s.id, s.kind, {s.x, s.y, s.x + s.width, s.y + s.height}, true, "Right click to Start"});
    return out;
}

// What a control must look like to Windows: its class, and the exact value its style must have
// once typeMask is applied.
struct KindStyle {
    const char* className;
    LONG_PTR style; // the style bits that matter, WS_VISIBLE apart
    LONG_PTR typeMask;
};

KindStyle styleOf(ControlKind kind)
{
    // The SS_ and BS_ types are numbers in a shared low-bit field, not separate flags, so the
    // whole field is masked and compared. SS_NOPREFIX is a flag outside that field: having it in
    // the mask makes a score box need it and a plain text fail with it. For pictures it is not
    // looked at.
    switch (kind) {
    case ControlKind::ScoreBox: return {"Static", SS_SIMPLE | SS_NOPREFIX, SS_TYPEMASK | SS_NOPREFIX};
    case ControlKind::Picture: return {"Static", SS_BITMAP, SS_TYPEMASK};
    case ControlKind::PlainText: return {"Static", SS_SIMPLE, SS_TYPEMASK | SS_NOPREFIX};
    case ControlKind::PictureButton: return {"Button", BS_OWNERDRAW, BS_TYPEMASK};
    }
    return {};
}

using StartUp = GameWindow;

TEST_F(StartUp, MainWindowIsTheBorderlessPopupOfItsClass)
{
    EXPECT_EQ(className(mainWindow), "morvandel_plus");
    EXPECT_EQ(windowText(mainWindow), "MORVANDEL_plus");
    const LONG_PTR style = GetWindowLongPtrA(mainWindow, GWL_STYLE);
    EXPECT_EQ(style & (WS_POPUP | WS_SYSMENU | WS_VISIBLE), WS_POPUP | WS_SYSMENU | WS_VISIBLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_CLIPCHILDREN | WS_CHILD), 0);
    EXPECT_EQ(GetWindowLongPtrA(mainWindow, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, 0);
    EXPECT_EQ(GetParent(mainWindow), nullptr);
    EXPECT_EQ(GetMenu(mainWindow), nullptr);

    // 4 pixels right of the screen's centre and 78 above it; the client area is the whole window.
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // This local rectangle hides the fixture's window for the rest of the test.
    RECT window, client;
    GetWindowRect(mainWindow, &window);
    GetClientRect(mainWindow, &client);
    // Half of the 800 width less the shift of 4 gives 396; half of the 544 height plus the 78
    // gives 350. On a 1024x768 screen the corner is at 512 - 396 = 116 and 384 - 350 = 34.
    EXPECT_EQ(window.left, w / 2 - 396);
    EXPECT_EQ(window.top, h / 2 - 350);
    EXPECT_EQ(window.right - window.left, 800);
    EXPECT_EQ(window.bottom - window.top, 544);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 544);
}

TEST_F(StartUp, ClassHasDoubleClicksIconsArrowAndPictureBrush)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "morvandel_plus", &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 0);
    // Stock icons and cursors are shared, so loading one again gives the same handle and comparing
    // handles is enough.
    EXPECT_EQ(wc.hIcon, LoadIconA(nullptr, IDI_APPLICATION));
    EXPECT_EQ(wc.hCursor, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(wc.lpszMenuName, nullptr);

    ASSERT_NE(wc.hIconSm, nullptr);
    ICONINFO icon = {};
    // GetIconInfo hands out new bitmaps that belong to the caller, hence the deletions below. The
    // colour bitmap is null for a black and white icon.
    ASSERT_TRUE(GetIconInfo(wc.hIconSm, &icon));
    BITMAP mask = {};
    GetObjectA(icon.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 16);
    if (icon.hbmColor) DeleteObject(icon.hbmColor);
    DeleteObject(icon.hbmMask);

    LOGBRUSH brush = {};
    // GetObjectA returns the number of bytes it filled in. A class background given as a system
    // colour number is no GDI object and would fail here.
    ASSERT_EQ(GetObjectA(wc.hbrBackground, sizeof brush, &brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbStyle, static_cast<UINT>(BS_PATTERN)) << "the background picture is a pattern brush";
}

TEST_F(StartUp, NinetyTwoControlsInTheirOrderWithIdsClassesStylesPlacesAndTexts)
{
    const std::vector<Expected> expected = catalogue();
    // Sixteen leading controls, three for each of the 25 cells and the status line: 16 + 75 + 1 =
    // 92.
    ASSERT_EQ(expected.size(), 92u);

    std::vector<int> zOrder;
    // GW_CHILD gives the child at the top of the Z order and GW_HWNDNEXT the one below it, so the
    // list runs from top to bottom.
    for (HWND child = GetWindow(mainWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        zOrder.push_back(GetDlgCtrlID(child));
    std::vector<int> creation;
    for (const Expected& e : expected)
        creation.push_back(e.id);
    // Siblings are kept in creation order, newest at the bottom.
    EXPECT_EQ(zOrder, creation);

    for (const Expected& e : expected) {
        SCOPED_TRACE("control " + std::to_string(e.id));
        const HWND control = GetDlgItem(mainWindow, e.id);
        ASSERT_NE(control, nullptr);
        const KindStyle kind = styleOf(e.kind);
        EXPECT_EQ(className(control), kind.className);
        const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
        EXPECT_EQ(style & (WS_CHILD | WS_POPUP), WS_CHILD);
        EXPECT_EQ(style & kind.typeMask, kind.style);
        EXPECT_EQ(GetWindowLongPtrA(control, GWL_EXSTYLE), 0);
        const RECT r = clientRectOf(control);
        EXPECT_EQ(r.left, e.rect.left);
        EXPECT_EQ(r.top, e.rect.top);
        EXPECT_EQ(r.right, e.rect.right);
        EXPECT_EQ(r.bottom, e.rect.bottom);
        // IsWindowVisible also asks the parents, so the visible rows hold only while the main
        // window itself is shown.
        EXPECT_EQ(IsWindowVisible(control) != FALSE, e.visible);
        if (e.text) {
            EXPECT_EQ(windowText(control), e.text);
        }
    }
}

TEST_F(StartUp, GlobalsHoldTheCellsAndTheSpeaker)
{
    // A few places written out, so a slip in the catalogue itself shows too.
    EXPECT_EQ(GetDlgCtrlID(xPictures[4]), 2000);
    EXPECT_EQ(GetDlgCtrlID(oPictures[4]), 2050);
    EXPECT_EQ(GetDlgCtrlID(hitAreas[4]), 2060);
    // Cell 4 is the fourth of the top row, so its left edge is that of column 4; cell 23 lies in
    // the fifth row.
    EXPECT_EQ(clientRectOf(hitAreas[4]).left, 348);
    EXPECT_EQ(clientRectOf(hitAreas[23]).top, 382);
    EXPECT_EQ(GetDlgCtrlID(hitAreas[3]), 1980);
    EXPECT_EQ(GetDlgCtrlID(oPictures[25]), 4150);
    EXPECT_EQ(GetDlgCtrlID(speakerPicture), 4600);
    EXPECT_EQ(clientRectOf(GetDlgItem(mainWindow, 1450)).left, 747);
    // The cell identifiers by their two rules: from 1820 in steps of 60 for cells 1 to 3, the O picture
    // and the hit area 20 and 40 above the X picture; from 2000 in steps of 100 for the others, 50 and
    // 60 above it.
    for (int cell = 1; cell <= CellCount; ++cell) {
        // Cell 3 gives 1820 + 120 = 1940, so its O picture is 1960 and its hit area 1980. Cell 25
        // gives 2000 + 2100 = 4100, with 4150 and 4160. These agree with the numbers written out
        // above.
        const bool firstThree = cell <= 3;
        const int xPicture = firstThree ? 1820 + 60 * (cell - 1) : 2000 + 100 * (cell - 4);
        EXPECT_EQ(GetParent(xPictures[cell]), mainWindow);
        EXPECT_EQ(GetDlgCtrlID(xPictures[cell]), xPicture) << "cell " << cell;
        EXPECT_EQ(GetDlgCtrlID(oPictures[cell]), xPicture + (firstThree ? 20 : 50)) << "cell " << cell;
        EXPECT_EQ(GetDlgCtrlID(hitAreas[cell]), xPicture + (firstThree ? 40 : 60)) << "cell " << cell;
    }
}

// The size fields stay 0 when the control holds no image, so a size check on the result fails
// cleanly.
BITMAP bitmapOf(HWND pictureControl)
{
    BITMAP b = {};
    const HANDLE image =
        reinterpret_cast<HANDLE>(SendMessageA(pictureControl, STM_GETIMAGE, IMAGE_BITMAP, 0));
    if (image) GetObjectA(image, sizeof b, &b);
    return b;
}

TEST_F(StartUp, EveryMarkControlHoldsItsOwnCopyOfItsPicture)
{
    std::vector<HANDLE> images;
    const Picture x = loadPicture(IDB_MARK_X), o = loadPicture(IDB_MARK_O);
    for (int cell = 1; cell <= CellCount; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        for (HWND control : {xPictures[cell], oPictures[cell]}) {
            const HANDLE image =
                reinterpret_cast<HANDLE>(SendMessageA(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
            ASSERT_NE(image, nullptr);
            images.push_back(image);
            const BITMAP b = bitmapOf(control);
            EXPECT_EQ(b.bmWidth, 81);
            EXPECT_EQ(b.bmHeight, 66);
        }
        // Show the marks and read them back off the window: X and O land in the right controls.
        ShowWindow(xPictures[cell], SW_SHOW);
        ShowWindow(oPictures[cell], SW_SHOW);
    }
    // std::unique only drops equal neighbours, so the handles are sorted first. It returns the old
    // end exactly when no handle occurs twice, that is, when no two controls share a bitmap.
    std::sort(images.begin(), images.end());
    EXPECT_EQ(std::unique(images.begin(), images.end()), images.end()) << "50 separately loaded pictures";

    Canvas xShot(81, 66), oShot(81, 66);
    // Only cell 13, the middle of the board, is compared pixel by pixel; the other cells are
    // checked by handle and size.
    PrintWindow(xPictures[13], xShot.dc(), 0);
    PrintWindow(oPictures[13], oShot.dc(), 0);
    int xSame = 0, oSame = 0;
    for (int yy = 0; yy < 66; ++yy)
        for (int xx = 0; xx < 81; ++xx) {
            // Each comparison adds 0 or 1. Counting the matches gives a single failure with the
            // number of equal pixels out of 5346, not one message for each wrong pixel.
            xSame += xShot.pixel(xx, yy) == x.at(xx, yy);
            oSame += oShot.pixel(xx, yy) == o.at(xx, yy);
        }
    EXPECT_EQ(xSame, 81 * 66);
    EXPECT_EQ(oSame, 81 * 66);
}

TEST_F(StartUp, SpeakerPictureAndStatusFont)
{
    const BITMAP speaker = bitmapOf(speakerPicture);
    EXPECT_EQ(speaker.bmWidth, 139);
    EXPECT_EQ(speaker.bmHeight, 36);
    EXPECT_TRUE(IsWindowVisible(speakerPicture));

    const HFONT font = reinterpret_cast<HFONT>(SendMessageA(GetDlgItem(mainWindow, 4200), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTA lf = {};
    GetObjectA(font, sizeof lf, &lf);
    // A positive height is that of the whole character cell; a negative one would mean the height
    // of the characters alone, so the sign matters.
    EXPECT_EQ(lf.lfHeight, 24);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_FALSE(lf.lfItalic);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    // The score boxes keep the default font of static controls.
    EXPECT_NE(reinterpret_cast<HFONT>(SendMessageA(GetDlgItem(mainWindow, 150), WM_GETFONT, 0, 0)), font);
}

TEST_F(StartUp, HelpFileLiesBesideTheExecutableAndTheGameWaitsForAStart)
{
    char module[MAX_PATH * 4] = "";
    GetModuleFileNameA(nullptr, module, sizeof module);
    std::string directory = module;
    // The backslash stays: "C:\games\play.exe" becomes "C:\games\", and a file name can be
    // appended directly.
    directory.erase(directory.find_last_of('\\') + 1);
    EXPECT_EQ(window.help.folder, directory);
    EXPECT_EQ(window.help.filePath, directory + "morvandel-help.chm");

    EXPECT_FALSE(game.round.inProgress);
    EXPECT_EQ(game.options.opponent, Opponent::Computer);
    EXPECT_EQ(game.options.mode, Mode::Classic);
}

} // namespace

namespace {

// Needs no window: the screen size is passed in, so sizes other than that of the present screen
// can be tried.
TEST(WindowPlace, CentredFourRightAndSeventyEightUp)
{
    struct Case {
        int width, height, x, y;
    };
    // Halves are rounded down: 801x601 gives 400 - 396 = 4 and 300 - 350 = -50, the same as
    // 800x600. The negative y is expected as it is; a low screen does not push the window down to
    // 0.
    const Case cases[] = {
        {1024, 768, 116, 34}, {1920, 1080, 564, 190}, {800, 600, 4, -50},
        {1366, 768, 287, 34}, {801, 601, 4, -50},
    };
    for (const Case& c : cases) {
        const WindowOrigin origin = mainWindowOrigin(c.width, c.height);
        EXPECT_EQ(origin.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(origin.y, c.y) << c.width << "x" << c.height;
    }
}

} // namespace
