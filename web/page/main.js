// The page of the game: takes the face that index.html holds (start.js shows it as soon as its
// pictures are decoded), loads the game's module meanwhile, and runs the one program of the page (started again
// after it ended) with the page's half of the game's seam. What the face does not need waits until it
// is painted: the cue files, then the service worker.
import createMorvandel from './morvandel.js';
import { attachFace } from './face.js';
import { helpOpened, openHelp } from './help.js';
import { wireButton, wireFace } from './input.js';
import { InputQueue } from './queue.js';
import { MsvcrtRandom } from './random.js';
import { Cues, Offline, Pictures } from './resources.js';
import { Sound } from './sound.js';
import { cannotStart, face, faceShown, frame, layout, pristine, takeInput } from './start.js';

// A module that cannot be loaded aborts without settling its promise: onAbort says so.
const gameLoaded = new Promise((resolve, reject) => createMorvandel({ page: null, onAbort: reject }).then(resolve, reject))
  .catch(cannotStart);
const queue = new InputQueue();
const sound = new Sound(Object.values(Cues).sort((a, b) => a - b).map((cue) => `sounds/cue${cue}.wav`));
globalThis.morvandel = {
  audio: { get context() { return sound.context; }, get output() { return sound.output; }, played: sound.played },
};

// An entry of the game; its promise settles when the entry has returned, after any pause in it.
const call = async (name, ...args) => (await gameLoaded)
  .ccall(name, null, args.map((arg) => (typeof arg === 'string' ? 'string' : 'number')), args, { async: true });
const OptionButtons = ['COMPUTER', 'HUMAN', 'CLASSIC', 'PLUS']; // the game takes them by these names

let program = null; // the running program: its end, and whether it still runs

function endProgram() {
  program.running = false;
  program.ended.abort();
  frame.end();
}

const buttonActions = {
  NEW_GAME: () => call('web_new_game'),
  END_GAME: () => call('web_end_game'),
  SOUND: () => call('web_sound_button'),
  MINIMISE: () => call('web_minimise'),
  HELP: async () => {
    await call('web_help');
    await helpOpened();
  },
  CLOSE: endProgram,
  EXIT_GAME: endProgram,
  ...Object.fromEntries(OptionButtons.map((name) => [name, () => call('web_option', name)])),
};

// A fresh program: the face as the page came, the totals and options of start-up, the C runtime's
// first random state. start.js shows the face once every picture it can show is decoded: no frame
// paints its texts on an empty face, and no mark or pressed button is late on a slow first visit. The
// game may still be loading: input waits for it in the queue.
async function startProgram() {
  const { buttons, screen } = attachFace(face, pristine, Pictures);
  const random = new MsvcrtRandom();
  const page = {
    ...screen,
    minimiseWindow: () => frame.minimise(),
    openHelp: (boxes) => openHelp(boxes),
    playCue: (cue) => sound.playCue(cue),
    beep: () => sound.beep(),
    seedRandom: (seed) => random.seed(seed),
    drawRandom: () => random.next(),
  };
  const current = { running: true, ended: new AbortController() };
  program = current;
  const whileRunning = (action) => () => (current.running ? action() : undefined);
  for (const control of layout.buttons) {
    wireButton(buttons[control.name], control, queue, whileRunning(buttonActions[control.name]), current.ended.signal);
  }
  takeInput();
  await faceShown; // a program started again: its pictures are decoded already
  frame.start();
  (await gameLoaded).page = page;
  return call('web_start');
}

wireFace(face, layout, queue, {
  leftClick: (cells) => program.running && call('web_left_click', cells),
  rightClick: () => program.running && call('web_right_click'),
  arrowKey: (key) => program.running && frame.moveWithArrowKey(key),
});
document.getElementById('folded').addEventListener('click', () => queue.push(() => frame.restore()));
document.getElementById('start-again').addEventListener('click', () => queue.push(startProgram));
// The first press or key anywhere lets the page sound (the browser's autoplay rule).
for (const type of ['pointerdown', 'keydown']) document.addEventListener(type, () => sound.unlock(), { capture: true });

queue.push(startProgram);
// After the frame that shows the face: the cues, then the worker, which finds them in the HTTP cache.
await faceShown;
await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
await sound.load();
if (Offline && 'serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
