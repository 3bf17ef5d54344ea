#include "game/classic_lines.h"
#include "game/rules.h"

namespace {

bool lineComplete(const Board& board, Mark mark, const ClassicLine& line)
{
    return board.has(line[0], mark) && board.has(line[1], mark) && board.has(line[2], mark);
}

} // namespace

void checkClassicResult(Round& round)
{
    if (!round.inProgress) return;

    // Player one's lines first, then the opponent's; the first complete line ends the game.
    const struct {
        Mark mark;
        Result result;
    } sides[] = {{Mark::X, Result::PlayerOne}, {Mark::O, Result::Opponent}};
    for (const auto& side : sides)
        for (const ClassicLine& line : ClassicLines)
            if (lineComplete(round.board, side.mark, line)) {
                round.pendingEvent = ScoringEvent{side.mark, static_cast<int>(line.size())};
                round.inProgress = false;
                round.result = side.result;
                return;
            }

    // Nine marks and no line: a draw, which carries no event.
    if (round.turns == 9) {
        round.inProgress = false;
        round.result = Result::Draw;
    }
}
