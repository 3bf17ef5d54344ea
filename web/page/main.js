// The page of the game: loads the layout and the game's module, builds the face, and runs the one
// program of the page (started again after it ended) with the page's half of the game's seam.
import createMorvandel from './morvandel.js';
import { Frame } from './frame.js';
import { buildFace } from './face.js';
import { requestHelp } from './help.js';
import { wireButton, wireFace } from './input.js';
import { parseLayout } from './layout.js';
import { InputQueue } from './queue.js';
import { MsvcrtRandom } from './random.js';
import { Cues, Pictures } from './resources.js';
import { Sound } from './sound.js';

// The layout and the game's module, or a line saying why the game cannot start here.
async function load() {
  try {
    const layout = parseLayout(await (await fetch('layout.txt')).text());
    // A module that cannot be loaded aborts without settling its promise: onAbort says so.
    const game = await new Promise((resolve, reject) => createMorvandel({ page: null, onAbort: reject }).then(resolve, reject));
    return [layout, game];
  } catch (error) {
    document.getElementById('failed').hidden = false;
    throw error;
  }
}

const [layout, game] = await load();
const face = document.getElementById('face');
const frame = new Frame(face, layout);
const queue = new InputQueue();
const sound = new Sound(Object.values(Cues).sort((a, b) => a - b).map((cue) => `sounds/cue${cue}.wav`));
globalThis.morvandel = { audio: { context: sound.context, output: sound.output, played: sound.played } };

// An entry of the game; its promise settles when the entry has returned, after any pause in it.
const call = (name, ...args) => game.ccall(name, null, args.map(() => 'number'), args, { async: true });
const OptionButtons = ['COMPUTER', 'HUMAN', 'CLASSIC', 'PLUS']; // in the game's order of OptionButton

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
  MINIMISE: () => {
    sound.playCue(Cues.Minimise);
    frame.minimise();
  },
  HELP: () => requestHelp(sound, Cues.Button),
  CLOSE: endProgram,
  EXIT_GAME: endProgram,
  ...Object.fromEntries(OptionButtons.map((name, index) => [name, () => call('web_option', index)])),
};

// A fresh program: a new face, the totals and options of start-up, the C runtime's first random state.
// The face is shown once every picture it can show is decoded: no frame paints its texts on an empty
// face, and no mark or pressed button is late on a slow first visit.
async function startProgram() {
  const { buttons, screen, pictureReady } = buildFace(face, layout, Pictures);
  const random = new MsvcrtRandom();
  game.page = {
    ...screen,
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
  await pictureReady;
  frame.start();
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

startProgram();
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
