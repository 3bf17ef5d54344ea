// The window as a whole, as the game sees it: its first texts, and its own buttons (minimise, help).
#include "game/announcements.h"
#include "game/flow.h"
#include "game/score_boxes.h"

void showFirstTexts(const Game& game, Seam& seam)
{
    for (const ScoreBox& box : ScoreBoxes)
        showTotal(game.totals, seam, box);
    seam.setText(TextBox::StatusLine, StatusText::Start);
}

void pressMinimise(Game&, Seam& seam)
{
    seam.playCue(Cue::Minimise);
    seam.minimiseWindow();
}

bool pressHelp(Game&, Seam& seam)
{
    seam.playCue(Cue::Button);
    return seam.openHelp();
}
