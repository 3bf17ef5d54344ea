#include "game/plus_lines.h"
#include "game/rules.h"

namespace {

bool lineFilled(const Board& board, Mark mark, const PlusLine& line)
{
    for (int i = 0; i < line.length; ++i)
        if (!board.has(line.cells[i], mark)) return false;
    return true;
}

} // namespace

void creditNewPlusLines(Round& round)
{
    // All 176 checks run on every call. A hit credits its line at once, so a line is credited once per
    // game and to one player only; the event of the last hit, whose group runs last, stays pending.
    for (const PlusCheckGroup& group : PlusCheckGroups) {
        for (size_t i = 0; i < group.count; ++i) {
            const int line = group.lines[i];
            if (!round.lineScored[line] && lineFilled(round.board, group.player, PlusLines[line])) {
                round.pendingEvent = ScoringEvent{group.player, group.length};
                round.lineScored[line] = true;
            }
        }
    }
}
