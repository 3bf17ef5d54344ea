#include "media/sound_cues.h"

#include <windows.h>

#include <mmsystem.h>

void playwav(int cue)
{
    if (cue < 1 || cue >= static_cast<int>(CueResources.size())) return;
    // SND_RESOURCE looks in the given module, our own executable; the result is not looked at, so a
    // machine without a sound device stays silent and nothing else changes.
    PlaySoundA(MAKEINTRESOURCEA(CueResources[cue]), GetModuleHandleA(nullptr), SND_RESOURCE | SND_ASYNC);
}
