// How long the game window takes to handle a left click, measured inside the process: the real window,
// built by createMainWindow with the Win32 seam as WinMain builds it, gets its clicks through
// SendMessageA(WM_LBUTTONDOWN), timed with QueryPerformanceCounter. SendMessageA returns once the
// handling has ended: an X is painted within it (InvalidateRect + UpdateWindow of its picture); against
// the computer the handling holds the 200 ms pause and shows the computer's O, whose paint is flushed
// by an UpdateWindow of the main window, timed as well.
//
// The series: two people in Classic mode (clicks back to back, then 300 ms apart as a person clicks,
// then with the game's sounds off), two people in Plus mode, the computer in Plus and in Classic mode
// (sounds on, then off); and apart from any click, one mark's sound cue alone and Sleep(200) alone.
// The random order of the clicked cells is the same in every run.
//
// Also reads the process's memory with GetProcessMemoryInfo at start-up, after 20 games and after all
// the games (200), the same figures that bench/run.py reads from outside for the game and its peer.
//
// Usage: click_timing [SCALE]   (SCALE multiplies the number of games; 1 by default)
// Prints one line per figure, "name key=value ...", times in milliseconds, memory in KiB.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/game.h"
#include "media/sound_cues.h"
#include "ui/layout.h"
#include "ui/main_window.h"
#include "ui/startup.h"

namespace {

constexpr int ClassicCells[] = {7, 8, 9, 12, 13, 14, 17, 18, 19};

double frequency()
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
}

double nowMs()
{
    static const double perSecond = frequency();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / perSecond;
}

void pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Lets the window settle: everything waiting is handled and painted, the display server has drawn.
void settle(int milliseconds)
{
    const double end = nowMs() + milliseconds;
    while (nowMs() < end) {
        pumpMessages();
        Sleep(5);
    }
}

void press(HWND gameWindow, int buttonId)
{
    SendMessageA(gameWindow, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(gameWindow, buttonId)));
    pumpMessages();
}

LPARAM cellPoint(int cell) { return MAKELPARAM(cellX(cell) + CellWidth / 2, cellY(cell) + CellHeight / 2); }

int marks(const Board& board, Mark mark)
{
    int count = 0;
    for (int cell = 1; cell <= CellCount; ++cell)
        count += board.has(cell, mark);
    return count;
}

struct Series {
    explicit Series(const char* seriesName) : name(seriesName) {}
    const char* name;
    std::vector<double> ms;
};

double percentile(std::vector<double> values, double share)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Nearest rank.
    size_t rank = static_cast<size_t>(share * static_cast<double>(values.size()) + 0.999999);
    rank = std::min(std::max<size_t>(rank, 1), values.size());
    return values[rank - 1];
}

void print(const Series& series, double subtract = 0.0)
{
    const std::vector<double>& v = series.ms;
    if (v.empty()) {
        std::printf("%s n=0\n", series.name);
        return;
    }
    std::printf("%s n=%zu median=%.3f p99=%.3f min=%.3f max=%.3f", series.name, v.size(), percentile(v, 0.5),
                percentile(v, 0.99), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
    if (subtract > 0.0)
        std::printf(" own_median=%.3f own_p99=%.3f", percentile(v, 0.5) - subtract,
                    percentile(v, 0.99) - subtract);
    std::printf("\n");
}

// GetProcessMemoryInfo of this process. Under Wine, WorkingSetSize is VmRSS of /proc/<pid>/status and
// PagefileUsage is RssAnon + VmSwap (PrivateUsage stays 0): the private memory of the process.
void printMemory(const char* when, int games)
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    std::printf("memory_%s games=%d pagefile_usage=%zu private_usage=%zu working_set=%zu\n", when, games,
                counters.PagefileUsage / 1024, counters.PrivateUsage / 1024, counters.WorkingSetSize / 1024);
}

class Bench {
  public:
    Bench(const Game& game, HWND gameWindow) : game_(game), window_(gameWindow) {}

    int games = 0;

