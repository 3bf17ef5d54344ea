#!/usr/bin/env bash
# The game's speed under Wine, side by side with a peer Win32 program of the same Wine installation
# (Wine's own minesweeper, winemine.exe), on a private Xvfb and in a Wine prefix of its own:
#
#   1. start-up: from starting the process until its window is shown and painted, the two programs
#      alternating run by run, with medians, the per-pair ratio and the spread;
#   2. clicks: from outside (an xdotool click until the X shows on the screen) and from inside (the
#      real window timed by bench/click_timing.cpp around SendMessageA(WM_LBUTTONDOWN)); and from a
#      click until its cue's first sound in the recording of the run's sound server, beside a bare
#      program that plays the same wave with PlaySoundA on a click (bench/play_sound_probe.cpp);
#   3. memory: RssAnon and VmRSS of /proc/<pid>/status of both programs after start-up, and of the
#      game's window after 20 and 200 games played in-process.
#
# Everything runs with a sound server, as on a player's machine: with-xvfb.sh starts a private one
# (PulseAudio with a null sink) beside the Xvfb.
# Builds what it needs in build/bench-win64 and build/bench-native (two jobs at most), takes about
# 3 minutes, prints a table at the end and keeps it with every detail in build/bench-results/bench/.
# Not part of tools/test.sh. Usage: bench/run.sh [RUNS]   (start-ups of each program, 7 by default)
# Environment: MORVANDEL_WINEPREFIX (default build/bench-wineprefix), BENCH_CLICK_SCALE (1: 200 games).
set -uo pipefail
export LC_ALL=C # decimal points in $EPOCHREALTIME and awk
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-7}
export MORVANDEL_WINEPREFIX=${MORVANDEL_WINEPREFIX:-$root/build/bench-wineprefix}
export E2E_RESULTS=${BENCH_RESULTS:-$root/build/bench-results}
win_build=$root/build/bench-win64
native_build=$root/build/bench-native
exe=$win_build/ui/morvandel.exe
click_probe=$win_build/bench/morvandel_click_timing.exe
desktop_holder=$win_build/bench/morvandel_desktop_holder.exe
sound_probe=$win_build/bench/morvandel_play_sound_probe.exe
window_probe=$native_build/bench/morvandel_window_probe
# shellcheck source-path=SCRIPTDIR source=../tools/wine/env.sh
source "$root/tools/wine/env.sh"

# --- Build, then run again on a display of our own ---------------------------------------------------
if ! morvandel_on_private_display; then
    echo "== building the game, the click probe (mingw-w64) and the window probe (native)"
    mkdir -p "$root/build"
    {
        cmake -S "$root" -B "$win_build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake" \
            -DCMAKE_BUILD_TYPE=Release &&
            cmake --build "$win_build" --target morvandel morvandel_click_timing morvandel_desktop_holder \
                morvandel_play_sound_probe -j2 &&
            cmake -S "$root" -B "$native_build" -DCMAKE_BUILD_TYPE=Release &&
            cmake --build "$native_build" --target morvandel_window_probe -j2
    } >"$root/build/bench-build.log" 2>&1 || { tail -n 30 "$root/build/bench-build.log"; echo "bench: build failed"; exit 1; }
    # with-xvfb.sh stops the Xvfb and our prefix's wineserver when this script ends.
    morvandel_private_display "$0" "$@"
fi

# shellcheck source-path=SCRIPTDIR source=../tools/drive/game.sh
source "$root/tools/drive/game.sh"
e2e_begin bench "$exe"
rm -f "$E2E_RESULTS/start-times.txt"
log=$E2E_DIR/wine.log
peer_exe=$MORVANDEL_WINEPREFIX/drive_c/windows/system32/winemine.exe
ours_title=MORVANDEL_plus
peer_title=WineMine

