// Where everything sits on the 800x544 face of the main window, in client pixels. Plain data, free of
// window-system types, so tests can read it too; the identifiers live in resources/resource_ids.h.
#pragma once

#include <array>

#include "resources/resource_ids.h"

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

struct ControlPlace {
    int id;
    ControlKind kind;
    int x, y, width, height;
};

// The controls created before the cells, in the order of creation.
constexpr std::array<ControlPlace, 16> LeadingControls{{
    {IDC_SCORE_PLAYER_ONE, ControlKind::ScoreBox, 125, 39, 40, 14},
    {IDC_SCORE_COMPUTER, ControlKind::ScoreBox, 411, 39, 40, 14},
    {IDC_SCORE_DRAWS, ControlKind::ScoreBox, 537, 39, 40, 14},
    {IDC_SCORE_PLAYER_TWO, ControlKind::ScoreBox, 263, 39, 40, 14},
    {IDC_SPEAKER, ControlKind::Picture, 236, 491, 139, 36},
    {IDC_NEW_GAME_BUTTON, ControlKind::PictureButton, 646, 92, 120, 36},
    {IDC_EXIT_GAME_BUTTON, ControlKind::PictureButton, 646, 301, 120, 36},
    {IDC_COMPUTER_BUTTON, ControlKind::PictureButton, 646, 143, 120, 36},
    {IDC_HUMAN_BUTTON, ControlKind::PictureButton, 646, 195, 120, 36},
    {IDC_CLASSIC_BUTTON, ControlKind::PictureButton, 646, 355, 120, 36},
    {IDC_PLUS_BUTTON, ControlKind::PictureButton, 646, 408, 120, 36},
    {IDC_MINIMISE_BUTTON, ControlKind::PictureButton, 722, 4, 23, 20},
    {IDC_CLOSE_BUTTON, ControlKind::PictureButton, 772, 4, 23, 20},
    {IDC_HELP_BUTTON, ControlKind::PictureButton, 747, 4, 23, 20},
    {IDC_SOUND_BUTTON, ControlKind::PictureButton, 287, 491, 35, 35},
    {IDC_END_GAME_BUTTON, ControlKind::PictureButton, 646, 248, 120, 36},
}};

// Created last, over the board.
constexpr ControlPlace StatusLinePlace{IDC_STATUS_LINE, ControlKind::PlainText, 220, 190, 220, 180};

// The cells: three controls on one 81x66 rectangle each. The column and row steps are not equal; the
// grid lines of the face run in the gaps between them.
constexpr int CellWidth = 81;
constexpr int CellHeight = 66;
constexpr std::array<int, 5> CellColumnX{86, 177, 262, 348, 432};
constexpr std::array<int, 5> CellRowY{101, 172, 242, 312, 382};

constexpr int cellX(int cell) { return CellColumnX[(cell - 1) % 5]; }
constexpr int cellY(int cell) { return CellRowY[(cell - 1) / 5]; }
