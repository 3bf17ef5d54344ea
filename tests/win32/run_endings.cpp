// A GoogleTest program that ends the way $MORVANDEL_ENDING says, each a way a run under Wine can end
// without a failed test to show for it; tests/tools/test_run_reports.py checks what tools/wine/run.sh
// makes of each. Without the variable it passes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string ending()
{
    const char* how = std::getenv("MORVANDEL_ENDING");
    return how ? how : "";
}

// Before main, so before GoogleTest has begun and before anything is printed.
const bool endedEarly = [] {
    if (ending() == "exit-before-main") ExitProcess(0);
    if (ending() == "silent-code-before-main") TerminateProcess(GetCurrentProcess(), 3);
    return false;
}();

} // namespace

TEST(Ending, AsTold)
{
    if (ending() == "exit-in-test") ExitProcess(0);
    if (ending() == "crash-in-test") *static_cast<volatile int*>(nullptr) = 1;
    EXPECT_FALSE(endedEarly);
}
