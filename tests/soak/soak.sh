#!/usr/bin/env bash
# Soak of the real exe under Wine: many random real inputs, thousands of button redraws and many
# complete games in one process, which must stay alive and responsive with flat resources.
#
#   1. start-up; the probe reads the game's process: GDI objects, windows, private memory;
#   2. INPUTS random real inputs (xdotool), in batches of 100: left clicks anywhere on the window
#      (not on Exit Game, close, minimise or help), clicks on the cells, right clicks anywhere,
#      clicks on New Game, Computer, Human, End Game, Classic and Plus (25), the sound button,
#      double clicks, presses dragged off their button, arrow keys; the window wanders at most
#      16 pixels from its place. Each batch ends with a marker move of the window (arrow keys), and
#      the next batch starts only when the window is there: every input has then been handled
#      (the private X server's key repeat is off, see soak_lib.sh). Between batches, in turn: the
#      help button (the viewer opens; a second press brings the box "System - Permission Denied",
#      closed with its OK; the viewer is closed), and minimise (the window must become minimised)
#      and restore (as a task bar entry would);
#   3. option presses during a game: each of Computer, Human, Classic and Plus (25) shows its
#      pressed picture while held and its normal one after; then INPUTS/2 presses, ending with Human
#      and Plus (25), must leave the game as it was (Classic against the computer: a click on an outer
#      cell places nothing, one on a centre cell an X and the computer's O) and the GDI objects as
#      they were (each press at least two redraws);
#   4. GAMES complete games, Classic and Plus in turn, against the computer and two people in turn:
#      each cell of the board clicked once in a shuffled order, which ends every game; the board
#      must then show a finished game, the status line its result and the score boxes their numbers:
#      in Classic one more in the result's box and the others unchanged (read_game.py), in Plus
#      what the referee (tests/support/referee.py) works out from the order of the marks.
#      Plus games against the computer are played click by click, each O read off the screen;
#   5. the figures after all that: windows equal to those after start-up; GDI objects within
#      $SOAK_GDI_TOLERANCE (2) of the warm reading after the first batch, and private memory
#      (committed, and Linux's anonymous resident) within $SOAK_MEMORY_TOLERANCE_KIB (4096 KiB) of
#      it: the first sound cue loads Wine's sound stack, each of its threads commits ~3 MiB, and
#      the first help request and message box make GDI objects of their own, once;
#   6. the game still answers: a right click starts a game and a click shows an X; the close button
#      ends it with code 0.
#
# Usage: tests/soak/soak.sh path/to/morvandel.exe [INPUTS=10000] [GAMES=200]
# Runs on a private Xvfb in $MORVANDEL_WINEPREFIX; $SOAK_SEED repeats a run's random inputs. Needs
# the probe of the same build (target morvandel_probe) and the help file beside the exe (target
# morvandel_help_beside_exe). Results, the figures and the screenshots of a failure:
# build/soak-results/soak/. Last line: "N passed, M failed".
set -u
source "$(dirname "${BASH_SOURCE[0]}")/soak_lib.sh"

SOAK_GDI_TOLERANCE=${SOAK_GDI_TOLERANCE:-2}
SOAK_MEMORY_TOLERANCE_KIB=${SOAK_MEMORY_TOLERANCE_KIB:-4096}
BATCH=100
WANDER=12 # the random arrow keys keep the window within this many pixels of its place
LANE=16   # the batch markers move it to +16 and -16 in turn, where the random keys never take it

# Picture buttons the random inputs may press: not Exit Game, close, minimise or help, which end the
# game or bring other windows, and have their own steps.
BUTTONS=(NEW_GAME COMPUTER HUMAN END_GAME CLASSIC PLUS)
OPTIONS=(COMPUTER HUMAN CLASSIC PLUS)
# The help button, and minimise with restore, have their turn after the first batch and every tenth
# one from there: their first use loads what they need for good (the shell, a message box's fonts),
# before the warm reading that the end is compared with.
EPISODE_EVERY=10

# --- window place: the offset from the start-up position, kept in a file as cases run in subshells

load_place() { read -r DX DY <"$E2E_DIR/place"; }
save_place() { echo "$DX $DY" >"$E2E_DIR/place"; }

