#include "game/flow.h"

void pressSoundButton(Game& game, Seam& seam)
{
    seam.playCue(Cue::Button); // before the switch changes, so it always sounds
    game.options.soundOn = !game.options.soundOn;
    seam.showSpeaker(game.options.soundOn);
    seam.focusMainWindow();
}
