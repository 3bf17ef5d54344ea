// Prints what the scripts need to know of the rules, from the very tables the game is built with, as
// the text file tools/drive/rules.txt that the end-to-end, soak and play scripts read: the Classic
// lines in the order a game looks for a winner, the texts the status line shows, and which text ends
// a Classic game for which winner and opponent. The file is committed and a native test compares it
// with this program's output (as with layout.txt), so a script never spells a rule or a text itself.
//
// Lines, fields separated by one tab (a text may begin with a space):
//   centre_cells N...            the nine Classic cells, in the order the scripts write a Classic board
//   classic_line A B C           a line of three, player one's lines are looked at first, then O's
//   status NAME TEXT             a text of the status line, by the name the scripts use
//   classic_result MARK OPPONENT NAME
//                                the status NAME when MARK (X, O, or "full": nine marks and no line)
//                                ends a Classic game against OPPONENT (computer, human or any)
#include <cstdio>
#include <cstring>
#include <optional>

#include "game/announcements.h"
#include "game/classic_lines.h"
#include "ui/layout.h"

namespace {

struct NamedText {
    const char* name;
    const char* text;
};

constexpr NamedText Texts[] = {
    {"START", StatusLineStartText},
    {"PLAYER_ONE_WINS", StatusText::PlayerOneWins},
    {"PLAYER_TWO_WINS", StatusText::PlayerTwoWins},
    {"COMPUTER_WINS", StatusText::ComputerWins},
    {"DRAW", StatusText::Draw},
    {"ROUND_OVER", StatusText::RoundOver},
};

// The scripts' words for a Classic result (the mark whose line ended the game, or a full grid) and
// for the opponent.
const char* markOf(Result result)
{
    switch (result) {
    case Result::PlayerOne: return "X";
    case Result::Opponent: return "O";
    case Result::Draw: return "full";
    case Result::None: break;
    }
    return nullptr;
}

const char* nameOf(std::optional<Opponent> opponent)
{
    if (!opponent) return "any";
    return *opponent == Opponent::Computer ? "computer" : "human";
}

const char* nameOf(const char* text)
{
    for (const NamedText& entry : Texts)
        if (std::strcmp(entry.text, text) == 0) return entry.name;
    return nullptr;
}

} // namespace

int main()
{
    std::printf("# The Classic lines and the status line's texts. Written by tests/e2e/print_rules.cpp from\n"
                "# game/classic_lines.h, game/announcements.h and ui/layout.h; do not edit. After a change:\n"
                "# cmake --build --preset native --target e2e_rules_file\n");
    std::printf("centre_cells\t");
    for (size_t i = 0; i < CentreCells.size(); ++i)
        std::printf(i ? " %d" : "%d", CentreCells[i]);
    std::printf("\n");
    for (const ClassicLine& line : ClassicLines)
        std::printf("classic_line\t%d %d %d\n", line[0], line[1], line[2]);
    for (const NamedText& entry : Texts)
        std::printf("status\t%s\t%s\n", entry.name, entry.text);
    for (const Announcement& a : ClassicAnnouncements) {
        const char* name = nameOf(a.text);
        const char* mark = markOf(a.result);
        if (name == nullptr || mark == nullptr) {
            std::fprintf(stderr, "print_rules: the announcement \"%s\" has no name here\n", a.text);
            return 1;
        }
        std::printf("classic_result\t%s\t%s\t%s\n", mark, nameOf(a.opponent), name);
    }
    return 0;
}
