#include "ui/window_procedure.h"

#include "game/flow.h"
#include "resources/resource_ids.h"
#include "ui/button_drawing.h"
#include "ui/cell_hits.h"
#include "ui/main_window.h"
#include "ui/window_handling.h"

namespace {

// The window object, handed over at creation and kept in the window's user data.
MainWindow& windowOf(HWND window)
{
    return *reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void keepWindow(HWND window, LPARAM createParams)
{
    const auto& create = *reinterpret_cast<const CREATESTRUCTA*>(createParams);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create.lpCreateParams));
}

// The action of a picture button. Returns false when the message must not go on to DefWindowProcA.
bool pressButton(HWND window, int id)
{
    MainWindow& w = windowOf(window);
    switch (id) {
    case IDC_NEW_GAME_BUTTON: pressNewGame(w.game, *w.seam); break;
    case IDC_EXIT_GAME_BUTTON:
    case IDC_CLOSE_BUTTON: closeWindow(window); break;
    case IDC_COMPUTER_BUTTON: pressOption(w.game, *w.seam, OptionButton::Computer); break;
    case IDC_HUMAN_BUTTON: pressOption(w.game, *w.seam, OptionButton::Human); break;
    case IDC_CLASSIC_BUTTON: pressOption(w.game, *w.seam, OptionButton::Classic); break;
    case IDC_PLUS_BUTTON: pressOption(w.game, *w.seam, OptionButton::Plus); break;
    case IDC_MINIMISE_BUTTON: pressMinimise(w.game, *w.seam); break;
    case IDC_HELP_BUTTON: return pressHelp(w.game, *w.seam); // false: the in-use box answered
    case IDC_SOUND_BUTTON: pressSoundButton(w.game, *w.seam); break;
    case IDC_END_GAME_BUTTON: pressEndGame(w.game, *w.seam); break;
    default: break;
    }
    return true;
}

void leftButtonDown(HWND window, LPARAM point)
{
    MainWindow& w = windowOf(window);
    leftClick(w.game, *w.seam, cellsUnder(w.handles, LOWORD(point), HIWORD(point)));
}

void rightButtonDown(HWND window)
{
    MainWindow& w = windowOf(window);
    rightClick(w.game, *w.seam);
}

} // namespace

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: keepWindow(window, lParam); return DefWindowProcA(window, message, wParam, lParam);
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_PAINT: paintWindow(window); return 0;
    case WM_DRAWITEM:
        // Any program can send the message; one without its structure has nothing to paint on.
        if (lParam != 0) drawPictureButton(LOWORD(wParam), *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return 0;
    case WM_KEYDOWN: moveWithArrowKey(window, wParam); return 0;
    case WM_CTLCOLORSTATIC: return colourStatic(reinterpret_cast<HDC>(wParam));
    case WM_COMMAND:
        // The notification code in the high word is not looked at: a double click acts twice.
        if (!pressButton(window, LOWORD(wParam))) return 0;
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_LBUTTONDOWN: leftButtonDown(window, lParam); return 0;
    case WM_LBUTTONUP: SetFocus(window); return 0;
    case WM_RBUTTONDOWN: rightButtonDown(window); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
