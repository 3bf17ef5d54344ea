// Test support: the real game window, built the way WinMain builds it, and small Win32 helpers.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/support/window_names.h"
#include "ui/main_window.h"

// Builds the main window as WinMain does, playing a fresh game; destroys it again afterwards, so every
// test starts from a fresh window and a fresh game.
class GameWindow : public ::testing::Test {
  protected:
    Game game;
    MainWindow window{game};
    // The window's handles by the names the tests use.
    HWND& mainWindow = window.handles.main;
    CellControls& xPictures = window.handles.xPictures;
    CellControls& oPictures = window.handles.oPictures;
    CellControls& hitAreas = window.handles.hitAreas;
    HWND& speakerPicture = window.handles.speaker;

    void SetUp() override;
    void TearDown() override;

    // WM_COMMAND from a picture button, as a completed click reports it.
    LRESULT press(int buttonId);
    LRESULT leftClickAt(int x, int y);
    LRESULT leftClickOnCell(int cell);
    LRESULT rightClick();
};

// Handles and removes every message waiting for this thread (a WM_QUIT too).
void pumpMessages();

// A control's rectangle in the client coordinates of its parent.
RECT clientRectOf(HWND control);

// A 32-bit top-down drawing surface of the given size, filled with a sentinel colour.
class Canvas {
  public:
    static constexpr uint32_t Sentinel = 0xFF00FF; // magenta: no picture of the game uses it

    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t pixel(int x, int y) const; // 0xRRGGBB
    std::vector<uint32_t> row(int y, int left, int count) const;

  private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
    uint32_t* bits_;
};

// What the screen shows of a window, once everything waiting to be painted has been painted.
class ScreenShot : public Canvas {
  public:
    explicit ScreenShot(HWND window);
};

// True under Wine, where a few behaviours of the system differ from Windows.
bool runningUnderWine();

// The pixels of a bitmap resource of the test executable, row by row (0xRRGGBB), with its size.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Picture loadPicture(int resourceId);

// Watches for message boxes from a second thread, records their title and text, and closes each with
// OK; the thread that opened the box is blocked in it meanwhile.
class MessageBoxWatcher {
  public:
    struct Box {
        std::string title, text;
        bool owned;   // has an owner window
        bool topmost; // WS_EX_TOPMOST
    };

    MessageBoxWatcher();
    ~MessageBoxWatcher();
    std::vector<Box> boxes(); // what was seen so far (call once the box's caller has returned)

  private:
    static DWORD WINAPI run(void* self);
    HANDLE thread_;
    HANDLE stop_;
    CRITICAL_SECTION lock_;
    std::vector<Box> seen_;
};
