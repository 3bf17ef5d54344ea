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

// The cells whose rectangles hold a face pixel, as the bits 1..25 of one number: left and top edges
// inside, right and bottom edges outside; the gaps where the grid lines run hold no cell.
export function cellsAt(layout, point) {
  let bits = 0;
  layout.cells.forEach((cell, n) => {
    if (cell && point.x >= cell.x && point.x < cell.x + cell.width && point.y >= cell.y && point.y < cell.y + cell.height) {
      bits |= 1 << n;
    }
  });
  return bits >>> 0;
}
