// Looks at the running game from outside, for the soak and fault scripts. A console program run in
// the game's Wine prefix; prints one line of key=value pairs (or several lines for `box`).
//
//   morvandel_probe               the game's process (found by its window class "morvandel_plus"):
//                                 gdi: live GDI objects (its GDI handle table);
//                                 windows: its top-level windows and all their descendants;
//                                 private: bytes of committed private memory, summed over its address
//                                   space (VirtualQueryEx);
//                                 private_api: PrivateUsage of GetProcessMemoryInfo, which Wine fills
//                                   for another process with its swap use only (so 0 on most machines);
//                                 working_set, pid; acp: the ANSI code page (the probe's, which
//                                   is the game's: same prefix, same locale)
//   morvandel_probe windows       every window of the game's process, one per line: depth, class,
//                                 title (what the window count above is made of)
//   morvandel_probe regions       the committed private regions of the game's process, one per line:
//                                 base address and size in bytes (what `private` adds up)
//   morvandel_probe box TITLE     the top-level window titled TITLE: its class, owner, process and
//                                 screen rectangle (x y w h), the texts of its static children and each
//                                 button with its screen rectangle, so a script can read a message box and
//                                 click its button
//
// Exit code 0, or 1 when the window is not there (the message goes to stderr), 2 on bad arguments.
#include <windows.h>

#include <psapi.h>

#include <cstdio>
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

int depthOf(HWND window)
{
    int depth = 0;
    for (HWND up = GetAncestor(window, GA_PARENT); up && up != GetDesktopWindow();
         up = GetAncestor(up, GA_PARENT))
        ++depth;
    return depth;
}

BOOL CALLBACK listChild(HWND window, LPARAM)
{
    std::printf("%d\t%s\t%s\n", depthOf(window), className(window).c_str(), windowText(window).c_str());
    return TRUE;
}

BOOL CALLBACK listTopLevel(HWND window, LPARAM processId)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != static_cast<DWORD>(processId)) return TRUE;
    std::printf("0\t%s\t%s%s\n", className(window).c_str(), windowText(window).c_str(),
                IsWindowVisible(window) ? "" : "\t(hidden)");
    EnumChildWindows(window, listChild, 0);
    return TRUE;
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

void listPrivateRegions(HANDLE process)
{
    const char* address = nullptr;
    MEMORY_BASIC_INFORMATION region;
    while (VirtualQueryEx(process, address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            std::printf("%p\t%llu\n", region.BaseAddress, static_cast<unsigned long long>(region.RegionSize));
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= address) break;
        address = next;
    }
}

HWND gameWindow()
{
    const HWND window = FindWindowA(GameClass, nullptr);
    if (window == nullptr) std::fprintf(stderr, "morvandel_probe: no window of class %s\n", GameClass);
    return window;
}

int printFigures()
{
    const HWND window = gameWindow();
    if (window == nullptr) return 1;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr) {
        std::fprintf(stderr, "morvandel_probe: cannot open process %lu (error %lu)\n",
                     static_cast<unsigned long>(processId), GetLastError());
        return 1;
    }
    const long gdi = liveGdiHandles(process);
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

int listRegions()
{
    const HWND window = gameWindow();
    if (window == nullptr) return 1;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr) return 1;
    listPrivateRegions(process);
    CloseHandle(process);
    return 0;
}

int listWindows()
{
    const HWND window = gameWindow();
    if (window == nullptr) return 1;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    EnumWindows(listTopLevel, static_cast<LPARAM>(processId));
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

int describeBox(const char* title)
{
    const HWND box = FindWindowA(nullptr, title);
    if (box == nullptr) {
        std::fprintf(stderr, "morvandel_probe: no window titled \"%s\"\n", title);
        return 1;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(box, &processId);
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
    if (argc == 1) return printFigures();
    if (argc == 2 && std::strcmp(argv[1], "windows") == 0) return listWindows();
    if (argc == 2 && std::strcmp(argv[1], "regions") == 0) return listRegions();
    if (argc == 3 && std::strcmp(argv[1], "box") == 0) return describeBox(argv[2]);
    std::fprintf(stderr, "usage: morvandel_probe [windows | regions | box TITLE]\n");
    return 2;
}
