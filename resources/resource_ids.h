// Every identifier of the program: the resources inside the executable and the controls of the main
// window, shared by morvandel.rc and the code. Plain #defines, because the resource compiler reads
// this file too; grouped by kind.
#pragma once

// --- Icons ---------------------------------------------------------------------------------------
#define IDI_FILE_ICON 8   // the executable's icon in Explorer; the program never loads it
#define IDI_SMALL_ICON 16 // the window's small icon

// --- The face of the window ----------------------------------------------------------------------
#define IDB_BACKGROUND 40 // 800x544, the class background brush

// --- Picture buttons: normal and pressed ---------------------------------------------------------
#define IDB_NEW_GAME 100
#define IDB_NEW_GAME_PRESSED 240
#define IDB_EXIT_GAME 310
#define IDB_EXIT_GAME_PRESSED 350
#define IDB_COMPUTER 450
#define IDB_COMPUTER_PRESSED 500
#define IDB_HUMAN 600
#define IDB_HUMAN_PRESSED 650
#define IDB_CLASSIC 750
#define IDB_CLASSIC_PRESSED 800
#define IDB_PLUS 900
#define IDB_PLUS_PRESSED 950
#define IDB_MINIMISE 1050
#define IDB_MINIMISE_PRESSED 1100
#define IDB_CLOSE 1200
#define IDB_CLOSE_PRESSED 1250
#define IDB_HELP 1350
#define IDB_HELP_PRESSED 1400 // 23x18, stretched to the 23x20 button
#define IDB_SOUND 4250
#define IDB_SOUND_PRESSED 4300
#define IDB_END_GAME 4400
#define IDB_END_GAME_PRESSED 4500

// --- Pictures of the static controls -------------------------------------------------------------
#define IDB_MARK_X 1760  // 81x66
#define IDB_MARK_O 1790  // 81x66
#define IDB_SPEAKER 4580 // 139x36

// --- Sound cues 1 to 9 (resource type "WAVE") ----------------------------------------------------
#define IDW_CUE1 1480
#define IDW_CUE2 1520
#define IDW_CUE3 1560
#define IDW_CUE4 1590
#define IDW_CUE5 1620
#define IDW_CUE6 1650
#define IDW_CUE7 1680
#define IDW_CUE8 1710
#define IDW_CUE9 1740

// --- Controls of the main window -----------------------------------------------------------------
// The score boxes and the status line, written through the main window by identifier.
#define IDC_SCORE_PLAYER_ONE 150
#define IDC_SCORE_COMPUTER 180
#define IDC_SCORE_PLAYER_TWO 210
#define IDC_SCORE_DRAWS 4650
#define IDC_STATUS_LINE 4200
#define IDC_SPEAKER 4600 // the speaker picture under the sound button

// The picture buttons, which report their clicks by identifier.
#define IDC_NEW_GAME_BUTTON 270
#define IDC_EXIT_GAME_BUTTON 400
#define IDC_COMPUTER_BUTTON 550
#define IDC_HUMAN_BUTTON 700
#define IDC_CLASSIC_BUTTON 850
#define IDC_PLUS_BUTTON 1000
#define IDC_MINIMISE_BUTTON 1150
#define IDC_CLOSE_BUTTON 1300
#define IDC_HELP_BUTTON 1450
#define IDC_SOUND_BUTTON 4350
#define IDC_END_GAME_BUTTON 4550

#ifndef RC_INVOKED
// The three controls of each cell, by cell number (row 0 unused). Assigned, but nothing addresses a
// cell control by its identifier: the game uses the handles.
struct CellControlIds {
    int xPicture, oPicture, hitArea;
};
constexpr CellControlIds CellIds[26] = {
    {0, 0, 0},          {1820, 1840, 1860}, {1880, 1900, 1920}, {1940, 1960, 1980}, {2000, 2050, 2060},
    {2100, 2150, 2160}, {2200, 2250, 2260}, {2300, 2350, 2360}, {2400, 2450, 2460}, {2500, 2550, 2560},
    {2600, 2650, 2660}, {2700, 2750, 2760}, {2800, 2850, 2860}, {2900, 2950, 2960}, {3000, 3050, 3060},
    {3100, 3150, 3160}, {3200, 3250, 3260}, {3300, 3350, 3360}, {3400, 3450, 3460}, {3500, 3550, 3560},
    {3600, 3650, 3660}, {3700, 3750, 3760}, {3800, 3850, 3860}, {3900, 3950, 3960}, {4000, 4050, 4060},
    {4100, 4150, 4160},
};
#endif
