#include "game/flow.h"
#include "game/seam.h"
#include "game/state.h"

void pressSoundButton()
{
    seam().playCue(1); // before the switch changes, so it always sounds
    ++SoundCheck;
    seam().showSpeaker(SoundCheck % 2 == 0);
    seam().focusMainWindow();
}
