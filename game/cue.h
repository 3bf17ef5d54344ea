// The game's nine sound cues, each named by what it answers. The number of a cue is its place in the
// catalogue of sounds; media/sound_cues.h maps each cue to the wave resource that sounds it.
#pragma once

enum class Cue {
    Button = 1,       // the game's buttons, the game start and the help request, whatever the switch says
    Minimise = 2,     // the minimise button, whatever the switch says
    MarkPlaced = 3,   // every mark, X or O, on the grid
    XLineOfThree = 4, // player one's line of three, and so a Classic win of player one
    OLineOfThree = 5, // the opponent's line of three, and so a Classic win of the opponent
    XLineOfFour = 6,
    OLineOfFour = 7,
    XLineOfFive = 8,
    OLineOfFive = 9,
};
