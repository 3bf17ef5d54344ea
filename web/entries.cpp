// The page's entries into the game: plain C functions, called from the page's JavaScript one at a time
// (the page queues input while an entry sleeps in the computer's pause). The one Game of the page
// lives here.
#include <emscripten.h>

#include <cstdint>
#include <cstring>

#include "game/flow.h"
#include "web/page_seam.h"

namespace {

Game game;

// The option buttons by the names of the printed layout.
struct NamedOption {
    const char* name;
    OptionButton button;
};
constexpr NamedOption NamedOptions[] = {
    {"COMPUTER", OptionButton::Computer},
    {"HUMAN", OptionButton::Human},
    {"CLASSIC", OptionButton::Classic},
    {"PLUS", OptionButton::Plus},
};

} // namespace

extern "C" {

// A fresh program: no game in progress, the options and totals of start-up, and its first texts.
EMSCRIPTEN_KEEPALIVE void web_start()
{
    game = Game{};
    showFirstTexts(game, pageSeam());
}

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
EMSCRIPTEN_KEEPALIVE void web_minimise() { pressMinimise(game, pageSeam()); }
EMSCRIPTEN_KEEPALIVE void web_help() { pressHelp(game, pageSeam()); }

// NAME: the option button's name in the printed layout (COMPUTER, HUMAN, CLASSIC, PLUS).
EMSCRIPTEN_KEEPALIVE void web_option(const char* name)
{
    for (const NamedOption& option : NamedOptions)
        if (std::strcmp(name, option.name) == 0) pressOption(game, pageSeam(), option.button);
}
}
