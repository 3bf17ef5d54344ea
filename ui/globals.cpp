#include "ui/globals.h"

HWND hwnd = nullptr;
HWND HCellA[CellCount + 1] = {};
HWND HCellB[CellCount + 1] = {};
HWND HCellS[CellCount + 1] = {};
HWND hAudCntl = nullptr;
const char* const szClassName = "morvandel_plus";
