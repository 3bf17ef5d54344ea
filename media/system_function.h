// A function of a Windows system library, looked up when it is first needed. The game reaches the
// shell (the help) and the sound library this way instead of importing them: neither is needed to
// show the window, and loading both at start-up costs Wine some 35 ms before the window appears.
#pragma once

#include <windows.h>

#include <string>

// The function NAME of the system library LIBRARY (for example "winmm.dll"), or null when either is
// missing. The library is loaded by its full path in the system folder, never from the game's own
// folder or the current one, and stays loaded.
template <typename Function> Function systemFunction(const char* library, const char* name)
{
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, sizeof folder);
    if (length == 0 || length >= sizeof folder) return nullptr;
    const HMODULE module = LoadLibraryA((std::string(folder) + "\\" + library).c_str());
    if (module == nullptr) return nullptr;
    // Through void*: a FARPROC is the generic function pointer the caller's type replaces.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
