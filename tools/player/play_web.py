#!/usr/bin/python3
"""Plays a short Classic game against the computer in the web page, in headless Chromium, and saves
screenshots of the face at its start, in the middle and at the end of the game.

Usage: play_web.py URL OUTPUT_FOLDER   (the page served, e.g. http://127.0.0.1:8000/)
Player one takes the centre, then the corners, then the edges, as tools/play.sh does in the Windows
program; each X waits for the computer's answer or the end of the game.
"""

import sys
import tempfile
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

MOVES = (13, 7, 9, 17, 19, 8, 12, 14, 18)
WAIT = 10  # seconds for any one change the page should show


def layout_cells(text):
    """{cell: (x, y) of its centre} from the layout the page reads."""
    rows = {line.split()[0]: [int(v) for v in line.split()[1:]] for line in text.splitlines()
            if line and not line.startswith("#") and line.split()[0].startswith("cell_")}
    width, height = rows["cell_size"]
    return {5 * r + c + 1: (x + width // 2, y + height // 2)
            for r, y in enumerate(rows["cell_rows"]) for c, x in enumerate(rows["cell_columns"])}


def browser():
    options = webdriver.ChromeOptions()
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1024,768",
                 "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--autoplay-policy=no-user-gesture-required",
                 f"--user-data-dir={tempfile.mkdtemp(prefix='morvandel-play-')}"):
        options.add_argument(flag)
    options.binary_location = "/usr/bin/chromium"
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def main(url, out):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    driver = browser()
    try:
        driver.get(url)
        wait = WebDriverWait(driver, WAIT)
        face = wait.until(lambda d: d.find_element(By.CSS_SELECTOR, "#face:not([hidden]) [data-cell='25']")
                          and d.find_element(By.ID, "face"))
        cells = layout_cells(driver.execute_script("return fetch('layout.txt').then(r => r.text())"))
        size = face.size

        def at(cell):  # Selenium's offsets count from the element's centre
            x, y = cells[cell]
            return ActionChains(driver).move_to_element_with_offset(face, x - size["width"] // 2,
                                                                     y - size["height"] // 2)

        def read():
            return driver.execute_script(
                "return [document.querySelector('[data-control=status_line]').textContent,"
                " [...document.querySelectorAll('[data-cell]')].map(c => c.dataset.mark || '.').join('')]")

        face.screenshot(str(out / "start-up.png"))
        at(18).context_click().perform()
        wait.until(lambda d: read()[0] == " ")
        moves = 0
        for cell in MOVES:
            status, board = read()
            if status.strip():
                break
            if board[cell - 1] != ".":
                continue
            before = board.count("O")
            at(cell).click().perform()
            moves += 1
            print(f"play: X in cell {cell}")
            wait.until(lambda d: read()[0].strip() or read()[1].count("O") > before)
            if moves == 2:
                face.screenshot(str(out / "mid-game.png"))
        time.sleep(0.3)  # the last cue's picture changes are made; let the page paint them
        face.screenshot(str(out / "end.png"))
        print(f"play: the game ended: {read()[0]}")
    finally:
        driver.quit()
    for name in ("start-up", "mid-game", "end"):
        print(f"  {out / name}.png")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
