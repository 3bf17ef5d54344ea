// Identifiers of the resources inside the executable, shared by morvandel.rc and the code. Plain
// #defines, because the resource compiler reads this file too. Grouped in bands by kind.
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
