// The real executable: it starts, shows its window, and always exits with code 0.
#include <chrono>
#include <cstdio>

#include "tests/win32/game_window.h"

#ifndef MORVANDEL_EXE
#error "MORVANDEL_EXE must name the built morvandel.exe"
#endif

namespace {

// window stays null when the process could not start or showed no window in time, so a caller must
// test it before use.
struct Running {
    PROCESS_INFORMATION process = {};
    HWND window = nullptr;
    double secondsToWindow = 0;
};

struct Search {
    DWORD processId;
    HWND found;
};

// Matching the process id keeps another running copy from being taken for this one. A window still
// hidden does not count, so the search goes on until it is shown.
BOOL CALLBACK findGameWindow(HWND window, LPARAM context)
{
    Search& search = *reinterpret_cast<Search*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search.processId && className(window) == "morvandel_plus" && IsWindowVisible(window)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// Slashes are turned first, which is why the root test looks for a backslash: /out/a.exe becomes
// Z:\out\a.exe, while C:/out/a.exe only becomes C:\out\a.exe.
std::string windowsPath(std::string path)
{
    for (char& c : path)
        if (c == '/') c = '\\';
    return path[0] == '\\' ? "Z:" + path : path; // the build machine's root is drive Z: under Wine
}

Running start()
{
    Running run;
    // CreateProcessA gets no separate program name below, so the quotes keep a path with spaces in
    // one piece.
    std::string commandLine = "\"" + windowsPath(MORVANDEL_EXE) + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    const auto begin = std::chrono::steady_clock::now();
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &run.process)) {
        ADD_FAILURE() << "could not start " << commandLine;
        return run;
    }
    // Each miss sleeps 10 ms, so 3000 tries give the window at least 30 s.
    for (int i = 0; i < 3000 && !run.window; ++i) {
        Search search{run.process.dwProcessId, nullptr};
        EnumWindows(findGameWindow, reinterpret_cast<LPARAM>(&search));
        run.window = search.found;
        if (!run.window) Sleep(10);
    }
    run.secondsToWindow = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return run;
}

// Closes both handles, so call it once per run. On a timeout it returns STILL_ACTIVE (259), not
// the 99 passed to TerminateProcess; either way a hung program cannot pass for exit code 0.
DWORD exitCodeAfter(Running& run, DWORD milliseconds)
{
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(run.process.hProcess, milliseconds) == WAIT_OBJECT_0)
        GetExitCodeProcess(run.process.hProcess, &code);
    else
        TerminateProcess(run.process.hProcess, 99);
    CloseHandle(run.process.hThread);
    CloseHandle(run.process.hProcess);
    return code;
}

// Walks the direct children only; controls inside a child are not counted.
int countChildren(HWND window)
{
    int n = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ++n;
    return n;
}

TEST(Executable, StartsShowsItsWindowAndExitsWithZeroHoweverItEnds)
{
    struct Ending {
        const char* how;
        UINT message;
        WPARAM wParam;
    };
    const Ending endings[] = {
        {"Exit Game", WM_COMMAND, 400},
        {"close button", WM_COMMAND, 1300},
        {"the platform's close request (Alt+F4)", WM_CLOSE, 0},
        {"a quit message carrying 7", WM_QUIT, 7},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.how);
        Running run = start();
        ASSERT_NE(run.window, nullptr) << "no window within 30 s";
        std::printf("[ info ] %s run: window shown %.2f s after start\n", ending.how, run.secondsToWindow);
        EXPECT_EQ(countChildren(run.window), 92);
        EXPECT_EQ(windowText(run.window), "MORVANDEL_plus");
        // Posted, not sent: WM_QUIT takes effect only when a message loop takes it from the queue.
        // Its 7 must not turn up as the exit code.
        PostMessageA(run.window, ending.message, ending.wParam, 0);
        EXPECT_EQ(exitCodeAfter(run, 20000), 0u);
    }
}

} // namespace
