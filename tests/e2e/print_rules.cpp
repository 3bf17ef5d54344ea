// Prints what the scripts need to know of the game, from the very tables the game is built with, as
// the text file tools/drive/rules.txt that the driver (tools/drive/morvandel_drive/screen.py) reads: the nine
// Classic cells and the texts the status line shows. Which text a board calls for is the tests' referee's
// (tests/support/referee.py), written from the rules and not printed here. The file is committed and
// a native test compares it with this program's output (as with layout.txt), so a script never spells
// a cell or a text itself.
//
// Lines, fields separated by one tab (a text may begin with a space):
//   centre_cells N...            the nine Classic cells, in the order the scripts write a Classic board
//   status NAME TEXT             a text of the status line, by the name the scripts use
#include <cstdio>

#include "game/announcements.h"
#include "game/classic_lines.h"

namespace {

struct NamedText {
    const char* name;
    const char* text;
};

constexpr NamedText Texts[] = {
    {"START", StatusText::Start},
    {"PLAYER_ONE_WINS", StatusText::PlayerOneWins},
    {"PLAYER_TWO_WINS", StatusText::PlayerTwoWins},
    {"COMPUTER_WINS", StatusText::ComputerWins},
    {"DRAW", StatusText::Draw},
    {"ROUND_OVER", StatusText::RoundOver},
};

} // namespace

int main()
{
    std::printf("# The Classic cells and the status line's texts. Written by tests/e2e/print_rules.cpp from\n"
                "# game/classic_lines.h and game/announcements.h; do not edit. After a change:\n"
                "# cmake --build --preset native --target e2e_rules_file\n");
    std::printf("centre_cells\t");
    for (size_t i = 0; i < CentreCells.size(); ++i)
        std::printf(i ? " %d" : "%d", CentreCells[i]);
    std::printf("\n");
    for (const NamedText& entry : Texts)
        std::printf("status\t%s\t%s\n", entry.name, entry.text);
    return 0;
}
