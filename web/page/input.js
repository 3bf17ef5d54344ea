// The player's input on the face, turned into the window's messages: presses on the face (left: the
// cells under the point; right: the game start), completed clicks on the picture buttons with their
// pressed pictures while held, and the arrow keys. Every action goes through the input queue.
import { cellsAt, facePoint } from './layout.js';
import { isArrowKey } from './frame.js';

const onButton = (event) => event.target instanceof Element && event.target.closest('button') !== null;

// HANDLERS: leftClick(cellBits), rightClick(), arrowKey(key); each called in the queue.
export function wireFace(face, layout, queue, handlers) {
  const cellsUnder = (event) => cellsAt(layout, facePoint(layout, face.getBoundingClientRect(), event.clientX, event.clientY));

  face.addEventListener('mousedown', (event) => {
    // The second press of a double click arrives as a double-click message, which does nothing.
    if (onButton(event) || event.detail % 2 === 0) return;
    if (event.button === 0) {
      const cells = cellsUnder(event);
      queue.push(() => handlers.leftClick(cells));
    } else if (event.button === 2) {
      queue.push(() => handlers.rightClick());
    }
  });
  // A tap (touch or pen) is a left click at once, with no mouse events after it.
  face.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse' || onButton(event)) return;
    event.preventDefault();
    const cells = cellsUnder(event);
    queue.push(() => handlers.leftClick(cells));
  });
  // Releasing the left button on the face gives it the keyboard back, as in the window.
  face.addEventListener('mouseup', (event) => {
    if (event.button === 0 && !onButton(event)) face.focus({ preventScroll: true });
  });
  face.addEventListener('contextmenu', (event) => event.preventDefault());

  document.addEventListener('keydown', (event) => {
    // The arrows reach the face only while it has the keyboard: not while a button or a box has it.
    const holder = document.activeElement;
    if (!isArrowKey(event.key) || face.hidden || (holder !== face && holder !== document.body)) return;
    event.preventDefault();
    queue.push(() => handlers.arrowKey(event.key));
  });
}

// A picture button: its pressed picture while the primary button or a finger holds it down over it,
// its action on a completed click (press and release on it; a double click is two clicks).
// SIGNAL ends the listener that the document keeps for the button when the program ends.
export function wireButton(button, control, queue, action, signal) {
  const img = button.firstChild;
  let held = false;
  const show = (pressed) => {
    img.src = `pictures/${pressed ? control.pressed : control.normal}.png`;
    button.toggleAttribute('data-pressed', pressed);
  };
  button.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) return;
    held = true;
    button.releasePointerCapture?.(event.pointerId); // a touch would otherwise keep it
    show(true);
  });
  button.addEventListener('pointerleave', () => show(false));
  button.addEventListener('pointerenter', (event) => show(held && (event.buttons & 1) !== 0));
  document.addEventListener('pointerup', () => {
    held = false;
    show(false);
  }, { signal });
  button.addEventListener('click', () => queue.push(action));
}
