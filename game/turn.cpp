#include "game/turn.h"

#include <string>

#include "game/flow.h"
#include "game/rules.h"
#include "game/state.h"

void leftClick(uint16_t x, uint16_t y)
{
    if (NullGame != 0) return;

    const Click click{Player, seam().cellsAt(x, y)};

    if (ClassicMode == 0)
        classicTurn(click);
    else if (ClassicMode == 1)
        plusTurn(click);
}

void placeMarks(const Click& click, const int* order, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const int cell = order[i];
        if (!click.hits.contains(cell) || DCell[cell] != 0 || DCellb[cell] != 0) continue;

        ++Player;
        if (Player % 2 != 0) {
            playGameCue(3);
            seam().showMark(cell, Mark::X);
            DCell[cell] = 1;
            boardEntry(cell) = 2;
            seam().paintXNow(cell); // the X is on the screen before the computer's pause
        }
        else if (AL == 0) {
            playGameCue(3);
            seam().showMark(cell, Mark::O);
            DCellb[cell] = 1;
            boardEntry(cell) = 1;
        }
    }
}

bool computerReplies(const Click& click, int32_t lastReplyCount)
{
    return AL == 1 && Player <= lastReplyCount && Player == click.savedCount + 1;
}

void prepareComputerReply()
{
    seam().pause(200);
    ++Player; // the computer's mark is counted before it is chosen
    movecount = 0;
}

namespace {

// Score box contents after a tally, in the order they are written.
struct ScoreBox {
    TextBox box;
    const std::string* text;
};
const ScoreBox ScoreBoxes[] = {
    {TextBox::PlayerOneScore, &timeone},
    {TextBox::ComputerScore, &timecom},
    {TextBox::PlayerTwoScore, &timetwo},
};

} // namespace

void scoreEvent()
{
    // One event at most per click: handling it clears playclip.
    const int32_t code = playclip;
    if (code < 1 || code > 6) return;
    TallyScores();
    for (const ScoreBox& score : ScoreBoxes)
        seam().setText(score.box, score.text->c_str());
    if (code >= 3) seam().repaintWindow(); // lines of four and five light up the whole window
    playGameCue(code + 3);
    playclip = 0;
}
