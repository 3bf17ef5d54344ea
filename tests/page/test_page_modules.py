"""The page's own logic, run in node: the C runtime's random generator, the layout and the hit rule of
a click at any scale, the face's scale on a viewport, and the order of the input queue.

Run: /usr/bin/python3 -m pytest -q tests/page
"""
import functools
import json
import subprocess
from pathlib import Path

import pytest

PAGE = Path(__file__).resolve().parents[2] / "web" / "page"
LAYOUT = (Path(__file__).resolve().parents[2] / "tools/drive/layout.txt").read_text()


def run_js(body, *modules):
    """The JSON that BODY (module code that may await) prints with out(value), after importing each
    named module of the page as itself (layout.js as layout)."""
    imports = "".join(f"import * as {m} from '{(PAGE / (m + '.js')).as_uri()}';\n" for m in modules)
    code = f"{imports}const out = (v) => console.log(JSON.stringify(v));\n{body}\n"
    done = subprocess.run(["node", "--input-type=module", "-e", code], capture_output=True, text=True, timeout=30)
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


def msvcrt(seed, count):
    """rand() after srand(seed) in the Windows C runtime: state = state * 214013 + 2531011 mod 2^32,
    each value bits 16 to 30 of the new state."""
    state, values = seed, []
    for _ in range(count):
        state = (state * 214013 + 2531011) % 2**32
        values.append((state >> 16) & 0x7FFF)
    return values


@pytest.mark.parametrize("seed, expected", [
    (None, [41, 18467, 6334, 26500, 19169]),  # no srand: the runtime starts as after srand(1)
    (1, [41, 18467, 6334, 26500, 19169]),
    (0, [38, 7719, 21238, 2437, 8855]),
    (1766000000, msvcrt(1766000000, 5)),  # a seed from the clock, as the computer players take it
    (0xFFFFFFFF, msvcrt(0xFFFFFFFF, 5)),
])
def test_random_draws_as_the_windows_runtime(seed, expected):
    seeding = "" if seed is None else f"r.seed({seed});"
    assert run_js(f"const r = new random.MsvcrtRandom(); {seeding}"
                  "out(Array.from({length: 5}, () => r.next()));", "random") == expected


def test_layout_is_read_from_the_printed_file():
    got = run_js(f"const l = layout.parseLayout({json.dumps(LAYOUT)});"
                 "out([l.width, l.height, l.cells[7], l.buttons.length, l.buttons.find(b => b.name === 'NEW_GAME'),"
                 " l.scores.DRAWS, l.speaker.picture, l.statusLine]);", "layout")
    assert got == [800, 544, {"x": 177, "y": 172, "width": 81, "height": 66}, 11,
                   {"name": "NEW_GAME", "x": 646, "y": 92, "width": 120, "height": 36, "normal": 100, "pressed": 240},
                   {"x": 537, "y": 39, "width": 40, "height": 14}, 4580,
                   {"x": 220, "y": 190, "width": 220, "height": 180}]


def test_a_layout_without_its_cells_is_refused():
    with pytest.raises(AssertionError, match="incomplete layout"):
        run_js("layout.parseLayout('window 800 544\\n');", "layout")


# Face pixels and the cells they hit: edges of a cell rectangle, the gaps of the grid lines between
# columns (x 167-176, 258-261, 343-347, 429-431) and rows (y 167-171, ...), and outside the grid.
FACE_PIXELS = [
    (86, 101, [1]), (166, 166, [1]), (167, 101, []), (176, 101, []), (177, 101, [2]),
    (86, 167, []), (86, 171, []), (86, 172, [6]),
    (300, 270, [13]), (258, 270, []), (261, 270, []), (262, 270, [13]), (343, 270, []), (348, 270, [14]),
    (432, 382, [25]), (512, 447, [25]), (513, 447, []), (512, 448, []),
    (85, 101, []), (0, 0, []), (700, 110, []),
]
# A point on the page, on a face drawn at a scale with its top-left corner at (30, 12): the face pixel
# under it, and so the cell, is the same at any scale.
SCALES = [1, 0.8, 0.45]
SCALED_CLICKS = [(127, 134, 1), (300, 205, 8), (472, 415, 25), (170, 134, None)]


@functools.cache
def hits():
    """Every case of the two tables above, worked out by the page's code in one run of node."""
    return run_js(f"""
        const l = layout.parseLayout({json.dumps(LAYOUT)});
        const pixels = {json.dumps([[x, y] for x, y, _ in FACE_PIXELS])}.map(([x, y]) => layout.cellsAt(l, {{x, y}}));
        const scaled = {json.dumps([[s, x, y] for s in SCALES for x, y, _ in SCALED_CLICKS])}.map(([s, fx, fy]) => {{
            const box = {{left: 30, top: 12, width: 800 * s, height: 544 * s}};
            const p = layout.facePoint(l, box, 30 + (fx + 0.5) * s, 12 + (fy + 0.5) * s);
            return [p, layout.cellsAt(l, p)];
        }});
        out({{pixels, scaled}});""", "layout")


