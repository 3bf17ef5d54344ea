// Live GDI objects of a process, counted in its GDI handle table. Wine and Windows keep that table in
// the process's own memory, at the PEB field GdiSharedHandleTable; GetGuiResources is a stub under
// Wine, so this is the one count that works on both. Used by the Win32 GDI test (its own process) and
// by the soak probe (the game's process, of the same build and so of the same bitness).
#pragma once

#include <windows.h>

#include <winternl.h>

#include <cstddef>
#include <vector>

// The table pointer sits at PEB + 0xF8 in a 64-bit process and at PEB + 0x94 in a 32-bit one. The table
// itself, as Wine and 64-bit Windows lay it out for either bitness: 65536 entries of 24 bytes, the
// object type at byte 14 of an entry (0 for a free entry). 32-bit Windows has 16-byte entries, so a
// 32-bit build reads the table only under Wine.
constexpr size_t GdiTablePebField = sizeof(void*) == 8 ? 0xF8 : 0x94;
constexpr size_t GdiTableEntries = 0x10000;
constexpr size_t GdiTableEntrySize = 24;
constexpr size_t GdiTableTypeByte = 14;

inline bool underWine()
{
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

inline long countLiveGdiEntries(const BYTE* table)
{
    long live = 0;
    for (size_t i = 0; i < GdiTableEntries; ++i)
        live += table[i * GdiTableEntrySize + GdiTableTypeByte] != 0;
    return live;
}

// Live entries of the GDI handle table of the process (GetCurrentProcess() for this one; another
// process needs PROCESS_QUERY_INFORMATION and PROCESS_VM_READ); -1 when the table cannot be read.
inline long liveGdiHandles(HANDLE process = GetCurrentProcess())
{
    if (sizeof(void*) == 4 && !underWine()) return -1;
    PROCESS_BASIC_INFORMATION basic = {};
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return -1;
    const BYTE* peb = reinterpret_cast<const BYTE*>(basic.PebBaseAddress);
    if (process == GetCurrentProcess()) {
        const BYTE* table = *reinterpret_cast<const BYTE* const*>(peb + GdiTablePebField);
        return table ? countLiveGdiEntries(table) : -1;
    }
    const BYTE* table = nullptr;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, peb + GdiTablePebField, &table, sizeof table, &read) ||
        read != sizeof table || table == nullptr)
        return -1;
    std::vector<BYTE> copy(GdiTableEntries * GdiTableEntrySize);
    if (!ReadProcessMemory(process, table, copy.data(), copy.size(), &read) || read != copy.size()) return -1;
    return countLiveGdiEntries(copy.data());
}
