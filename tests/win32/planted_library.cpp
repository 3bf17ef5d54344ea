// A stand-in for a library that someone has put beside the game under the name of one that Windows
// loads by name. Loading it runs no harm, only leaves a sign: the file "planted-library-loaded" in
// its own folder, which the tests look for.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return TRUE;
    char* name = path + length;
    while (name > path && name[-1] != '\\')
        --name;
    const char sign[] = "planted-library-loaded";
    if (static_cast<size_t>(name - path) + sizeof sign > sizeof path) return TRUE;
    lstrcpyA(name, sign);
    const HANDLE file =
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return TRUE;
}
