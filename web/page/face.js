// The face of the game: the program's face picture with its controls laid over it at the positions
// of the layout, each a DOM element, and the screen operations that the game calls on it.

// The game's text boxes in the order of its TextBox values: the four score boxes, then the status line.
const TextBoxScores = ['ONE', 'COMPUTER', 'TWO', 'DRAWS'];
const StatusLineStartText = 'Right click to Start';
const ScoreStartText = '0';

// What a screen reader calls the controls (nothing is drawn or keyed for it): the big buttons by
// their captions, the small ones by what they do, the score boxes by the labels drawn beside them.
const ButtonNames = {
  NEW_GAME: 'New Game', EXIT_GAME: 'Exit Game', COMPUTER: 'Computer', HUMAN: 'Human', CLASSIC: 'Classic',
  PLUS: 'Plus (25)', END_GAME: 'End Game', MINIMISE: 'Minimise', HELP: 'Help', CLOSE: 'Close', SOUND: 'Sound',
};
const ScoreNames = { ONE: 'Player 1', TWO: 'Player 2', COMPUTER: 'Computer', DRAWS: 'Draws' };
const Columns = 5; // cells per row of the board
const cellName = (n, mark) => `Row ${Math.floor((n - 1) / Columns) + 1}, column ${((n - 1) % Columns) + 1}, ${mark ?? 'empty'}`;

function place(element, box) {
  Object.assign(element.style, { left: `${box.x}px`, top: `${box.y}px`, width: `${box.width}px`, height: `${box.height}px` });
  return element;
}

function picture(id) {
  const img = document.createElement('img');
  img.src = `pictures/${id}.png`;
  img.alt = '';
  img.draggable = false;
  return img;
}

function element(className, role) {
  const made = document.createElement('div');
  made.className = className;
  if (role) made.setAttribute('role', role);
  return made;
}

function text(className, content) {
  const element = document.createElement('div');
  element.className = className;
  element.textContent = content;
  return element;
}

// Every picture the face can show, decoded (or failed to load): the face picture, the marks, the
// speaker and each button's two pictures, so that none is still on its way when it is first shown.
// The decoded pictures are kept, so that the browser keeps them ready.
const keptPictures = [];
function decodeAll(layout, pictures, background) {
  const ids = [pictures.markX, pictures.markO, layout.speaker.picture, ...layout.buttons.flatMap((b) => [b.normal, b.pressed])];
  const images = [...new Set(ids)].map((id) => Object.assign(new Image(), { src: `pictures/${id}.png` }));
  keptPictures.splice(0, keptPictures.length, ...images);
  return Promise.all([background, ...images].map((image) => image.decode().catch(() => {})));
}

// Builds the face inside FACE (emptied first) and returns its parts, the game's screen operations and
// a promise settled once every picture it can show is decoded (or failed to load).
export function buildFace(face, layout, pictures) {
  face.replaceChildren();
  Object.assign(face.style, { width: `${layout.width}px`, height: `${layout.height}px` });
  const background = picture(pictures.face);
  background.dataset.picture = String(pictures.face);
  face.append(place(background, { x: 0, y: 0, width: layout.width, height: layout.height }));

  const scores = {};
  for (const [name, box] of Object.entries(layout.scores)) {
    scores[name] = place(text('score', ScoreStartText), box);
    scores[name].dataset.score = name;
    scores[name].setAttribute('role', 'group');
    scores[name].setAttribute('aria-label', ScoreNames[name]);
  }
  const speaker = place(picture(layout.speaker.picture), layout.speaker);
  speaker.dataset.control = 'speaker';

  const buttons = {};
  for (const control of layout.buttons) {
    const button = place(document.createElement('button'), control);
    button.type = 'button';
    button.dataset.control = control.name;
    button.setAttribute('aria-label', ButtonNames[control.name]);
    button.append(picture(control.normal));
    buttons[control.name] = button;
  }

  // The cells, row by row in a grid (its rows draw no box of their own).
  const grid = element('grid', 'grid');
  grid.setAttribute('aria-label', 'Board');
  const cells = [null];
  for (let n = 1; n < layout.cells.length; ++n) {
    if ((n - 1) % Columns === 0) grid.append(element('row', 'row'));
    const cell = place(element('cell', 'gridcell'), layout.cells[n]);
    cell.dataset.cell = String(n);
    cell.setAttribute('aria-label', cellName(n));
    const mark = picture(pictures.markX);
    mark.hidden = true;
    cell.append(mark);
    grid.lastChild.append(cell);
    cells.push(cell);
  }

  const status = place(text('status', StatusLineStartText), layout.statusLine);
  status.dataset.control = 'status_line';
  status.setAttribute('role', 'status'); // a result is read out as it is written
  // In the window's order of creation: the status line last, over the marks.
  face.append(...Object.values(scores), speaker, ...Object.values(buttons), grid, status);

  const boxes = [...TextBoxScores.map((name) => scores[name]), status];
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
  return { buttons, screen, pictureReady: decodeAll(layout, pictures, background) };
}
