// The help button: the help file's path, the error box when it cannot be opened, the in-use box.
#include <algorithm>
#include <functional>

#include "media/help_launcher.h"
#include "tests/win32/game_window.h"
#include "ui/layout.h"

namespace {

TEST(HelpPath, DirectoryKeepsItsTrailingBackslash)
{
    const std::string longDirectory = "C:\\" + std::string(300, 'd') + "\\" + std::string(300, 'e') + "\\";
    struct Case {
        std::string modulePath, directory;
    };
    const Case cases[] = {
        {"C:\\Games\\Morvandel\\morvandel.exe", "C:\\Games\\Morvandel\\"},
        {"Z:\\morvandel.exe", "Z:\\"},
        {"\\\\server\\share\\morvandel.exe", "\\\\server\\share\\"},
        {"C:\\odd/mixed/morvandel.exe", "C:\\"}, // only a backslash separates
        {"morvandel.exe", ""},
        {"", ""},
        {longDirectory + "morvandel.exe", longDirectory},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helpDirectory(c.modulePath), c.directory) << c.modulePath;
}

TEST(HelpPath, DirectoryIsCutAtARealBackslashInADoubleByteCodePage)
{
    // In code page 932 the two bytes 0x83 0x5C are one letter (a katakana so), the second a backslash.
    struct Case {
        std::string modulePath, directory;
    };
    const Case cases[] = {
        {"C:\\Games\\\x83\x5C.exe", "C:\\Games\\"},
        {"C:\\\x83\x5C\\morvandel.exe", "C:\\\x83\x5C\\"},
        {"C:\\\x83\x5C\\\x83\x5C", "C:\\\x83\x5C\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helpDirectory(c.modulePath, 932), c.directory) << c.modulePath;
}

// Folders under the temporary folder, named in UTF-8, each holding a file "morvandel-help.chm".
class ViewerPath : public ::testing::Test {
  protected:
    static std::wstring wide(const std::string& utf8)
    {
        std::wstring text(utf8.size() + 1, L'\0');
        text.resize(static_cast<size_t>(
            MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &text[0], static_cast<int>(text.size())) - 1));
        return text;
    }
    static std::string temporaryFolder()
    {
        wchar_t folder[MAX_PATH];
        const DWORD length = GetTempPathW(MAX_PATH, folder);
        std::string utf8(3 * length + 1, '\0');
        utf8.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, folder, -1, &utf8[0],
                                                            static_cast<int>(utf8.size()), nullptr, nullptr) -
                                        1));
        return utf8;
    }
    // The help file's path in a new folder NAME (UTF-8).
    std::string helpFileIn(const std::string& name)
    {
        const std::string folder = temporaryFolder() + "morvandel test " + name;
        CreateDirectoryW(wide(folder).c_str(), nullptr);
        const std::string file = folder + "\\morvandel-help.chm";
        const HANDLE handle =
            CreateFileW(wide(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(handle, INVALID_HANDLE_VALUE) << file;
        CloseHandle(handle);
        made_.push_back(folder);
        return file;
    }
    void TearDown() override
    {
        for (const std::string& folder : made_) {
            DeleteFileW(wide(folder + "\\morvandel-help.chm").c_str());
            RemoveDirectoryW(wide(folder).c_str());
        }
    }
    std::vector<std::string> made_;
};

TEST_F(ViewerPath, PathStaysWhenTheViewerCanSpellItAndIsShortWhenItCannot)
{
    struct Case {
        const char* folder;
        unsigned viewerCodePage;
        bool spelled;
    };
    const Case cases[] = {
        {"Games", 1252, true},
        {u8"Jeux d'\u00e9t\u00e9 \u20ac", 1252, true},
        {u8"\u0418\u0433\u0440\u044b", 1252, false}, // Cyrillic
        {u8"\u0418\u0433\u0440\u044b", 1251, true},
        {u8"\u30b2\u30fc\u30e0", 1252, false}, // katakana
        {u8"\u30b2\u30fc\u30e0", 932, true},
        {u8"\U0001F3B2 Spiele", 1252, false}, // an emoji, in no ANSI code page
        {u8"\U0001F3B2 Spiele", 932, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " for code page " + std::to_string(c.viewerCodePage));
        const std::string file = helpFileIn(c.folder);
        const std::string given = helpPathForViewer(file, CP_UTF8, c.viewerCodePage);
        if (c.spelled) {
            EXPECT_EQ(given, file);
            continue;
        }
        ASSERT_NE(given, "");
        EXPECT_TRUE(std::all_of(given.begin(), given.end(), [](char ch) { return ch > 0 && ch < 0x7F; }))
            << given;
        wchar_t longForm[MAX_PATH] = L"";
        GetLongPathNameW(wide(given).c_str(), longForm, MAX_PATH);
        EXPECT_TRUE(longForm == wide(file)) << "the short path names another file: " << given;
    }
}

TEST_F(ViewerPath, MissingFileInAFolderTheViewerCannotSpellGivesNoPath)
{
    const std::string file = helpFileIn(u8"\u0418\u0433\u0440\u044b");
    const std::string missing = file.substr(0, file.size() - 4) + "-missing.chm";
    EXPECT_EQ(helpPathForViewer(missing, CP_UTF8, 1252), "");
    EXPECT_EQ(helpPathForViewer(missing, CP_UTF8, 1251), missing); // spelled: the shell reports it
}

// Behaves like GetModuleFileNameA on a path of the given length: cut short (and, as on older
// systems, not terminated) when the buffer is too small.
struct FakeModulePath {
    std::string path;
    int calls = 0;
    uint32_t operator()(char* buffer, uint32_t size)
    {
        ++calls;
        const size_t fits = std::min<size_t>(path.size(), size);
        path.copy(buffer, fits);
        if (fits < size) buffer[fits] = '\0';
        return static_cast<uint32_t>(fits);
    }
};

TEST(HelpPath, ModulePathIsReadWholeHoweverLong)
{
    for (size_t length : {20u, 259u, 260u, 261u, 600u, 4000u, 32767u}) {
        SCOPED_TRACE(length);
        FakeModulePath fake{"C:\\" + std::string(length - 3, 'p')};
        std::string read = readWholePath(std::ref(fake));
        EXPECT_EQ(read, fake.path);
    }
}

TEST(HelpPath, FailedOrEndlessReadGivesNoPath)
{
    EXPECT_EQ(readWholePath([](char*, uint32_t) -> uint32_t { return 0; }), "");
    FakeModulePath endless{std::string(200000, 'p')};
    EXPECT_EQ(readWholePath(std::ref(endless)), "");
    EXPECT_LT(endless.calls, 20);
}

TEST(HelpPath, ProgramReadsPathsInUtf8)
{
    // The manifest's code page, whatever the system's: a folder's name reads whole in any script.
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
}

class HelpButton : public GameWindow {
  protected:
    void SetUp() override
    {
        GameWindow::SetUp();
        window.help.filePath = window.help.folder + "no such folder\\morvandel-help.chm";
    }
    void TearDown() override
    {
        if (helpWindow_) DestroyWindow(helpWindow_);
        GameWindow::TearDown();
    }
    void openHelpWindow()
    {
        helpWindow_ = CreateWindowExA(0, "STATIC", "morvandel-help", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
    }
    // Presses the help button, which must bring the one error box of a help file that cannot be
    // opened: no owner, not topmost.
    void expectErrorBoxOnHelp()
    {
        MessageBoxWatcher watcher;
        press(IDC_HELP_BUTTON);
        const std::vector<MessageBoxWatcher::Box> boxes = watcher.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Error - Morvandel+");
        EXPECT_EQ(boxes[0].text, "Help file could not be opened...");
        EXPECT_FALSE(boxes[0].owned);
        EXPECT_FALSE(boxes[0].topmost);
    }
    HWND helpWindow_ = nullptr;
};

TEST_F(HelpButton, MissingHelpFileShowsTheErrorBoxAndTheGameGoesOn)
{
    // The second folder's name is one that the viewer's code page may lack (Cyrillic).
    for (const std::string& folder :
         {std::string("no such folder"), std::string(u8"\u0418\u0433\u0440\u044b")}) {
        SCOPED_TRACE(folder);
        window.help.filePath = window.help.folder + folder + "\\morvandel-help.chm";
        expectErrorBoxOnHelp();
    }

    rightClick();
    EXPECT_TRUE(game.round.inProgress);
    leftClickOnCell(13);
    EXPECT_TRUE(game.round.board.has(13, Mark::X));
}

// A module path without a folder (unreadable, or a bare name) names no help file, not the bare name
// that the shell would look for in the current folder: the help button shows the error box, as for a
// missing file, though such a file lies in the current folder.
TEST_F(HelpButton, ModulePathWithoutAFolderShowsTheErrorBoxNotAFileOfTheCurrentFolder)
{
    // A current folder of its own holding a help file; put back as it was however the test ends.
    struct PlantedCurrentFolder {
        std::string folder, previous;
        PlantedCurrentFolder()
        {
            char text[MAX_PATH];
            GetTempPathA(MAX_PATH, text);
            folder = std::string(text) + "morvandel test current folder";
            CreateDirectoryA(folder.c_str(), nullptr);
            GetCurrentDirectoryA(MAX_PATH, text);
            previous = text;
            SetCurrentDirectoryA(folder.c_str());
            CloseHandle(CreateFileA(HelpFileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        }
        ~PlantedCurrentFolder()
        {
            SetCurrentDirectoryA(previous.c_str());
            DeleteFileA((folder + "\\" + HelpFileName).c_str());
            RemoveDirectoryA(folder.c_str());
        }
    } planted;
    ASSERT_NE(GetFileAttributesA(HelpFileName), INVALID_FILE_ATTRIBUTES);

    struct Case {
        const char* what;
        std::function<uint32_t(char*, uint32_t)> readModulePath;
    };
    const Case cases[] = {
        {"the module path cannot be read", [](char*, uint32_t) -> uint32_t { return 0; }},
        {"a module path without a folder",
         [](char* buffer, uint32_t size) -> uint32_t {
             return static_cast<uint32_t>(
                 lstrlenA(lstrcpynA(buffer, "morvandel.exe", static_cast<int>(size))));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.help = computeHelpPaths(c.readModulePath);
        EXPECT_EQ(window.help.filePath, "");
        expectErrorBoxOnHelp();
    }
}

TEST_F(HelpButton, OpenHelpWindowShowsTheInUseBoxAndOpensNothing)
{
    openHelpWindow();
    MessageBoxWatcher watcher;
    // Were the file opened, the missing file would bring the error box after the in-use box.
    EXPECT_EQ(press(IDC_HELP_BUTTON), 0);
    const std::vector<MessageBoxWatcher::Box> boxes = watcher.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "System - Permission Denied");
    EXPECT_EQ(boxes[0].text, "terminating request... help program is currently in use.");
    EXPECT_FALSE(boxes[0].owned);
    if (!runningUnderWine()) { // Wine 8 leaves MB_TOPMOST boxes in the ordinary band
        EXPECT_TRUE(boxes[0].topmost);
    }
    EXPECT_TRUE(IsWindow(mainWindow));
}

} // namespace
