// The computer players: each chooses the cell of the computer's O from the computer board.
#pragma once

// Classic mode: 35 ordered rules over the nine centre cells, an opening draw that now and then passes
// the opening rules over, and a random fallback.
void AlJunior();

// Plus mode: 69 ordered rules over all 25 cells and a random fallback.
void RandomAl();

// The computer's whole reply: its choice, the mark's cue and the O on the screen.
void classicComputerReply();
void plusComputerReply();