# wait_place: waits until the window is at the start-up position plus (DX, DY), which it reaches
# only once the game has handled every input sent before the last arrow key.
wait_place() {
    # shellcheck disable=SC2034  # the geometry comes whole; X and Y are read
    local want_x=$((HOME_X + DX)) want_y=$((HOME_Y + DY)) X Y WIDTH HEIGHT SCREEN WINDOW
    MORVANDEL_WAIT_INTERVAL=0.05 morvandel_wait_until "$1" at_place_or_ended && e2e_running && return 0
    e2e_running || e2e_fail "the game ended (exit code: see $E2E_DIR/wine.log)"
    e2e_shot place-timeout root
    e2e_fail "the window is at $X,$Y, not at $want_x,$want_y $(morvandel_scaled "$1")s after the inputs: inputs not handled (the inputs: $E2E_DIR/last-batch.txt)"
}
at_place_or_ended() {
    eval "$(xdotool getwindowgeometry --shell "$GAME_WID" 2>/dev/null)"
    [ "${X:-}" = "$want_x" ] && [ "${Y:-}" = "$want_y" ] || e2e_ended
}

# --- random inputs, collected as xdotool commands in ARGS; the window offset tracked in DX, DY

# near PX PY NAME: the client point lies on the button NAME or within 4 pixels of it.
near() {
    local place=E2E_BUTTON_$3 x y w h
    read -r x y w h <<<"${!place}"
    (($1 >= x - 4 && $1 < x + w + 4 && $2 >= y - 4 && $2 < y + h + 4))
}

# A random client point that is not on Exit Game nor on the minimise, help and close buttons (with a
# margin of 4 pixels): PX, PY.
safe_point() {
    local name
    while :; do
        PX=$((RANDOM % 800)) PY=$((RANDOM % 544))
        for name in EXIT_GAME MINIMISE HELP CLOSE; do near "$PX" "$PY" "$name" && continue 2; done
        return 0
    done
}

# A random point inside the button NAME, 2 pixels in from its edges.
inside() {
    local place=E2E_BUTTON_$1 x y w h
    read -r x y w h <<<"${!place}"
    PX=$((x + 2 + RANDOM % (w - 4))) PY=$((y + 2 + RANDOM % (h - 4)))
}

# Screen position of client point PX, PY where the window will be when the input is handled.
at() { echo $((HOME_X + DX + PX)) $((HOME_Y + DY + PY)); }

# queue ACTION...: queues a move to client point PX, PY (where the window will be when the game gets
# there) and the xdotool ACTION there (click --delay 0 1, mousedown 1, ...).
queue() {
    local x y
    read -r x y <<<"$(at)"
    ARGS+=(mousemove "$x" "$y" "$@")
}

# A left click on the plain face beside the board (no cell, no control): the main window gets the
# keyboard on the release, so the arrow key that follows reaches it.
focus_click() {
    PX=$((15 + RANDOM % 65)) PY=$((75 + RANDOM % 390))
    queue click --delay 0 1
}

arrow_key() { # arrow_key KEY: moves the tracked offset as the game will move the window
    case $1 in
        Left) DX=$((DX - 2)) ;; Right) DX=$((DX + 2)) ;; Up) DY=$((DY - 2)) ;; Down) DY=$((DY + 2)) ;;
    esac
    ARGS+=(key --delay 0 "$1")
}

random_arrow() {
    local keys=(Left Right Up Down) k
    k=${keys[RANDOM % 4]}
    case $k in # turn back at the edge of the wander box
        Left) ((DX - 2 < -WANDER)) && k=Right ;;
        Right) ((DX + 2 > WANDER)) && k=Left ;;
        Up) ((DY - 2 < -WANDER)) && k=Down ;;
        Down) ((DY + 2 > WANDER)) && k=Up ;;
    esac
    focus_click
    arrow_key "$k"
}

# move_to TX TY: focus click, then arrow keys until the tracked offset is (TX, TY).
move_to() {
    focus_click
    while ((DX < $1)); do arrow_key Right; done
    while ((DX > $1)); do arrow_key Left; done
    while ((DY < $2)); do arrow_key Down; done
    while ((DY > $2)); do arrow_key Up; done
}

declare -A KINDS

