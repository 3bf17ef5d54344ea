#include "web/page_seam.h"

#include <emscripten.h>

#include "web/page_imports.h"

namespace {

class PageSeam : public Seam {
  public:
    void showMark(int cell, Mark mark) override { page_show_mark(cell, mark == Mark::O); }
    void paintXNow(int cell) override { page_paint_x_now(cell); }
    void hideAllMarks() override { page_hide_all_marks(); }
    void setText(TextBox box, const char* text) override { page_set_text(static_cast<int>(box), text); }
    void repaintWindow() override { page_repaint_window(); }
    // The page paints whenever the game gives the thread back; nothing waits to be painted.
    void updateWindow() override {}
    void focusMainWindow() override { page_focus_main_window(); }
    void showSpeaker(bool visible) override { page_show_speaker(visible); }

    // The browser paints (the X above all) and takes input while the game sleeps here; the page
    // queues that input until the entry that slept has returned.
    void pause(int milliseconds) override { emscripten_sleep(static_cast<unsigned>(milliseconds)); }
    void playCue(Cue cue) override { page_play_cue(static_cast<int>(cue)); } // the page's cue files by number
    void beep() override { page_beep(); }
    int64_t clockSeconds() override { return static_cast<int64_t>(page_clock_seconds()); }
    void seedRandom(uint32_t seed) override { page_seed_random(seed); }
    int32_t drawRandom() override { return page_draw_random(); }
};

} // namespace

Seam& pageSeam()
{
    static PageSeam instance;
    return instance;
}
