// The shell and sound functions are looked up when first needed, from the system folder only.
#include <windows.h>

#include <gtest/gtest.h>

#include <mmsystem.h>
#include <shellapi.h>

#include <cctype>
#include <string>

#include "media/system_function.h"

namespace {

std::string lowered(std::string text)
{
    // std::tolower is undefined for negative values, which a plain char above 127 can have, so
    // each goes through unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The full path of the module that holds the given code address.
std::string moduleOf(const void* address)
{
    HMODULE module = nullptr;
    // The first flag makes the second argument an address inside the module instead of a name; the
    // other leaves the reference count alone, so there is nothing to free.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCSTR>(address), &module);
    char path[MAX_PATH] = "";
    GetModuleFileNameA(module, path, sizeof path);
    return path;
}

} // namespace

TEST(SystemFunction, FindsTheGamesFunctionsInTheSystemFolder)
{
    char folder[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryA(folder, sizeof folder), 0u);
    const auto playSound = systemFunction<decltype(&PlaySoundA)>("winmm.dll", "PlaySoundA");
    const auto shellExecute = systemFunction<decltype(&ShellExecuteA)>("shell32.dll", "ShellExecuteA");
    ASSERT_NE(playSound, nullptr);
    ASSERT_NE(shellExecute, nullptr);
    // rfind from position 0 can match only at the start, so 0 means that the path begins with the
    // folder. The added backslash keeps out a folder whose name merely starts the same.
    for (const void* function :
         {reinterpret_cast<const void*>(playSound), reinterpret_cast<const void*>(shellExecute)})
        EXPECT_EQ(lowered(moduleOf(function)).rfind(lowered(folder) + "\\", 0), 0u) << moduleOf(function);
}

TEST(SystemFunction, MissingLibraryOrFunctionGivesNull)
{
    EXPECT_EQ((systemFunction<void (*)()>("no-such-library.dll", "PlaySoundA")), nullptr);
    EXPECT_EQ((systemFunction<void (*)()>("winmm.dll", "NoSuchFunction")), nullptr);
}
