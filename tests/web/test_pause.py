"""The computer's pause never blocks the page: the X is painted before the O comes, the page keeps
drawing frames and answering meanwhile, and a click made during the pause is handled after it, in
order, as the Windows program handles it."""
from game_page import GamePage, wait_for
from test_same_game import FIXED_DATE

# Logs every change of a cell's mark, every frame and every mouse press, with its time.
WATCH = """
const log = globalThis.pauseLog = {marks: [], frames: [], presses: []};
document.addEventListener('mousedown', () => log.presses.push(performance.now()), true);
new MutationObserver(records => {
    const now = performance.now();
    for (const r of records) {
        const cell = r.target.getAttribute('data-cell');
        if (cell) log.marks.push([now, +cell, r.target.getAttribute('data-mark')]);
    }
}).observe(document.getElementById('face'), {subtree: true, attributes: true, attributeFilter: ['data-mark']});
const frame = t => { log.frames.push(t); requestAnimationFrame(frame); };
requestAnimationFrame(frame);
"""
LONGEST_FRAME_MS = 100  # a page that draws on goes from frame to frame in 17 ms; a 200 ms block shows


ATTEMPTS = 3  # a loaded machine may deliver the second press only after the pause: then once more


def pause_with_a_press(browser, site_url, results):
    """A game where X on 7 is answered after the pause and a press on 19 is sent during it: the log,
    and the page's answer to a script between the X and the O."""
    # The clock is fixed: the computer tries its opening rules, so X on 7 is answered on 13.
    page = GamePage.fresh(browser, site_url, 1024, 768, results, before_load=FIXED_DATE)
    page.right_click()
    wait_for(lambda: page.status() == " ", "the game started")
    page.js(WATCH)
    page.next_frame()
    page.click_cell(7)
    # Answers from the page while the X is there and the O is not yet: the page is not blocked.
    during = wait_for(lambda: page.js("const m = globalThis.pauseLog.marks;"
                                      "return m.length === 1 && m[0][2] === 'X' ? performance.now() : null"),
                      "an answer from the page between the X and the O")
    page.click_cell(19)  # during the pause: handled after the computer's O
    wait_for(lambda: len(page.js("return globalThis.pauseLog.marks")) >= 4, "the O, the X on 19 and its answer")
    return page.js("return globalThis.pauseLog"), during


def test_pause_keeps_the_page_drawing_and_answering(browser, site_url, results):
    for _ in range(ATTEMPTS):
        log, during = pause_with_a_press(browser, site_url, results)
        marks, frames, presses = log["marks"], log["frames"], log["presses"]
        (x_at, *_), (o_at, o_cell, o_mark), (x2_at, x2_cell, x2_mark) = marks[:3]
        if presses[-1] < o_at:
            break
    assert (o_cell, o_mark, x2_cell, x2_mark) == (13, "O", 19, "X"), f"marks in order: {marks}"
    assert x_at < during < o_at
    # A page blocked in the pause takes every press only after it: never during it.
    assert x_at < presses[-1] < o_at, f"the second click came at {presses[-1]:.0f} ms, not during the pause, {ATTEMPTS} times"
    painted_with_x = [t for t in frames if x_at < t < o_at]
    assert painted_with_x, "no frame was drawn between the X and the O: the X was not painted before the O"
    around = [t for t in frames if x_at - 50 < t < o_at + 50]
    gaps = [b - a for a, b in zip(around, around[1:])]
    assert max(gaps) < LONGEST_FRAME_MS, f"the page drew no frame for {max(gaps):.0f} ms during the pause"
    assert o_at - x_at >= 190, f"the pause lasted {o_at - x_at:.0f} ms"
