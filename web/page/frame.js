// The window's own handling, said for a page: where the face sits (scaled down to fit a small
// viewport, moved by the arrow keys), the minimise button folding it into a bar that restores it, and
// the end of the program (the face goes; a line offers to start it again).
import { touchTargets } from './layout.js';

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
    this.coarsePointer = window.matchMedia('(pointer: coarse)');
    window.addEventListener('resize', () => this.fit());
    this.coarsePointer.addEventListener('change', () => this.fit());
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
    this.#fitTouchTargets(scale);
  }

  // A finger, or a face scaled down, gets larger hit rectangles for the title bar's buttons; a mouse
  // on the whole face keeps the buttons' own.
  #fitTouchTargets(scale) {
    const wanted = scale < 1 || this.coarsePointer.matches;
    for (const [name, target] of Object.entries(touchTargets(this.layout, scale))) {
      const button = this.face.querySelector(`button[data-control="${name}"]`);
      if (!button) continue;
      button.toggleAttribute('data-touch-target', wanted);
      const own = this.layout.buttons.find((b) => b.name === name);
      for (const [property, value] of [['left', target.x - own.x], ['top', target.y - own.y], ['width', target.width], ['height', target.height]]) {
        button.style.setProperty(`--touch-${property}`, `${value}px`);
      }
    }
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
