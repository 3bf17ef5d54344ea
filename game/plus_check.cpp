#include "game/plus_lines.h"
#include "game/rules.h"
#include "game/state.h"

namespace {

bool lineFilled(const int32_t* marks, const PlusLine& line)
{
    for (int i = 0; i < line.length; ++i)
        if (marks[line.cells[i]] != 1) return false;
    return true;
}

} // namespace

void PlusCheck()
{
    // All 176 checks run on every call. A hit credits its line at once, so a line is credited once per
    // game and to one player only; the code of the last group with a hit stays in playclip.
    for (const PlusCheckGroup& group : PlusCheckGroups) {
        const int32_t* marks = group.player == Mark::X ? DCell : DCellb;
        for (size_t i = 0; i < group.count; ++i) {
            const int flag = group.flags[i];
            if (DCCK[flag] == 0 && lineFilled(marks, PlusLines[flag])) {
                playclip = group.code;
                DCCK[flag] = 1;
            }
        }
    }
}
