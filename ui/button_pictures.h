// Which pictures a picture button shows, normal and pressed. The pressed picture is not at a fixed
// distance from the normal one, so the table is the rule.
#pragma once

#include <array>

#include "resources/resource_ids.h"

struct ButtonPictures {
    int buttonId;
    int normal;
    int pressed;
};

constexpr std::array<ButtonPictures, 11> ButtonPictureTable{{
    {270, IDB_NEW_GAME, IDB_NEW_GAME_PRESSED},
    {400, IDB_EXIT_GAME, IDB_EXIT_GAME_PRESSED},
    {550, IDB_COMPUTER, IDB_COMPUTER_PRESSED},
    {700, IDB_HUMAN, IDB_HUMAN_PRESSED},
    {850, IDB_CLASSIC, IDB_CLASSIC_PRESSED},
    {1000, IDB_PLUS, IDB_PLUS_PRESSED},
    {1150, IDB_MINIMISE, IDB_MINIMISE_PRESSED},
    {1300, IDB_CLOSE, IDB_CLOSE_PRESSED},
    {1450, IDB_HELP, IDB_HELP_PRESSED},
    {4350, IDB_SOUND, IDB_SOUND_PRESSED},
    {4550, IDB_END_GAME, IDB_END_GAME_PRESSED},
}};

// The picture of a button in the given state; 0 for an identifier that is no picture button.
constexpr int buttonPicture(int buttonId, bool pressed)
{
    for (const ButtonPictures& entry : ButtonPictureTable)
        if (entry.buttonId == buttonId) return pressed ? entry.pressed : entry.normal;
    return 0;
}
