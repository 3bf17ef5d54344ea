#include "web/page_seam.h"

#include <emscripten.h>

#include <iterator>

#include "media/help_boxes.h"
#include "web/page_imports.h"

namespace {

// The page's names of the text boxes, in the order of TextBox: the score boxes by the names of the
// printed layout, then the status line.
constexpr const char* TextBoxNames[] = {"ONE", "COMPUTER", "TWO", "DRAWS", "STATUS_LINE"};
static_assert(std::size(TextBoxNames) == static_cast<size_t>(TextBox::StatusLine) + 1, "a name per text box");

class PageSeam : public Seam {
  public:
    void showMark(int cell, Mark mark) override { page_show_mark(cell, mark == Mark::O); }
    void paintXNow(int cell) override { page_paint_x_now(cell); }
    void hideAllMarks() override { page_hide_all_marks(); }
    void setText(TextBox box, const char* text) override
    {
        page_set_text(TextBoxNames[static_cast<int>(box)], text);
    }
    void repaintWindow() override { page_repaint_window(); }
    // The page paints whenever the game gives the thread back; nothing waits to be painted.
    void updateWindow() override {}
    void focusMainWindow() override { page_focus_main_window(); }
    void showSpeaker(bool visible) override { page_show_speaker(visible); }
    void minimiseWindow() override { page_minimise_window(); }
    bool openHelp() override
    {
        return page_open_help(HelpInUseBox.title, HelpInUseBox.text, HelpMissingBox.title,
                              HelpMissingBox.text) != 0;
    }

    // The browser paints (the X above all) and takes input while the game sleeps here; the page
    // queues that input until the entry that slept has returned.
    void pause(int milliseconds) override { emscripten_sleep(static_cast<unsigned>(milliseconds)); }
    void playCue(Cue cue) override
    {
        page_play_cue(static_cast<int>(cue));
    } // the cue's own number, its file's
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
