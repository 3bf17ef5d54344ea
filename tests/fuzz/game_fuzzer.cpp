// Coverage-guided fuzzing of the game. The input is read as a sequence of events: most are moves, a
// byte picking one of the free cells of the game in progress (with no game in progress a move starts
// one), so that short inputs play whole games of both modes to their end; the rest are clicks on any
// cell or anywhere in the window and every button. The random draws that the computer players ask for
// come from the input as well. After every event the rules oracle must agree with what happened.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/flow.h"
#include "game/game.h"
#include "game/seam.h"
#include "tests/support/oracle.h"
#include "tests/support/recorder.h"
#include "tests/support/test_board.h"

namespace {

// The recorder, with the random draws taken from the fuzz input and every argument checked.
class FuzzSeam : public Recorder {
  public:
    explicit FuzzSeam(FuzzedDataProvider& input) : input_(input) {}

    void showMark(int cell, Mark mark) override
    {
        checkCell(cell);
        Recorder::showMark(cell, mark);
    }
    void paintXNow(int cell) override
    {
        checkCell(cell);
        Recorder::paintXNow(cell);
    }
    void setText(TextBox box, const char* text) override
    {
        if (text == nullptr) fail("a null text");
        Recorder::setText(box, text);
    }
    void playCue(Cue cue) override
    {
        const int number = static_cast<int>(cue);
        if (number < static_cast<int>(Cue::Button) || number > static_cast<int>(Cue::OLineOfFive))
            fail("a cue out of range");
        Recorder::playCue(cue);
    }
    int32_t drawRandom() override
    {
        // Once the input is used up the draws go on from the recorder's fixed generator, so every draw
        // loop ends.
        if (input_.remaining_bytes() > 0) draws.push_back(input_.ConsumeIntegralInRange<int32_t>(0, 0x7fff));
        return Recorder::drawRandom();
    }

    static void fail(const char* what)
    {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }

  private:
    static void checkCell(int cell)
    {
        if (cell < 1 || cell > CellCount) fail("a cell number out of range");
    }

    FuzzedDataProvider& input_;
};

// A click at a point of the tests' board, handed to the game as the cells under it, as the window hands
// over its clicks.
void clickAt(Game& game, Seam& seam, int x, int y) { leftClick(game, seam, testCellsAt(x, y)); }

void playEvent(FuzzedDataProvider& input, Game& game, Seam& seam, RulesOracle& oracle)
{
    const uint8_t kind = input.ConsumeIntegral<uint8_t>();
    if (kind < 208) { // a move
        const std::vector<int> cells = freeCells(game);
        if (!game.round.inProgress || cells.empty()) {
            oracle.before(Input::RightClick);
            rightClick(game, seam);
            return;
        }
        const int cell = cells[input.ConsumeIntegral<uint8_t>() % cells.size()];
        oracle.before(Input::LeftClick, cell);
        clickAt(game, seam, cellCentreX(cell), cellCentreY(cell));
        return;
    }
    switch (kind % 3) {
    case 0: { // a click anywhere, in the window or beyond it
        oracle.before(Input::LeftClick);
        const uint16_t x = input.ConsumeIntegral<uint16_t>();
        clickAt(game, seam, x, input.ConsumeIntegral<uint16_t>());
        break;
    }
    case 1: { // a click at any point of any cell, free or not, inside the game's part of the grid or not
        const int cell = input.ConsumeIntegralInRange<int>(1, CellCount);
        const auto dx = input.ConsumeIntegralInRange<uint16_t>(0, CellWidth - 1);
        const auto dy = input.ConsumeIntegralInRange<uint16_t>(0, CellHeight - 1);
        oracle.before(Input::LeftClick, cell);
        clickAt(game, seam, cellX(cell) + dx, cellY(cell) + dy);
        break;
    }
    default: { // a button
        const auto button = static_cast<Input>(input.ConsumeIntegralInRange<int>(1, InputCount - 1));
        oracle.before(button);
        sendButton(game, seam, button);
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    FuzzSeam seam(input);

    Game game;
    RulesOracle oracle(game);
    for (int event = 0; event < 2000 && input.remaining_bytes() > 0; ++event) {
        seam.calls.clear();
        playEvent(input, game, seam, oracle);
        const std::string broken = oracle.after(seam.calls);
        if (!broken.empty()) {
            std::fprintf(stderr, "after event %d: %s\n", event, broken.c_str());
            std::abort();
        }
    }
    return 0;
}
