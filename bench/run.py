#!/usr/bin/python3
"""The game's speed under Wine, side by side with a peer Win32 program of the same Wine installation
(Wine's own minesweeper, winemine.exe), on a private Xvfb with a private sound server (as a player's
machine has one) and in a Wine prefix of its own:

  1. start-up: from starting Wine's loader with the program until its window is shown and painted
     (bench/window_probe.cpp, reading the screen every 10 ms), the two programs
     alternating run by run, with medians, the per-pair ratio and the spread;
  2. clicks: from outside (an xdotool click until the X shows on the screen) and from inside (the
     real window timed by bench/click_timing.cpp around SendMessageA(WM_LBUTTONDOWN)); and from a
     click until its cue's first sound in the recording of the run's sound server, beside a bare
     program that plays the same wave with PlaySoundA on a click (bench/play_sound_probe.cpp);
  3. memory: RssAnon and VmRSS of /proc/<pid>/status of both programs after start-up, and of the
     game's window after 20 and 200 games played in-process.

Builds what it needs in build/bench-win64 and build/bench-native (two jobs at most), takes about 3
minutes, prints a table at the end and keeps it with every detail in build/bench-results/bench/.
Exits with 1 when a reading failed (each one is named as it fails).

--start-times times the start-up of one exe alone, as the end-to-end tests read it: one cold start
(no wineserver, so Wine's services and desktop start with it), then RUNS warm ones, each ended with
Exit Game; any build, a 32-bit one under its emulator too (build/bench-results/start-times/).

Not part of tools/test.sh. Usage, from the checkout with the driver on the path (PYTHONPATH=tools/drive):
  bench/run.py [RUNS] [--click-scale S]          start-ups of each program (7); S times 200 games (1)
  bench/run.py --start-times [--exe EXE] [RUNS]  warm starts (5) of EXE (by default the bench's build)
Environment: MORVANDEL_WINEPREFIX (default build/bench-wineprefix).
"""
import argparse
import collections
import math
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import time

from figures import nearest_rank
from morvandel_drive import ROOT, services, wait, wine
from morvandel_drive.game import TITLE, Game, Shot, cell_rect, Listener, geometry, shown_windows, xdotool


WIN_BUILD = os.path.join(ROOT, "build", "bench-win64")
NATIVE_BUILD = os.path.join(ROOT, "build", "bench-native")
RESULTS = os.path.join(ROOT, "build", "bench-results")
EXE = os.path.join(WIN_BUILD, "ui", "morvandel.exe")
CLICK_PROBE = os.path.join(WIN_BUILD, "bench", "morvandel_click_timing.exe")
DESKTOP_HOLDER = os.path.join(WIN_BUILD, "bench", "morvandel_desktop_holder.exe")
SOUND_PROBE = os.path.join(WIN_BUILD, "bench", "morvandel_play_sound_probe.exe")
WINDOW_PROBE = os.path.join(NATIVE_BUILD, "bench", "morvandel_window_probe")
PROBES = ("morvandel_click_timing", "morvandel_desktop_holder", "morvandel_play_sound_probe")
TITLES = {"ours": TITLE, "peer": "WineMine"}
# The recording's clock may read a few ms early (sound.py): a sound up to this long before its click is
# its own, read early.
EARLY = 0.03
# The in-process series of click_timing.cpp, in the table's order.
INSIDE = ("two_people_classic_x", "two_people_classic_x_300ms_apart", "two_people_classic_x_sound_off",
          "two_people_plus_x", "two_people_classic_o", "computer_classic_click_to_o", "computer_plus_click_to_o",
          "computer_classic_click_to_o_sound_off", "sound_cue_alone", "sleep_200")
AGAINST_THE_COMPUTER = ("computer_classic_click_to_o", "computer_plus_click_to_o",
                        "computer_classic_click_to_o_sound_off")
OUTSIDE = ("two_people_x", "two_people_o", "computer_x")
# A Classic game of two people that ends in a draw: X on 13 9 12 8 19, O on 7 17 14 18.
DRAWN_GAME = (13, 7, 9, 17, 12, 14, 8, 18, 19)
Start = collections.namedtuple("Start", "run who shown painted rss_anon vm_rss")  # a timed start-up


