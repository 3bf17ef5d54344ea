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
    {IDC_NEW_GAME_BUTTON, IDB_NEW_GAME, IDB_NEW_GAME_PRESSED},
    {IDC_EXIT_GAME_BUTTON, IDB_EXIT_GAME, IDB_EXIT_GAME_PRESSED},
    {IDC_COMPUTER_BUTTON, IDB_COMPUTER, IDB_COMPUTER_PRESSED},
    {IDC_HUMAN_BUTTON, IDB_HUMAN, IDB_HUMAN_PRESSED},
    {IDC_CLASSIC_BUTTON, IDB_CLASSIC, IDB_CLASSIC_PRESSED},
    {IDC_PLUS_BUTTON, IDB_PLUS, IDB_PLUS_PRESSED},
    {IDC_MINIMISE_BUTTON, IDB_MINIMISE, IDB_MINIMISE_PRESSED},
    {IDC_CLOSE_BUTTON, IDB_CLOSE, IDB_CLOSE_PRESSED},
    {IDC_HELP_BUTTON, IDB_HELP, IDB_HELP_PRESSED},
    {IDC_SOUND_BUTTON, IDB_SOUND, IDB_SOUND_PRESSED},
    {IDC_END_GAME_BUTTON, IDB_END_GAME, IDB_END_GAME_PRESSED},
}};

// The picture of a button in the given state; 0 for an identifier that is no picture button.
constexpr int buttonPicture(int buttonId, bool pressed)
{
    for (const ButtonPictures& entry : ButtonPictureTable)
        if (entry.buttonId == buttonId) return pressed ? entry.pressed : entry.normal;
    return 0;
}
