#include "ui/window_procedure.h"

#include "game/flow.h"
#include "media/help_launcher.h"
#include "media/sound_cues.h"
#include "resources/resource_ids.h"
#include "ui/button_drawing.h"
#include "ui/cell_hits.h"
#include "ui/win32_seam.h"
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
    case IDC_NEW_GAME_BUTTON: pressNewGame(gameOf(window), win32Seam()); break;
    case IDC_EXIT_GAME_BUTTON:
    case IDC_CLOSE_BUTTON: closeWindow(window); break;
    case IDC_COMPUTER_BUTTON: pressOption(gameOf(window), win32Seam(), OptionButton::Computer); break;
    case IDC_HUMAN_BUTTON: pressOption(gameOf(window), win32Seam(), OptionButton::Human); break;
    case IDC_CLASSIC_BUTTON: pressOption(gameOf(window), win32Seam(), OptionButton::Classic); break;
    case IDC_PLUS_BUTTON: pressOption(gameOf(window), win32Seam(), OptionButton::Plus); break;
    case IDC_MINIMISE_BUTTON:
        win32Seam().playCue(Cue::Minimise);
        minimiseWindow(window);
        break;
    case IDC_HELP_BUTTON: win32Seam().playCue(Cue::Button); return requestHelp() != HelpRequest::InUse;
    case IDC_SOUND_BUTTON: pressSoundButton(gameOf(window), win32Seam()); break;
    case IDC_END_GAME_BUTTON: pressEndGame(gameOf(window), win32Seam()); break;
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
    case WM_LBUTTONDOWN:
        leftClick(gameOf(window), win32Seam(), cellsUnder(LOWORD(lParam), HIWORD(lParam)));
        return 0;
    case WM_LBUTTONUP: SetFocus(window); return 0;
    case WM_RBUTTONDOWN: rightClick(gameOf(window), win32Seam()); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
