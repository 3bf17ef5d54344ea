# shellcheck shell=bash
# A private sound server for the Windows programs under test. Source this file. It is stopped by its
# process id.
source "$(dirname "${BASH_SOURCE[0]}")/wait.sh" # morvandel_wait_until

# Starts a private PulseAudio sound server with one null sink, "morvandel" (it plays into nothing; its
# monitor can be recorded), and points every sound client started from this shell at it: Wine's
# Pulse driver, pactl, parec. Its socket, cookie, state and client settings live in a folder of its
# own under $TMPDIR, so neither the machine nor a player's own sound server is touched, and nothing of
# it is spawned again once it has gone (autospawn off). Its pid goes to MORVANDEL_AUDIO_PID, its
# folder to MORVANDEL_AUDIO_DIR. Stop it with morvandel_audio_stop. Returns 1 when pulseaudio is not
# installed or the server does not answer within 10 s.
morvandel_audio_start() {
    local dir
    command -v pulseaudio >/dev/null && command -v pactl >/dev/null ||
        { echo "no pulseaudio and pactl (pulseaudio, pulseaudio-utils): run tools/setup.sh" >&2; return 1; }
    dir=$(mktemp -d "${TMPDIR:-/tmp}/morvandel-audio.XXXXXX") || return 1
    printf 'autospawn = no\n' >"$dir/client.conf"
    export PULSE_SERVER=unix:$dir/native PULSE_COOKIE=$dir/cookie PULSE_CLIENTCONFIG=$dir/client.conf \
        PULSE_RUNTIME_PATH=$dir/runtime PULSE_STATE_PATH=$dir/state PULSE_SINK=morvandel
    # No X display and no D-Bus for the server: it would ask either for a session of the machine's.
    env -u DISPLAY HOME="$dir" XDG_RUNTIME_DIR="$dir" XDG_CONFIG_HOME="$dir/config" \
        DBUS_SESSION_BUS_ADDRESS=disabled: pulseaudio -n --daemonize=no --use-pid-file=no --system=no \
        --exit-idle-time=-1 --realtime=no --log-target=stderr --log-level=warning \
        -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
        -L "module-null-sink sink_name=morvandel rate=22050 channels=2" \
        </dev/null >"$dir/server.log" 2>&1 &
    MORVANDEL_AUDIO_PID=$!
    export MORVANDEL_AUDIO_DIR=$dir
    morvandel_wait_until 10 morvandel_audio_answers_or_ended
    pactl info >/dev/null 2>&1 && return 0
    echo "the private sound server did not start (see $dir/server.log)" >&2
    morvandel_audio_stop
    return 1
}

morvandel_audio_answers_or_ended() { pactl info >/dev/null 2>&1 || ! kill -0 "$MORVANDEL_AUDIO_PID" 2>/dev/null; }

# Stops the sound server of morvandel_audio_start by its pid, removes its folder and forgets it.
morvandel_audio_stop() {
    [ -n "${MORVANDEL_AUDIO_PID:-}" ] || return 0
    kill "$MORVANDEL_AUDIO_PID" 2>/dev/null || true
    wait "$MORVANDEL_AUDIO_PID" 2>/dev/null || true
    [ -n "${MORVANDEL_AUDIO_DIR:-}" ] && rm -rf "$MORVANDEL_AUDIO_DIR"
    unset PULSE_SERVER PULSE_COOKIE PULSE_CLIENTCONFIG PULSE_RUNTIME_PATH PULSE_STATE_PATH PULSE_SINK
    MORVANDEL_AUDIO_PID= MORVANDEL_AUDIO_DIR=
}
