// Live GDI objects of a process, counted in its GDI handle table. Wine and Windows keep that table in
// the process's own memory, at the PEB field GdiSharedHandleTable; GetGuiResources is a stub under
// Wine, so this is the one count that works on both. Used by the Win32 GDI test (its own process) and
// by the soak probe (the game's process, of the same build and so of the same bitness).
#pragma once

#include <windows.h>

#include <winternl.h>

#include <cstddef>
#include <vector>

// The table pointer sits at PEB + 0xF8 in a 64-bit process and at PEB + 0x94 in a 32-bit one. A 32-bit
// process on a 64-bit system (WoW64, Wine's included) has it in its 64-bit PEB instead: its own TEB's
// GdiBatchCount (TEB + 0xF70) holds the address of its 64-bit TEB, whose PEB pointer is at + 0x60. The
// table itself, as Wine and 64-bit Windows lay it out for either bitness: 65536 entries of 24 bytes, the
// object type at byte 14 of an entry (0 for a free entry). 32-bit Windows has 16-byte entries, so a
// 32-bit build reads the table only under Wine.
constexpr size_t GdiTablePebField = sizeof(void*) == 8 ? 0xF8 : 0x94;
constexpr size_t Wow64TebField = 0xF70;
constexpr size_t Teb64PebField = 0x60;
constexpr size_t Peb64GdiTableField = 0xF8;
constexpr size_t GdiTableEntries = 0x10000;
constexpr size_t GdiTableEntrySize = 24;
constexpr size_t GdiTableTypeByte = 14;

inline bool underWine()
{
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// readPointer(process, address): the pointer at ADDRESS in PROCESS (Pointer wide); 0 when it cannot be
// read. This process's own memory is read directly: under qemu-i386 7.2 the wineserver, which serves
// ReadProcessMemory, reads the emulator's memory at the guest's addresses and gets something else.
template <typename Pointer = ULONG_PTR> inline ULONG_PTR readPointer(HANDLE process, ULONG_PTR address)
{
    if (address == 0) return 0;
    if (process == GetCurrentProcess())
        return static_cast<ULONG_PTR>(*reinterpret_cast<const Pointer*>(address));
    Pointer value = 0;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<LPCVOID>(address), &value, sizeof value, &read) ||
        read != sizeof value)
        return 0;
    return static_cast<ULONG_PTR>(value);
}

// The address of the GDI handle table of PROCESS, one of whose threads is THREAD: through its PEB, or
// for a 32-bit process under WoW64 through its 64-bit PEB (whose addresses lie below 4 GB there), which
// its thread's TEB leads to. 0 when there is none.
inline ULONG_PTR gdiTableAddress(HANDLE process, HANDLE thread)
{
    PROCESS_BASIC_INFORMATION basic = {};
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return 0;
    const ULONG_PTR table =
        readPointer(process, reinterpret_cast<ULONG_PTR>(basic.PebBaseAddress) + GdiTablePebField);
    if (table != 0 || sizeof(void*) == 8) return table;
    struct {
        LONG exitStatus;
        PVOID tebBaseAddress;
        CLIENT_ID clientId;
        ULONG_PTR affinityMask;
        LONG priority, basePriority;
    } threadInfo = {}; // THREAD_BASIC_INFORMATION, which the headers leave out
    if (NtQueryInformationThread(thread, ThreadBasicInformation, &threadInfo, sizeof threadInfo, nullptr) !=
        0)
        return 0;
    const ULONG_PTR teb64 =
        readPointer<DWORD>(process, reinterpret_cast<ULONG_PTR>(threadInfo.tebBaseAddress) + Wow64TebField);
    const ULONG_PTR peb64 = readPointer<DWORD>(process, teb64 ? teb64 + Teb64PebField : 0);
    return readPointer<DWORD>(process, peb64 ? peb64 + Peb64GdiTableField : 0);
}

// Live entries of the GDI handle table of PROCESS (GetCurrentProcess() for this one; another process
// needs PROCESS_QUERY_INFORMATION and PROCESS_VM_READ, and one of its threads with
// THREAD_QUERY_INFORMATION); -1 when the table cannot be read.
inline long liveGdiHandles(HANDLE process = GetCurrentProcess(), HANDLE thread = GetCurrentThread())
{
    if (sizeof(void*) == 4 && !underWine()) return -1;
    const ULONG_PTR table = gdiTableAddress(process, thread);
    if (table == 0) return -1;
    std::vector<BYTE> copy;
    const BYTE* entries = reinterpret_cast<const BYTE*>(table);
    if (process != GetCurrentProcess()) {
        copy.resize(GdiTableEntries * GdiTableEntrySize);
        SIZE_T read = 0;
        if (!ReadProcessMemory(process, entries, copy.data(), copy.size(), &read) || read != copy.size())
            return -1;
        entries = copy.data();
    }
    long live = 0;
    for (size_t i = 0; i < GdiTableEntries; ++i)
        live += entries[i * GdiTableEntrySize + GdiTableTypeByte] != 0;
    return live;
}
