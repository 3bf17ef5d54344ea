// Messages sent to the main window follow the dispatch: return values, the buttons, the clicks.
#include "tests/win32/game_window.h"
#include "ui/layout.h"

namespace {

using Dispatch = GameWindow;

// Counts the cells whose picture control is shown. IsWindowVisible also needs every parent to be
// visible, so the count is 0 while the main window is hidden. It promises only a nonzero value for
// true, hence the mapping to 1 before adding.
int visibleMarks(const CellControls& controls)
{
    int count = 0;
    for (int cell = 1; cell <= CellCount; ++cell)
        count += IsWindowVisible(controls[cell]) ? 1 : 0;
    return count;
}

// Counts the marks in the game state rather than on the screen, so a test can hold the two against
// each other.
int marksOnBoard(const Board& board, Mark mark)
{
    int count = 0;
    for (int cell = 1; cell <= CellCount; ++cell)
        count += board.has(cell, mark);
    return count;
}

std::string statusText(HWND main) { return windowText(GetDlgItem(main, IDC_STATUS_LINE)); }

TEST_F(Dispatch, HandledMessagesReturnTheirValues)
{
    EXPECT_EQ(SendMessageA(mainWindow, WM_PAINT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(mainWindow, WM_KEYDOWN, 'A', 0), 0);
    EXPECT_EQ(SendMessageA(mainWindow, WM_LBUTTONDOWN, 0, MAKELPARAM(300, 200)), 0);
    EXPECT_EQ(SendMessageA(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(300, 200)), 0);

    // WM_CTLCOLORSTATIC carries a device context in wParam and the control in lParam, and its
    // result is a brush handle. Stock objects keep one handle, so comparing handles is enough.
    Canvas canvas(10, 10);
    EXPECT_EQ(SendMessageA(mainWindow, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(canvas.dc()),
                           reinterpret_cast<LPARAM>(GetDlgItem(mainWindow, 150))),
              reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH)));
    // Unknown buttons pass on to the default handling, which answers 0 and does nothing.
    EXPECT_EQ(SendMessageA(mainWindow, WM_COMMAND, 9999, 0), 0);
    EXPECT_TRUE(IsWindow(mainWindow));
    // Messages outside the table go to DefWindowProcA: WM_GETTEXTLENGTH reads the title.
    EXPECT_EQ(SendMessageA(mainWindow, WM_GETTEXTLENGTH, 0, 0), 14);
}

TEST_F(Dispatch, LeftClicksAreIgnoredUntilARightClickStartsAGame)
{
    EXPECT_EQ(leftClickOnCell(13), 0);
    EXPECT_EQ(game.round.turns, 0);
    EXPECT_EQ(visibleMarks(xPictures), 0);

    EXPECT_EQ(rightClick(), 0);
    EXPECT_TRUE(game.round.inProgress);
    EXPECT_EQ(statusText(mainWindow), " ");
    EXPECT_EQ(GetFocus(), mainWindow);

    // The click lands on cell 8; the computer answers with one O of its own after a pause.
    EXPECT_EQ(leftClickOnCell(8), 0);
    EXPECT_TRUE(IsWindowVisible(xPictures[8]));
    EXPECT_TRUE(game.round.board.has(8, Mark::X));
    // Turns count the marks of both sides: the X on cell 8 and the computer's O make 2.
    EXPECT_EQ(game.round.turns, 2);
    EXPECT_EQ(visibleMarks(xPictures), 1);
    EXPECT_EQ(visibleMarks(oPictures), 1);
    EXPECT_EQ(marksOnBoard(game.round.board, Mark::O), 1);
    // The cell of the reply is not fixed here, so every cell is compared: an O picture must be
    // visible exactly where the board holds an O. The comparison with FALSE turns the BOOL into a
    // bool, so that the two sides compare as truth values.
    for (int cell = 1; cell <= CellCount; ++cell)
        EXPECT_EQ(IsWindowVisible(oPictures[cell]) != FALSE, game.round.board.has(cell, Mark::O))
            << "cell " << cell;

    // A right click during the game, a click on an occupied cell and one in a grid gap change nothing.
    rightClick();
    // Had either of these clicks placed an X, the turns would have gone past 2 and a second X
    // picture would show.
    leftClickOnCell(8);
    leftClickAt(172, 130); // between columns 1 and 2
    EXPECT_EQ(game.round.turns, 2);
    EXPECT_EQ(visibleMarks(xPictures), 1);
}

TEST_F(Dispatch, DoubleClickSecondPressDoesNotReachTheGame)
{
    // A game has to be running first; otherwise the turns would stay at 0 whatever the double
    // click did.
    rightClick();
    SendMessageA(mainWindow, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cellX(13) + 40, cellY(13) + 30));
    EXPECT_EQ(game.round.turns, 0);
}

