// What the player's input does to the game: the entries that the window procedure calls.
#pragma once

#include <cstdint>

// A left click at a point of the main window's client area, each coordinate an unsigned 16-bit value.
// The only move input; it does nothing while no game is in progress.
void leftClick(uint16_t x, uint16_t y);

// A right click starts a game, but only while none is in progress.
void rightClick();

// The game start shared by the right click and New Game: clears the board and begins a game.
void gameStart();

// The buttons of the game.
enum class OptionButton { Computer, Human, Classic, Plus };
void pressNewGame();
void pressEndGame();
void pressOption(OptionButton button); // refused, without a sound, while a game is in progress
void pressSoundButton();               // switches the game's sounds off or on
