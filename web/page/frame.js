// The window's own handling, said for a page: where the face sits (scaled down to fit a small
// viewport, moved by the arrow keys), the minimise button folding it into a bar that restores it, and
// the end of the program (the face goes; a line offers to start it again).
const ArrowStep = 2;
const ArrowMoves = {
  ArrowLeft: [-ArrowStep, 0],
  ArrowRight: [ArrowStep, 0],
  ArrowUp: [0, -ArrowStep],
  ArrowDown: [0, ArrowStep],
};

export const isArrowKey = (key) => key in ArrowMoves;

// The face's scale on a viewport: whole up to its own size, smaller to fit, proportions kept.
export function faceScale(layout, viewportWidth, viewportHeight) {
  return Math.min(1, viewportWidth / layout.width, viewportHeight / layout.height);
}

export class Frame {
  #moved = [0, 0];

  constructor(face, layout) {
    this.face = face;
    this.layout = layout;
    this.folded = document.getElementById('folded');
    this.ended = document.getElementById('ended');
    window.addEventListener('resize', () => this.fit());
  }

  // Centred at the top of the page, then moved by the arrow keys (in page pixels, without limit).
  fit() {
    const scale = faceScale(this.layout, window.innerWidth, window.innerHeight);
    const left = Math.max(0, Math.floor((window.innerWidth - this.layout.width * scale) / 2));
    Object.assign(this.face.style, {
      left: `${left + this.#moved[0]}px`,
      top: `${this.#moved[1]}px`,
      transform: scale < 1 ? `scale(${scale})` : '',
    });
  }

  moveWithArrowKey(key) {
    const [dx, dy] = ArrowMoves[key];
    this.#moved = [this.#moved[0] + dx, this.#moved[1] + dy];
    this.fit();
  }

  minimise() {
    this.face.hidden = true;
    this.folded.hidden = false;
  }

  restore() {
    this.folded.hidden = true;
    this.face.hidden = false;
  }

  end() {
    this.face.hidden = true;
    this.face.replaceChildren();
    this.folded.hidden = true;
    this.ended.hidden = false;
  }

  // A fresh program: the face at its first place.
  start() {
    this.#moved = [0, 0];
    this.ended.hidden = true;
    this.folded.hidden = true;
    this.face.hidden = false;
    this.fit();
  }
}
