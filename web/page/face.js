// The face of the game: the program's face picture with its controls laid over it at the positions
// of the layout, each a DOM element, and the screen operations that the game calls on it.

// The game's text boxes in the order of its TextBox values: the four score boxes, then the status line.
const TextBoxScores = ['ONE', 'COMPUTER', 'TWO', 'DRAWS'];
const StatusLineStartText = 'Right click to Start';
const ScoreStartText = '0';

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

function text(className, content) {
  const element = document.createElement('div');
  element.className = className;
  element.textContent = content;
  return element;
}

// Builds the face inside FACE (emptied first) and returns its parts, the game's screen operations and
// a promise settled once the face picture can be painted (decoded, or failed to load).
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
  }
  const speaker = place(picture(layout.speaker.picture), layout.speaker);
  speaker.dataset.control = 'speaker';

  const buttons = {};
  for (const control of layout.buttons) {
    const button = place(document.createElement('button'), control);
    button.type = 'button';
    button.dataset.control = control.name;
    button.setAttribute('aria-label', control.name.replace('_', ' ').toLowerCase());
    button.append(picture(control.normal));
    buttons[control.name] = button;
  }

  const cells = [null];
  for (let n = 1; n < layout.cells.length; ++n) {
    const cell = place(document.createElement('div'), layout.cells[n]);
    cell.dataset.cell = String(n);
    const mark = picture(pictures.markX);
    mark.hidden = true;
    cell.append(mark);
    cells.push(cell);
  }

  const status = place(text('status', StatusLineStartText), layout.statusLine);
  status.dataset.control = 'status_line';
  // In the window's order of creation: the status line last, over the marks.
  face.append(...Object.values(scores), speaker, ...Object.values(buttons), ...cells.slice(1), status);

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
