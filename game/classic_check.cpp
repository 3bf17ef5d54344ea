#include "game/classic_lines.h"
#include "game/rules.h"
#include "game/state.h"

namespace {

bool lineComplete(const int32_t* flags, const ClassicLine& line)
{
    return flags[line[0]] == 1 && flags[line[1]] == 1 && flags[line[2]] == 1;
}

} // namespace

void ClassicCheck()
{
    // Player one's lines first, then the opponent's; the first complete line ends the game, so no
    // later test can hit once NullGame is 1.
    const struct {
        const int32_t* flags;
        int32_t code;
    } sides[] = {{DCell, 1}, {DCellb, 2}};
    for (const auto& side : sides)
        for (const ClassicLine& line : ClassicLines)
            if (lineComplete(side.flags, line) && NullGame == 0) {
                playclip = side.code;
                NullGame = 1;
                winner = side.code;
            }

    // Nine marks and no line: a draw, which carries no event code.
    if (Player == 9 && NullGame == 0) {
        NullGame = 1;
        winner = 3;
    }
}
