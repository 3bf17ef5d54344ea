// The help button: the help's pages (the same HTML as the compiled help file) in one named browser
// window. While that window is open a press only says so; pages that cannot be loaded, or a window
// the browser refuses, give the error box.
import { showBox } from './box.js';

const HelpPage = 'help/welcome.htm';
const HelpWindowName = 'morvandel-help';
let helpWindow = null;

async function pagesLoad() {
  try {
    return (await fetch(HelpPage, { cache: 'no-cache' })).ok;
  } catch {
    return false;
  }
}

// CUE: the buttons' cue, which the help request sounds first.
export async function requestHelp(sound, cue) {
  sound.playCue(cue);
  if (helpWindow && !helpWindow.closed) {
    showBox('System - Permission Denied', 'terminating request... help program is currently in use.');
    return;
  }
  helpWindow = (await pagesLoad()) ? window.open(HelpPage, HelpWindowName) : null;
  if (!helpWindow) showBox('Error - Morvandel+', 'Help file could not be opened...');
}
