#!/bin/sh
# Shows Morvandel+'s help on Linux. The game's help button asks Wine to open its .chm file; the
# launcher's Wine prefix hands that request to this program (through winebrowser, with the file's
# address as the argument). Wine's own help viewer would show no pages there, so this opens the same
# pages, kept as HTML in help/ beside this program, in the player's web browser; where there is none,
# it says where the pages are.
#   open-help [ADDRESS]
pages=$(cd "$(dirname "$0")" && pwd)/help
page=$pages/welcome.htm

say() { echo "morvandel-plus: $*" >&2; }

if [ ! -f "$page" ]; then
    problem="its pages are missing ($page)"
else
    # The desktop's choice of browser first (xdg-open), then Debian's (sensible-browser honours
    # $BROWSER, then the x-www-browser alternative).
    for opener in xdg-open sensible-browser x-www-browser; do
        command -v "$opener" >/dev/null 2>&1 || continue
        "$opener" "$page" && exit 0
        say "$opener could not open $page"
    done
    problem="no web browser was found (xdg-open, sensible-browser and x-www-browser could not open it)"
fi

message="Morvandel+ cannot show its help: $problem. The help's pages are in $pages: open welcome.htm in a web browser."
say "$message"
# The player started the game from the menu and sees no terminal: say it on the desktop too.
if command -v notify-send >/dev/null 2>&1 && notify-send --icon=morvandel-plus "Morvandel+ help" "$message" 2>/dev/null; then
    exit 1
fi
if command -v xmessage >/dev/null 2>&1; then
    xmessage -center -title "Morvandel+ help" "$message" 2>/dev/null &
fi
exit 1
