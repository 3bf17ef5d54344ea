#!/usr/bin/env bash
# The web page for a player (tools/play.sh web): builds it, serves build/web/site/ on 127.0.0.1 with
# python's http.server, and opens it in the player's browser; the server runs until Ctrl+C. Without a
# display, a short Classic game against the computer is played in headless Chromium instead and
# screenshots of its start, middle and end are saved in build/play-screenshots/web/.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root" || exit 1

if [ -f tools/setup.sh ]; then
    bash tools/setup.sh || { echo "play: setting the machine up failed" >&2; exit 1; }
fi
echo "play: building the web page (CMake preset web)"
cmake --preset web >/dev/null || { echo "play: configuring the web build failed" >&2; exit 1; }
cmake --build --preset web -j2 || { echo "play: building the web page failed" >&2; exit 1; }
site=$root/build/web/site
[ -f "$site/index.html" ] || { echo "play: the build made no $site/index.html" >&2; exit 1; }

# A free port of the loopback address, then the server on it.
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >"$root/build/web/http.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT  # the server is gone when this ends
url=http://127.0.0.1:$port/
for _ in $(seq 50); do
    curl -fs -o /dev/null "$url" && break
    kill -0 "$server" 2>/dev/null || { echo "play: the web server did not start (see build/web/http.log)" >&2; exit 1; }
    sleep 0.1
done

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "play: Morvandel+ is at $url (right click on the board to start a game); Ctrl+C stops the server"
    xdg-open "$url" >/dev/null 2>&1 || chromium "$url" >/dev/null 2>&1 &
    wait "$server"
    exit 0
fi
echo "play: there is no display, so a short Classic game against the computer is played in headless Chromium"
/usr/bin/python3 tools/player/play_web.py "$url" "$root/build/play-screenshots/web"
