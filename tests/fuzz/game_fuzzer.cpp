// Coverage-guided fuzzing of the game. The input is read as a sequence of events: most are moves, a
// byte picking one of the free cells of the game in progress (with no game in progress a move starts
// one), so that short inputs play whole games of both modes to their end; the rest are clicks on any
// cell, clicks handed any set of cells (none, or several, as a front end might find under a point) and
// every button. The random draws that the computer players ask for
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

// A set of cells from the input: a byte says how many draws of a cell follow (none often; a repeat
// makes fewer cells), or, at its top value, that 25 bits name any subset of the cells.
CellSet inputCells(FuzzedDataProvider& input)
{
    CellSet hits;
    const uint8_t draws = input.ConsumeIntegralInRange<uint8_t>(0, 4);
    if (draws == 4) {
        const uint32_t bits = input.ConsumeIntegral<uint32_t>();
        for (int cell = 1; cell <= CellCount; ++cell)
            if ((bits >> (cell - 1) & 1u) != 0) hits.add(cell);
        return hits;
    }
    for (int n = 0; n < draws; ++n)
        hits.add(input.ConsumeIntegralInRange<int>(1, CellCount));
    return hits;
}

void click(Game& game, Seam& seam, RulesOracle& oracle, const CellSet& hits)
{
    oracle.before(Input::LeftClick, hits);
    leftClick(game, seam, hits);
}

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
        click(game, seam, oracle, {cells[input.ConsumeIntegral<uint8_t>() % cells.size()]});
        return;
    }
    switch (kind % 3) {
    case 0: click(game, seam, oracle, inputCells(input)); break;
    case 1: // a click on any one cell, free or not, inside the game's part of the grid or not
        click(game, seam, oracle, {input.ConsumeIntegralInRange<int>(1, CellCount)});
        break;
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