random_input() {
    local roll=$((RANDOM % 100)) n kind
    if ((roll < 25)); then # a cell, centre or outer
        kind=cell n=$((1 + RANDOM % 25))
        PX=$((E2E_CELL_X[(n - 1) % 5] + 3 + RANDOM % (E2E_CELL_W - 6)))
        PY=$((E2E_CELL_Y[(n - 1) / 5] + 3 + RANDOM % (E2E_CELL_H - 6)))
        queue click --delay 0 1
    elif ((roll < 45)); then
        kind=left
        safe_point
        queue click --delay 0 1
    elif ((roll < 55)); then
        kind=right PX=$((RANDOM % 800)) PY=$((RANDOM % 544))
        queue click --delay 0 3
    elif ((roll < 77)); then
        kind=button
        inside "${BUTTONS[RANDOM % ${#BUTTONS[@]}]}"
        queue click --delay 0 1
    elif ((roll < 82)); then
        kind=sound
        inside SOUND
        queue click --delay 0 1
    elif ((roll < 92)); then
        kind=arrow
        random_arrow
    elif ((roll < 96)); then
        kind=double
        safe_point
        queue click --repeat 2 --delay 0 1
    else # pressed on a button, dragged off, released: no action
        kind=drag
        inside "${BUTTONS[RANDOM % ${#BUTTONS[@]}]}"
        queue mousedown 1
        safe_point
        ((PX >= 640)) && PX=$((PX - 320))
        queue mouseup 1
    fi
    KINDS[$kind]=$((${KINDS[$kind]:-0} + 1))
}

# --- cases

# Every case runs in a subshell, and bash gives each subshell a fresh random seed: a case that uses
# $RANDOM seeds it again from the run's seed and its own number, so SOAK_SEED repeats its inputs.
seed_case() { RANDOM=$(((SEED + $1) % 32768)); }

figures_after_start_up() {
    e2e_settle # start-up is over once the game has handled a click and two keys
    local line
    soak_figures start-up
    line=$FIGURES
    e2e_log "$line"
    e2e_expect_above "GDI objects" "$(soak_field "$line" gdi)" 0
    e2e_expect_above "windows (the main window and its 92 controls at least)" "$(soak_field "$line" windows)" 92
    e2e_expect_above "committed private memory" "$(soak_field "$line" private)" 0
}

# press BUTTON: queues a click at a random point inside the picture button BUTTON.
press() {
    inside "$1"
    queue click --delay 0 1
}

# send LABEL SECONDS: sends the queued inputs ARGS with a marker move of the window after them, and
# waits until the window is there: the game has handled them all.
send() {
    if ((DX == 0)); then move_to 2 "$DY"; else move_to 0 "$DY"; fi
    xdotool "${ARGS[@]}" || e2e_fail "xdotool failed ($1)"
    ARGS=()
    wait_place "$2"
    save_place
}

# viewer_painted VIEWER: the help viewer's window shows its toolbar and contents (hundreds of colours;
# a window still blank has a handful).
viewer_painted() {
    local colours
    colours=$(import -window "$1" png:- 2>/dev/null | convert - -format %k info: 2>/dev/null)
    [[ $colours =~ ^[0-9]+$ ]] && ((colours > 100))
}

# The help button between batches: the viewer opens; a second press shows the box "System -
# Permission Denied" of the game and no second viewer; the box's OK closes it; the viewer is closed as
# a player would. The viewer covers much of the game's window, so it goes before the next batch.
help_episode() {
    local viewer first
    ARGS=()
    press HELP
    first="$PX $PY"
    xdotool "${ARGS[@]}"
    viewer=$(e2e_find_window '^morvandel-help$' 30) || { e2e_shot no-viewer root; e2e_fail "no help viewer 30s after the help button"; }
    # Just after its window comes, the viewer shows and hides a box of its own ("Select Topic:"),
    # which takes the foreground: a press that straddles that loses the mouse and is no click, as on
    # Windows. The game under qemu-i386, slower to take a press, was caught so now and then; the
    # viewer paints its contents only after that box has gone.
    morvandel_wait_until 30 viewer_painted "$viewer" ||
        { e2e_shot viewer-blank root; e2e_fail "the help viewer is still blank $(morvandel_scaled 30)s after its window came"; }
    # Another point of the button: a click at the very spot of the last one reaches Wine late.
    ARGS=()
    until [ "$PX $PY" != "$first" ]; do ARGS=() && press HELP; done
    xdotool "${ARGS[@]}"
    e2e_find_window '^System - Permission Denied$' 10 >/dev/null || { e2e_shot no-in-use-box root; e2e_fail "no box \"System - Permission Denied\" after a second press"; }
    soak_expect_box "System - Permission Denied" "terminating request... help program is currently in use."
    e2e_expect "help viewers while the box is open" "$(e2e_count_windows '^morvandel-help$')" 1
    soak_box_button "System - Permission Denied" OK
    e2e_close_window "$viewer" || e2e_fail "no point of the help viewer is on top to click"
    e2e_window_gone "$viewer" 10 || e2e_fail "the help viewer is still open 10s after Alt+F4"
    KINDS[help]=$((${KINDS[help]:-0} + 1))
}

