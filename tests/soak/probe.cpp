// Looks at the running game from outside, for the soak and fault scripts. A console program run in
// the game's Wine prefix; prints one line of key=value pairs (or several lines for `box`).
//
// The game is named by its window on the X display (XID, as xdotool prints it), which the scripts
// have checked to be the window of the process they started: other games may run in the same Wine
// prefix, on other displays, and the first window of the game's class could be any of them. Wine
// keeps the X window of a top-level window in the window property "__wine_x11_whole_window"; as
// window ids repeat from one X server to the next, the window's process must also have the probe's
// own DISPLAY in its environment.
//
//   morvandel_probe XID           the game's process:
//                                 gdi: live GDI objects (its GDI handle table);
//                                 windows: its top-level windows and all their descendants;
//                                 private: bytes of committed private memory, summed over its address
//                                   space (VirtualQueryEx);
//                                 private_api: PrivateUsage of GetProcessMemoryInfo, which Wine fills
//                                   for another process with its swap use only (so 0 on most machines);
//                                 working_set, pid; acp: the ANSI code page (the probe's, which
//                                   is the game's: same prefix, same locale)
//   morvandel_probe XID iconic    iconic=1 while the game's window is minimised, else iconic=0
//   morvandel_probe XID restore   restores the minimised window, as a task bar entry would, and
//                                 prints iconic= afterwards
//   morvandel_probe XID box TITLE the game's top-level window titled TITLE (a message box): its
//                                 class, owner, screen rectangle (x y w h), the texts of its static
//                                 children and each button with its screen rectangle, so a script
//                                 can read a message box and click its button
//
// Exit code 0, or 1 when the window is not there (the message goes to stderr), 2 on bad arguments.
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/gdi_handle_table.h"
#include "tests/support/window_names.h"

namespace {

constexpr const char* GameClass = "morvandel_plus";

struct WindowCount {
    DWORD processId;
    long count;
};

BOOL CALLBACK countChild(HWND, LPARAM data)
{
    ++reinterpret_cast<WindowCount*>(data)->count;
    return TRUE;
}

BOOL CALLBACK countTopLevel(HWND window, LPARAM data)
{
    auto* counting = reinterpret_cast<WindowCount*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != counting->processId) return TRUE;
    ++counting->count;
    EnumChildWindows(window, countChild, data); // every descendant, not only direct children
    return TRUE;
}

// Top-level windows of the process and all their descendants.
long windowsOf(DWORD processId)
{
    WindowCount counting{processId, 0};
    EnumWindows(countTopLevel, reinterpret_cast<LPARAM>(&counting));
    return counting.count;
}

// Committed memory of the process that belongs to it alone (heaps, stacks, private allocations; not
// the mapped images and files): what Windows reports as private bytes. -1 when it cannot be read.
long long committedPrivateBytes(HANDLE process)
{
    long long total = 0;
    const char* address = nullptr;
    MEMORY_BASIC_INFORMATION region;
    bool any = false;
    while (VirtualQueryEx(process, address, &region, sizeof region) == sizeof region) {
        any = true;
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += static_cast<long long>(region.RegionSize);
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= address) break;
        address = next;
    }
    return any ? total : -1;
}

// The value of the variable name in another process's environment ("" when it has none or the block
// cannot be read): its PEB's process parameters point to the block of NAME=VALUE wide strings.
std::string environmentValue(DWORD processId, const std::wstring& name)
{
#ifdef _WIN64
    constexpr size_t ParametersField = 0x20, EnvironmentField = 0x80;
#else
    constexpr size_t ParametersField = 0x10, EnvironmentField = 0x48;
#endif
    std::string value;
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr) return value;
    PROCESS_BASIC_INFORMATION basic = {};
    const BYTE* parameters = nullptr;
    const wchar_t* block = nullptr;
    SIZE_T read = 0;
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) == 0 &&
        ReadProcessMemory(process, reinterpret_cast<const BYTE*>(basic.PebBaseAddress) + ParametersField,
                          &parameters, sizeof parameters, &read) &&
        ReadProcessMemory(process, parameters + EnvironmentField, &block, sizeof block, &read)) {
        // Page by page, up to the empty string that ends the block.
        std::wstring text;
        wchar_t page[256];
        while (ReadProcessMemory(process, block + text.size(), page, sizeof page, &read) && read > 0) {
            text.append(page, read / sizeof(wchar_t));
            if (text.find(std::wstring(2, L'\0')) != std::wstring::npos) break;
        }
        const std::wstring prefix = name + L"=";
        for (size_t at = 0; at < text.size() && text[at] != L'\0'; at = text.find(L'\0', at) + 1) {
            if (text.compare(at, prefix.size(), prefix) == 0) {
                for (size_t i = at + prefix.size(); i < text.size() && text[i] != L'\0'; ++i)
                    value += static_cast<char>(text[i]);
                break;
            }
        }
    }
    CloseHandle(process);
    return value;
}