class BenchFailed(Exception):
    pass


# -- figures ---------------------------------------------------------------------------------------
def number(text):
    """A probe's value as a float; None for "timeout", "none" or nothing."""
    try:
        return float(text)
    except (TypeError, ValueError):
        return None


def spread(values):
    """(median, min, max, n) of the numbers among VALUES (None is no number); Nones when there is none."""
    values = sorted(v for v in values if v is not None)
    if not values:
        return None, None, None, 0
    return statistics.median(values), values[0], values[-1], len(values)


def click_to_sound(clicks, onsets):
    """Each click's delay until its sound, in ms: the first onset from EARLY before the click to EARLY
    before the next click. CLICKS are (who, Unix time) in order; a click without a sound is left out.
    Returns (who, delay) pairs."""
    onsets = sorted(onsets)
    delays = []
    for i, (who, at) in enumerate(clicks):
        before = clicks[i + 1][1] - EARLY if i + 1 < len(clicks) else math.inf
        first = next((onset for onset in onsets if at - EARLY <= onset < before), None)
        if first is not None:
            delays.append((who, (first - at) * 1000))
    return delays


def fmt(value, form="{:.3f}"):
    return "-" if value is None else form.format(value)


def ratio(a, b):
    return "-" if a is None or not b else f"{a / b:.2f}"


def kib(path, field):
    """A field of a /proc file in KiB (/proc/PID/status, /proc/meminfo), or None."""
    try:
        with open(path) as f:
            return next((int(line.split()[1]) for line in f if line.startswith(field + ":")), None)
    except OSError:
        return None


def series(path):
    """click_timing.cpp's lines ("name key=value ...") as {name: {key: value}}."""
    found = {}
    with open(path) as f:
        for line in f:
            name, *pairs = line.split()
            found[name] = dict(pair.split("=", 1) for pair in pairs if "=" in pair)
    return found


# -- building --------------------------------------------------------------------------------------
def build(targets, native_targets, log_path):
    """The Release builds of the game and its probes (mingw-w64) and of the window probe (native)."""
    print("== building " + ", ".join(targets + native_targets))
    toolchain = os.path.join(ROOT, "cmake", "toolchain-x86_64-w64-mingw32.cmake")
    steps = [["cmake", "-S", ROOT, "-B", WIN_BUILD, f"-DCMAKE_TOOLCHAIN_FILE={toolchain}",
              "-DCMAKE_BUILD_TYPE=Release"], ["cmake", "--build", WIN_BUILD, "--target", *targets, "-j2"]]
    if native_targets:
        steps += [["cmake", "-S", ROOT, "-B", NATIVE_BUILD, "-DCMAKE_BUILD_TYPE=Release"],
                  ["cmake", "--build", NATIVE_BUILD, "--target", *native_targets, "-j2"]]
    os.makedirs(os.path.dirname(log_path), exist_ok=True)
    with open(log_path, "w") as log:
        for step in steps:
            if subprocess.run(step, stdout=log, stderr=subprocess.STDOUT).returncode:
                break
        else:
            return
    with open(log_path) as log:
        print("".join(log.readlines()[-30:]), end="")
    raise BenchFailed(f"the build failed (see {log_path})")


