#include "game/seam.h"

#include "game/state.h"

namespace {

NullSeam nothing;
Seam* installed = &nothing;

} // namespace

Seam& seam() { return *installed; }

void installSeam(Seam* implementation) { installed = implementation ? implementation : &nothing; }

void playGameCue(int cue)
{
    if ((SoundCheck & 1) == 0) seam().playCue(cue);
}
