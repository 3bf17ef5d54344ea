// Coverage-guided fuzzing of the game: the input is a sequence of events (clicks anywhere, right
// clicks, every game button, the sound button) and the random draws the computer players ask for.
// After every event the invariants of the game state must hold.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

#include "game/flow.h"
#include "game/seam.h"
#include "game/state.h"
#include "tests/support/invariants.h"
#include "tests/support/test_board.h"

namespace {

// A seam that answers from the fuzz input, checks what the game hands it, and otherwise does nothing.
class FuzzSeam : public NullSeam {
  public:
    explicit FuzzSeam(FuzzedDataProvider& input) : input_(input) {}

    void showMark(int cell, Mark) override { checkCell(cell); }
    void paintXNow(int cell) override { checkCell(cell); }
    void setText(TextBox, const char* text) override
    {
        if (text == nullptr) fail("a null text");
    }
    CellSet cellsAt(uint16_t x, uint16_t y) override { return testCellsAt(x, y); }
    void playCue(int cue) override
    {
        if (cue < 1 || cue > 9) fail("a cue out of range");
    }
    int64_t clockSeconds() override { return 1'765'000'000; }
    int32_t drawRandom() override
    {
        // Once the input is used up the draws go on from a fixed generator, so every draw loop ends.
        if (input_.remaining_bytes() > 0) return input_.ConsumeIntegralInRange<int32_t>(0, 0x7fff);
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int32_t>((state_ >> 16) & 0x7fff);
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
    uint32_t state_ = 1;
};

void playEvent(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange<int>(0, 15)) {
    case 0: leftClick(input.ConsumeIntegral<uint16_t>(), input.ConsumeIntegral<uint16_t>()); break;
    case 1: rightClick(); break;
    case 2: pressNewGame(); break;
    case 3: pressEndGame(); break;
    case 4: pressOption(OptionButton::Computer); break;
    case 5: pressOption(OptionButton::Human); break;
    case 6: pressOption(OptionButton::Classic); break;
    case 7: pressOption(OptionButton::Plus); break;
    case 8: pressSoundButton(); break;
    default: { // most events are clicks on a cell, at any point inside it
        const int cell = input.ConsumeIntegralInRange<int>(1, CellCount);
        const auto dx = input.ConsumeIntegralInRange<uint16_t>(0, CellWidth - 1);
        const auto dy = input.ConsumeIntegralInRange<uint16_t>(0, CellHeight - 1);
        leftClick(static_cast<uint16_t>(cellX(cell) + dx), static_cast<uint16_t>(cellY(cell) + dy));
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    FuzzSeam seam(input);
    restoreStartupState();
    installSeam(&seam);

    TotalsSeen seen;
    for (int event = 0; event < 2000 && input.remaining_bytes() > 0; ++event) {
        playEvent(input);
        const std::string broken = brokenInvariant(seen);
        if (!broken.empty()) {
            std::fprintf(stderr, "after event %d: %s\n", event, broken.c_str());
            std::abort();
        }
    }
    installSeam(nullptr);
    return 0;
}
