#include <string>

#include "game/rules.h"
#include "game/state.h"

namespace {

// Points of each event code (the index); odd codes are player one's.
constexpr int32_t EventPoints[7] = {0, 1, 1, 3, 3, 5, 5};

} // namespace

void TallyScores()
{
    if (playclip >= 1 && playclip <= 6) {
        const bool playerOne = playclip % 2 == 1;
        int32_t& total = playerOne ? POPoints : (AL == 1 ? PCPoints : PTPoints);
        total += EventPoints[playclip];
    }
    timeone = std::to_string(POPoints);
    timetwo = std::to_string(PTPoints);
    timecom = std::to_string(PCPoints);
}

void drawGame()
{
    gameisdraw += 1;
    timedra = std::to_string(gameisdraw);
}