# Minimise between batches: the window must become minimised; it is then restored as a task bar
# entry would do it (the game itself never restores it), and the next batch shows it takes input.
minimise_episode() {
    ARGS=()
    press MINIMISE
    xdotool "${ARGS[@]}"
    MORVANDEL_WAIT_INTERVAL=0.2 morvandel_wait_until 4 minimised
    e2e_expect "minimised after the minimise button" "$ICONIC" iconic=1
    e2e_expect "after the restore" "$(soak_probe restore)" iconic=0
    KINDS[minimise]=$((${KINDS[minimise]:-0} + 1))
}

minimised() { # the probe's word on the window, in ICONIC: minimised
    ICONIC=$(soak_probe iconic) || e2e_fail "the probe found no game window"
    [ "$ICONIC" = iconic=1 ]
}

random_inputs() {
    local total=$1 done=0 batch=0 begun probe_every next_probe count line sent sending=0
    seed_case 1
    load_place
    begun=$(e2e_now)
    probe_every=$((total >= 2000 ? total / 10 : total))
    next_probe=$probe_every
    while ((done < total)); do
        count=$((total - done < BATCH ? total - done : BATCH))
        ARGS=()
        for ((i = 0; i < count; i++)); do random_input; done
        # The batch marker: to the lane of this batch, which the window did not visit since the last one.
        if ((batch % 2 == 0)); then move_to "$LANE" "$DY"; else move_to "-$LANE" "$DY"; fi
        # The batch as sent, for a failure: one xdotool command per line.
        printf '%s ' "${ARGS[@]}" | sed 's/ \(mousemove\|key\) /\n\1 /g' >"$E2E_DIR/last-batch.txt"
        echo "batch $batch, inputs $done to $((done + count - 1)), ends at offset $DX,$DY" >>"$E2E_DIR/last-batch.txt"
        sent=$(e2e_now)
        xdotool "${ARGS[@]}" || e2e_fail "xdotool failed on batch $batch"
        sending=$(awk -v a="$sending" -v b="$sent" -v c="$(e2e_now)" 'BEGIN { printf "%.3f", a + c - b }')
        wait_place 120
        save_place
        if ((batch % EPISODE_EVERY == 0)); then
            help_episode
            minimise_episode
        fi
        done=$((done + count)) batch=$((batch + 1))
        if ((batch == 1)); then
            # The first cues load Wine's sound stack (some 6-10 MB): the memory baseline is taken here.
            soak_figures warm
            e2e_log "$FIGURES"
        elif ((done >= next_probe)); then
            soak_figures "after-$done-inputs"
            e2e_log "$FIGURES"
            next_probe=$((next_probe + probe_every))
        fi
    done
    save_place
    local seconds kinds k
    seconds=$(e2e_since "$begun")
    for k in cell left right button sound arrow double drag help minimise; do kinds+="$k ${KINDS[$k]:-0}, "; done
    e2e_log "$total inputs in $batch batches, ${seconds}s (probe readings included): $(awk -v n="$total" -v s="$seconds" 'BEGIN { printf "%.1f", n / s }') inputs/s; xdotool sent them in ${sending}s"
    e2e_log "kinds: ${kinds%, }"
    ((${KINDS[help]:-0} > 0 && ${KINDS[minimise]:-0} > 0)) || e2e_fail "the help button or minimise had no turn: give more inputs"
    echo "inputs=$total seconds=$seconds sending=$sending batches=$batch kinds=${kinds%, }" >>"$E2E_DIR/summary.txt"
}

