// The program's message boxes, said as a modal dialog of the page: a title, a text and one OK.
export function showBox(title, text) {
  const box = document.getElementById('box');
  box.querySelector('[data-box-title]').textContent = title;
  box.querySelector('[data-box-text]').textContent = text;
  if (!box.open) box.showModal();
  box.querySelector('[data-box-ok]').focus();
}

export function wireBox() {
  const box = document.getElementById('box');
  box.querySelector('[data-box-ok]').addEventListener('click', () => box.close());
}
