// The game's operations on the page, as imports of the WebAssembly module: each is handed to the page
// object that main.js sets on the module (module.page), made of the face's screen operations
// (face.js), the frame (frame.js), the help (help.js), the sound (sound.js) and the C runtime's random
// generator (random.js). Values cross by name (a text box), by the game's own numbers (a cue, a cell)
// or as the game's texts, never by an enum's position.
// Written as plain functions: this Emscripten turns each into a named function by its text.
mergeInto(LibraryManager.library, {
  page_show_mark: function(cell, isO) {
    Module.page.showMark(cell, isO ? 'O' : 'X');
  },
  page_paint_x_now: function(cell) {
    Module.page.paintXNow(cell);
  },
  page_hide_all_marks: function() {
    Module.page.hideAllMarks();
  },
  page_set_text: function(box, text) {
    Module.page.setText(UTF8ToString(box), UTF8ToString(text));
  },
  page_repaint_window: function() {
    Module.page.repaintWindow();
  },
  page_focus_main_window: function() {
    Module.page.focusMainWindow();
  },
  page_show_speaker: function(visible) {
    Module.page.showSpeaker(visible !== 0);
  },
  page_minimise_window: function() {
    Module.page.minimiseWindow();
  },
  page_open_help: function(inUseTitle, inUseText, missingTitle, missingText) {
    const box = (title, text) => ({ title: UTF8ToString(title), text: UTF8ToString(text) });
    return Module.page.openHelp({ inUse: box(inUseTitle, inUseText), missing: box(missingTitle, missingText) }) ? 1 : 0;
  },
  page_play_cue: function(cue) {
    Module.page.playCue(cue);
  },
  page_beep: function() {
    Module.page.beep();
  },
  page_clock_seconds: function() {
    return Math.floor(Date.now() / 1000);
  },
  page_seed_random: function(seed) {
    Module.page.seedRandom(seed >>> 0);
  },
  page_draw_random: function() {
    return Module.page.drawRandom();
  },
});
