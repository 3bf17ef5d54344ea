// Forced into a test build of ui/button_drawing.cpp: the GDI calls that make or release objects go
// through counters, so a test can see that every redraw gives back what it took.
#pragma once

#include <windows.h>

struct GdiCounts {
    long bitmapsLoaded, bitmapsDeleted; // LoadImageA of bitmaps, successful DeleteObject of bitmaps
    long dcsCreated, dcsDeleted;        // CreateCompatibleDC, successful DeleteDC
    long selections, restores;          // SelectObject of the picture, and of what it replaced
};
extern GdiCounts gdiCounts;

HANDLE WINAPI countedLoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
HDC WINAPI countedCreateCompatibleDC(HDC dc);
BOOL WINAPI countedDeleteDC(HDC dc);
BOOL WINAPI countedDeleteObject(HGDIOBJ object);
HGDIOBJ WINAPI countedSelectObject(HDC dc, HGDIOBJ object);

#define LoadImageA countedLoadImageA
#define CreateCompatibleDC countedCreateCompatibleDC
#define DeleteDC countedDeleteDC
#define DeleteObject countedDeleteObject
#define SelectObject countedSelectObject
