/*
 * Drops a cue while sound is off; button presses call playCue directly.
 */
#include "game/seam.h"

#include "game/game.h"

void playGameCue(Seam& seam, const Options& options, Cue cue)
{
    if (options.soundOn) seam.playCue(cue);
}
