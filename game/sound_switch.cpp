#include "game/flow.h"
#include "game/seam.h"

void pressSoundButton(Game& game)
{
    seam().playCue(1); // before the switch changes, so it always sounds
    game.options.soundOn = !game.options.soundOn;
    seam().showSpeaker(game.options.soundOn);
    seam().focusMainWindow();
}
