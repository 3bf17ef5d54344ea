// The program's message boxes: a title, a text and one OK. They have no owner window: the face goes
// on taking its clicks, right clicks and keys while a box shows, and each request shows a box of its
// own, over the ones before. A screen reader meets each as an alert dialog with its title and text.
let count = 0; // boxes shown so far, for their elements' ids

export function showBox(title, text) {
  const id = `box-${++count}`;
  const box = document.createElement('dialog');
  box.dataset.box = '';
  box.setAttribute('role', 'alertdialog');
  box.setAttribute('aria-labelledby', `${id}-title`);
  box.setAttribute('aria-describedby', `${id}-text`);
  const heading = Object.assign(document.createElement('div'), { className: 'box-title', id: `${id}-title`, textContent: title });
  heading.dataset.boxTitle = '';
  const body = Object.assign(document.createElement('p'), { className: 'box-text', id: `${id}-text`, textContent: text });
  body.dataset.boxText = '';
  const ok = Object.assign(document.createElement('button'), { type: 'button', textContent: 'OK' });
  ok.dataset.boxOk = '';
  ok.addEventListener('click', () => box.remove());
  const buttons = Object.assign(document.createElement('div'), { className: 'box-buttons' });
  buttons.append(ok);
  box.append(heading, body, buttons);
  document.body.append(box);
  box.show(); // not modal: the face stays live beneath it
  ok.focus({ preventScroll: true }); // the box takes the keyboard, as a new window does
}
