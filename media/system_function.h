// A function of a Windows system library, looked up when it is first needed. The game reaches the
// shell (the help) and the sound library this way instead of importing them: neither is needed to
// show the window, and loading both at start-up costs Wine some 35 ms before the window appears.
//
// Libraries come from the system folder only. The game is often started from a folder of downloads
// or an unpacked archive, where a file named like a library that Windows loads by name could lie
// beside it.
#pragma once

#include <windows.h>

#include <string>

// The kernel's SetDefaultDllDirectories, or null on systems older than Windows 8 (and Windows 7
// without its update KB2533623). The same update brought the LOAD_LIBRARY_SEARCH_ flags, so this is
// also how to tell whether LoadLibraryExA understands them.
inline auto setDefaultDllDirectories()
{
    using Function = BOOL(WINAPI*)(DWORD);
    // Through void*: a FARPROC is the generic function pointer the real type replaces.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories")));
}

// Called first thing in the program: every library loaded by name from then on, by the game or by a
// system library on its behalf, comes from the system folder, never from the game's own folder or the
// current one. Where the system cannot do that, at least the current folder leaves the search; the
// program's own folder stays in it there (the system gives no way to remove it).
inline void restrictLibrarySearch()
{
    const auto setDefault = setDefaultDllDirectories();
    if (setDefault == nullptr || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) SetDllDirectoryA("");
}

// The function NAME of the system library LIBRARY (for example "winmm.dll"), or null when either is
// missing. The library is loaded by its full path in the system folder, and where the system allows
// it the libraries it needs in turn are looked for there too; it stays loaded.
template <typename Function> Function systemFunction(const char* library, const char* name)
{
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, sizeof folder);
    if (length == 0 || length >= sizeof folder) return nullptr;
    const DWORD search = setDefaultDllDirectories() != nullptr ? LOAD_LIBRARY_SEARCH_SYSTEM32 : 0;
    const HMODULE module = LoadLibraryExA((std::string(folder) + "\\" + library).c_str(), nullptr, search);
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
