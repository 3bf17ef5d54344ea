// The help button: the help file's path, the error box when it cannot be opened, the in-use box.
#include "game/state.h"
#include "media/help_launcher.h"
#include "tests/win32/game_window.h"
#include "ui/globals.h"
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

TEST(HelpPath, NoBackslashLeavesTheBareFileName)
{
    getDrivePath = helpDirectory("morvandel.exe");
    HelpFiler = getDrivePath + HelpFileName;
    EXPECT_EQ(HelpFiler, "morvandel-help.chm");
}

class HelpButton : public GameWindow {
  protected:
    void SetUp() override
    {
        GameWindow::SetUp();
        HelpFiler = getDrivePath + "no such folder\\morvandel-help.chm";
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
    HWND helpWindow_ = nullptr;
};

TEST_F(HelpButton, MissingHelpFileShowsTheErrorBoxAndTheGameGoesOn)
{
    MessageBoxWatcher watcher;
    press(IDC_HELP_BUTTON);
    const std::vector<MessageBoxWatcher::Box> boxes = watcher.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error - Morvandel+");
    EXPECT_EQ(boxes[0].text, "Help file could not be opened...");
    EXPECT_FALSE(boxes[0].owned);
    EXPECT_FALSE(boxes[0].topmost);

    rightClick();
    EXPECT_EQ(NullGame, 0);
    leftClickOnCell(13);
    EXPECT_EQ(DCell[13], 1);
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
    EXPECT_TRUE(IsWindow(hwnd));
}

} // namespace
