#include "media/help_launcher.h"

#include <windows.h>

#include <shellapi.h>

#include <vector>

#include "media/sound_cues.h"
#include "media/system_function.h"

std::string getDrivePath;
std::string HelpFiler;

std::string helpDirectory(const std::string& modulePath)
{
    const size_t backslash = modulePath.find_last_of('\\');
    if (backslash == std::string::npos) return std::string();
    return modulePath.substr(0, backslash + 1);
}

std::string readWholePath(const std::function<uint32_t(char* buffer, uint32_t size)>& reader)
{
    // Start at MAX_PATH; long-path-aware systems can hand back up to 32767 characters.
    constexpr uint32_t Largest = 65536;
    for (uint32_t size = MAX_PATH; size <= Largest; size *= 2) {
        std::vector<char> buffer(size);
        const uint32_t written = reader(buffer.data(), size);
        if (written == 0) return std::string();
        if (written < size) return std::string(buffer.data(), written);
        // Cut short (older systems do not even terminate it): try a larger buffer.
    }
    return std::string();
}

void computeHelpPaths()
{
    const std::string modulePath = readWholePath([](char* buffer, uint32_t size) {
        return static_cast<uint32_t>(GetModuleFileNameA(nullptr, buffer, size));
    });
    getDrivePath = helpDirectory(modulePath);
    HelpFiler = getDrivePath + HelpFileName;
}

HelpRequest requestHelp()
{
    playwav1();
    if (FindWindowA(nullptr, HelpWindowTitle) != nullptr) {
        // No owner: the game window keeps taking its messages while the box is open.
        MessageBoxA(nullptr, "terminating request... help program is currently in use.",
                    "System - Permission Denied", MB_OK | MB_TOPMOST);
        return HelpRequest::InUse;
    }
    helpload();
    return HelpRequest::Launched;
}

void helpload()
{
    static const auto shellExecute = systemFunction<decltype(&ShellExecuteA)>("shell32.dll", "ShellExecuteA");
    const HINSTANCE result =
        shellExecute ? shellExecute(nullptr, "open", HelpFiler.c_str(), nullptr, nullptr, SW_SHOW) : nullptr;
    // The shell's answer is an HINSTANCE for old times' sake; values up to 32 are error codes.
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        MessageBoxA(nullptr, "Help file could not be opened...", "Error - Morvandel+", MB_OK);
}