# button_shows NAME normal|pressed SHOT: the picture button NAME shows that picture.
button_shows() {
    local place=E2E_BUTTON_$1 pictures=E2E_PICTURES_$1 x y normal pressed picture d
    read -r x y _ _ <<<"${!place}"
    read -r normal pressed <<<"${!pictures}"
    [ "$2" = normal ] && picture=$normal || picture=$pressed
    d=$(screen picture "$3" "$x" "$y" "$picture")
    awk -v d="$d" 'BEGIN { exit !(d < 2) }'
}

# What the option buttons do during a game: they redraw (the pressed picture while held, the normal
# one after) and change nothing else: the game keeps its mode and its opponent.
option_presses() {
    local presses=$1 before after name place i begun x y w h board
    seed_case 2
    load_place
    ARGS=()
    press END_GAME
    press COMPUTER
    press CLASSIC
    press NEW_GAME # a Classic game against the computer runs
    send new-game 30
    for name in "${OPTIONS[@]}"; do
        place=E2E_BUTTON_$name
        read -r x y w h <<<"${!place}"
        xdotool mousemove --sync $((HOME_X + DX + x + w / 2)) $((HOME_Y + DY + y + h / 2)) mousedown 1
        e2e_wait "$name-held" 5 button_shows "$name" pressed || { xdotool mouseup 1; e2e_fail "$name held down does not show its pressed picture"; }
        xdotool mouseup 1
        e2e_wait "$name-released" 5 button_shows "$name" normal || e2e_fail "$name released does not show its normal picture"
    done
    e2e_log "ok: Computer, Human, Classic and Plus (25) show their pressed picture while held, the normal one after"
    soak_figures before-presses
    before=$FIGURES
    e2e_log "$before"
    begun=$(e2e_now)
    ARGS=()
    for ((i = 0; i < presses; i++)); do press "${OPTIONS[RANDOM % 4]}"; done
    # The last two would leave Plus (25) against a second person, were the options taken in a game.
    press HUMAN
    press PLUS
    send presses 120
    e2e_log "$((presses + 2)) presses in $(e2e_since "$begun")s"
    soak_figures after-presses
    after=$FIGURES
    e2e_log "$after"
    echo "redraw_presses=$((presses + 2)) gdi_before=$(soak_field "$before" gdi) gdi_after=$(soak_field "$after" gdi)" >>"$E2E_DIR/summary.txt"
    e2e_expect_number "GDI objects after $((presses + 2)) presses (at least $((2 * presses)) redraws)" \
        "$(soak_field "$after" gdi)" "$(soak_field "$before" gdi)"
    # Still Classic against the computer: an outer cell takes no mark, a centre cell an X and an O.
    e2e_click_cell 1
    e2e_click_cell 13
    PLUS_BOARD=$EMPTY_PLUS_BOARD
    plus_board_answered 13 || e2e_fail "after a click on cell 1 and one on cell 13: $PLUS_SEEN (the game changed its mode or opponent)"
    board=$PLUS_BOARD
    [ "${board:0:1}" = . ] || e2e_fail "cell 1 took a mark: the game plays Plus (25)"
    for i in 1 2 3 4 5 6 10 11 15 16 20 21 22 23 24 25; do
        [ "${board:i-1:1}" = . ] || e2e_fail "the computer's O went to outer cell $i: $board"
    done
    e2e_log "ok: the game is still Classic against the computer: $board"
    save_place
}

# game_over SHOT: the board of the game shows a finished game, the status line its result and (Classic)
# one more in the result's score box than in PREVIOUS (read_game.py); what was read in GAME_READ.
game_over() { GAME_READ=$("$E2E_PY" "$SOAK_DIR/read_game.py" "$1" "${MODE,,}" "${OPPONENT,,}" "$PREVIOUS"); }

