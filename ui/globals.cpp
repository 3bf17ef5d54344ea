#include "ui/globals.h"

HWND hwnd = nullptr;
HWND HCellA[CellCount + 1] = {};
HWND HCellB[CellCount + 1] = {};
HWND HCellS[CellCount + 1] = {};
HWND hAudCntl = nullptr;
std::string getDrivePath;
std::string HelpFiler;
const char* const szClassName = "morvandel_plus";
