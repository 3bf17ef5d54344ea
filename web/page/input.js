// The player's input on the face, turned into the window's messages. A mouse: presses on the face
// (left: the cells under the point; right: the game start), completed clicks on the picture buttons,
// each on its own rectangle, with their pressed pictures while held. A finger or a pen: a tap is a
// left click, a long press the right click, a tap on a picture button (its finger rectangle,
// layout.js) its click. The keys: the four arrows, nothing else. Every action goes through the
// input queue.
import { buttonUnderFinger, cellsAt, facePoint } from './layout.js';
import { isArrowKey } from './frame.js';

// Held this long without a second finger, a touch is the touch screen's right click.
export const LongPressMs = 500;

const onButton = (event) => event.target instanceof Element && event.target.closest('button') !== null;
// The picture buttons of the running program: element -> { show(pressed), act() } (wireButton).
const pictureButtons = new WeakMap();

// HANDLERS: leftClick(cellBits), rightClick(), arrowKey(key); each called in the queue.
export function wireFace(face, layout, queue, handlers) {
  const pointOf = (event) => facePoint(layout, face.getBoundingClientRect(), event.clientX, event.clientY);
  const scale = () => face.getBoundingClientRect().width / layout.width;

  face.addEventListener('mousedown', (event) => {
    // The second press of a double click arrives as a double-click message, which does nothing.
    if (onButton(event) || event.detail % 2 === 0) return;
    if (event.button === 0) {
      const cells = cellsAt(layout, pointOf(event));
      queue.push(() => handlers.leftClick(cells));
    } else if (event.button === 2) {
      queue.push(() => handlers.rightClick());
    }
  });
  // Releasing the left button on the face gives it the keyboard back, as in the window.
  face.addEventListener('mouseup', (event) => {
    if (event.button === 0 && !onButton(event)) face.focus({ preventScroll: true });
  });
  face.addEventListener('contextmenu', (event) => event.preventDefault());
  wireFingers(face, layout, queue, handlers, pointOf, scale);

  document.addEventListener('keydown', (event) => {
    // The arrows reach the face only while it has the keyboard: not while a box has it, nor after a
    // press on a picture button. No other key does anything there (Tab included: it moves nothing).
    if (face.hidden || document.activeElement !== face) return;
    if (isArrowKey(event.key)) queue.push(() => handlers.arrowKey(event.key));
    if (isArrowKey(event.key) || event.key === 'Tab') event.preventDefault();
  });
}

// One finger (or pen) at a time: pressed on a picture button, it shows the pressed picture while it
// stays on the button and clicks it when lifted there; elsewhere, lifted before LongPressMs it is a
// left click where it came down, held that long the right click. A second finger makes it a pinch
// (the browser's zoom), which presses nothing.
function wireFingers(face, layout, queue, handlers, pointOf, scale) {
  let touch = null; // { id, point, button (a picture button's element or null), timer, long }
  const entry = (t) => pictureButtons.get(t.button);
  const end = () => {
    if (touch) {
      clearTimeout(touch.timer);
      if (touch.button) entry(touch)?.show(false);
    }
    touch = null;
  };
  const buttonAt = (point) => {
    const name = buttonUnderFinger(layout, scale(), point);
    return name && face.querySelector(`button[data-control="${name}"]`);
  };

  face.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse') return;
    event.preventDefault(); // no mouse events after it
    if (touch) {
      end();
      return;
    }
    const point = pointOf(event);
    const t = { id: event.pointerId, point, button: buttonAt(point), long: false };
    touch = t;
    if (t.button) {
      entry(t)?.show(true);
    } else {
      t.timer = setTimeout(() => {
        t.long = true;
        queue.push(() => handlers.rightClick());
      }, LongPressMs);
    }
  });
  face.addEventListener('pointermove', (event) => {
    if (touch?.button && event.pointerId === touch.id) entry(touch)?.show(buttonAt(pointOf(event)) === touch.button);
  });
  face.addEventListener('pointerup', (event) => {
    if (!touch || event.pointerId !== touch.id) return;
    const { button, point, long } = touch;
    const onIt = button && buttonAt(pointOf(event)) === button;
    const act = button && entry(touch)?.act;
    end();
    if (onIt && act) {
      queue.push(act);
    } else if (!button && !long) {
      const cells = cellsAt(layout, point);
      queue.push(() => handlers.leftClick(cells));
      face.focus({ preventScroll: true });
    }
  });
  face.addEventListener('pointercancel', end);
}

// A picture button: its pressed picture while the mouse's primary button holds it down over it, its
// action on a completed click (press and release on it; a double click is two clicks). It never takes
// the keyboard: a press on it takes the keyboard from the face, which nothing gives to the button, so
// no key presses it. A finger's taps come through wireFingers. SIGNAL ends the listener that the
// document keeps for the button when the program ends.
export function wireButton(button, control, queue, action, signal) {
  const img = button.firstChild;
  let held = false;
  const show = (pressed) => {
    img.src = `pictures/${pressed ? control.pressed : control.normal}.png`;
    button.toggleAttribute('data-pressed', pressed);
  };
  pictureButtons.set(button, { show, act: action });
  button.tabIndex = -1;
  button.addEventListener('mousedown', (event) => {
    event.preventDefault(); // no focus for the button
    if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
  });
  button.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'mouse' || event.button !== 0) return;
    held = true;
    show(true);
  });
  button.addEventListener('pointerleave', (event) => event.pointerType === 'mouse' && show(false));
  button.addEventListener('pointerenter', (event) => event.pointerType === 'mouse' && show(held && (event.buttons & 1) !== 0));
  document.addEventListener('pointerup', (event) => {
    if (event.pointerType !== 'mouse') return;
    held = false;
    show(false);
  }, { signal });
  // A finger's tap also ends in the browser's click, on whatever it judged nearest: not this one's.
  button.addEventListener('click', (event) => {
    if (event.pointerType !== 'touch' && event.pointerType !== 'pen') queue.push(action);
  });
}
