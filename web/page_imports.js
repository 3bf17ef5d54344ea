// The game's operations on the page, as imports of the WebAssembly module: each is handed to the page
// object given to the module's factory (createMorvandel({page})), whose methods are in face.js,
// sound.js and random.js.
// Written as plain functions: this Emscripten turns each into a named function by its text.
mergeInto(LibraryManager.library, {
  page_show_mark: function(cell, isO) {
    return Module.page.showMark(cell, isO ? 'O' : 'X');
  },
  page_paint_x_now: function(cell) {
    return Module.page.paintXNow(cell);
  },
  page_hide_all_marks: function() {
    return Module.page.hideAllMarks();
  },
  page_set_text: function(box, text) {
    return Module.page.setText(box, UTF8ToString(text));
  },
  page_repaint_window: function() {
    return Module.page.repaintWindow();
  },
  page_focus_main_window: function() {
    return Module.page.focusMainWindow();
  },
  page_show_speaker: function(visible) {
    return Module.page.showSpeaker(visible !== 0);
  },
  page_play_cue: function(cue) {
    return Module.page.playCue(cue);
  },
  page_beep: function() {
    return Module.page.beep();
  },
  page_clock_seconds: function() {
    return Math.floor(Date.now() / 1000);
  },
  page_seed_random: function(seed) {
    return Module.page.seedRandom(seed >>> 0);
  },
  page_draw_random: function() {
    return Module.page.drawRandom();
  },
});
