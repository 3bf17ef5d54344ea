/*
 * Turns each call the game makes on its seam into one line of text appended to `calls`, so a test
 * can compare a whole exchange, order included, with a list of strings. Answers come from fields
 * the test sets beforehand, and `only` filters the log afterwards. The wording of each line is
 * what the tests compare, so changing it breaks their expectations.
 */
#include "tests/support/recorder.h"

namespace {

std::string markName(Mark mark) { return mark == Mark::X ? "X" : "O"; }

// How the calls name the texts, in the order of TextBox.
const char* const TextBoxNames[] = {"one", "computer", "two", "draws", "status"};

} // namespace

void Recorder::showMark(int cell, Mark mark)
{
    calls.push_back("show " + markName(mark) + " " + std::to_string(cell));
}
void Recorder::paintXNow(int cell) { calls.push_back("paint X " + std::to_string(cell)); }
void Recorder::hideAllMarks() { calls.push_back("hide marks"); }
void Recorder::setText(TextBox box, const char* text)
{
    calls.push_back(std::string("text ") + TextBoxNames[static_cast<int>(box)] + " " + text);
}
void Recorder::repaintWindow() { calls.push_back("repaint"); }
void Recorder::updateWindow() { calls.push_back("update"); }
void Recorder::focusMainWindow() { calls.push_back("focus"); }
void Recorder::showSpeaker(bool visible) { calls.push_back(visible ? "speaker show" : "speaker hide"); }
void Recorder::minimiseWindow() { calls.push_back("minimise"); }
bool Recorder::openHelp()
{
    calls.push_back("help");
    return helpOpens;
}

void Recorder::pause(int milliseconds) { calls.push_back("pause " + std::to_string(milliseconds)); }
// A cue by its number in the catalogue of sounds.
void Recorder::playCue(Cue cue) { calls.push_back("cue " + std::to_string(static_cast<int>(cue))); }
void Recorder::beep() { calls.push_back("beep"); }

int64_t Recorder::clockSeconds()
{
    calls.push_back("time");
    return now;
}

void Recorder::seedRandom(uint32_t seed) { calls.push_back("srand " + std::to_string(seed)); }

int32_t Recorder::drawRandom()
{
    int32_t value;
    // Scripted values go out first, front to back, and are used up; the generator state moves only
    // once the script is empty.
    if (!draws.empty()) {
        value = draws.front();
        draws.pop_front();
    }
    else {
        // Unsigned arithmetic wraps modulo 2^32, so overflow is well defined and every new
        // Recorder repeats the same sequence.
        fallbackState_ = fallbackState_ * 1103515245u + 12345u;
        // Keeps bits 16 to 30, giving 0 to 32767.
        value = static_cast<int32_t>((fallbackState_ >> 16) & 0x7fff);
    }
    calls.push_back("rand " + std::to_string(value));
    return value;
}

std::vector<std::string> Recorder::only(const std::string& prefix) const
{
    std::vector<std::string> out;
    // An empty prefix matches every call.
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0) out.push_back(call);
    return out;
}
