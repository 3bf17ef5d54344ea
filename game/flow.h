// What the player's input does to the game: the entries that the front end calls, each with the one
// Game of the program and the seam through which the game speaks to that front end.
#pragma once

#include "game/board.h"
#include "game/game.h"
#include "game/seam.h"

// A left click, as the cells whose hit areas hold the click point (none when it hit no cell). The
// only move input; it does nothing while no game is in progress.
void leftClick(Game& game, Seam& seam, const CellSet& hits);

// A right click starts a game, but only while none is in progress.
void rightClick(Game& game, Seam& seam);

// The game start shared by the right click and New Game: clears the board and begins a game.
void startGame(Game& game, Seam& seam);

// The buttons of the game.
enum class OptionButton { Computer, Human, Classic, Plus };
void pressNewGame(Game& game, Seam& seam);
void pressEndGame(Game& game, Seam& seam);
// Refused, without a sound, while a game is in progress.
void pressOption(Game& game, Seam& seam, OptionButton button);
void pressSoundButton(Game& game, Seam& seam); // switches the game's sounds off or on

// The program's first texts, before any game: the game's totals in the score boxes and the start text
// on the status line.
void showFirstTexts(const Game& game, Seam& seam);

// The window's own buttons, whatever the sound switch says: the minimise button's cue, then the window
// folds away; the buttons' cue, then the help opens. pressHelp gives the seam's answer: false when a
// help window was open already and the in-use box said so.
void pressMinimise(Game& game, Seam& seam);
bool pressHelp(Game& game, Seam& seam);
