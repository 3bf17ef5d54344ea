// A window's text and class name as strings, for the Win32 tests and the soak probe.
#pragma once

#include <windows.h>

#include <string>

inline std::string windowText(HWND window)
{
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

inline std::string className(HWND window)
{
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}
