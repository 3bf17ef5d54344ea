#include "media/help_launcher.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdlib>
#include <vector>

#include "media/help_boxes.h"
#include "media/system_function.h"

std::string helpDirectory(const std::string& modulePath, unsigned codePage)
{
    // In a double-byte code page the second byte of a character can be a backslash: the path is
    // read character by character.
    size_t backslash = std::string::npos;
    for (size_t i = 0; i < modulePath.size(); ++i) {
        if (modulePath[i] == '\\')
            backslash = i;
        else if (IsDBCSLeadByteEx(codePage, static_cast<BYTE>(modulePath[i])))
            ++i;
    }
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

uint32_t ownModulePath(char* buffer, uint32_t size)
{
    return static_cast<uint32_t>(GetModuleFileNameA(nullptr, buffer, size));
}

HelpPaths computeHelpPaths(const std::function<uint32_t(char* buffer, uint32_t size)>& readModulePath)
{
    HelpPaths paths;
    paths.folder = helpDirectory(readWholePath(readModulePath));
    // Without our own folder there is no help file to name: the shell would look for a bare file name
    // in the current folder, where a file of any content could lie under that name.
    if (!paths.folder.empty()) paths.filePath = paths.folder + HelpFileName;
    return paths;
}

HelpRequest requestHelp(const std::string& helpFilePath)
{
    if (FindWindowA(nullptr, HelpWindowTitle) != nullptr) {
        // No owner: the game window keeps taking its messages while the box is open.
        MessageBoxA(nullptr, HelpInUseBox.text, HelpInUseBox.title, MB_OK | MB_TOPMOST);
        return HelpRequest::InUse;
    }
    openHelpFile(helpFilePath);
    return HelpRequest::Launched;
}

namespace {

std::wstring wide(const std::string& text, unsigned codePage)
{
    const int length = MultiByteToWideChar(codePage, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring converted(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.c_str(), -1, &converted[0], length);
    converted.resize(static_cast<size_t>(length) - 1);
    return converted;
}

std::string narrow(const std::wstring& text, unsigned codePage)
{
    const int length = WideCharToMultiByte(codePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string converted(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.c_str(), -1, &converted[0], length, nullptr, nullptr);
    converted.resize(static_cast<size_t>(length) - 1);
    return converted;
}

// True when the code page has every character of the text, none replaced by a look-alike.
bool spells(unsigned codePage, const std::wstring& text)
{
    if (codePage == CP_UTF8) return true;
    BOOL replaced = FALSE;
    return WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr,
                               &replaced) > 0 &&
           !replaced;
}

} // namespace

unsigned systemCodePage()
{
    char digits[8] = "";
    GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, digits, sizeof digits);
    const unsigned page = static_cast<unsigned>(std::strtoul(digits, nullptr, 10));
    return page != 0 ? page : GetACP();
}

std::string helpPathForViewer(const std::string& path, unsigned pathCodePage, unsigned viewerCodePage)
{
    const std::wstring longPath = wide(path, pathCodePage);
    if (spells(viewerCodePage, longPath)) return path;
    const DWORD length = GetShortPathNameW(longPath.c_str(), nullptr, 0);
    if (length == 0) return std::string();
    std::wstring shortPath(length, L'\0');
    const DWORD written = GetShortPathNameW(longPath.c_str(), &shortPath[0], length);
    if (written == 0 || written >= length) return std::string();
    shortPath.resize(written);
    // Without short names on the volume the "short" form is the long one, which the viewer cannot read.
    if (!spells(viewerCodePage, shortPath)) return std::string();
    return narrow(shortPath, pathCodePage);
}

void openHelpFile(const std::string& helpFilePath)
{
    static const auto shellExecute = systemFunction<decltype(&ShellExecuteA)>("shell32.dll", "ShellExecuteA");
    // The path is empty when our folder is unknown (computeHelpPaths): then no path, and the error box.
    const std::string path = helpPathForViewer(helpFilePath, CP_ACP, systemCodePage());
    const HINSTANCE result = shellExecute && !path.empty()
                                 ? shellExecute(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOW)
                                 : nullptr;
    // The shell's answer is an HINSTANCE for old times' sake; values up to 32 are error codes.
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        MessageBoxA(nullptr, HelpMissingBox.text, HelpMissingBox.title, MB_OK);
}
