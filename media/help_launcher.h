// The help button: opens the compiled help file beside the executable, unless a help window is
// already open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

constexpr const char* HelpFileName = "morvandel-help.chm";
constexpr const char* HelpWindowTitle = "morvandel-help"; // the title the open help shows

// --- The help file's place, worked out once at start-up --------------------------------------------

extern std::string getDrivePath; // directory of the executable, with its trailing backslash
extern std::string HelpFiler;    // getDrivePath followed by the help file's name

// The directory part of a module path, with its trailing backslash; empty when there is no backslash.
std::string helpDirectory(const std::string& modulePath);

// Reads a path through a GetModuleFileNameA-like reader (buffer, size → characters written, equal to
// the size when the path was cut short), growing the buffer until the whole path fits. A failed
// read, or a path that does not fit even the largest buffer, gives an empty path.
std::string readWholePath(const std::function<uint32_t(char* buffer, uint32_t size)>& reader);

// Fills getDrivePath and HelpFiler from the path of our own executable.
void computeHelpPaths();

// --- The help request ---------------------------------------------------------------------------

enum class HelpRequest { Launched, InUse };

// Cue 1, then the in-use box when a help window is open, otherwise helpload.
HelpRequest requestHelp();

// Asks the shell to open HelpFiler; reports a failure with a message box.
void helpload();
