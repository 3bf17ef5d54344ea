// What the main window does for itself: colours of the static controls, moving with the arrow keys,
// painting, minimising and closing. None of it touches the game.
#pragma once

#include <windows.h>

// Dark blue text on a transparent ground; the returned brush is the shared light grey stock brush.
LRESULT colourStatic(HDC dc);

// The arrow keys move the window by 2 pixels, without limit; other keys do nothing.
void moveWithArrowKey(HWND window, WPARAM key);

// Validates the window; the class brush and the controls paint everything there is.
void paintWindow(HWND window);

void minimiseWindow(HWND window);
void closeWindow(HWND window); // Exit Game and the close button: no question, nothing saved
