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

// The window's place on a screen of W x H pixels: 4 pixels right of the middle and 78 above it
// (halves rounded toward zero).
const PlaceFromMiddle = [396, 350];

// The face's scale on a viewport: whole up to its own size, smaller to fit, proportions kept.
export function faceScale(layout, viewportWidth, viewportHeight) {
  return Math.min(1, viewportWidth / layout.width, viewportHeight / layout.height);
}

// Where the face's top-left corner sits on a viewport of WIDTH x HEIGHT CSS pixels at SCALE: by the
// window's rule, its offsets scaled with the face, then kept inside the viewport (the window's rule
// puts the title bar above a screen lower than 700 pixels, out of a page's reach).
export function facePlace(layout, scale, width, height) {
  return [[width, layout.width], [height, layout.height]].map(([viewport, size], axis) => {
    const wanted = Math.trunc(viewport / 2) - PlaceFromMiddle[axis] * scale;
    return Math.floor(Math.max(0, Math.min(wanted, viewport - size * scale)));
  });
}

export class Frame {
  #moved = [0, 0];

  constructor(face, layout) {
    this.face = face;
    this.layout = layout;
    this.folded = document.getElementById('folded');
    this.ended = document.getElementById('ended');
    window.addEventListener('resize', () => this.fit());
    // On a touch screen a tap beside the face, or on the folded bar, asks for the whole screen: on a
    // phone the browser's bars take room that the face needs.
    const offerFullScreen = (event) => {
      if (event.pointerType === 'touch' && document.fullscreenEnabled && !document.fullscreenElement) {
        document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
      }
    };
    const stage = document.getElementById('stage');
    stage.addEventListener('click', (event) => event.target === stage && offerFullScreen(event));
    this.folded.addEventListener('click', offerFullScreen);
  }

  // Placed by the window's rule, then moved by the arrow keys (in page pixels, without limit).
  fit() {
    const scale = faceScale(this.layout, window.innerWidth, window.innerHeight);
    const [left, top] = facePlace(this.layout, scale, window.innerWidth, window.innerHeight);
    Object.assign(this.face.style, {
      left: `${left + this.#moved[0]}px`,
      top: `${top + this.#moved[1]}px`,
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
    this.face.focus({ preventScroll: true }); // the window shown takes the keyboard
  }
}
