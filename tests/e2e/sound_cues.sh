#!/usr/bin/env bash
# The game heard through a real sound server: everything Wine plays goes into the test run's private
# PulseAudio null sink (tools/wine/with-xvfb.sh), whose monitor is recorded; sound.py tells the cues
# in the recording apart by their waves in resources/sounds.
#   - every cue sounds when its event happens: the option buttons, the game start, End Game and the
#     sound button cue 1, the minimise button cue 2, every mark cue 3, and in a Plus game of two
#     people, X on the top row and O on the bottom row, the lines of three, four and five of each
#     player cues 4 to 9; each one whole and from its first frame, and nothing else;
#   - with the sound off, New Game and the sound button still sound, and marks and a line are
#     silent; after the second press the marks sound again;
#   - a long cue does not hold the game up: a click 300 ms into O's line of five (927 ms) is answered
#     while the cue still plays: the X's cue begins before the long one would have ended, and cuts it
#     short; the X shows.
# Every step is listed in steps.txt (its time, what it expects, what was heard); heard.txt holds every
# sound of the recording with its time, and click-to-sound.txt the delay from each input to the first
# sound of its cue.
# Usage: sound_cues.sh path/to/morvandel.exe   (uses $DISPLAY, or a private Xvfb when it is unset)
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_need_display "$0" "$@"
e2e_begin sound_cues "$@"
e2e_sound_begin
STEPS=$E2E_DIR/steps.txt
: >"$STEPS"

# A cue's first sound must come this soon after its input, the click's own handling included on a busy
# machine; the first cue of the process also loads Wine's sound stack (seen to take 1.4 s there).
FIRST_SOUND_LIMIT=$(morvandel_scaled 1)
FIRST_CUE_LIMIT=$(morvandel_scaled 3)
EARLY=0.03

# step LABEL EXPECTED SIGN... : notes the time, makes the input (ACTION, a command in $INPUT), waits
# for SIGN (a command; with EXPECTED other than "-" also for the cue to have sounded and ended), and
# writes "TIME EXPECTED LABEL" to steps.txt. EXPECTED: the cues the input must sound, in order, "3?"
# for a mark's cue that the scoring cue may cut at once; "-" for silence.
step() {
    local label=$1 expected=$2 t
    shift 2
    t=$(e2e_now)
    eval "$INPUT"
    "$@" || e2e_fail "$label: the game did not answer"
    if [ "$expected" != - ]; then
        e2e_sound_ended "$t" 5 "${expected##*_}" || e2e_fail "$label: no sound that ended within 5 s"
    fi
    echo "$t $expected $label" >>"$STEPS"
}
shown() { e2e_wait "$1" 5 e2e_cell_is "$2" "$3"; } # LABEL CELL X|O
no_status() { e2e_wait started 5 e2e_no_status; }
true_sign() { :; }
speaker_is() { e2e_wait "speaker-$1" 5 speaker_shot "$1"; } # hidden|shown
speaker_shot() { # hidden|shown SHOT: the left part of the speaker picture, 51x36 beside the sound button
    local d x y picture
    read -r x y _ _ picture <<<"$E2E_SPEAKER"
    d=$(screen picture "$2" "$x" "$y" "$picture" 0 0 51 36)
    if [ "$1" = shown ]; then awk -v d="$d" 'BEGIN { exit !(d < 2) }'; else awk -v d="$d" 'BEGIN { exit !(d > 10) }'; fi
}
press() { INPUT="e2e_click_button $1"; }
mark() { INPUT="e2e_click_cell $1"; }

