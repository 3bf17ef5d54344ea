"""The face is painted first: what it does not need waits until it is shown. The cue files and the
service worker come after the frame that shows it, and the sound's AudioContext (whose making can hold
the page up while the browser starts its audio service) at the player's first press or key."""
from game_page import wait_for

WATCH = """
globalThis.firstPaint = { shown: null, registered: null, contexts: 0 };
const Context = AudioContext;
globalThis.AudioContext = class extends Context { constructor(...a) { super(...a); firstPaint.contexts++; } };
const register = ServiceWorkerContainer.prototype.register;
ServiceWorkerContainer.prototype.register = function (...a) {
  firstPaint.registered = performance.now();
  return register.apply(this, a);
};
const look = (time) => {
  const face = document.getElementById('face');
  if (face && !face.hidden) firstPaint.shown = performance.now(); else requestAnimationFrame(look);
};
requestAnimationFrame(look);
"""
CUES = "return performance.getEntriesByType('resource').filter((e) => e.name.includes('/sounds/')).map((e) => e.startTime)"


def test_the_face_comes_before_the_sound_and_the_worker(open_page):
    page = open_page(before_load=WATCH)
    cues = wait_for(lambda: len(page.js(CUES)) == 9 and page.js(CUES), "the nine cue files asked for")
    registered = wait_for(lambda: page.js("return firstPaint.registered"), "the service worker registered")
    shown = page.js("return firstPaint.shown")
    assert page.js("return firstPaint.contexts") == 0, "an AudioContext made before any input"
    assert min(cues) > shown, f"cue files asked for at {min(cues):.0f} ms, before the face was shown at {shown:.0f} ms"
    assert registered > max(cues), "the worker registered before the cue files were asked for"
    page.settle()  # two keys: the player's first input
    wait_for(lambda: page.js("return firstPaint.contexts") == 1, "one AudioContext, made at the first key")
