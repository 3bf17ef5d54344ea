// The face of the game: the program's face picture with its controls laid over it at the positions
// of the layout, each a DOM element, as make_site.py writes it into index.html (so that it is painted
// without waiting for a script), and the screen operations that the game calls on it.

// What a screen reader calls the controls (nothing is drawn or keyed for it): the big buttons by
// their captions, the small ones by what they do, the score boxes by the labels drawn beside them.
const ButtonNames = {
  NEW_GAME: 'New Game', EXIT_GAME: 'Exit Game', COMPUTER: 'Computer', HUMAN: 'Human', CLASSIC: 'Classic',
  PLUS: 'Plus (25)', END_GAME: 'End Game', MINIMISE: 'Minimise', HELP: 'Help', CLOSE: 'Close', SOUND: 'Sound',
};
const ScoreNames = { ONE: 'Player 1', TWO: 'Player 2', COMPUTER: 'Computer', DRAWS: 'Draws' };
const Columns = 5; // cells per row of the board
const cellName = (n, mark) => `Row ${Math.floor((n - 1) / Columns) + 1}, column ${((n - 1) % Columns) + 1}, ${mark ?? 'empty'}`;

// Every picture the face can show, decoded (or failed to load): the face picture, the marks, the
// speaker and each button's two pictures, so that none is still on its way when it is first shown.
// The decoded pictures are kept, so that the browser keeps them ready.
const keptPictures = [];
export function decodePictures(layout, pictures) {
  const ids = [pictures.face, pictures.markX, pictures.markO, layout.speaker.picture, ...layout.buttons.flatMap((b) => [b.normal, b.pressed])];
  const images = [...new Set(ids)].map((id) => Object.assign(new Image(), { src: `pictures/${id}.png` }));
  keptPictures.splice(0, keptPictures.length, ...images);
  return Promise.all(images.map((image) => image.decode().catch(() => {})));
}

// Takes the face inside FACE, first put back as the page came (PRISTINE, a copy of it) when an ended
// program emptied it, names its controls for a screen reader, and returns its buttons and the game's
// screen operations on it.
export function attachFace(face, pristine, pictures) {
  if (!face.firstElementChild) face.replaceChildren(...pristine.cloneNode(true).childNodes);
  const all = (selector) => [...face.querySelectorAll(selector)];
  const scores = Object.fromEntries(all('[data-score]').map((element) => [element.dataset.score, element]));
  const speaker = face.querySelector('[data-control="speaker"]');
  const buttons = Object.fromEntries(all('button[data-control]').map((button) => [button.dataset.control, button]));
  const cells = [null];
  for (const cell of all('[data-cell]')) cells[Number(cell.dataset.cell)] = cell;
  const status = face.querySelector('[data-control="status_line"]');
  for (const [name, button] of Object.entries(buttons)) button.setAttribute('aria-label', ButtonNames[name]);
  for (const [name, score] of Object.entries(scores)) score.setAttribute('aria-label', ScoreNames[name]);
  face.querySelector('[role="grid"]').setAttribute('aria-label', 'Board');
  cells.forEach((cell, n) => cell?.setAttribute('aria-label', cellName(n)));

  // The game's text boxes by the names the game gives them (web/page_seam.cpp).
  const boxes = { ...scores, STATUS_LINE: status };
  const screen = {
    showMark(n, mark) {
      const img = cells[n].firstChild;
      img.src = `pictures/${mark === 'X' ? pictures.markX : pictures.markO}.png`;
      img.hidden = false;
      cells[n].dataset.mark = mark;
      cells[n].setAttribute('aria-label', cellName(n, mark));
    },
    // The browser paints the shown X as soon as the game gives the thread back, before the pause ends.
    paintXNow() {},
    hideAllMarks() {
      cells.forEach((cell, n) => {
        if (!cell) return;
        cell.firstChild.hidden = true;
        delete cell.dataset.mark;
        cell.setAttribute('aria-label', cellName(n));
      });
    },
    setText(box, content) { boxes[box].textContent = content; },
    // Every element paints its own current state; nothing old is left to wipe.
    repaintWindow() {},
    focusMainWindow() { face.focus({ preventScroll: true }); },
    showSpeaker(visible) {
      speaker.hidden = !visible;
      buttons.SOUND?.setAttribute('aria-pressed', String(visible));
    },
  };
  buttons.SOUND?.setAttribute('aria-pressed', String(!speaker.hidden));
  return { buttons, screen };
}