# check_steps FIRST LAST: each step from line FIRST to LAST of steps.txt heard what it expected, between
# its input and the next step's: its cues in order, the last one whole (but for the step $CUT_SHORT),
# its first sound within FIRST_SOUND_LIMIT of the input.
check_steps() {
    local lines i t expected label until sounds cues last heard_cues first delay whole problem problems=0 limit
    mapfile -t lines <"$STEPS"
    e2e_heard "$(cut -d' ' -f1 <<<"${lines[0]}")" >"$E2E_DIR/heard.txt"
    for ((i = $1 - 1; i < $2; i++)); do
        read -r t expected label <<<"${lines[i]}"
        expected=${expected//_/ }
        until=$(cut -d' ' -f1 <<<"${lines[i + 1]:-9999999999}")
        # The recording's clock may be early by a few ms (sound.py): a sound up to EARLY before an
        # input is that input's.
        sounds=$(awk -v a="$t" -v b="$until" -v e="$EARLY" '$1 >= a - e && $1 < b - e' "$E2E_DIR/heard.txt")
        cues=$(awk '{ printf "%s%s", (NR > 1 ? " " : ""), $2 }' <<<"$sounds")
        if [ "$expected" = - ]; then
            if [ -z "$sounds" ]; then e2e_log "ok: $label: silence"; continue; fi
            echo "  FAIL: $label: expected silence, heard: $cues" >&2
            problems=$((problems + 1))
            continue
        fi
        # What was heard, leaving out sounds that follow no wave (the few ms a cue may play before the
        # next one stops it) and the mark's cue that a scoring cue may cut short ("3?").
        last=${expected##* }
        heard_cues=$(awk -v optional="$([[ $expected == "3? "* ]] && echo 3)" '
            $2 != "?" && !($2 == optional && !other) { printf "%s%s", (n++ ? " " : ""), $2; other = 1 }' <<<"$sounds")
        whole=$(awk -v c="$last" '$2 == c { w = $4 } END { print w }' <<<"$sounds")
        first=$(awk '$2 != "?" { print $1; exit }' <<<"$sounds")
        delay=$(awk -v a="$t" -v b="$first" 'BEGIN { if (b != "") printf "%.3f", b - a }')
        problem=
        if [ "$heard_cues" != "$last" ]; then
            problem="expected cue $expected, heard: ${cues:-nothing}"
        elif [ "$whole" != 1 ] && [ "$label" != "${CUT_SHORT:-}" ]; then
            problem="cue $last was not heard to its end"
        elif limit=$([ "$i" = 0 ] && echo "$FIRST_CUE_LIMIT" || echo "$FIRST_SOUND_LIMIT") &&
            ! awk -v d="$delay" -v l="$limit" -v e="$EARLY" 'BEGIN { exit !(d != "" && d >= -e && d < l) }'; then
            problem="its first sound came ${delay}s after the input (limit ${limit}s)"
        fi
        if [ -n "$problem" ]; then
            echo "  FAIL: $label: $problem ($(tr '\n' ';' <<<"$sounds"))" >&2
            problems=$((problems + 1))
        else
            e2e_log "ok: $label: cue $last, first sound ${delay}s after the input"
            echo "$label $last $delay" >>"$E2E_DIR/click-to-sound.txt"
        fi
    done
    [ "$problems" -eq 0 ] || e2e_fail "$problems steps did not sound as expected (see $E2E_DIR/heard.txt and steps.txt)"
}

# The cues of a Plus game of two people: X on the top row, O on the bottom row. O's line of five is
# the long cue: 300 ms into it X clicks cell 6, and the X's cue must begin before the long one would
# have ended, cutting it short.
cues_of_every_event() {
    local t t25 onset ms whole answer
    press HUMAN && step human 1 true_sign
    press PLUS && step plus 1 true_sign
    INPUT="e2e_click_cell 18 3" && step right-click-start 1 no_status
    mark 1 && step x1 3 shown x1 1 X
    mark 21 && step o21 3 shown o21 21 O
    mark 2 && step x2 3 shown x2 2 X
    mark 22 && step o22 3 shown o22 22 O
    mark 3 && step x3-line-of-three 3?_4 shown x3 3 X
    mark 23 && step o23-line-of-three 3?_5 shown o23 23 O
    mark 4 && step x4-line-of-four 3?_6 shown x4 4 X
    mark 24 && step o24-line-of-four 3?_7 shown o24 24 O
    mark 5 && step x5-line-of-five 3?_8 shown x5 5 X
    CUT_SHORT=o25-line-of-five
    t25=$(e2e_now)
    e2e_click_cell 25
    e2e_sound_playing "$t25" 300 5 || e2e_fail "O's line of five: no sound lasting 300 ms"
    echo "$t25 3?_9 $CUT_SHORT" >>"$STEPS"
    t=$(e2e_now)
    e2e_click_cell 6
    shown x6 6 X || e2e_fail "X on cell 6 during O's long cue: not on the screen"
    e2e_sound_ended "$t" 5 3 || e2e_fail "X on cell 6 during O's long cue: no sound that ended"
    echo "$t 3 x6-during-the-long-cue" >>"$STEPS"
    press END_GAME && step end-game 1 true_sign
    # The game answered the click while the long cue played: the click's own cue began before the long
    # one would have ended (the screen is read too slowly on a busy machine to time the X by it).
    read -r onset _ ms whole _ <<<"$(e2e_heard "$t25" | awk '$2 == 9' | head -n 1)"
    read -r answer _ <<<"$(e2e_heard "$t" | awk '$2 == 3' | head -n 1)"
    e2e_log "O's line of five: first sound at $onset, heard for $ms ms; the cue of the click on cell 6 at $answer"
    e2e_expect "O's line of five cut short by the next cue" "$whole" 0
    e2e_expect_below "the click's cue, ms after the long cue would have ended" \
        "$(awk -v o="$onset" -v a="$answer" 'BEGIN { if (o != "" && a != "") printf "%d", (a - o) * 1000 - 927 }')" 0
    check_steps 1 "$(wc -l <"$STEPS")"
}

sound_off_silences_the_game() {
    local first
    press SOUND && step sound-off 1 speaker_is hidden
    first=$(wc -l <"$STEPS")
    press NEW_GAME && step new-game-sound-off 1 no_status
    mark 1 && step x1-sound-off - shown x1 1 X
    mark 21 && step o21-sound-off - shown o21 21 O
    mark 2 && step x2-sound-off - shown x2 2 X
    mark 22 && step o22-sound-off - shown o22 22 O
    mark 3 && step x3-line-sound-off - shown x3 3 X
    press SOUND && step sound-on 1 speaker_is shown
    mark 13 && step o13-sound-on 3 shown o13 13 O
    check_steps "$first" "$(wc -l <"$STEPS")"
}

minimise_cue() {
    local first
    press MINIMISE && step minimise 2 true_sign
    first=$(wc -l <"$STEPS")
    check_steps "$first" "$first"
}

e2e_start
e2e_case "every cue sounds when its event happens, whole, and nothing else; a long cue holds nothing up" cues_of_every_event
# Under an emulator (the 32-bit build where the kernel runs no 32-bit code) every step takes some ten
# times as long: the run there hears every cue and the long one, and leaves the sound button to the
# 64-bit run (the same code decides what sounds).
if [ "${MORVANDEL_WAIT_SCALE:-1}" = 1 ]; then
    e2e_case "with the sound off the game is silent, the buttons are not" sound_off_silences_the_game
else
    e2e_log "the sound button's case is left out under the emulator (waits x$MORVANDEL_WAIT_SCALE)"
fi
e2e_case "the minimise button sounds its cue" minimise_cue
e2e_finish
