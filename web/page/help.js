// The help button: the help's pages (the same HTML as the compiled help file) in one named browser
// window. While that window is open a press only says so; pages that cannot be loaded, or a window
// the browser refuses, give the error box.
import { showBox } from './box.js';

const HelpPage = 'help/welcome.htm';
const HelpWindowName = 'morvandel-help';
let helpWindow = null;
let opening = Promise.resolve();

async function pagesLoad() {
  try {
    return (await fetch(HelpPage, { cache: 'no-cache' })).ok;
  } catch {
    return false;
  }
}

// The game's request, after its cue: BOXES are the game's in-use box and the box of pages that cannot
// be opened ({ title, text } each). False when the help's window is open already and the in-use box
// says so.
export function openHelp(boxes) {
  if (helpWindow && !helpWindow.closed) {
    showBox(boxes.inUse.title, boxes.inUse.text);
    return false;
  }
  opening = (async () => {
    helpWindow = (await pagesLoad()) ? window.open(HelpPage, HelpWindowName) : null;
    if (!helpWindow) showBox(boxes.missing.title, boxes.missing.text);
  })();
  return true;
}

// The last request's end: the page's input waits for it, as the window's waits for the shell.
export const helpOpened = () => opening;
