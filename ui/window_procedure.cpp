#include "ui/window_procedure.h"

#include "game/flow.h"
#include "game/state.h"
#include "media/help_launcher.h"
#include "media/sound_cues.h"
#include "ui/button_drawing.h"
#include "ui/layout.h"
#include "ui/window_handling.h"

namespace {

// The action of a picture button. Returns false when the message must not go on to DefWindowProcA.
bool pressButton(HWND window, int id)
{
    switch (id) {
    case NewGameButton: pressNewGame(); break;
    case ExitGameButton:
    case CloseButton: closeWindow(window); break;
    case ComputerButton: pressOption(OptionButton::Computer); break;
    case HumanButton: pressOption(OptionButton::Human); break;
    case ClassicButton: pressOption(OptionButton::Classic); break;
    case PlusButton: pressOption(OptionButton::Plus); break;
    case MinimiseButton:
        playwav2();
        minimiseWindow(window);
        break;
    case HelpButton: return requestHelp() != HelpRequest::InUse;
    case SoundButton: pressSoundButton(); break;
    case EndGameButton: pressEndGame(); break;
    default: break;
    }
    return true;
}

} // namespace

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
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
        if (NullGame == 0) leftClick(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_LBUTTONUP: SetFocus(window); return 0;
    case WM_RBUTTONDOWN: rightClick(); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
