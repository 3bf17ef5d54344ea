// What the page does for the game: functions of the page's JavaScript (page_imports.js), linked into
// the WebAssembly module as imports.
#pragma once

#include <cstdint>

extern "C" {
void page_show_mark(int cell, int isO);
void page_paint_x_now(int cell);
void page_hide_all_marks();
void page_set_text(const char* box, const char* text); // box: the page's name of the TextBox
void page_repaint_window();
void page_focus_main_window();
void page_show_speaker(int visible);
void page_minimise_window();
// The two boxes' titles and texts; 0 when a help window was open already (the in-use box).
int page_open_help(const char* inUseTitle, const char* inUseText, const char* missingTitle,
                   const char* missingText);
void page_play_cue(int cue);
void page_beep();
double page_clock_seconds();
void page_seed_random(uint32_t seed);
int32_t page_draw_random();
}
