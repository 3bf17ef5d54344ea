// The page's entries into the game: plain C functions, called from the page's JavaScript one at a time
// (the page queues input while an entry sleeps in the computer's pause). The one Game of the page
// lives here.
#include <emscripten.h>

#include <cstdint>

#include "game/flow.h"
#include "web/page_seam.h"

namespace {

Game game;

} // namespace

extern "C" {

// A fresh program: no game in progress, the options and totals of start-up.
EMSCRIPTEN_KEEPALIVE void web_start() { game = Game{}; }

// A left click: bit n of CELLS is set for each cell n (1..25) whose rectangle holds the click point.
EMSCRIPTEN_KEEPALIVE void web_left_click(uint32_t cells)
{
    CellSet hits;
    for (int cell = 1; cell <= CellCount; ++cell)
        if ((cells >> cell & 1u) != 0) hits.add(cell);
    leftClick(game, pageSeam(), hits);
}

EMSCRIPTEN_KEEPALIVE void web_right_click() { rightClick(game, pageSeam()); }
EMSCRIPTEN_KEEPALIVE void web_new_game() { pressNewGame(game, pageSeam()); }
EMSCRIPTEN_KEEPALIVE void web_end_game() { pressEndGame(game, pageSeam()); }
EMSCRIPTEN_KEEPALIVE void web_sound_button() { pressSoundButton(game, pageSeam()); }

// BUTTON: 0 Computer, 1 Human, 2 Classic, 3 Plus, in the order of OptionButton.
EMSCRIPTEN_KEEPALIVE void web_option(int button)
{
    if (button >= 0 && button <= static_cast<int>(OptionButton::Plus))
        pressOption(game, pageSeam(), static_cast<OptionButton>(button));
}
}
