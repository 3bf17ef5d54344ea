// What the player's input does to the game: the entries that the front end calls, each with the one
// Game of the program.
#pragma once

#include "game/board.h"
#include "game/game.h"

// A left click, as the cells whose hit areas hold the click point (none when it hit no cell). The
// only move input; it does nothing while no game is in progress.
void leftClick(Game& game, const CellSet& hits);

// A right click starts a game, but only while none is in progress.
void rightClick(Game& game);

// The game start shared by the right click and New Game: clears the board and begins a game.
void startGame(Game& game);

// The buttons of the game.
enum class OptionButton { Computer, Human, Classic, Plus };
void pressNewGame(Game& game);
void pressEndGame(Game& game);
void pressOption(Game& game, OptionButton button); // refused, without a sound, while a game is in progress
void pressSoundButton(Game& game);                 // switches the game's sounds off or on
