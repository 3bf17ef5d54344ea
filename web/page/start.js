// The first of the page's scripts to run, before the game's module has come: shows the face that
// index.html holds, placed and scaled by the frame, as soon as every picture it can show is decoded
// (no frame paints its texts on an empty face, and no mark or pressed button is late on a slow first
// visit), and holds the player's input until main.js takes it. main.js takes the layout, the face and
// the frame from here.
import { decodePictures } from './face.js';
import { Frame } from './frame.js';
import { parseLayout } from './layout.js';
import { Pictures } from './resources.js';

// A part the game cannot start without: a line says why it cannot start here.
export function cannotStart(error) {
  document.getElementById('failed').hidden = false;
  throw error;
}

// Input that comes while main.js is still loading, in order; the face keeps the context menu off.
const InputKinds = ['pointerdown', 'mousedown', 'pointerup', 'mouseup', 'click', 'dblclick', 'keydown'];
const held = [];
const hold = (event) => held.push(event);
for (const kind of InputKinds) document.addEventListener(kind, hold, { capture: true });
const noMenu = (event) => event.target instanceof Element && event.target.closest('#face') && event.preventDefault();
document.addEventListener('contextmenu', noMenu);

// main.js has wired the face: the input held is given to it again, in order.
export function takeInput() {
  for (const kind of InputKinds) document.removeEventListener(kind, hold, { capture: true });
  document.removeEventListener('contextmenu', noMenu);
  for (const event of held.splice(0)) event.target.dispatchEvent(new event.constructor(event.type, event));
}

export const layout = await fetch('layout.txt').then((response) => response.text()).then(parseLayout).catch(cannotStart);
export const face = document.getElementById('face');
export const pristine = face.cloneNode(true); // the face as the page came, for a program started again
export const frame = new Frame(face, layout);
// Settles once the face is shown.
export const faceShown = decodePictures(layout, Pictures).then(() => frame.start());
