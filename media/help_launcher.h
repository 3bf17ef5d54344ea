// The help button: opens the compiled help file beside the executable, unless a help window is
// already open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

constexpr const char* HelpFileName = "morvandel-help.chm";
constexpr const char* HelpWindowTitle = "morvandel-help"; // the title the open help shows

// --- The help file's place, worked out once at start-up --------------------------------------------

struct HelpPaths {
    std::string folder;   // directory of the executable, with its trailing backslash
    std::string filePath; // the folder followed by the help file's name; empty without a folder
};

// The directory part of a module path in the given code page (0: the program's own), with its
// trailing backslash; empty when there is no backslash.
std::string helpDirectory(const std::string& modulePath, unsigned codePage = 0);

// Reads a path through a GetModuleFileNameA-like reader (buffer, size → characters written, equal to
// the size when the path was cut short), growing the buffer until the whole path fits. A failed
// read, or a path that does not fit even the largest buffer, gives an empty path.
std::string readWholePath(const std::function<uint32_t(char* buffer, uint32_t size)>& reader);

// GetModuleFileNameA of our own executable, as a reader for readWholePath.
uint32_t ownModulePath(char* buffer, uint32_t size);

// The help paths from the path of our own executable, read through READMODULEPATH. When that path has
// no folder (it could not be read, say), both are empty and the help button shows its error box.
HelpPaths
computeHelpPaths(const std::function<uint32_t(char* buffer, uint32_t size)>& readModulePath = ownModulePath);

// --- The help request ---------------------------------------------------------------------------

enum class HelpRequest { Launched, InUse };

// The in-use box when a help window is open, otherwise openHelpFile of the help file. The window plays
// the button's cue before it asks.
HelpRequest requestHelp(const std::string& helpFilePath);

// Asks the shell to open the help file; reports a failure, or an empty path, with a message box.
void openHelpFile(const std::string& helpFilePath);

// --- Folders whose names the help viewer cannot read -------------------------------------------------
// The viewer is an ANSI program of the system's code page, which may lack letters of the folder's
// name (Cyrillic on a Western system, CJK, an emoji) that the game itself reads in UTF-8.

// The ANSI code page of the system's ordinary programs, the help viewer among them.
unsigned systemCodePage();

// The path, in the code page PATHCODEPAGE, to hand to a viewer of code page VIEWERCODEPAGE: the path
// itself when the viewer can spell it; otherwise its short (8.3) form, which is plain ASCII, when the
// file has one; otherwise empty (the file cannot be opened by that viewer, or is not there).
std::string helpPathForViewer(const std::string& path, unsigned pathCodePage, unsigned viewerCodePage);
