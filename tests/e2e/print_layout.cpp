// Prints where the window's controls sit, from the very layout the game is built with, as the
// text file tools/drive/layout.txt that the end-to-end, soak, play and bench scripts read. The file
// is committed and a native test compares it with this program's output, so the scripts need no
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
    {IDC_SCORE_PLAYER_ONE, "score", "ONE"},
    {IDC_SCORE_PLAYER_TWO, "score", "TWO"},
    {IDC_SCORE_COMPUTER, "score", "COMPUTER"},
    {IDC_SCORE_DRAWS, "score", "DRAWS"},
    {IDC_SPEAKER, "speaker", ""},
    {IDC_NEW_GAME_BUTTON, "button", "NEW_GAME"},
    {IDC_EXIT_GAME_BUTTON, "button", "EXIT_GAME"},
    {IDC_COMPUTER_BUTTON, "button", "COMPUTER"},
    {IDC_HUMAN_BUTTON, "button", "HUMAN"},
    {IDC_CLASSIC_BUTTON, "button", "CLASSIC"},
    {IDC_PLUS_BUTTON, "button", "PLUS"},
    {IDC_MINIMISE_BUTTON, "button", "MINIMISE"},
    {IDC_CLOSE_BUTTON, "button", "CLOSE"},
    {IDC_HELP_BUTTON, "button", "HELP"},
    {IDC_SOUND_BUTTON, "button", "SOUND"},
    {IDC_END_GAME_BUTTON, "button", "END_GAME"},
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
        else if (control.id == IDC_SPEAKER)
            std::printf(" %d", IDB_SPEAKER);
        std::printf("\n");
    }
    return 0;
}