    // Two people: every click on a free cell places the next mark; only the X is painted within the
    // handling, so X clicks are the ones timed ("x"); the O clicks are timed apart ("o"). gapMs: the
    // time between two clicks, messages handled meanwhile.
    void twoPeople(int count, Series& x, Series& o, bool plus, int gapMs = 0)
    {
        for (int game = 0; game < count; ++game) {
            press(window_, IDC_NEW_GAME_BUTTON);
            settle(1);
            for (int cell : order(plus)) {
                if (!game_.round.inProgress) break;
                if (gapMs > 0) settle(gapMs);
                const int32_t before = game_.round.turns;
                const double start = nowMs();
                SendMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, cellPoint(cell));
                const double took = nowMs() - start;
                const int32_t turns = game_.round.turns;
                if (turns == before + 1) (turns % 2 == 1 ? x : o).ms.push_back(took);
                pumpMessages(); // the O's paint, outside the timing
            }
            ++games;
        }
    }

    // Against the computer: a click on a free cell, then UpdateWindow of the main window. Clicks the
    // computer answered are timed ("reply"); the clicks that ended the game without a reply are not.
    void againstComputer(int count, Series& reply, bool plus)
    {
        for (int game = 0; game < count; ++game) {
            press(window_, IDC_NEW_GAME_BUTTON);
            settle(1);
            for (int cell : order(plus)) {
                if (!game_.round.inProgress) break;
                if (!game_.round.board.isFree(cell)) continue;
                const int os = marks(game_.round.board, Mark::O);
                const double start = nowMs();
                SendMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, cellPoint(cell));
                UpdateWindow(window_);
                const double took = nowMs() - start;
                if (marks(game_.round.board, Mark::O) == os + 1) reply.ms.push_back(took);
                pumpMessages();
            }
            ++games;
        }
    }

  private:
    std::vector<int> order(bool plus)
    {
        std::vector<int> cells;
        if (plus)
            for (int cell = 1; cell <= CellCount; ++cell)
                cells.push_back(cell);
        else
            cells.assign(std::begin(ClassicCells), std::end(ClassicCells));
        std::shuffle(cells.begin(), cells.end(), random_);
        return cells;
    }

    const Game& game_;
    HWND window_;
    std::mt19937 random_{20240611};
};

} // namespace

int main(int argc, char** argv)
{
    const double scale = argc > 1 ? std::max(0.1, std::atof(argv[1])) : 1.0;
    const auto scaled = [scale](int games) { return std::max(1, static_cast<int>(games * scale + 0.5)); };
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    Game game;
    MainWindow window(game);
    const double created = nowMs();
    const HWND gameWindow = createMainWindow(GetModuleHandleA(nullptr), SW_SHOWNORMAL, window);
    if (gameWindow == nullptr) {
        std::printf("error: the window class could not be registered\n");
        return 1;
    }
    const double shown = nowMs();
    pumpMessages(); // the first paint
    std::printf("startup_in_process create=%.3f first_paint=%.3f\n", shown - created, nowMs() - shown);
    settle(1000);
    printMemory("startup", 0);

    Bench bench(game, gameWindow);
    Series classicX{"two_people_classic_x"}, classicO{"two_people_classic_o"};
    Series plusX{"two_people_plus_x"}, plusO{"two_people_plus_o"};
    Series pacedX{"two_people_classic_x_300ms_apart"}, pacedO{"two_people_classic_o_300ms_apart"};
    Series quietX{"two_people_classic_x_sound_off"}, quietO{"two_people_classic_o_sound_off"};
    Series classicReply{"computer_classic_click_to_o"}, plusReply{"computer_plus_click_to_o"};
    Series quietReply{"computer_classic_click_to_o_sound_off"};
    Series pause{"sleep_200"}, cue{"sound_cue_alone"};

    // Two people, Classic mode (the window starts with Classic selected and the computer as opponent).
    press(gameWindow, IDC_HUMAN_BUTTON);
    bench.twoPeople(scaled(20), classicX, classicO, false);
    // Every library the games use is loaded by now: growth from here on is what the games keep.
    settle(500);
    printMemory("warm", bench.games);
    bench.twoPeople(scaled(80), classicX, classicO, false);
    // At a person's pace, 300 ms from click to click: the previous mark's sound (0.21 s) has ended.
    bench.twoPeople(scaled(8), pacedX, pacedO, false, 300);
    // The same with the game's sounds off: what the mark's sound cue costs.
    press(gameWindow, IDC_SOUND_BUTTON);
    bench.twoPeople(scaled(30), quietX, quietO, false);
    press(gameWindow, IDC_SOUND_BUTTON);
    // Two people, Plus mode.
    press(gameWindow, IDC_PLUS_BUTTON);
    bench.twoPeople(scaled(24), plusX, plusO, true);
    // Against the computer, Plus mode, then Classic mode.
    press(gameWindow, IDC_COMPUTER_BUTTON);
    bench.againstComputer(scaled(4), plusReply, true);
    press(gameWindow, IDC_CLASSIC_BUTTON);
    bench.againstComputer(scaled(26), classicReply, false);
    press(gameWindow, IDC_SOUND_BUTTON);
    bench.againstComputer(scaled(8), quietReply, false);
    press(gameWindow, IDC_SOUND_BUTTON);

    // A mark's sound cue alone, started as often as marks are placed in a quick game.
    for (int i = 0; i < 50; ++i) {
        const double start = nowMs();
        playSoundCue(Cue::MarkPlaced);
        cue.ms.push_back(nowMs() - start);
        settle(20);
    }
    // The pause alone, as this system keeps it.
    for (int i = 0; i < 10; ++i) {
        const double start = nowMs();
        Sleep(200);
        pause.ms.push_back(nowMs() - start);
    }

    settle(1000);
    printMemory("after_games", bench.games);
    print(classicX);
    print(classicO);
    print(pacedX);
    print(pacedO);
    print(quietX);
    print(quietO);
    print(plusX);
    print(plusO);
    print(cue);
    print(pause);
    print(classicReply, 200.0);
    print(plusReply, 200.0);
    print(quietReply, 200.0);

    DestroyWindow(gameWindow);
    pumpMessages();
    return 0;
}