@pytest.mark.parametrize("case", range(len(FACE_PIXELS)), ids=lambda i: "%d,%d" % FACE_PIXELS[i][:2])
def test_cells_under_a_face_pixel(case):
    bits = hits()["pixels"][case]
    assert [n for n in range(1, 26) if bits >> n & 1] == FACE_PIXELS[case][2]


@pytest.mark.parametrize("case", range(len(SCALES) * len(SCALED_CLICKS)),
                         ids=lambda i: "scale %s, %d,%d" % ((SCALES[i // len(SCALED_CLICKS)],) + SCALED_CLICKS[i % len(SCALED_CLICKS)][:2]))
def test_a_click_on_a_scaled_face_hits_the_cell_under_it(case):
    fx, fy, cell = SCALED_CLICKS[case % len(SCALED_CLICKS)]
    point, bits = hits()["scaled"][case]
    assert point == {"x": fx, "y": fy}
    assert bits == (1 << cell if cell else 0)


@pytest.mark.parametrize("width, height, scale", [
    (800, 544, 1), (1920, 1080, 1), (400, 272, 0.5), (360, 640, 0.45), (640, 360, 360 / 544), (1000, 272, 0.5),
])
def test_the_face_scales_down_to_fit_the_viewport(width, height, scale):
    got = run_js(f"out(frame.faceScale({{width: 800, height: 544}}, {width}, {height}));", "frame")
    assert got == pytest.approx(scale)


def overlap(a, b):
    return a["x"] < b["x"] + b["width"] and b["x"] < a["x"] + a["width"] and \
        a["y"] < b["y"] + b["height"] and b["y"] < a["y"] + a["height"]


@pytest.mark.parametrize("scale", [1, 0.45, 0.3])
def test_title_bar_buttons_get_finger_sized_targets_that_take_from_no_other_control(scale):
    layout, targets = run_js(f"""const l = layout.parseLayout({json.dumps(LAYOUT)});
        out([l, layout.touchTargets(l, {scale})]);""", "layout")
    finger = 40 / scale  # 40 CSS pixels, in face pixels
    own = {b["name"]: b for b in layout["buttons"]}
    assert sorted(targets) == ["CLOSE", "HELP", "MINIMISE"]
    row = sorted((own[name] for name in targets), key=lambda b: b["x"])
    gaps = [{"x": a["x"] + a["width"], "y": 0, "width": b["x"] - a["x"] - a["width"], "height": 544} for a, b in zip(row, row[1:])]
    for name, target in targets.items():
        button = own[name]
        assert target["x"] <= button["x"] and target["x"] + target["width"] >= button["x"] + button["width"]
        assert target["y"] <= button["y"] and target["y"] + target["height"] >= button["y"] + button["height"]
        assert 0 <= target["x"] and target["x"] + target["width"] <= 800 and target["y"] >= 0
        others = [b for b in layout["buttons"] if b["name"] != name] + layout["cells"][1:]
        assert not [o for o in others if overlap(target, o)], f"{name}'s target covers another control"
        assert not [g for g in gaps if overlap(target, g)], f"{name}'s target reaches into a gap between the buttons"
    # A stray tap must not end the program: close takes its own rectangle only.
    assert targets["CLOSE"] == {k: own["CLOSE"][k] for k in ("x", "y", "width", "height")}
    # The others as high as a finger, unless New Game's button (and a few CSS pixels above it) stops
    # them; the end of the row as wide too.
    for name in ("MINIMISE", "HELP"):
        assert targets[name]["height"] >= min(finger, own["NEW_GAME"]["y"] - 5 / scale)
    assert targets["MINIMISE"]["width"] >= finger - 0.5


# A finger on a face pixel at scale 0.45 (a phone held upright) and the button it presses: the title
# bar buttons' margins, the 2-pixel gaps between them (nothing), close's own rectangle only, the
# other buttons' own rectangles.
FINGERS = [((733, 14), "MINIMISE"), ((700, 60), "MINIMISE"), ((745, 10), None), ((746, 60), None),
           ((758, 70), "HELP"), ((770, 10), None), ((771, 40), None), ((783, 14), "CLOSE"), ((783, 30), None),
           ((797, 10), None), ((700, 110), "NEW_GAME"), ((645, 110), None), ((300, 505), "SOUND"), ((300, 270), None)]


def test_a_finger_presses_the_button_of_its_rectangle():
    got = run_js(f"""const l = layout.parseLayout({json.dumps(LAYOUT)});
        out({json.dumps([p for p, _ in FINGERS])}.map(([x, y]) => layout.buttonUnderFinger(l, 0.45, {{x, y}})));""", "layout")
    assert list(zip([p for p, _ in FINGERS], got)) == FINGERS


# The window's place x = W/2 - 396, y = H/2 - 350 (halves rounded toward zero) on a screen the size of
# the viewport, kept inside it; a scaled-down face fills one side and keeps the rule on the other.
@pytest.mark.parametrize("width, height, place", [
    (1024, 768, [116, 34]), (1920, 1080, [564, 190]), (1025, 769, [116, 34]),
    (800, 600, [0, 0]), (900, 650, [54, 0]), (360, 640, [0, 162]), (844, 390, [138, 0]),
])
def test_the_face_is_placed_by_the_windows_rule_inside_the_viewport(width, height, place):
    got = run_js(f"""const l = {{width: 800, height: 544}};
        out(frame.facePlace(l, frame.faceScale(l, {width}, {height}), {width}, {height}));""", "frame")
    assert got == place


def test_input_is_handled_in_order_each_after_the_one_before_has_returned():
    # The first action sleeps (as the computer's pause does); the second, queued meanwhile, starts only
    # after it; one that fails does not stop the queue.
    got = run_js("""
        const q = new queue.InputQueue(), seen = [];
        const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
        console.error = () => {};
        q.push(async () => { seen.push('first begins'); await sleep(50); seen.push('first ends'); });
        q.push(() => { throw new Error('planted'); });
        await q.push(() => seen.push('second'));
        out(seen);""", "queue")
    assert got == ["first begins", "first ends", "second"]


# The Web Audio nodes and fetch as stand-ins that log what the page does with them. A cue file's
# name says how it loads: "slow" after the others, "missing" not at all.
AUDIO_STANDINS = """
const log = [], counted = { contexts: 0, fetches: 0 };
globalThis.fetch = (url) => ++counted.fetches && url.includes('missing') ? Promise.reject(new Error('404'))
  : new Promise((r) => setTimeout(() => r({ arrayBuffer: () => url }), url.includes('slow') ? 30 : 0));
class Node { connect(next) { return next; } }
globalThis.AudioContext = class { state = 'suspended'; currentTime = 0; destination = new Node();
  constructor() { counted.contexts++; }
  decodeAudioData(url) { return Promise.resolve({ url }); } resume() { log.push('resume'); this.state = 'running'; } };
globalThis.GainNode = class extends Node { gain = { setValueAtTime() {}, setTargetAtTime() {} }; };
globalThis.OscillatorNode = class extends Node { start() { log.push('tone'); } stop() {} };
globalThis.AudioBufferSourceNode = class extends Node {
  constructor(context, { buffer }) { super(); this.name = buffer.url; }
  start() { log.push('start ' + this.name); } stop() { log.push('stop ' + this.name); } };
const wait = (ms) => new Promise((r) => setTimeout(r, ms));
const s = new sound.Sound(['c1', 'c2', 'c3-slow', 'c4-missing', 'c5']);
"""


@pytest.mark.parametrize("steps, sounded, played", [
    # A new cue cuts off the one still playing; cues are never mixed.
    ("s.playCue(1); await wait(10); s.playCue(2); await wait(10);", ["start c1", "stop c1", "start c2"], [1, 2]),
    # A cue still loading when a later one starts never sounds after it.
    ("s.playCue(3); s.playCue(5); await wait(60);", ["start c5"], [3, 5]),
    # A cue that cannot be loaded is silent, and the next one sounds.
    ("s.playCue(4); await wait(10); s.playCue(5); await wait(10);", ["start c5"], [4, 5]),
    # The first press resumes the suspended context, once; the beep is a tone of its own.
    ("s.unlock(); s.unlock(); s.beep(); s.playCue(1); await wait(10);", ["resume", "tone", "start c1"], ["beep", 1]),
])
def test_cues_start_at_once_and_cut_off_the_one_playing(steps, sounded, played):
    assert run_js(AUDIO_STANDINS + steps + "out([log, s.played]);", "sound") == [sounded, played]


def test_the_sound_makes_nothing_before_it_is_needed():
    # No AudioContext and no cue file at start (the browser's audio service can hold the page up);
    # the files when the page asks for them, the context at the first press, once.
    got = run_js(AUDIO_STANDINS + """const seen = () => [counted.contexts, counted.fetches], steps = [seen()];
        await s.load(); steps.push(seen());
        s.unlock(); s.unlock(); s.playCue(1); await wait(10); steps.push(seen());
        out([steps, log]);""", "sound")
    assert got == [[[0, 0], [0, 5], [1, 5]], ["resume", "start c1"]]