def fresh_folder(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


# -- the bench -------------------------------------------------------------------------------------
class Bench:
    """One run: the programs it starts (every one stopped at the end), its results folder and log."""

    def __init__(self, results, prefix):
        self.results, self.prefix = results, prefix
        self.log = os.path.join(results, "wine.log")
        self.begun = time.monotonic()
        self.started = []
        self.programs = {"ours": EXE, "peer": os.path.join(prefix, "drive_c", "windows", "system32", "winemine.exe")}
        self.reference = {who: os.path.join(results, f"{who}-reference.ppm") for who in TITLES}
        self.e2e_painted = []  # the game's starts as the end-to-end tests read them
        self.missed = []  # readings that failed: the table shows what was read, the exit status says so

    def miss(self, what):
        self.missed.append(what)
        print(f"  {what}", file=sys.stderr)

    def elapsed(self):
        return f"at {time.monotonic() - self.begun:.0f}s"

    def program(self, path, folder=None, scale=1.0):
        """A Wine program of the run (the driver's Game: started, stopped by its pid at the end)."""
        game = Game(path, os.path.join(self.results, folder) if folder else self.results, scale, log=self.log,
                    times=os.path.join(self.results, "start-times.txt"), prefix=self.prefix)
        self.started.append(game)
        return game

    def stop_all(self):
        for game in self.started:
            game.kill()

    def game(self, folder):
        """Our game, started as the end-to-end tests start it, and its window shown and painted."""
        game = self.program(EXE, folder)
        try:
            self.e2e_painted.append(game.start()[1])
        except RuntimeError as problem:
            raise BenchFailed(f"the game did not start: {problem}")
        return game

    def launch(self, who):
        """Starts ours or the peer; the probe watches its window. Returns the Game and its start time."""
        game = self.program(self.programs[who])
        return game, game.launch()

    def finish(self, who, game):
        """Ends the program as a user does (our Exit Game button; Alt+F4 on the peer, which it takes as
        WM_CLOSE) and waits for its process; stops it by its pid after 15 s."""
        if who == "ours":
            if game.window():
                game.click_button("EXIT_GAME")
        else:
            for window_id in shown_windows(f"^{TITLES['peer']}$")[:1]:
                xdotool("windowfocus", "--sync", window_id, "key", "alt+F4")
        if game.await_exit(15) is None:
            self.miss(f"{who} did not end within 15 s; stopped pid {game.pid}")

    # -- the machine, the warm-up -----------------------------------------------------------------
    def describe(self):
        with open("/proc/cpuinfo") as f:
            model = next((line.split(":", 1)[1].strip() for line in f if line.startswith("model name")), "?")
        memory = kib("/proc/meminfo", "MemTotal") / 1048576
        version = subprocess.run([wine.wine64(), "--version"], stdout=subprocess.PIPE, text=True).stdout.strip()
        print(f"date:    {time.strftime('%Y-%m-%d %H:%M %Z')}")
        print(f"machine: {os.cpu_count()} cores, {model}, {memory:.1f} GiB")
        print(f"wine:    {version}, prefix {self.prefix}, display {os.environ['DISPLAY']}")
        print(f"load:    {load()} (1, 5, 15 min) at the start")
        # The peer is started by its path, as the game is: "wine winemine" would go through start.exe,
        # a second Wine process, and take about twice as long.
        print(f"peer:    {self.programs['peer']}")
        if not os.path.isfile(self.programs["peer"]):
            raise BenchFailed(f"no {self.programs['peer']}")

    def warm_up(self):
        """The reference pictures: each program once, left alone until its window has not changed for
        1 s. Our first start brings up Wine's desktop process too, and is reported apart. From then on
        the desktop holder keeps the desktop process up: every measured start is a warm one. Returns
        that first start's time."""
        # Wine ends its desktop process a second or two after the last program (the prefix's keeping
        # ran one): the first start is to bring it up.
        def desktop_gone():
            return not any("explorer.exe /desktop" in line for line in wine.prefix_programs(self.prefix))

        if not wait.until(10, desktop_gone):
            self.miss("Wine's desktop process still runs 10 s after the last program: no first start")
        first = None
        for who in TITLES:
            game, begun = self.launch(who)
            answer = probe("settle", TITLES[who], f"{begun:.6f}", 60, 1.0, self.reference[who])
            settled = number(answer.get("settled"))
            if settled is None:
                raise BenchFailed(f"the {who} window did not settle ({answer})")
            print(f"warm-up: {who} settled {settled:.3f}s after its start")
            if who == "ours":
                # The reference must be the real start-up screen, as the end-to-end tests recognise it.
                shot = game.shot("ours-reference")
                if not shot.painted():
                    raise BenchFailed(f"our reference is not the painted start-up screen: {shot.path}")
                first = settled
                self.program(DESKTOP_HOLDER).launch()
            self.finish(who, game)
        return first

    # -- 1. start-up ------------------------------------------------------------------------------
    def start_ups(self, runs):
        """RUNS starts of each program, alternating, and which one goes first alternates too."""
        print(f"== start-up: {runs} runs of each, alternating ({self.elapsed()})")
        starts = []
        with open(os.path.join(self.results, "startup.txt"), "w") as listing:
            for run in range(1, runs + 1):
                for who in ("ours", "peer") if run % 2 else ("peer", "ours"):
                    game, begun = self.launch(who)
                    answer = probe("start", TITLES[who], f"{begun:.6f}", 60, self.reference[who])
                    if answer.get("painted") == "timeout":
                        self.miss(f"{who}: not painted as its reference within 60 s ({answer})")
                    rss_anon, vm_rss, settled = settled_memory(game.pid)
                    if not settled:
                        self.miss(f"{who}: memory still changing 5 s after the start")
                    starts.append(Start(run, who, number(answer.get("shown")), number(answer.get("painted")),
                                        rss_anon, vm_rss))
                    line = (f"{run} {who} shown={answer.get('shown')} painted={answer.get('painted')} "
                            f"rss_anon={rss_anon} vm_rss={vm_rss}")
                    print("  " + line)
                    listing.write(line + "\n")
                    self.finish(who, game)
        return starts

    # -- 2c. clicks from outside ------------------------------------------------------------------
    def outside_clicks(self):
        """Drawn games of two people, then first X's against the computer: each click timed by the
        probe from "xdotool click" until the cell's picture changed. (kind, cell, seconds) rows."""
        print(f"== clicks from outside, screen read every 10 ms ({self.elapsed()})")
        game = self.game("outside")
        rows = []
        listing = open(os.path.join(self.results, "outside.txt"), "w")

        def click_watch(kind, cell):
            game.move(*game.cell_middle(cell))
            answer = probe("change", TITLE, *cell_rect(cell), 3, "--", "xdotool", "click", 1)
            rows.append((kind, cell, number(answer.get("changed"))))
            listing.write(f"{kind} cell={cell} changed={answer.get('changed')}\n")

        def new_game():
            """New Game, and the empty board of the new game on the screen: the draws box's number."""
            game.click_button("NEW_GAME")
            board = game.wait("new-game", 5, Shot.cleared_board)
            if not board:
                self.miss("New Game did not clear the board")
            return board.scores[3] if board else None

        with listing:
            game.click_button("HUMAN")
            for _ in range(2):
                draws = new_game()
                for n, cell in enumerate(DRAWN_GAME):
                    click_watch("two_people_o" if n % 2 else "two_people_x", cell)
                # The draw counted: the game is over.
                if not (draws and draws.isdigit()
                        and game.wait("draw", 5, lambda shot: shot.score("DRAWS") == str(int(draws) + 1))):
                    self.miss(f"the game did not end in a draw (draws box: {draws})")
            # Against the computer: the first X of a game, which the 200 ms pause and the reply follow.
            game.click_button("COMPUTER")
            for _ in range(10):
                new_game()
                click_watch("computer_x", 13)
                if not game.wait("reply", 5, lambda shot: "O" in shot.centre()[0]):
                    self.miss("no reply to the X in cell 13")
        self.finish("ours", game)
        return rows

    # -- 2d. click to sound -----------------------------------------------------------------------
    def sound_clicks(self):
        """Ours (a Plus game of two people, every cell in turn: marks, and now and then a line) and the
        bare PlaySound program (as many clicks, each at another spot of its window), each click
        waiting for the end of its sound. (who, delay in ms) pairs."""
        print(f"== click to sound, ours and a bare PlaySound program, heard through the sound server "
              f"({self.elapsed()})")
        listener = Listener(os.path.join(self.results, "sound"))
        if not listener.start():
            raise BenchFailed("the sound server's recording did not start")
        clicks = []

        def sound_click(who, x, y):
            xdotool("mousemove", "--sync", x, y)
            at = time.time()
            xdotool("click", 1)
            if not listener.ended(at, 5, 3):
                self.miss(f"{who}: no sound within 5 s of the click at {at:.3f}")
            clicks.append((who, at))

        try:
            game = self.game("sound")
            for button in ("HUMAN", "PLUS", "NEW_GAME"):
                game.click_button(button)
            listener.ended(time.time(), 5)
            for cell in range(1, 26):
                sound_click("ours", *game.on_screen(*game.cell_middle(cell)))
            self.finish("ours", game)
            bare = self.program(SOUND_PROBE)
            bare.launch()
            window_id = wait.until(60, lambda: next(iter(shown_windows("^PlaySoundProbe$")), None))
            window = geometry(window_id) if window_id else None
            if window is None:
                raise BenchFailed("the PlaySound probe showed no window")
            for i in range(1, 26):
                sound_click("bare", window.x + 40 + i * 12, window.y + 60 + (i % 5) * 30)
            xdotool("windowfocus", "--sync", window_id, "key", "alt+F4")
            bare.await_exit(15)
        finally:
            listener.stop()
        heard = listener.heard()
        with open(os.path.join(self.results, "heard.txt"), "w") as f:
            f.writelines(" ".join(map(str, sound)) + "\n" for sound in heard)
        delays = click_to_sound(clicks, [onset for onset, cue, *_ in heard if cue != "?"])
        with open(os.path.join(self.results, "click_to_sound.txt"), "w") as f:
            f.writelines(f"{who} delay={delay:.1f}\n" for who, delay in delays)
        return delays

    # -- 2ab and 3. clicks and memory from inside -------------------------------------------------
    def inside(self, scale):
        print(f"== clicks from inside: the game window under SendMessageA, {round(200 * scale)} games "
              f"({self.elapsed()})")
        path = os.path.join(self.results, "click_timing.txt")
        with open(path, "w") as out, open(self.log, "a") as log:
            try:
                code = subprocess.run([wine.loader_for(CLICK_PROBE), CLICK_PROBE, str(scale)], stdin=subprocess.DEVNULL,
                                      stdout=out, stderr=log, env=wine.environment(self.prefix),
                                      timeout=900 * scale).returncode
            except subprocess.TimeoutExpired:
                code = "timeout"
        if code != 0:
            self.miss(f"the click probe failed ({code}; see {path})")
        with open(path) as f:
            print("".join("  " + line for line in f), end="")
        return series(path)


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def probe(*args):
    """bench/window_probe.cpp's answer (see its top) as {NAME: value}."""
    out = subprocess.run([WINDOW_PROBE, *map(str, args)], stdout=subprocess.PIPE, text=True).stdout
    return dict(re.findall(r"(\w+)=(\S+)", out))


def settled_memory(pid):
    """RssAnon and VmRSS once RssAnon has settled: the same twice in a row, 0.2 s apart."""
    status = f"/proc/{pid}/status"
    last = [None]

    def same():
        now = kib(status, "RssAnon")
        was, last[0] = last[0], now
        return now is not None and now == was

    settled = wait.until(5, same, 1.0, 0.2)
    return kib(status, "RssAnon"), kib(status, "VmRSS"), settled


# -- the table -------------------------------------------------------------------------------------
def table(starts, first_start, e2e_painted, inside, delays, outside):
    """The summary, as lines of text."""
    lines = []
    row = lines.append

    def column(who, field):
        return spread(getattr(start, field) for start in starts if start.who == who)

    def value(name, key):
        return inside.get(name, {}).get(key, "-")

    def both(field):
        return column("ours", field), column("peer", field)

    by_run = {}
    for start in starts:
        by_run.setdefault(start.run, {})[start.who] = start.painted
    pairs = spread(p["ours"] / p["peer"] for p in by_run.values() if p.get("ours") and p.get("peer"))
    row("Start-up under Wine, warm (seconds from process start; medians of "
        f"{column('ours', 'painted')[3]} and {column('peer', 'painted')[3]} runs)")
    row(f"  {'':34} {'ours':>12} {'winemine':>12} {'ratio':>8}")
    for label, field in (("window shown", "shown"), ("window painted", "painted")):
        ours, peer = both(field)
        row(f"  {label:34} {fmt(ours[0]):>12} {fmt(peer[0]):>12} {ratio(ours[0], peer[0]):>8}")
    for label, field in (("shown, min-max", "shown"), ("painted, min-max", "painted")):
        ours, peer = both(field)
        row(f"  {label:34} {fmt(ours[1]) + '-' + fmt(ours[2]):>12} {fmt(peer[1]) + '-' + fmt(peer[2]):>12}")
    row(f"  {'painted, per-pair ratio ours/peer':34} {fmt(pairs[0]):>12} "
        f"(min {fmt(pairs[1])}, max {fmt(pairs[2])}, {pairs[3]} pairs)")
    row(f"  {'ours, first start of the session':34} {fmt(first_start):>12}")
    row(f"  {'ours, read as the e2e tests do':34} {fmt(e2e_painted[-1] if e2e_painted else None, '{}'):>12}")
    row(f"  {'ours in-process (click probe)':34} createMainWindow {value('startup_in_process', 'create')} ms, "
        f"first paint {value('startup_in_process', 'first_paint')} ms")
    row("")
    row("Memory after start-up (KiB, /proc/<pid>/status; median of the runs)")
    for label, field in (("RssAnon (private)", "rss_anon"), ("VmRSS (resident)", "vm_rss")):
        ours, peer = (median for median, *_ in both(field))
        row(f"  {label:34} {fmt(ours, '{:.0f}'):>12} {fmt(peer, '{:.0f}'):>12} {ratio(ours, peer):>8}")
    row("  the game window in-process (GetProcessMemoryInfo: PagefileUsage = RssAnon, WorkingSetSize = VmRSS):")
    for when in ("startup", "warm", "after_games"):
        name = "memory_" + when
        row(f"    {when + ' (' + value(name, 'games') + ' games)':32} "
            f"RssAnon {value(name, 'pagefile_usage'):>6}  VmRSS {value(name, 'working_set'):>6}")
    row("")
    row("Click handling, in-process (ms; SendMessageA(WM_LBUTTONDOWN) with QueryPerformanceCounter)")
    row(f"  {'':44} {'n':>6} {'median':>8} {'p99':>8} {'max':>8}")
    for name in INSIDE:
        figures = " ".join(f"{value(name, key):>8}" for key in ("median", "p99", "max"))
        row(f"  {name:44} {value(name, 'n'):>6} {figures}")
    for name in AGAINST_THE_COMPUTER:
        label = name.replace("_click_to_o", "") + ": own work (minus 200 ms)"
        row(f"  {label:44} {'':>6} {value(name, 'own_median'):>8} {value(name, 'own_p99'):>8}")
    row("")
    row("Click to sound (ms; xdotool click until the first sound of its cue in the sound server's recording)")
    row(f"  {'':44} {'median':>8} {'p99':>8} {'max':>8} {'n':>4}")
    for who, label in (("ours", "ours (mark and scoring cues)"), ("bare", "bare PlaySoundA program (mark cue)")):
        found = [delay for one, delay in delays if one == who]
        figures = (statistics.median(found), nearest_rank(found, 0.99), max(found)) if found else (None,) * 3
        row(f"  {label:44} " + " ".join(f"{fmt(f, '{:.1f}'):>8}" for f in figures) + f" {len(found):>2}/25")
    row("")
    row("Clicks from outside (ms; xdotool click until the cell's picture changed, screen read every 10 ms)")
    row(f"  {'':44} {'median':>8} {'min':>8} {'max':>8} {'n':>4}")
    for kind in OUTSIDE:
        *figures, n = spread(seconds * 1000 for k, _, seconds in outside if k == kind and seconds is not None)
        row(f"  {kind:44} " + " ".join(f"{fmt(f, '{:.1f}'):>8}" for f in figures) + f" {n:>4}")
    return lines


# -- the two modes ---------------------------------------------------------------------------------
def whole_bench(bench, args):
    bench.describe()
    first_start = bench.warm_up()
    starts = bench.start_ups(args.runs)
    outside = bench.outside_clicks()
    delays = bench.sound_clicks()
    inside = bench.inside(args.click_scale)
    print(f"load:    {load()} (1, 5, 15 min) at the end")
    lines = table(starts, first_start, bench.e2e_painted, inside, delays, outside)
    with open(os.path.join(bench.results, "summary.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n" + "\n".join(lines) + "\n")
    print(f"bench: measured in {time.monotonic() - bench.begun:.0f} s; details: {bench.results} "
          "(startup.txt, outside.txt, click_to_sound.txt, click_timing.txt, summary.txt, wine.log)")


def start_times(bench, use, args):
    """One cold start, then RUNS warm ones, each ended with Exit Game; the start-up as the end-to-end
    tests read it (from starting the exe until its window is shown, and until it is painted)."""
    exe = os.path.abspath(args.exe or EXE)
    scale = wine.wait_scale(exe)
    print(f"== start times of {exe} (waits x{scale:g}), prefix {bench.prefix}, load {load()}")

    def one(label):
        game = bench.program(exe, label, scale)
        try:
            times = game.start()
        except RuntimeError as problem:
            raise BenchFailed(f"{label}: {problem}")
        game.click_button("EXIT_GAME")
        code = game.await_exit(10)
        if code != 0:
            bench.miss(f"{label}: {'stopped by its pid' if code is None else f'exit code {code}'}")
        print(f"  {label}: shown {times[0]}s, painted {times[1]}s")
        return times

    cold = use.cold(lambda: one("cold"))
    warm = [one(f"warm-{n}") for n in range(1, args.runs + 1)]
    print(f"cold start: shown {cold[0]}s, painted {cold[1]}s")
    painted = sorted(t[1] for t in warm)
    print(f"warm starts ({args.runs}): median shown {statistics.median(t[0] for t in warm):.2f}s, "
          f"painted {statistics.median(painted):.2f}s (painted in {' '.join(map(str, painted))}s)")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("runs", nargs="?", type=int, help="start-ups of each program (7), or warm starts (5)")
    parser.add_argument("--start-times", action="store_true", help="only the cold and warm start times of one exe")
    parser.add_argument("--exe", help="with --start-times: the exe to start (default: the bench's own build)")
    parser.add_argument("--click-scale", type=float, default=1.0, help="times the 200 games of the click probe")
    args = parser.parse_args(argv)
    if args.exe and not args.start_times:
        parser.error("--exe goes with --start-times")
    args.runs = args.runs or (5 if args.start_times else 7)
    if args.runs < 1:
        parser.error("RUNS must be 1 or more")
    # A stop by SIGTERM ends as Ctrl-C does: the servers and every program started go.
    signal.signal(signal.SIGTERM, lambda number, _: sys.exit(128 + number))
    prefix = os.path.abspath(os.environ.get("MORVANDEL_WINEPREFIX") or os.path.join(ROOT, "build", "bench-wineprefix"))
    results = os.path.join(RESULTS, "start-times" if args.start_times else "bench")
    try:
        log = os.path.join(ROOT, "build", "bench-build.log")
        if not args.start_times:
            build(["morvandel", *PROBES], ["morvandel_window_probe"], log)
        elif not args.exe:
            build(["morvandel"], [], log)
        bench = Bench(fresh_folder(results), prefix)
        with services.private(prefix) as (run, use):
            for left in run.left_behind + ([f"wineserver {use.left_behind}"] if use.left_behind else []):
                print(f"bench: stopped {left}, left by a run that was killed", file=sys.stderr)
            if not args.start_times and "PULSE_SERVER" not in run.environment:
                raise BenchFailed("no sound server: pulseaudio is not installed (tools/setup.sh installs it)")
            try:
                if args.start_times:
                    start_times(bench, use, args)
                else:
                    whole_bench(bench, args)
            finally:
                bench.stop_all()
        if bench.missed:
            print(f"bench: {len(bench.missed)} readings failed (above, and in the table as - or a count short)",
                  file=sys.stderr)
            return 1
    except (BenchFailed, RuntimeError) as problem:
        print(f"bench: {problem}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
