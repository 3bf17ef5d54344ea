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