now() { echo "$EPOCHREALTIME"; }
# The Wine process of a job started with "&": the job itself, once run.sh has exec'ed the loader.
wine_pid() {
    local pid=$1 child
    if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q '\.exe'; then echo "$pid"; return; fi
    child=$(pgrep -P "$pid" | head -n 1)
    echo "${child:-$pid}"
}
# status_kib PID FIELD: a field of /proc/PID/status in KiB.
status_kib() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status" 2>/dev/null; }
# Statistics of the numbers on standard input: "median min max n".
stats() {
    grep -E '^[0-9.]+$' | sort -g | awk '{ v[NR] = $1 } END {
        if (!NR) { print "- - - 0"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.3f %.3f %.3f %d\n", m, v[1], v[NR], NR }'
}
field() { sed -n "s/.*\b$1=\([0-9.]*\).*/\1/p"; } # field NAME: NAME=value out of a line
# The numbers on standard input: "median p99 max n" (p99 by nearest rank).
percentiles() {
    grep -E '^-?[0-9.]+$' | sort -g | awk '{ v[NR] = $1 } END {
        if (!NR) { print "- - - 0"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        r = int(0.99 * NR); if (r < 0.99 * NR) r++
        printf "%.1f %.1f %.1f %d\n", m, v[r], v[NR], NR }'
}
# rss_settled PID: the process's RssAnon is what it was at the last call (in RSS).
rss_settled() {
    local was=$RSS
    RSS=$(status_kib "$1" RssAnon)
    [ -n "$RSS" ] && [ "$RSS" = "$was" ]
}
# The pointer waits in the screen's corner, away from either window. ("mousemove --sync" to where the
# pointer already is waits 15 s for a motion that never comes.)
park_pointer() {
    local X=0 Y=0 SCREEN WINDOW # set by getmouselocation
    eval "$(xdotool getmouselocation --shell)"
    : "$SCREEN" "$WINDOW"
    if [ "$X" != 0 ] || [ "$Y" != 0 ]; then xdotool mousemove --sync 0 0; fi
}

# --- Starting and ending either program --------------------------------------------------------------
# launch WHO: starts the program (ours or peer) and waits until it is shown and painted as its
# reference picture shows it. Sets PID, SHOWN, PAINTED (seconds since the start; "timeout" on failure).
launch() {
    local who=$1 program title answer start
    if [ "$who" = ours ]; then program=$exe title=$ours_title; else program=$peer_exe title=$peer_title; fi
    park_pointer
    start=$(now)
    "$root/tools/wine/run.sh" "$program" >>"$log" 2>&1 &
    PID=$!
    answer=$("$window_probe" start "$title" "$start" 60 "$E2E_DIR/$who-reference.ppm")
    SHOWN=$(echo "$answer" | sed -n 's/.*shown=\([0-9.a-z]*\).*/\1/p')
    PAINTED=$(echo "$answer" | sed -n 's/.*painted=\([0-9.a-z]*\).*/\1/p')
    [ "$PAINTED" = timeout ] && echo "  $who: not painted as its reference within 60 s ($answer)" >&2
}

# finish WHO: ends the program the way a user does (our Exit Game button; Alt+F4 on the peer, which
# the peer takes as WM_CLOSE) and waits for its process to end; stops it by its pid after 15 s.
finish() {
    local who=$1 window
    if [ "$who" = ours ]; then
        (E2E_TITLE=$ours_title; e2e_origin && e2e_click_button EXIT_GAME)
    else
        window=$(xdotool search --onlyvisible --name "^$peer_title\$" | head -n 1)
        [ -n "$window" ] && xdotool windowfocus --sync "$window" key alt+F4
    fi
    if ! morvandel_wait_until 15 e2e_process_gone "$PID"; then
        echo "  $who did not end within 15 s; stopping pid $PID" >&2
        kill "$PID" 2>/dev/null
    fi
    wait "$PID" 2>/dev/null
    PID=
}

# --- The machine, the prefix, the warm-up ---------------------------------------------------------------
echo "date:    $(date '+%Y-%m-%d %H:%M %Z')"
echo "machine: $(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1), $(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)"
echo "wine:    $("$(morvandel_wine64)" --version), prefix $MORVANDEL_WINEPREFIX, display $DISPLAY"
echo "load:    $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) at the start"
# The peer is started by its path, as the game is: "run.sh winemine" would go through start.exe, a
# second Wine process, and take about twice as long.
echo "peer:    $peer_exe"
morvandel_prefix_init || { echo "bench: cannot prepare the Wine prefix"; exit 1; }
[ -f "$peer_exe" ] || { echo "bench: no $peer_exe"; exit 1; }
# A persistent wineserver keeps Wine's own services running between the runs.
WINEPREFIX=$MORVANDEL_WINEPREFIX "$(morvandel_wineserver)" -p

# The reference pictures: each program once, left alone until its window has not changed for 1 s.
# Our first start brings up Wine's services and desktop process too, and is reported apart. From then
# on the desktop holder keeps the desktop process up: every measured start is a warm one.
for who in ours peer; do
    if [ "$who" = ours ]; then program=$exe title=$ours_title; else program=$peer_exe title=$peer_title; fi
    park_pointer
    start=$(now)
    "$root/tools/wine/run.sh" "$program" >>"$log" 2>&1 &
    PID=$!
    answer=$("$window_probe" settle "$title" "$start" 60 1.0 "$E2E_DIR/$who-reference.ppm") ||
        { echo "bench: the $who window did not settle ($answer)"; exit 1; }
    settled=$(echo "$answer" | field settled)
    echo "warm-up: $who settled ${settled}s after its start"
    if [ "$who" = ours ]; then
        # The reference must be the real start-up screen, as the end-to-end tests recognise it.
        e2e_origin && e2e_shot ours-reference
        [ "$(screen painted "$E2E_SHOT")" = yes ] || { echo "bench: our reference is not the painted start-up screen"; exit 1; }
        first_start=$settled
        "$root/tools/wine/run.sh" "$desktop_holder" >>"$log" 2>&1 &
        holder_pid=$!
    fi
    finish "$who"
done

# --- 1. Start-up, alternating (and which goes first alternates too) -----------------------------------
echo "== start-up: $runs runs of each, alternating (at ${SECONDS}s)"
: >"$E2E_DIR/startup.txt"
for i in $(seq 1 "$runs"); do
    if [ $((i % 2)) -eq 1 ]; then order="ours peer"; else order="peer ours"; fi
    for who in $order; do
        launch "$who"
        wpid=$(wine_pid "$PID")
        # Memory is read once it has settled: the same twice in a row, 0.2 s apart.
        RSS=
        MORVANDEL_WAIT_INTERVAL=0.2 morvandel_wait_until 5 rss_settled "$wpid" ||
            echo "  $who: memory still changing 5 s after the start" >&2
        echo "$i $who shown=$SHOWN painted=$PAINTED rss_anon=$(status_kib "$wpid" RssAnon) vm_rss=$(status_kib "$wpid" VmRSS)" |
            tee -a "$E2E_DIR/startup.txt" | sed 's/^/  /'
        finish "$who"
    done
done
series() { grep " $1 " "$E2E_DIR/startup.txt" | field "$2" | stats; } # series WHO FIELD
pair_ratios() {
    for i in $(seq 1 "$runs"); do
        a=$(grep "^$i ours " "$E2E_DIR/startup.txt" | field painted)
        b=$(grep "^$i peer " "$E2E_DIR/startup.txt" | field painted)
        [ -n "$a" ] && [ -n "$b" ] && awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f\n", a / b }'
    done
}

# --- 2c. Clicks from outside: an xdotool click until the X is on the screen ----------------------------
echo "== clicks from outside, screen read every 10 ms (at ${SECONDS}s)"
E2E_TITLE=$ours_title
: >"$E2E_DIR/outside.txt"
# click_watch KIND CELL: moves the pointer onto the cell, then times "xdotool click 1" until the
# cell's picture has changed.
click_watch() {
    local answer x y
    e2e_origin || return 1
    read -r x y <<<"$(e2e_cell_middle "$2")"
    xdotool mousemove --sync $((E2E_X + x)) $((E2E_Y + y))
    answer=$("$window_probe" change "$E2E_TITLE" "${E2E_CELL_X[($2 - 1) % 5]}" "${E2E_CELL_Y[($2 - 1) / 5]}" \
        "$E2E_CELL_W" "$E2E_CELL_H" 3 -- xdotool click 1)
    echo "$1 cell=$2 $answer" >>"$E2E_DIR/outside.txt"
}
# new_game: New Game, and the empty board of the new game on the screen; the number in the draws
# box then in DRAWS.
new_game() {
    e2e_click_button NEW_GAME
    e2e_wait new-game 5 e2e_board_clear || echo "  New Game did not clear the board" >&2
    DRAWS=$(screen scores "$E2E_SHOT")
    DRAWS=${DRAWS##* }
}
draws_are() { local scores; scores=$(screen scores "$2"); [ "${scores##* }" = "$1" ]; } # N SHOT
# Plays to a draw: X on 13 9 12 8 19, O on 7 17 14 18.
outside_games() {
    local cell n
    for _ in 1 2; do
        new_game
        n=0
        for cell in 13 7 9 17 12 14 8 18 19; do
            if [ $((n % 2)) -eq 0 ]; then click_watch two_people_x "$cell"; else click_watch two_people_o "$cell"; fi
            n=$((n + 1))
        done
        # The draw counted: the game is over.
        [[ $DRAWS =~ ^[0-9]+$ ]] && e2e_wait draw 5 draws_are $((DRAWS + 1)) ||
            echo "  the game did not end in a draw (draws box: $DRAWS)" >&2
    done
    # Against the computer: the first X of a game, which the 200 ms pause and the reply follow.
    e2e_click_button COMPUTER
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        new_game
        click_watch computer_x 13
        e2e_wait reply 5 has_an_o || echo "  no reply to the X in cell 13" >&2
    done
}
has_an_o() { local board; board=$(screen board "$1"); [[ ${board%%|*} == *O* ]]; } # SHOT
xdotool mousemove --sync 5 5 # e2e_start parks the pointer at 0,0 itself
e2e_start >/dev/null
PID=$E2E_PID
e2e_click_button HUMAN
outside_games
finish ours

# --- 2d. Click to sound: an xdotool click until the first sound of its cue ----------------------------
echo "== click to sound, ours and a bare PlaySound program, heard through the sound server (at ${SECONDS}s)"
e2e_sound_begin
: >"$E2E_DIR/sound_clicks.txt"
# sound_click WHO X Y: a click at X, Y on the screen; waits until the sound that followed has ended.
sound_click() {
    local t
    xdotool mousemove --sync "$2" "$3"
    t=$(now)
    xdotool click 1
    e2e_sound_ended "$t" 5 3 || echo "  $1: no sound within 5 s of the click at $t" >&2
    echo "$1 $t" >>"$E2E_DIR/sound_clicks.txt"
}
# Ours: a Plus game of two people, every cell in turn, each click a mark (and now and then a line).
xdotool mousemove --sync 5 5
e2e_start >/dev/null
PID=$E2E_PID
e2e_click_button HUMAN
e2e_click_button PLUS
e2e_click_button NEW_GAME
e2e_sound_ended "$(now)" 5 || true
e2e_origin
for cell in $(seq 1 25); do
    read -r x y <<<"$(e2e_cell_middle "$cell")"
    sound_click ours $((E2E_X + x)) $((E2E_Y + y))
done
finish ours
# The bare program: the same number of clicks, each at another spot of its window.
park_pointer
"$root/tools/wine/run.sh" "$sound_probe" >>"$log" 2>&1 &
PID=$!
probe_window=$(e2e_find_window '^PlaySoundProbe$' 60) || { echo "bench: the PlaySound probe showed no window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$probe_window")"
for i in $(seq 1 25); do
    sound_click bare $((X + 40 + i * 12)) $((Y + 60 + (i % 5) * 30))
done
xdotool windowfocus --sync "$probe_window" key alt+F4
morvandel_wait_until 15 e2e_process_gone "$PID" || kill "$PID" 2>/dev/null
wait "$PID" 2>/dev/null
# Each click's delay: the first sound after it and before the next click. The recording's clock may
# be early by a few ms (sound.py): a sound up to 30 ms before its click is its own, read early.
"$E2E_PY" "$E2E_DRIVE_DIR/sound.py" heard "$E2E_SOUND" >"$E2E_DIR/heard.txt"
awk 'NR == FNR { if ($2 != "?") onset[++n] = $1; next }
     { who[++k] = $1; t[k] = $2 - 0.03 }
     END { for (i = 1; i <= k; i++) {
             next_t = i < k ? t[i + 1] : 1e12
             for (j = 1; j <= n; j++) if (onset[j] >= t[i] && onset[j] < next_t) { printf "%s delay=%.1f\n", who[i], (onset[j] - t[i] - 0.03) * 1000; break }
           } }' "$E2E_DIR/heard.txt" "$E2E_DIR/sound_clicks.txt" >"$E2E_DIR/click_to_sound.txt"

# --- 2ab and 3. Clicks and memory from inside ------------------------------------------------------------
echo "== clicks from inside: the game window under SendMessageA, $(awk -v s="${BENCH_CLICK_SCALE:-1}" 'BEGIN { print int(200 * s + 0.5) }') games (at ${SECONDS}s)"
"$root/tools/wine/run.sh" "$click_probe" "${BENCH_CLICK_SCALE:-1}" >"$E2E_DIR/click_timing.txt" 2>>"$log" ||
    echo "bench: the click probe failed (see $E2E_DIR/click_timing.txt)"
sed 's/^/  /' "$E2E_DIR/click_timing.txt"
kill "$holder_pid" 2>/dev/null
wait "$holder_pid" 2>/dev/null
echo "load:    $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) at the end"

# --- The table -------------------------------------------------------------------------------------------
inside() { grep "^$1 " "$E2E_DIR/click_timing.txt" | field "$2"; } # inside SERIES FIELD
outside() { grep "^$1 " "$E2E_DIR/outside.txt" | field changed | grep . | awk '{ printf "%.1f\n", $1 * 1000 }' | stats; }
{
    read -r om omin omax on <<<"$(series ours painted)"
    read -r pm pmin pmax pn <<<"$(series peer painted)"
    read -r osm osmin osmax _ <<<"$(series ours shown)"
    read -r psm psmin psmax _ <<<"$(series peer shown)"
    read -r rm rmin rmax rn <<<"$(pair_ratios | stats)"
    echo
    echo "Start-up under Wine, warm (seconds from process start; medians of $on and $pn runs)"
    printf '  %-34s %12s %12s %8s\n' "" "ours" "winemine" "ratio"
    printf '  %-34s %12s %12s %8s\n' "window shown" "$osm" "$psm" "$(awk -v a="$osm" -v b="$psm" 'BEGIN { printf "%.2f", a / b }')"
    printf '  %-34s %12s %12s %8s\n' "window painted" "$om" "$pm" "$(awk -v a="$om" -v b="$pm" 'BEGIN { printf "%.2f", a / b }')"
    printf '  %-34s %12s %12s\n' "shown, min-max" "$osmin-$osmax" "$psmin-$psmax"
    printf '  %-34s %12s %12s\n' "painted, min-max" "$omin-$omax" "$pmin-$pmax"
    printf '  %-34s %12s (min %s, max %s, %s pairs)\n' "painted, per-pair ratio ours/peer" "$rm" "$rmin" "$rmax" "$rn"
    printf '  %-34s %12s\n' "ours, first start of the session" "$first_start"
    printf '  %-34s %12s\n' "ours, read as the e2e tests do" "$(sed -n 's/.*painted=//p' "$E2E_RESULTS/start-times.txt" | tail -n 1)"
    printf '  %-34s %s\n' "ours in-process (click probe)" "createMainWindow $(inside startup_in_process create) ms, first paint $(inside startup_in_process first_paint) ms"
    echo
    echo "Memory after start-up (KiB, /proc/<pid>/status; median of the runs)"
    read -r oa _ _ _ <<<"$(series ours rss_anon)"
    read -r pa _ _ _ <<<"$(series peer rss_anon)"
    read -r orss _ _ _ <<<"$(series ours vm_rss)"
    read -r prss _ _ _ <<<"$(series peer vm_rss)"
    printf '  %-34s %12.0f %12.0f %8s\n' "RssAnon (private)" "$oa" "$pa" "$(awk -v a="$oa" -v b="$pa" 'BEGIN { printf "%.2f", a / b }')"
    printf '  %-34s %12.0f %12.0f %8s\n' "VmRSS (resident)" "$orss" "$prss" "$(awk -v a="$orss" -v b="$prss" 'BEGIN { printf "%.2f", a / b }')"
    echo "  the game window in-process (GetProcessMemoryInfo: PagefileUsage = RssAnon, WorkingSetSize = VmRSS):"
    for when in startup warm after_games; do
        printf '    %-32s RssAnon %6s  VmRSS %6s\n' "$when ($(inside "memory_$when" games) games)" \
            "$(inside "memory_$when" pagefile_usage)" "$(inside "memory_$when" working_set)"
    done
    echo
    echo "Click handling, in-process (ms; SendMessageA(WM_LBUTTONDOWN) with QueryPerformanceCounter)"
    printf '  %-44s %6s %8s %8s %8s\n' "" "n" "median" "p99" "max"
    for s in two_people_classic_x two_people_classic_x_300ms_apart two_people_classic_x_sound_off two_people_plus_x two_people_classic_o \
        computer_classic_click_to_o computer_plus_click_to_o computer_classic_click_to_o_sound_off sound_cue_alone sleep_200; do
        printf '  %-44s %6s %8s %8s %8s\n' "$s" "$(inside "$s" n)" "$(inside "$s" median)" "$(inside "$s" p99)" "$(inside "$s" max)"
    done
    for s in computer_classic_click_to_o computer_plus_click_to_o computer_classic_click_to_o_sound_off; do
        printf '  %-44s %6s %8s %8s\n' "${s/_click_to_o/}: own work (minus 200 ms)" "" "$(inside "$s" own_median)" "$(inside "$s" own_p99)"
    done
    echo
    echo "Click to sound (ms; xdotool click until the first sound of its cue in the sound server's recording)"
    printf '  %-44s %8s %8s %8s %4s\n' "" "median" "p99" "max" "n"
    for who in ours bare; do
        read -r m p mx n <<<"$(grep "^$who " "$E2E_DIR/click_to_sound.txt" | sed 's/.*delay=//' | percentiles)"
        printf '  %-44s %8s %8s %8s %4s\n' "$([ "$who" = ours ] && echo "ours (mark and scoring cues)" || echo "bare PlaySoundA program (mark cue)")" "$m" "$p" "$mx" "$n/25"
    done
    echo
    echo "Clicks from outside (ms; xdotool click until the cell's picture changed, screen read every 10 ms)"
    printf '  %-44s %8s %8s %8s %4s\n' "" "median" "min" "max" "n"
    for s in two_people_x two_people_o computer_x; do
        read -r m mn mx n <<<"$(outside "$s")"
        printf '  %-44s %8s %8s %8s %4s\n' "$s" "$m" "$mn" "$mx" "$n"
    done
} | tee "$E2E_DIR/summary.txt"
echo
echo "bench: measured in $SECONDS s; details: $E2E_DIR (startup.txt, outside.txt, click_timing.txt, summary.txt, wine.log)"