struct Search {
    const char* className; // or nullptr
    const char* title;     // or nullptr
    HANDLE xWindow;        // or nullptr; then also the process's DISPLAY must be the probe's
    DWORD processId;       // or 0
    HWND found;
};

std::string ownDisplay()
{
    char display[256] = "";
    GetEnvironmentVariableA("DISPLAY", display, sizeof display);
    return display;
}

BOOL CALLBACK matchTopLevel(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if ((search->className && className(window) != search->className) ||
        (search->title && windowText(window) != search->title) ||
        (search->xWindow && GetPropA(window, "__wine_x11_whole_window") != search->xWindow) ||
        (search->processId && owner != search->processId) ||
        (search->xWindow && environmentValue(owner, L"DISPLAY") != ownDisplay()))
        return TRUE;
    search->found = window;
    return FALSE;
}

// The game's main window: of the game's class and shown on the X display as window xWindow.
HWND gameWindow(const char* xWindow)
{
    char* end = nullptr;
    const unsigned long long id = std::strtoull(xWindow, &end, 0);
    Search search{GameClass, nullptr, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(id)), 0, nullptr};
    if (*xWindow && *end == '\0' && id != 0) EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr)
        std::fprintf(stderr, "morvandel_probe: no window of class %s on X window %s of display %s\n",
                     GameClass, xWindow, ownDisplay().c_str());
    return search.found;
}

int printFigures(const char* xWindow)
{
    const HWND window = gameWindow(xWindow);
    if (window == nullptr) return 1;
    DWORD processId = 0;
    const DWORD threadId = GetWindowThreadProcessId(window, &processId);
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr) {
        std::fprintf(stderr, "morvandel_probe: cannot open process %lu (error %lu)\n",
                     static_cast<unsigned long>(processId), GetLastError());
        return 1;
    }
    // The window's thread leads to the table of a 32-bit game under WoW64.
    const HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId);
    const long gdi = thread != nullptr ? liveGdiHandles(process, thread) : -1;
    if (thread != nullptr) CloseHandle(thread);
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    const bool haveMemory =
        GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    const long windows = windowsOf(processId);
    std::printf("gdi=%ld windows=%ld private=%lld private_api=%lld working_set=%lld pid=%lu acp=%u\n", gdi,
                windows, committedPrivateBytes(process),
                haveMemory ? static_cast<long long>(memory.PrivateUsage) : -1LL,
                haveMemory ? static_cast<long long>(memory.WorkingSetSize) : -1LL,
                static_cast<unsigned long>(processId), GetACP());
    CloseHandle(process);
    return 0;
}

BOOL CALLBACK describeChild(HWND child, LPARAM)
{
    const std::string kind = className(child);
    if (_stricmp(kind.c_str(), "Button") == 0) {
        RECT place;
        GetWindowRect(child, &place);
        std::printf("button=%s\t%ld %ld %ld %ld\n", windowText(child).c_str(), place.left, place.top,
                    place.right - place.left, place.bottom - place.top);
    }
    else if (_stricmp(kind.c_str(), "Static") == 0 && !windowText(child).empty()) {
        std::printf("text=%s\n", windowText(child).c_str());
    }
    return TRUE;
}

int describeBox(const char* xWindow, const char* title)
{
    const HWND window = gameWindow(xWindow);
    if (window == nullptr) return 1;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    Search search{nullptr, title, nullptr, processId, nullptr};
    EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&search));
    const HWND box = search.found;
    if (box == nullptr) {
        std::fprintf(stderr, "morvandel_probe: the game has no window titled \"%s\"\n", title);
        return 1;
    }
    const HWND owner = GetWindow(box, GW_OWNER);
    const LONG_PTR extended = GetWindowLongPtrA(box, GWL_EXSTYLE);
    RECT place;
    GetWindowRect(box, &place);
    std::printf("title=%s\nclass=%s\nowner=%s\ntopmost=%d\nvisible=%d\npid=%lu\nrect=%ld %ld %ld %ld\n",
                windowText(box).c_str(), className(box).c_str(), owner ? className(owner).c_str() : "none",
                (extended & WS_EX_TOPMOST) ? 1 : 0, IsWindowVisible(box) ? 1 : 0,
                static_cast<unsigned long>(processId), place.left, place.top, place.right - place.left,
                place.bottom - place.top);
    EnumChildWindows(box, describeChild, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2) return printFigures(argv[1]);
    if (argc == 3 && (std::strcmp(argv[2], "iconic") == 0 || std::strcmp(argv[2], "restore") == 0)) {
        const HWND window = gameWindow(argv[1]);
        if (window == nullptr) return 1;
        if (argv[2][0] == 'r') ShowWindow(window, SW_RESTORE);
        std::printf("iconic=%d\n", IsIconic(window) ? 1 : 0);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[2], "box") == 0) return describeBox(argv[1], argv[3]);
    std::fprintf(stderr, "usage: morvandel_probe XID [box TITLE]\n");
    return 2;
}
