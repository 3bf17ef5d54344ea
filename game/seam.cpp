#include "game/seam.h"

#include "game/state.h"

namespace {

Seam* installed = nullptr;

} // namespace

Seam& seam() { return *installed; }

void installSeam(Seam* implementation) { installed = implementation; }

void playGameCue(int cue)
{
    if ((SoundCheck & 1) == 0) seam().playCue(cue);
}
