// Where the face's controls sit, read from layout.txt, which the build prints from the program's own
// layout (the file the test scripts read too), and the hit rule of a click on the face.

const rect = (numbers) => {
  const [x, y, width, height] = numbers.map(Number);
  return { x, y, width, height };
};

// The lines of layout.txt: "KIND [NAME] NUMBERS...", rectangles as x y w h in face pixels.
export function parseLayout(text) {
  const layout = { buttons: [], scores: {}, cells: [] };
  let columns = [], rows = [], size = [];
  for (const line of text.split('\n')) {
    const words = line.trim().split(/\s+/);
    const [kind, ...rest] = words;
    switch (kind) {
      case 'window': layout.width = Number(rest[0]); layout.height = Number(rest[1]); break;
      case 'cell_columns': columns = rest.map(Number); break;
      case 'cell_rows': rows = rest.map(Number); break;
      case 'cell_size': size = rest.map(Number); break;
      case 'status_line': layout.statusLine = rect(rest); break;
      case 'score': layout.scores[rest[0]] = rect(rest.slice(1)); break;
      case 'speaker': layout.speaker = { ...rect(rest), picture: Number(rest[4]) }; break;
      case 'button':
        layout.buttons.push({ name: rest[0], ...rect(rest.slice(1, 5)), normal: Number(rest[5]), pressed: Number(rest[6]) });
        break;
      default: break; // comments and blank lines
    }
  }
  // Cell n (1..25) lies in row (n-1)/5 and column (n-1)%5; index 0 is unused.
  layout.cells = [null];
  for (const y of rows) for (const x of columns) layout.cells.push({ x, y, width: size[0], height: size[1] });
  if (!layout.width || layout.cells.length !== 26 || !layout.statusLine || !layout.speaker) {
    throw new Error('layout.txt: incomplete layout');
  }
  return layout;
}

// The face pixel under a point of the page: the face may be scaled down and moved, so the point is
// taken relative to the face's box on the page and divided by its scale. Whole pixels, as a mouse
// message carries them.
export function facePoint(layout, faceBox, clientX, clientY) {
  const scale = faceBox.width / layout.width;
  return { x: Math.floor((clientX - faceBox.left) / scale), y: Math.floor((clientY - faceBox.top) / scale) };
}

// Whether a rectangle holds a face pixel: left and top edges inside, right and bottom edges outside.
const holds = (box, point) => point.x >= box.x && point.x < box.x + box.width && point.y >= box.y && point.y < box.y + box.height;

// The cells whose rectangles hold a face pixel, as the bits 1..25 of one number: left and top edges
// inside, right and bottom edges outside; the gaps where the grid lines run hold no cell.
export function cellsAt(layout, point) {
  let bits = 0;
  layout.cells.forEach((cell, n) => {
    if (cell && holds(cell, point)) {
      bits |= 1 << n;
    }
  });
  return bits >>> 0;
}

// The title bar's buttons are a few CSS pixels wide on a phone, too small for a finger.
export const TitleBarButtons = ['MINIMISE', 'HELP', 'CLOSE'];
// A stray tap must never end the program: close takes only taps on its own rectangle.
const OwnRectangleOnly = ['CLOSE'];
export const TouchTargetCss = 40; // the least a fingertip hits reliably, in CSS pixels
// Kept free above another control: a finger's contact between two targets says neither clearly.
export const TouchClearanceCss = 4;


// The finger's hit rectangle (face pixels) of each title bar button at SCALE: grown towards
// TouchTargetCss CSS pixels, from the face's top edge down to a little above the highest other
// control under it, sideways only where no other title bar button is (the gaps between them stay
// the face's, where a tap does nothing), never past the face's sides; close keeps its own rectangle.
// The cells and the other buttons keep their own rectangles.
export function touchTargets(layout, scale) {
  const size = Math.ceil(TouchTargetCss / scale);
  const clearance = Math.ceil(TouchClearanceCss / scale);
  const row = layout.buttons.filter((b) => TitleBarButtons.includes(b.name)).sort((a, b) => a.x - b.x);
  const others = [...layout.buttons.filter((b) => !row.includes(b)), ...layout.cells.slice(1)];
  const targets = {};
  row.forEach((button, i) => {
    if (OwnRectangleOnly.includes(button.name)) {
      targets[button.name] = { x: button.x, y: button.y, width: button.width, height: button.height };
      return;
    }
    const minLeft = i > 0 ? button.x : 0;
    const maxRight = i < row.length - 1 ? button.x + button.width : layout.width;
    // Centred on the button, then pushed away from a neighbour or a side that stops it.
    let left = Math.max(minLeft, Math.round(button.x + button.width / 2 - size / 2));
    const right = Math.min(maxRight, Math.max(left + size, button.x + button.width));
    left = Math.max(minLeft, Math.min(left, right - size, button.x));
    const below = others.filter((o) => o.x < right && o.x + o.width > left && o.y >= button.y + button.height);
    const bottom = Math.min(Math.max(size, button.y + button.height), ...below.map((o) => o.y - clearance));
    targets[button.name] = { x: left, y: 0, width: right - left, height: bottom };
  });
  return targets;
}

// The picture button a finger touching face pixel POINT presses at SCALE, or null: the button whose
// own rectangle holds it, else a title bar button whose finger rectangle does. A mouse takes the
// buttons' own rectangles only (the browser's hit test).
export function buttonUnderFinger(layout, scale, point) {
  const targets = touchTargets(layout, scale);
  const hit = layout.buttons.find((b) => holds(b, point)) ?? layout.buttons.find((b) => targets[b.name] && holds(targets[b.name], point));
  return hit ? hit.name : null;
}