TEST_F(Dispatch, TwoPeopleFinishAGameAndTheScoreBoxesFollow)
{
    // The opponent is chosen before New Game, because the option buttons are refused while a game
    // is in progress.
    press(IDC_HUMAN_BUTTON);
    ASSERT_EQ(game.options.opponent, Opponent::Human);
    press(IDC_NEW_GAME_BUTTON);
    // The clicks alternate between the players: X gets 7, 8 and 9, O gets 12 and 13. The fifth
    // click completes the line, which leaves three X pictures and two O pictures.
    for (int cell : {7, 12, 8, 13, 9}) // X takes the top row of the centre
        leftClickOnCell(cell);
    EXPECT_EQ(statusText(mainWindow), "PLAYER ONE WINS!");
    EXPECT_EQ(windowText(GetDlgItem(mainWindow, 150)), "1");
    EXPECT_EQ(windowText(GetDlgItem(mainWindow, 210)), "0");
    EXPECT_FALSE(game.round.inProgress);
    EXPECT_EQ(visibleMarks(xPictures), 3);
    EXPECT_EQ(visibleMarks(oPictures), 2);

    // New Game wipes the board: every mark hidden again, the status line blank.
    press(IDC_NEW_GAME_BUTTON);
    EXPECT_EQ(visibleMarks(xPictures) + visibleMarks(oPictures), 0);
    EXPECT_EQ(statusText(mainWindow), " ");
    EXPECT_TRUE(game.round.inProgress);
}

TEST_F(Dispatch, OptionButtonsActOnlyBetweenGamesAndEndGameStopsOne)
{
    press(IDC_HUMAN_BUTTON);
    press(IDC_PLUS_BUTTON);
    EXPECT_EQ(game.options.opponent, Opponent::Human);
    EXPECT_EQ(game.options.mode, Mode::Plus);
    // Back to Classic against the computer, so that the Human and Plus presses during the game
    // below would show as a change if they were accepted.
    press(IDC_CLASSIC_BUTTON);
    press(IDC_COMPUTER_BUTTON);
    EXPECT_EQ(game.options.opponent, Opponent::Computer);
    EXPECT_EQ(game.options.mode, Mode::Classic);

    press(IDC_NEW_GAME_BUTTON);
    press(IDC_HUMAN_BUTTON);
    press(IDC_PLUS_BUTTON);
    EXPECT_EQ(game.options.opponent, Opponent::Computer) << "refused during a game";
    EXPECT_EQ(game.options.mode, Mode::Classic);

    press(IDC_END_GAME_BUTTON);
    EXPECT_FALSE(game.round.inProgress);
    leftClickOnCell(13);
    EXPECT_EQ(game.round.turns, 0);
}

TEST_F(Dispatch, ExitGameAndCloseDestroyTheWindowAndPostQuit)
{
    for (int button : {IDC_EXIT_GAME_BUTTON, IDC_CLOSE_BUTTON}) {
        SCOPED_TRACE(button);
        // The first pass uses the window made by the fixture. That pass destroys it, so the second
        // button needs a fresh one.
        if (!IsWindow(mainWindow)) SetUp();
        press(button);
        EXPECT_FALSE(IsWindow(mainWindow));
        MSG message;
        // The quit message is removed from the thread's queue, so the next pass cannot mistake it
        // for its own. The filter leaves other messages alone.
        ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(message.wParam, 0u);
        // Cleans up before the next SetUp. The framework calls TearDown once more when the test
        // ends, so it must bear running twice in a row.
        TearDown();
    }
}

TEST_F(Dispatch, MinimiseButtonMinimises)
{
    press(IDC_MINIMISE_BUTTON);
    EXPECT_TRUE(IsIconic(mainWindow));
    // Minimised, not destroyed: the window must still exist.
    EXPECT_TRUE(IsWindow(mainWindow));
}

TEST_F(Dispatch, SoundButtonHidesAndShowsTheSpeakerDuringAGameToo)
{
    press(IDC_NEW_GAME_BUTTON);
    leftClickOnCell(13);
    // Remembered after a move has been made, so the checks at the end show that toggling the sound
    // neither adds a turn nor ends the game.
    const int32_t turns = game.round.turns;

    press(IDC_SOUND_BUTTON);
    EXPECT_FALSE(game.options.soundOn);
    EXPECT_FALSE(IsWindowVisible(speakerPicture));
    EXPECT_EQ(GetFocus(), mainWindow);
    press(IDC_SOUND_BUTTON);
    EXPECT_TRUE(game.options.soundOn);
    EXPECT_TRUE(IsWindowVisible(speakerPicture));

    EXPECT_EQ(game.round.turns, turns);
    EXPECT_TRUE(game.round.inProgress);
}