# shuffle N...: the arguments in a random order (from $RANDOM, so SOAK_SEED repeats it), in SHUFFLED.
shuffle() {
    SHUFFLED=("$@")
    local i j t
    for ((i = ${#SHUFFLED[@]} - 1; i > 0; i--)); do
        j=$((RANDOM % (i + 1)))
        t=${SHUFFLED[i]} SHUFFLED[i]=${SHUFFLED[j]} SHUFFLED[j]=$t
    done
}

# The Plus game of two people that the clicks in SHUFFLED play (every cell once: X and O in turn),
# worked out by the referee: its board in PLUS_BOARD, the score boxes after it in SCORES.
plus_people_model() {
    local n mark=X boards=()
    PLUS_BOARD=$EMPTY_PLUS_BOARD
    for n in "${SHUFFLED[@]}"; do
        PLUS_BOARD=${PLUS_BOARD:0:n-1}$mark${PLUS_BOARD:n}
        boards+=("$PLUS_BOARD")
        [ "$mark" = X ] && mark=O || mark=X
    done
    SCORES=$(plus_scores TWO "$SCORES" "${boards[@]}")
}

complete_games() {
    local games=$1 g begun n pace PREVIOUS seen
    seed_case 3
    load_place
    begun=$(e2e_now)
    : >"$E2E_DIR/results.txt"
    PREVIOUS=$E2E_DIR/previous-result.png
    e2e_shot before-games
    cp "$E2E_SHOT" "$PREVIOUS"
    for ((g = 0; g < games; g++)); do
        ((g % 2 == 0)) && MODE=Classic || MODE=Plus
        ((g / 2 % 2 == 0)) && OPPONENT=Computer || OPPONENT=Human
        SCORES=$(screen scores "$PREVIOUS")
        ARGS=()
        press END_GAME # so that the options apply
        if [ "$OPPONENT" = Computer ]; then press COMPUTER; else press HUMAN; fi
        if [ "$MODE" = Classic ]; then press CLASSIC; else press PLUS; fi
        press NEW_GAME
        if [ "$MODE" = Classic ]; then shuffle "${E2E_CENTRE[@]}"; else shuffle $(seq 1 25); fi
        if [ "$MODE $OPPONENT" = "Plus Computer" ]; then
            # Click by click, each O read off the screen: its place decides the points.
            send "game-$g" 30
            plus_against_the_computer "game-$g" "${SHUFFLED[@]}"
            GAME_READ="$PLUS_BOARD|$E2E_STATUS_ROUND_OVER|scores $SCORES, each O read after its X|ok"
        else
            # Every cell clicked once: a click on a free cell marks it (and the computer answers), one
            # on a marked cell or after the end does nothing; so the board is full or the game over. At
            # a player's pace: after the computer's 200 ms pause, or a moment, the game is idle and
            # paints the O, which it does not force onto the screen; a flood of clicks would hold all
            # those paintings back until after the announcement, whose text they would then cover.
            [ "$OPPONENT" = Computer ] && pace=0.25 || pace=0.05
            for n in "${SHUFFLED[@]}"; do
                PX=$((E2E_CELL_X[(n - 1) % 5] + 20 + RANDOM % 41)) PY=$((E2E_CELL_Y[(n - 1) / 5] + 15 + RANDOM % 36))
                queue click --delay 0 1 sleep "$pace"
            done
            send "game-$g" 60
            e2e_wait "game-$g-$MODE-$OPPONENT" 5 game_over ||
                e2e_fail "game $g ($MODE, $OPPONENT): board|expected|seen|verdict: $GAME_READ"
            if [ "$MODE" = Plus ]; then
                plus_people_model
                e2e_expect "game $g: the board of the clicks" "${GAME_READ%%|*}" "$PLUS_BOARD"
                seen=$(screen scores "$E2E_SHOT")
                e2e_expect "game $g: score boxes (player one, player two, computer, draws)" "$seen" "$SCORES"
            fi
        fi
        echo "$MODE $OPPONENT|$GAME_READ" >>"$E2E_DIR/results.txt"
        cp "$E2E_SHOT" "$PREVIOUS"
        # Kept: every 20th game, and those whose result was not read as plainly as usual.
        [[ "$GAME_READ" == *"|ok" ]] && ((g % 20 != 0)) && rm -f "$E2E_SHOT"
    done
    save_place
    local seconds
    seconds=$(e2e_since "$begun")
    e2e_log "$games games in ${seconds}s; results:"
    awk -F'|' '{ print $1 ": " $3 " (" $5 ")" }' "$E2E_DIR/results.txt" | sort | uniq -c | sed 's/^/   /'
    e2e_log "(ok-by-score: text under the marks, the result's score box one more; ok-best-match: text matched best, below the usual bar; see read_game.py)"
    echo "games=$games seconds=$seconds" >>"$E2E_DIR/summary.txt"
}

# Windows against start-up; GDI objects and memory against the warm reading after the first batch:
# the first sound cue loads Wine's whole sound stack, the first message box and help request some
# GDI objects of their own, once.
figures_flat() {
    local start warm end d
    start=$(grep '^start-up ' "$E2E_DIR/figures.txt" | tail -n 1)
    warm=$(grep '^warm ' "$E2E_DIR/figures.txt" | tail -n 1)
    [ -n "$start" ] && [ -n "$warm" ] || e2e_fail "no start-up or warm figures in $E2E_DIR/figures.txt"
    soak_figures end
    end=$FIGURES
    e2e_log "$start"
    e2e_log "$warm"
    e2e_log "$end"
    {
        echo "start: $start"
        echo "warm: $warm"
        echo "end: $end"
    } >>"$E2E_DIR/summary.txt"
    e2e_expect_number "windows" "$(soak_field "$end" windows)" "$(soak_field "$start" windows)"
    d=$(($(soak_field "$end" gdi) - $(soak_field "$warm" gdi)))
    e2e_expect_below "GDI objects, change since the warm reading (${d#-} of at most $SOAK_GDI_TOLERANCE)" "${d#-}" "$((SOAK_GDI_TOLERANCE + 1))"
    d=$((($(soak_field "$end" private) - $(soak_field "$warm" private)) / 1024))
    e2e_expect_below "committed private memory, growth in KiB since the warm reading" "$d" "$((SOAK_MEMORY_TOLERANCE_KIB + 1))"
    d=$(($(soak_field "$end" rss_anon_kib) - $(soak_field "$warm" rss_anon_kib)))
    e2e_expect_below "anonymous resident memory (Linux), growth in KiB since the warm reading" "$d" "$((SOAK_MEMORY_TOLERANCE_KIB + 1))"
}

still_answers() {
    e2e_click_button END_GAME
    e2e_click_button HUMAN
    e2e_click_cell 18 3
    e2e_wait right-click-starts 5 e2e_no_status || e2e_fail "a right click did not start a game"
    e2e_wait right-click-empty-board 5 e2e_cell_is 13 empty || e2e_fail "the new game's board is not empty"
    e2e_click_cell 13
    e2e_wait x-in-13 5 e2e_cell_is 13 X || e2e_fail "a click on cell 13 shows no X: $(screen cell "$E2E_SHOT" 13)"
    e2e_log "ok: a right click started a game and a click on cell 13 shows an X"
}

soak_body() {
    local inputs=${2:-10000} games=${3:-200} seed=${SOAK_SEED:-$$$(date +%N)}
    seed=$((10#${seed:0:9} % 32768))
    SEED=$seed
    e2e_begin soak "$1"
    [ -f "$(dirname "$E2E_EXE")/morvandel-help.chm" ] ||
        { echo "soak: no help file beside $E2E_EXE (build the target morvandel_help_beside_exe)" >&2; exit 2; }
    echo "seed=$seed inputs=$inputs games=$games exe=$E2E_EXE display=$DISPLAY" >"$E2E_DIR/summary.txt"
    e2e_log "seed $seed (SOAK_SEED=$seed repeats these inputs), $inputs inputs, $games games"
    e2e_start
    e2e_origin
    HOME_X=$E2E_X HOME_Y=$E2E_Y GAME_WID=$E2E_WID
    echo "0 0" >"$E2E_DIR/place"
    e2e_case "figures after start-up" figures_after_start_up
    e2e_case "$inputs random inputs, all handled" random_inputs "$inputs"
    e2e_case "$((inputs / 2)) presses of the option buttons during a game: redrawn, refused, no GDI growth" option_presses $((inputs / 2))
    e2e_case "$games complete games, each to its result" complete_games "$games"
    e2e_case "windows as after start-up; GDI objects and private memory as after the first batch" figures_flat
    e2e_case "still answers: a right click starts a game, a click shows an X" still_answers
    e2e_exit_case CLOSE
    echo "total_seconds=$(e2e_since "$E2E_BEGUN")" >>"$E2E_DIR/summary.txt"
    e2e_finish
}

soak_main soak soak_body "$@"; exit  # on one line: bash has read it all before it runs
