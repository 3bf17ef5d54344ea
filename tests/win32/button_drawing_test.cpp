// WM_DRAWITEM paints a picture button's normal or pressed picture onto its item rectangle.
#include "resources/resource_ids.h"
#include "tests/win32/game_window.h"
#include "ui/button_pictures.h"
#include "ui/layout.h"

namespace {

class ButtonDrawing : public GameWindow {
  protected:
    // Sends the drawing request the button would get, onto a canvas, with the item at (left, top).
    void drawItem(const Canvas& canvas, int id, bool pressed, RECT item)
    {
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(id);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = pressed ? (ODS_SELECTED | ODS_FOCUS) : 0;
        dis.hwndItem = GetDlgItem(mainWindow, id);
        dis.hDC = canvas.dc();
        dis.rcItem = item;
        EXPECT_EQ(
            SendMessageA(mainWindow, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&dis)),
            0);
    }
};

struct Case {
    int id;
    bool pressed;
    int picture;
};

// The pictures of the eleven buttons, written out: the pressed one is at no fixed distance.
const Case Cases[] = {
    {270, false, 100},  {270, true, 240},    {400, false, 310},   {400, true, 350},   {550, false, 450},
    {550, true, 500},   {700, false, 600},   {700, true, 650},    {850, false, 750},  {850, true, 800},
    {1000, false, 900}, {1000, true, 950},   {1150, false, 1050}, {1150, true, 1100}, {1300, false, 1200},
    {1300, true, 1250}, {1450, false, 1350}, {4350, false, 4250}, {4350, true, 4300}, {4550, false, 4400},
    {4550, true, 4500},
};

TEST_F(ButtonDrawing, EachButtonPaintsItsPictureForItsStateExactlyOnItsRectangle)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE("button " + std::to_string(c.id) + (c.pressed ? " pressed" : " normal"));
        const Picture picture = loadPicture(c.picture);
        ASSERT_GT(picture.width, 0);
        const RECT place = clientRectOf(GetDlgItem(mainWindow, c.id));
        ASSERT_EQ(place.right - place.left, picture.width) << "every picture but one has its button's size";
        ASSERT_EQ(place.bottom - place.top, picture.height);

        // The item sits away from the corner, so its left and top are seen to be used.
        Canvas canvas(picture.width + 7, picture.height + 5);
        drawItem(canvas, c.id, c.pressed, {4, 3, 4 + picture.width, 3 + picture.height});
        int wrong = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const bool inside = x >= 4 && x < 4 + picture.width && y >= 3 && y < 3 + picture.height;
                const uint32_t want = inside ? picture.at(x - 4, y - 3) : Canvas::Sentinel;
                wrong += canvas.pixel(x, y) != want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ButtonDrawing, DrawItemWithoutItsStructurePaintsNothingAndTheButtonsStillDraw)
{
    for (const ButtonPictures& b : ButtonPictureTable)
        EXPECT_EQ(SendMessageA(mainWindow, WM_DRAWITEM, static_cast<WPARAM>(b.buttonId), 0), 0) << b.buttonId;
    const Case& newGame = Cases[0];
    const Picture picture = loadPicture(newGame.picture);
    Canvas canvas(picture.width, picture.height);
    drawItem(canvas, newGame.id, newGame.pressed, {0, 0, picture.width, picture.height});
    EXPECT_EQ(canvas.pixel(picture.width / 2, picture.height / 2),
              picture.at(picture.width / 2, picture.height / 2));
}

TEST_F(ButtonDrawing, NormalAndPressedPicturesDiffer)
{
    for (const ButtonPictures& b : ButtonPictureTable) {
        SCOPED_TRACE(b.buttonId);
        const RECT place = clientRectOf(GetDlgItem(mainWindow, b.buttonId));
        const RECT item{0, 0, place.right - place.left, place.bottom - place.top};
        Canvas normal(item.right, item.bottom), pressed(item.right, item.bottom);
        drawItem(normal, b.buttonId, false, item);
        drawItem(pressed, b.buttonId, true, item);
        int differ = 0;
        for (int y = 0; y < item.bottom; ++y)
            for (int x = 0; x < item.right; ++x)
                differ += normal.pixel(x, y) != pressed.pixel(x, y);
        EXPECT_GT(differ, 20);
    }
}

TEST_F(ButtonDrawing, PressedHelpPictureIsStretchedFrom23x18To23x20)
{
    const Picture picture = loadPicture(IDB_HELP_PRESSED);
    ASSERT_EQ(picture.width, 23);
    ASSERT_EQ(picture.height, 18);

    Canvas canvas(23, 20);
    drawItem(canvas, IDC_HELP_BUTTON, true, {0, 0, 23, 20});
    // Every row of the button is a row of the picture, in order, from the first to the last: nothing
    // is left unpainted and nothing is cut off.
    auto pictureRow = [&](int r) {
        const auto first = picture.pixels.begin() + static_cast<ptrdiff_t>(r) * picture.width;
        return std::vector<uint32_t>(first, first + picture.width);
    };
    std::vector<int> sources;
    int source = 0;
    for (int y = 0; y < 20; ++y) {
        const std::vector<uint32_t> row = canvas.row(y, 0, 23);
        while (source < picture.height && row != pictureRow(source))
            ++source;
        ASSERT_LT(source, picture.height) << "row " << y << " is no row of the picture";
        sources.push_back(source);
    }
    EXPECT_EQ(sources.front(), 0);
    EXPECT_EQ(sources.back(), 17);
}

TEST_F(ButtonDrawing, UnknownIdentifiersPaintNothing)
{
    for (int id : {0, 4200, 150, 1820, 9999, 0x10000 + 270}) {
        SCOPED_TRACE(id);
        Canvas canvas(40, 40);
        // The high word is not part of the identifier: 0x10000 + 270 is New Game.
        drawItem(canvas, id, false, {0, 0, 40, 40});
        const bool newGame = (id & 0xFFFF) == IDC_NEW_GAME_BUTTON;
        EXPECT_EQ(canvas.pixel(10, 10) == Canvas::Sentinel, !newGame);
    }
}

TEST_F(ButtonDrawing, HeldButtonShowsItsPressedPictureOnTheScreen)
{
    // The real path: the button control asks the main window to draw it. The face has the normal
    // pictures drawn in the slots, so the pressed one proves the drawing.
    const HWND newGame = GetDlgItem(mainWindow, IDC_NEW_GAME_BUTTON);
    SendMessageA(newGame, BM_SETSTATE, TRUE, 0);
    const Picture pressed = loadPicture(IDB_NEW_GAME_PRESSED), normal = loadPicture(IDB_NEW_GAME);
    auto matching = [](const Canvas& shot, const Picture& picture) {
        int same = 0;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 120; ++x)
                same += shot.pixel(646 + x, 92 + y) == picture.at(x, y);
        return same;
    };
    EXPECT_EQ(matching(ScreenShot(mainWindow), pressed), 120 * 36);
    SendMessageA(newGame, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(matching(ScreenShot(mainWindow), normal), 120 * 36);
}

} // namespace
