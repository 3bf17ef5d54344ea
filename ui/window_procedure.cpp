#include "ui/window_procedure.h"

#include "game/flow.h"
#include "media/help_launcher.h"
#include "media/sound_cues.h"
#include "resources/resource_ids.h"
#include "ui/button_drawing.h"
#include "ui/cell_hits.h"
#include "ui/window_handling.h"

namespace {

// The game the window plays: handed over at creation and kept in the window's user data.
Game& gameOf(HWND window) { return *reinterpret_cast<Game*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

void keepGame(HWND window, LPARAM createParams)
{
    const auto& create = *reinterpret_cast<const CREATESTRUCTA*>(createParams);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create.lpCreateParams));
}

// The action of a picture button. Returns false when the message must not go on to DefWindowProcA.
bool pressButton(HWND window, int id)
{
    switch (id) {
    case IDC_NEW_GAME_BUTTON: pressNewGame(gameOf(window)); break;
    case IDC_EXIT_GAME_BUTTON:
    case IDC_CLOSE_BUTTON: closeWindow(window); break;
    case IDC_COMPUTER_BUTTON: pressOption(gameOf(window), OptionButton::Computer); break;
    case IDC_HUMAN_BUTTON: pressOption(gameOf(window), OptionButton::Human); break;
    case IDC_CLASSIC_BUTTON: pressOption(gameOf(window), OptionButton::Classic); break;
    case IDC_PLUS_BUTTON: pressOption(gameOf(window), OptionButton::Plus); break;
    case IDC_MINIMISE_BUTTON:
        playMinimiseCue();
        minimiseWindow(window);
        break;
    case IDC_HELP_BUTTON: return requestHelp() != HelpRequest::InUse;
    case IDC_SOUND_BUTTON: pressSoundButton(gameOf(window)); break;
    case IDC_END_GAME_BUTTON: pressEndGame(gameOf(window)); break;
    default: break;
    }
    return true;
}

} // namespace

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: keepGame(window, lParam); return DefWindowProcA(window, message, wParam, lParam);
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
    case WM_LBUTTONDOWN: leftClick(gameOf(window), cellsUnder(LOWORD(lParam), HIWORD(lParam))); return 0;
    case WM_LBUTTONUP: SetFocus(window); return 0;
    case WM_RBUTTONDOWN: rightClick(gameOf(window)); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
