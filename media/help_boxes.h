// The two boxes of the help button, in the program's own words: the help already open, and the help
// that cannot be opened. The Windows program shows them with MessageBoxA, the page with its own box.
#pragma once

struct BoxText {
    const char* title;
    const char* text;
};

constexpr BoxText HelpInUseBox{"System - Permission Denied",
                               "terminating request... help program is currently in use."};
constexpr BoxText HelpMissingBox{"Error - Morvandel+", "Help file could not be opened..."};
