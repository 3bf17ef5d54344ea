"""Runs a command on the run's private servers: python3 -m morvandel_drive.session COMMAND [ARGS...]
(tools/wine/with-xvfb.sh). DISPLAY names a private Xvfb, the PULSE_* variables a private sound server
(without pulseaudio installed the command runs with no sound device), and the project's Wine prefix
is kept warm meanwhile, shared with runs side by side; all of it is stopped at the end, and what a
killed run left is stopped at the start. The exit code is the command's."""
import os
import signal
import subprocess
import sys

from . import services


def main(argv):
    if not argv:
        print("usage: with-xvfb.sh command [arguments...]", file=sys.stderr)
        return 2
    run = services.Run()
    prefix = child = None
    for left in run.left_behind:
        print(f"with-xvfb: stopped {left}, left by a run that was killed", file=sys.stderr)

    def forward(number, _frame):
        if child and child.poll() is None:
            child.send_signal(number)
        else:
            raise SystemExit(128 + number)

    signal.signal(signal.SIGTERM, forward)
    signal.signal(signal.SIGINT, forward)
    try:
        services.start_display(run)
        os.environ.update(run.environment)
        if services.start_sound_server(run) is None:
            print("with-xvfb: pulseaudio is not installed: no sound device (tools/setup.sh installs it)", file=sys.stderr)
        os.environ.update(run.environment)
        prefix = services.PrefixUse()
        if prefix.left_behind:
            print(f"with-xvfb: stopped wineserver {prefix.left_behind}, left by a run that was killed", file=sys.stderr)
        child = subprocess.Popen(argv)
        return child.wait()
    except RuntimeError as problem:
        print(f"with-xvfb: {problem}", file=sys.stderr)
        return 1
    finally:
        if prefix:
            prefix.close()
        run.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
