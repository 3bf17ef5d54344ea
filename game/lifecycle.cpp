#include "game/flow.h"
#include "game/rules.h"
#include "game/seam.h"
#include "game/state.h"

namespace {

// The cue of the game's buttons: it sounds whatever the sound switch says.
void playButtonCue() { seam().playCue(1); }

struct OptionSetting {
    OptionButton button;
    int32_t* option;
    int32_t value;
};

const OptionSetting OptionSettings[] = {
    {OptionButton::Computer, &AL, 1},
    {OptionButton::Human, &AL, 0},
    {OptionButton::Classic, &ClassicMode, 0},
    {OptionButton::Plus, &ClassicMode, 1},
};

} // namespace

void gameStart()
{
    playButtonCue();
    seam().setText(TextBox::StatusLine, " ");
    seam().repaintWindow(); // wipes the old announcement, which paints no background of its own
    resetboard();
    seam().hideAllMarks();
    resetvalue();
    setarray();
    movecount = 0;
    seam().focusMainWindow();
}

void rightClick()
{
    if (NullGame == 1) gameStart();
}

void pressNewGame() { gameStart(); }

void pressEndGame()
{
    playButtonCue();
    NullGame = 1;
    seam().focusMainWindow();
}

void pressOption(OptionButton button)
{
    if (NullGame == 1) {
        playButtonCue();
        for (const OptionSetting& setting : OptionSettings)
            if (setting.button == button) *setting.option = setting.value;
    }
    seam().focusMainWindow();
}
