// The window as a whole, as the game sees it: its first texts, and its own buttons (minimise, help).
#include <string>

#include "game/announcements.h"
#include "game/flow.h"

namespace {

// The score boxes and the totals they show, in the order of TextBox.
struct ScoreBox {
    TextBox box;
    int32_t Totals::*total;
};
constexpr ScoreBox ScoreBoxes[] = {
    {TextBox::PlayerOneScore, &Totals::playerOne},
    {TextBox::ComputerScore, &Totals::computer},
    {TextBox::PlayerTwoScore, &Totals::playerTwo},
    {TextBox::Draws, &Totals::draws},
};

} // namespace

void showFirstTexts(const Game& game, Seam& seam)
{
    for (const ScoreBox& box : ScoreBoxes)
        seam.setText(box.box, std::to_string(game.totals.*box.total).c_str());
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
