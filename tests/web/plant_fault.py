#!/usr/bin/python3
"""Plants one fault in a scratch copy of the built page (or of the Windows program) and runs the
browser layer's tests that guard against it; they must fail. Usage:

    /usr/bin/python3 tests/web/plant_fault.py FAULT [SCRATCH]

FAULT: wrong-picture-page (a grey bar in the page's O picture), wrong-picture-exe (the same in the
exe's O bitmap), blocked-pause (the computer's pause a busy wait), cue-not-heard (cue 6 never
played), in-use-box-missing (the help opens again while open), scaled-clicks (hit tests ignore the
face's scale), no-touch-margin (the title bar's buttons without their finger margins), margin-for-mouse (the finger margins for a mouse too),
close-margin (close takes taps beside it), face-before-picture (the face shown before its picture is
decoded), pictures-late (only the face picture decoded before the face is shown), modal-box (the boxes
block the face), focusable-button (a press on a picture button gives it the keyboard), no-long-press
(a held finger is no right click), pinch-taps (a second finger
taps too), unnamed-cell (one cell without its name for a screen reader),
update-through-cache (the worker's install takes the HTTP cache's copies only), update-unchecked (it
keeps what the server gives without its digest), caches-of-origin (a new worker drops the caches of
every copy on the origin), retired-worker-stays (the worker of a build without offline play does not
unregister), retired-files-stay (nor drop the files kept), cues-before-face (the cue files asked for
before the face is shown), audio-at-load (the AudioContext made before any input).
Prints the tests' failures; exit status 0 when they failed as they must.
"""
import os
import shutil
import subprocess
import sys

from PIL import Image

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SITE = f"{ROOT}/build/web/site"
EXE = f"{ROOT}/build/win64/ui/morvandel.exe"
name = sys.argv[1]
scratch = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build", "planted", name)
shutil.rmtree(scratch, ignore_errors=True)
shutil.copytree(SITE, scratch + "/site")
site = scratch + "/site"
env = dict(os.environ, MORVANDEL_WEB_SITE=site, MORVANDEL_WEB_RESULTS=scratch + "/results")


def edit(path, old, new):
    """Replaces the one OLD in the site's file PATH."""
    p = os.path.join(site, path)
    s = open(p).read()
    assert s.count(old) == 1, (path, old)
    open(p, "w").write(s.replace(old, new))


def wrong_picture_page():
    img = Image.open(f"{site}/pictures/1790.png").convert("RGB")
    for x in range(30, 34):
        img.putpixel((x, 30), (200, 200, 200))
    img.save(f"{site}/pictures/1790.png")


