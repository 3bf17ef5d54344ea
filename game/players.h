// The computer players: each chooses the cell of the computer's O from the board of the game.
#pragma once

#include "game/game.h"
#include "game/seam.h"

// Classic mode: 35 ordered rules over the nine centre cells, an opening draw that now and then passes
// the opening rules over, and a random fallback. Returns the chosen free cell, or NoCell when the
// centre is full.
int chooseClassicCell(Game& game, Seam& seam);

// Plus mode: 69 ordered rules over all 25 cells and a random fallback. Returns the chosen free cell, or
// NoCell when the grid is full.
int choosePlusCell(Game& game, Seam& seam);

// The computer's whole reply: its choice, the mark's cue, the O on the screen and on the board.
void classicComputerReply(Game& game, Seam& seam);
void plusComputerReply(Game& game, Seam& seam);
