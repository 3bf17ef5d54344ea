#include <string>

#include "game/flow.h"
#include "game/rules.h"
#include "game/turn.h"

void leftClick(uint16_t x, uint16_t y)
{
    if (NullGame != 0) return;

    Click click;
    click.savedCount = Player;
    click.point = seam().clientToScreen(x, y);
    for (int cell = 1; cell <= CellCount; ++cell)
        click.cellRects[cell] = seam().cellRect(cell);

    if (ClassicMode == 0)
        classicTurn(click);
    else if (ClassicMode == 1)
        plusTurn(click);
}

void placeMarks(const Click& click, const int* order, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const int cell = order[i];
        if (!click.cellRects[cell].contains(click.point) || DCell[cell] != 0 || DCellb[cell] != 0) continue;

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
    TextControl control;
    const std::string* text;
};
const ScoreBox ScoreBoxes[] = {
    {ScoreBoxPlayerOne, &timeone},
    {ScoreBoxComputer, &timecom},
    {ScoreBoxPlayerTwo, &timetwo},
};

} // namespace

void scoreEvent()
{
    // Codes are tried in ascending order and handling one clears playclip, so at most one is scored.
    for (int32_t code = 1; code <= 6; ++code) {
        if (playclip != code) continue;
        TallyScores();
        for (const ScoreBox& box : ScoreBoxes)
            seam().setText(box.control, box.text->c_str());
        if (code >= 3) seam().repaintWindow(); // lines of four and five light up the whole window
        playGameCue(code + 3);
        playclip = 0;
    }
}