def wrong_picture_exe():
    exe = scratch + "/morvandel.exe"
    data = bytearray(open(EXE, "rb").read())
    bmp = open(f"{ROOT}/resources/bitmaps/1790.bmp", "rb").read()
    pixels = bmp[int.from_bytes(bmp[10:14], "little"):]
    at = data.find(pixels[:4000])
    assert at > 0 and data.count(pixels[:4000]) == 1
    row = (81 * 3 + 3) & ~3
    for k in range(12):  # a short grey bar in the ring picture's 30th row from the bottom
        data[at + 30 * row + 3 * (30 + k // 3) + k % 3] = 200
    open(exe, "wb").write(data)
    env["MORVANDEL_WEB_EXE"] = exe
    env.pop("MORVANDEL_WEB_SITE")


def retiring_worker(old, new):
    """The retiring worker of a build without offline play, with OLD replaced by NEW."""
    worker = scratch + "/retired_sw.js"
    text = open(f"{ROOT}/web/retired_sw.js").read()
    assert text.count(old) == 1, old
    open(worker, "w").write(text.replace(old, new))
    env["MORVANDEL_RETIRING_WORKER"] = worker


# Each fault: the tests (a -k expression) that must fail, and the plant: a function, or one edit of a
# file of the built site (file, the text there, its replacement).
FAULTS = {
    "wrong-picture-page": ("same_session", wrong_picture_page),
    "wrong-picture-exe": ("same_session", wrong_picture_exe),
    "blocked-pause": ("pause", ("morvandel.js",
                                "function _emscripten_sleep(ms){Asyncify.handleSleep(wakeUp=>safeSetTimeout(wakeUp,ms))}",
                                "function _emscripten_sleep(ms){const end=performance.now()+ms;while(performance.now()<end);}")),
    "cue-not-heard": ("sound", ("sound.js", "    const ticket = ++this.#latest;\n",
                                "    const ticket = ++this.#latest;\n    if (cue === 6) return;\n")),
    "in-use-box-missing": ("help", ("help.js", "  if (helpWindow && !helpWindow.closed) {", "  if (false) {")),
    "scaled-clicks": ("small_screens", ("layout.js", "  const scale = faceBox.width / layout.width;", "  const scale = 1;")),
    "no-touch-margin": ("small_screens", ("layout.js", "targets[b.name] && holds(targets[b.name], point)", "false")),
    "margin-for-mouse": ("small_screens", ("input.js", "    if (event.pointerType === 'mouse') return;\n    event.preventDefault();",
                                           "    event.preventDefault();")),
    "close-margin": ("small_screens", ("layout.js", "const OwnRectangleOnly = ['CLOSE'];", "const OwnRectangleOnly = [];")),
    "face-before-picture": ("small_screens", ("start.js", "export const faceShown = decodePictures(layout, Pictures).then(",
                                              "export const faceShown = Promise.resolve().then(")),
    "pictures-late": ("small_screens", ("face.js", "  const ids = [pictures.face, pictures.markX,",
                                         "  const ids = [pictures.face] || [pictures.markX,")),
    "modal-box": ("help", ("box.js", "  box.show();", "  box.showModal();")),
    "focusable-button": ("window", ("input.js", "    event.preventDefault(); // no focus for the button\n", "")),
    "no-long-press": ("small_screens", ("input.js", "      }, LongPressMs);", "      }, 1e9);")),
    "pinch-taps": ("phone_player", ("input.js", "    if (touch) {\n      end();\n      return;\n    }\n", "")),
    "unnamed-cell": ("screen_reader", ("face.js", "const cellName = (n, mark) => `", "const cellName = (n, mark) => n === 13 ? '' : `")),
    "update-through-cache": ("update", ("sw.js", "for (const cache of ['default', 'reload'])",
                                        "for (const cache of ['default'])")),
    "update-unchecked": ("update", ("sw.js", "if (response.ok && hex(await crypto.subtle.digest('SHA-256', "
                                    "await response.clone().arrayBuffer())) === digest) {", "if (response.ok) {")),
    "caches-of-origin": ("update", ("sw.js", "if (name.startsWith(ScopeCaches)) return name !== CacheName;",
                                    "if (name.startsWith('morvandel+ ')) return name !== CacheName;")),
    "cues-before-face": ("first_paint", ("main.js", "globalThis.morvandel = {", "sound.load();\nglobalThis.morvandel = {")),
    "audio-at-load": ("first_paint", ("main.js", "globalThis.morvandel = {", "sound.unlock();\nglobalThis.morvandel = {")),
    "retired-worker-stays": ("update and retired", lambda: retiring_worker("    await self.registration.unregister();\n", "")),
    "retired-files-stay": ("update and retired", lambda: retiring_worker("if (await earlier(name)) await caches.delete(name);", "")),
}
tests, plant = FAULTS[name]
if callable(plant):
    plant()
else:
    edit(*plant)
done = subprocess.run(["/usr/bin/python3", "-m", "pytest", "tests/web", "-q", "-k", tests], cwd=ROOT, env=env,
                      stdout=subprocess.PIPE, text=True)
print(f"== {name}: pytest exit {done.returncode}")
print("\n".join(l for l in done.stdout.splitlines() if l.startswith(("FAILED", "E   ")) or " passed" in l or " failed" in l)[:3000])
sys.exit(0 if done.returncode == 1 and " failed" in done.stdout else 1)
