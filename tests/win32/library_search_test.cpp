// Once the program has restricted the library search, a library lying beside the executable is no
// longer loaded by its name; the system's libraries still are.
#include <windows.h>

#include <gtest/gtest.h>

#include <mmsystem.h>

#include "media/system_function.h"

namespace {

// Built with the tests, beside their executable (planted_library.cpp).
constexpr const char* PlantedLibrary = "morvandel_planted.dll";

TEST(LibrarySearch, ALibraryBesideTheProgramIsNoLongerLoadedByName)
{
    // Before the restriction the search finds it there: the check below can fail.
    const HMODULE found = LoadLibraryA(PlantedLibrary);
    ASSERT_NE(found, nullptr) << PlantedLibrary << " is missing beside the test executable";
    FreeLibrary(found);

    restrictLibrarySearch();
    EXPECT_EQ(LoadLibraryA(PlantedLibrary), nullptr);
    EXPECT_NE(LoadLibraryA("version.dll"), nullptr);
    EXPECT_NE((systemFunction<decltype(&PlaySoundA)>("winmm.dll", "PlaySoundA")), nullptr);
}

} // namespace
