// The window procedure of the main window: one flat dispatch of the messages the game handles.
#pragma once

#include <windows.h>

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