TEST_F(Dispatch, LeftButtonUpGivesTheKeyboardBack)
{
    // The focus is moved to a button first, and the assertion confirms it; without that the final
    // check could pass with the message doing nothing.
    SetFocus(GetDlgItem(mainWindow, IDC_NEW_GAME_BUTTON));
    ASSERT_NE(GetFocus(), mainWindow);
    SendMessageA(mainWindow, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(GetFocus(), mainWindow);
}

// --- Window handling ---------------------------------------------------------------------------------

using WindowHandling = GameWindow;

TEST_F(WindowHandling, ArrowKeysMoveTheWindowByTwoPixelsOtherKeysDoNothing)
{
    // A key and the shift in pixels expected from one press; keys without a move expect 0, 0.
    struct Case {
        WPARAM key;
        int dx, dy;
    };
    const Case cases[] = {
        {VK_LEFT, -2, 0},  {VK_RIGHT, 2, 0},  {VK_UP, 0, -2}, {VK_DOWN, 0, 2},  {'A', 0, 0},
        {VK_RETURN, 0, 0}, {VK_ESCAPE, 0, 0}, {VK_F1, 0, 0},  {VK_SPACE, 0, 0}, {VK_HOME, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        RECT before, after;
        GetWindowRect(mainWindow, &before);
        EXPECT_EQ(SendMessageA(mainWindow, WM_KEYDOWN, c.key, 1), 0);
        GetWindowRect(mainWindow, &after);
        EXPECT_EQ(after.left - before.left, c.dx);
        EXPECT_EQ(after.top - before.top, c.dy);
        // The size is checked for each key as well, since a move must not resize the window.
        EXPECT_EQ(after.right - after.left, 800);
        EXPECT_EQ(after.bottom - after.top, 544);
    }
}

TEST_F(WindowHandling, ArrowKeysHaveNoLimitAtTheScreenEdge)
{
    // Starting at 1, three steps of 2 pixels lead to 1 - 6 = -5 on both axes, so the window passes
    // the screen's corner without being held at 0.
    MoveWindow(mainWindow, 1, 1, 800, 544, TRUE);
    for (int i = 0; i < 3; ++i) {
        SendMessageA(mainWindow, WM_KEYDOWN, VK_LEFT, 1);
        SendMessageA(mainWindow, WM_KEYDOWN, VK_UP, 1);
    }
    RECT rect;
    GetWindowRect(mainWindow, &rect);
    EXPECT_EQ(rect.left, -5);
    EXPECT_EQ(rect.top, -5);
}

TEST_F(WindowHandling, StaticControlsGetDarkBlueTransparentTextAndTheLightGreyBrush)
{
    Canvas canvas(4, 4);
    // The context starts with white opaque text, the opposite of what is expected, so the values
    // read back must come from the message handler and not from the defaults.
    SetTextColor(canvas.dc(), RGB(255, 255, 255));
    SetBkMode(canvas.dc(), OPAQUE);
    for (int id : {150, 4200, 4600, 1860}) {
        const LRESULT brush =
            SendMessageA(mainWindow, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(canvas.dc()),
                         reinterpret_cast<LPARAM>(GetDlgItem(mainWindow, id)));
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH)));
        EXPECT_EQ(GetTextColor(canvas.dc()), RGB(0, 0, 192));
        EXPECT_EQ(GetBkMode(canvas.dc()), TRANSPARENT);
    }
}

TEST_F(WindowHandling, ScoreDigitsAndStatusTextAreDarkBlueOverTheFace)
{
    // Read back off the screen: the face shows around the letters, with no box behind them.
    const ScreenShot shot(mainWindow);
    // Counts the pixels of exactly one colour in a rectangle whose right and bottom edges are
    // excluded, so 125 to 165 by 39 to 53 covers 40 x 14 = 560 pixels.
    auto count = [&](int left, int top, int right, int bottom, uint32_t colour) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += shot.pixel(x, y) == colour;
        return n;
    };
    // These values have red in the high byte, unlike a COLORREF: 0x0000C0 is the blue 192 that
    // RGB(0, 0, 192) sets as the text colour.
    const uint32_t darkBlue = 0x0000C0, white = 0xFFFFFF, board = 0x0F0F0F, lightGrey = 0xC0C0C0;
    EXPECT_GT(count(125, 39, 165, 53, darkBlue), 5) << "a dark blue 0 in player one's box";
    // More than 300 of the 560 pixels must stay white, so a filled box behind the digit would fail
    // here.
    EXPECT_GT(count(125, 39, 165, 53, white), 300) << "on the white of the face";
    EXPECT_GT(count(220, 190, 440, 220, darkBlue), 100) << "the status text";
    EXPECT_GT(count(220, 190, 440, 220, board), 2000) << "over the board's own colour";
    EXPECT_EQ(count(0, 0, 800, 544, lightGrey), 0) << "the light grey brush is never painted";
}

} // namespace
