// Prints where the window's controls sit, from the very layout the game is built with, as the
// text file tests/e2e/layout.txt that the end-to-end, soak and bench scripts read. The file is
// committed and a native test compares it with this program's output, so the scripts need no
// compiler and no build of their own to know the layout, and a layout change cannot leave them
// behind unnoticed.
//
// Lines: "KIND [NAME] NUMBERS...", client pixels of the 800x544 window, rectangles as x y w h:
//   window W H; cell_columns X...; cell_rows Y...; cell_size W H; status_line x y w h;
//   score ONE|TWO|COMPUTER|DRAWS x y w h; speaker x y w h PICTURE;
//   button NAME x y w h NORMAL_PICTURE PRESSED_PICTURE.
#include <cstdio>

#include "resources/resource_ids.h"
#include "ui/button_pictures.h"
#include "ui/layout.h"

namespace {

struct Name {
    int id;
    const char* kind;
    const char* name;
};

// The scripts' names of the controls they click on or read.
constexpr Name Names[] = {
    {150, "score", "ONE"},
    {210, "score", "TWO"},
    {180, "score", "COMPUTER"},
    {4650, "score", "DRAWS"},
    {SpeakerPicture, "speaker", ""},
    {NewGameButton, "button", "NEW_GAME"},
    {ExitGameButton, "button", "EXIT_GAME"},
    {ComputerButton, "button", "COMPUTER"},
    {HumanButton, "button", "HUMAN"},
    {ClassicButton, "button", "CLASSIC"},
    {PlusButton, "button", "PLUS"},
    {MinimiseButton, "button", "MINIMISE"},
    {CloseButton, "button", "CLOSE"},
    {HelpButton, "button", "HELP"},
    {SoundButton, "button", "SOUND"},
    {EndGameButton, "button", "END_GAME"},
};

const Name* nameOf(int id)
{
    for (const Name& entry : Names)
        if (entry.id == id) return &entry;
    return nullptr;
}

void printRow(const char* kind, const std::array<int, 5>& values)
{
    std::printf("%s", kind);
    for (int value : values)
        std::printf(" %d", value);
    std::printf("\n");
}

} // namespace

int main()
{
    std::printf(
        "# Where the game's controls sit, in client pixels (x y w h). Written by tests/e2e/print_layout.cpp\n"
        "# from ui/layout.h; do not edit. After a layout change: cmake --build --preset native --target "
        "e2e_layout_file\n");
    std::printf("window %d %d\n", WindowWidth, WindowHeight);
    printRow("cell_columns", CellColumnX);
    printRow("cell_rows", CellRowY);
    std::printf("cell_size %d %d\n", CellWidth, CellHeight);
    const ControlPlace& status = StatusLinePlace;
    std::printf("status_line %d %d %d %d\n", status.x, status.y, status.width, status.height);
    for (const ControlPlace& control : LeadingControls) {
        const Name* name = nameOf(control.id);
        if (name == nullptr) {
            std::fprintf(stderr, "print_layout: control %d has no name here\n", control.id);
            return 1;
        }
        std::printf("%s%s%s %d %d %d %d", name->kind, *name->name ? " " : "", name->name, control.x,
                    control.y, control.width, control.height);
        if (control.kind == ControlKind::PictureButton)
            std::printf(" %d %d", buttonPicture(control.id, false), buttonPicture(control.id, true));
        else if (control.id == SpeakerPicture)
            std::printf(" %d", IDB_SPEAKER);
        std::printf("\n");
    }
    return 0;
}
