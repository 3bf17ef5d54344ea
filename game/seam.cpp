#include "game/seam.h"

#include "game/game.h"

namespace {

NullSeam nothing;
Seam* installed = &nothing;

} // namespace

Seam& seam() { return *installed; }

void installSeam(Seam* implementation) { installed = implementation ? implementation : &nothing; }

void playGameCue(const Options& options, int cue)
{
    if (options.soundOn) seam().playCue(cue);
}
