#include "media/sound_cues.h"

#include <windows.h>

#include <mmsystem.h>

#include "media/system_function.h"

void playSoundCue(Cue cue)
{
    const int resource = cueResource(cue);
    if (resource == 0) return;
    // SND_RESOURCE looks in the given module, our own executable; the result is not looked at, so a
    // machine without a sound device, or without the sound library, stays silent and nothing else changes.
    static const auto playSound = systemFunction<decltype(&PlaySoundA)>("winmm.dll", "PlaySoundA");
    if (playSound == nullptr) return;
    playSound(MAKEINTRESOURCEA(resource), GetModuleHandleA(nullptr), SND_RESOURCE | SND_ASYNC);
}
