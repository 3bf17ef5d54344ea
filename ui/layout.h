// Where everything sits on the 800x544 face of the main window, in client pixels, and the identifiers
// of the controls. Plain data, free of window-system types, so tests can read it too.
#pragma once

#include <array>

constexpr int WindowWidth = 800;
constexpr int WindowHeight = 544;

// Where the window first appears on a screen of the given size: 4 pixels right of the centre and 78
// above it (halves rounded toward zero). On a small screen the top may lie above the screen.
struct WindowOrigin {
    int x, y;
};
constexpr WindowOrigin mainWindowOrigin(int screenWidth, int screenHeight)
{
    return {screenWidth / 2 - 396, screenHeight / 2 - 350};
}

enum class ControlKind {
    ScoreBox,      // STATIC, one line of text, no prefix processing
    Picture,       // STATIC showing a bitmap
    PlainText,     // STATIC, one line of text (the hit areas and the status line)
    PictureButton, // BUTTON painted by the main window
};

// The controls the window procedure tells apart by identifier.
enum ControlId : int {
    NewGameButton = 270,
    ExitGameButton = 400,
    ComputerButton = 550,
    HumanButton = 700,
    ClassicButton = 850,
    PlusButton = 1000,
    MinimiseButton = 1150,
    CloseButton = 1300,
    HelpButton = 1450,
    SoundButton = 4350,
    EndGameButton = 4550,
    SpeakerPicture = 4600,
    StatusLineId = 4200,
};

struct ControlPlace {
    int id;
    ControlKind kind;
    int x, y, width, height;
};

// The controls created before the cells, in the order of creation.
constexpr std::array<ControlPlace, 16> LeadingControls{{
    {150, ControlKind::ScoreBox, 125, 39, 40, 14},         // player one's points
    {180, ControlKind::ScoreBox, 411, 39, 40, 14},         // the computer's points
    {4650, ControlKind::ScoreBox, 537, 39, 40, 14},        // drawn games
    {210, ControlKind::ScoreBox, 263, 39, 40, 14},         // player two's points
    {4600, ControlKind::Picture, 236, 491, 139, 36},       // speaker picture
    {270, ControlKind::PictureButton, 646, 92, 120, 36},   // New Game
    {400, ControlKind::PictureButton, 646, 301, 120, 36},  // Exit Game
    {550, ControlKind::PictureButton, 646, 143, 120, 36},  // Computer
    {700, ControlKind::PictureButton, 646, 195, 120, 36},  // Human
    {850, ControlKind::PictureButton, 646, 355, 120, 36},  // Classic
    {1000, ControlKind::PictureButton, 646, 408, 120, 36}, // Plus (25)
    {1150, ControlKind::PictureButton, 722, 4, 23, 20},    // minimise
    {1300, ControlKind::PictureButton, 772, 4, 23, 20},    // close
    {1450, ControlKind::PictureButton, 747, 4, 23, 20},    // help
    {4350, ControlKind::PictureButton, 287, 491, 35, 35},  // sound button
    {4550, ControlKind::PictureButton, 646, 248, 120, 36}, // End Game
}};

// Created last, over the board.
constexpr ControlPlace StatusLinePlace{StatusLineId, ControlKind::PlainText, 220, 190, 220, 180};

// The cells: three controls on one 81x66 rectangle each. The column and row steps are not equal; the
// grid lines of the face run in the gaps between them.
constexpr int CellWidth = 81;
constexpr int CellHeight = 66;
constexpr std::array<int, 5> CellColumnX{86, 177, 262, 348, 432};
constexpr std::array<int, 5> CellRowY{101, 172, 242, 312, 382};

struct CellControlIds {
    int xPicture, oPicture, hitArea;
};

// By cell number (index 0 unused).
constexpr std::array<CellControlIds, 26> CellIds{{
    {0, 0, 0},          {1820, 1840, 1860}, {1880, 1900, 1920}, {1940, 1960, 1980}, {2000, 2050, 2060},
    {2100, 2150, 2160}, {2200, 2250, 2260}, {2300, 2350, 2360}, {2400, 2450, 2460}, {2500, 2550, 2560},
    {2600, 2650, 2660}, {2700, 2750, 2760}, {2800, 2850, 2860}, {2900, 2950, 2960}, {3000, 3050, 3060},
    {3100, 3150, 3160}, {3200, 3250, 3260}, {3300, 3350, 3360}, {3400, 3450, 3460}, {3500, 3550, 3560},
    {3600, 3650, 3660}, {3700, 3750, 3760}, {3800, 3850, 3860}, {3900, 3950, 3960}, {4000, 4050, 4060},
    {4100, 4150, 4160},
}};

constexpr int cellX(int cell) { return CellColumnX[(cell - 1) % 5]; }
constexpr int cellY(int cell) { return CellRowY[(cell - 1) / 5]; }

// What a control shows when the window first appears.
constexpr const char* ScoreBoxStartText = "0";
constexpr const char* StatusLineStartText = "Right click to Start";
