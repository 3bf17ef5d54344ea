// The face of the game: the program's face picture with its controls laid over it at the positions
// of the layout, each a DOM element, as make_site.py writes it into index.html (so that it is painted
// without waiting for a script), and the screen operations that the game calls on it.

// The game's text boxes in the order of its TextBox values: the four score boxes, then the status line.
const TextBoxScores = ['ONE', 'COMPUTER', 'TWO', 'DRAWS'];

// Takes the face inside FACE, first put back as the page came (PRISTINE, a copy of it) when an ended
// program emptied it, and returns its parts, the game's screen operations and a promise settled once
// the face picture can be painted (decoded, or failed to load).
export function attachFace(face, pristine, pictures) {
  if (!face.firstElementChild) face.replaceChildren(...pristine.cloneNode(true).childNodes);
  const background = face.querySelector(`img[data-picture="${pictures.face}"]`);
  const all = (selector) => [...face.querySelectorAll(selector)];
  const scores = Object.fromEntries(all('[data-score]').map((element) => [element.dataset.score, element]));
  const speaker = face.querySelector('[data-control="speaker"]');
  const buttons = Object.fromEntries(all('button[data-control]').map((button) => [button.dataset.control, button]));
  const cells = [null];
  for (const cell of all('[data-cell]')) cells[Number(cell.dataset.cell)] = cell;
  const status = face.querySelector('[data-control="status_line"]');

  const boxes = [...TextBoxScores.map((name) => scores[name]), status];
  const screen = {
    showMark(n, mark) {
      const img = cells[n].firstChild;
      img.src = `pictures/${mark === 'X' ? pictures.markX : pictures.markO}.png`;
      img.hidden = false;
      cells[n].dataset.mark = mark;
    },
    // The browser paints the shown X as soon as the game gives the thread back, before the pause ends.
    paintXNow() {},
    hideAllMarks() {
      for (const cell of cells.slice(1)) {
        cell.firstChild.hidden = true;
        delete cell.dataset.mark;
      }
    },
    setText(box, content) { boxes[box].textContent = content; },
    // Every element paints its own current state; nothing old is left to wipe.
    repaintWindow() {},
    focusMainWindow() { face.focus({ preventScroll: true }); },
    showSpeaker(visible) { speaker.hidden = !visible; },
  };
  return { buttons, screen, pictureReady: background.decode().catch(() => {}) };
}
