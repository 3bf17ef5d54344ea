// Watches a top-level window on the X display from outside, for the speed comparison of bench/run.py.
// Native Linux, Xlib only. It reads the screen with XGetImage every 10 ms, so its answers are good to
// about 10-15 ms; a screenshot with ImageMagick takes 0.25-0.35 s on these machines, longer than the
// differences it would have to show.
//
//   window_probe start TITLE SINCE TIMEOUT REF.ppm
//       Waits for a viewable top-level window named TITLE, then until the window shows exactly what
//       REF.ppm holds (at least 99.5 % of the pixels equal). SINCE is the start of the program, in
//       seconds since the epoch (Python: time.time()). Prints "shown=S painted=S" in seconds since
//       SINCE; "painted=timeout" and the best match when it never matched.
//   window_probe settle TITLE SINCE TIMEOUT QUIET OUT.ppm
//       Waits for the window, then until its picture has not changed for QUIET seconds, and saves
//       that picture: the reference of "start". Prints "settled=S", the time of the last change in
//       seconds since SINCE.
//   window_probe change TITLE X Y W H TIMEOUT -- COMMAND [ARGS...]
//       Keeps the rectangle (window coordinates) as it is, runs COMMAND (a click, say) and waits until
//       at least 10 % of the rectangle's pixels differ from before. Prints "changed=S" in seconds
//       since COMMAND was started.
//   window_probe reply TITLE TIMEOUT CLICKED OTHER... -- COMMAND [ARGS...]
//       For a click against the computer. CLICKED and each OTHER are rectangles "X,Y,W,H" in window
//       coordinates: the clicked cell (its X), the other cells (the computer's O, or the result
//       written over them), which follow the pause. Keeps them as they are, runs COMMAND and reads
//       them every 10 ms. Prints "x=S o=S xgap=S gap=S most=N": the seconds from COMMAND to the
//       first reading that showed each ("none" when it never came within TIMEOUT), the seconds
//       between each of those readings and the one before it (the X, or the rest, came in that
//       time; a busy machine may hold the probe up for longer than 10 ms), and the rectangle that had
//       changed most in that reading of the rest (1 is CLICKED; where the O went). The caller judges
//       how long the X stood alone. To be held up less, the probe raises its own priority and that
//       of the X server it reads (the peer of its display connection), where it may (as root).
//
// Exit status 0 when the awaited state was seen, 1 on timeout, 2 on a usage or display error.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long PollNanoseconds = 10 * 1000 * 1000;

double epochNow()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void pollPause()
{
    timespec pause{0, PollNanoseconds};
    nanosleep(&pause, nullptr);
}

// A window may go away between two requests; such errors are no reason to stop watching.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB, row by row

    bool sameSize(const Picture& other) const { return width == other.width && height == other.height; }
};

// Fraction of equal pixels of two pictures of the same size (0 when the sizes differ).
double equalShare(const Picture& a, const Picture& b)
{
    if (!a.sameSize(b) || a.rgb.empty()) return 0.0;
    size_t equal = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i)
        equal += a.rgb[i] == b.rgb[i];
    return static_cast<double>(equal) / static_cast<double>(a.rgb.size());
}

bool writePpm(const char* path, const Picture& picture)
{
    FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    std::fprintf(out, "P6\n%d %d\n255\n", picture.width, picture.height);
    std::vector<unsigned char> line(static_cast<size_t>(picture.width) * 3);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = picture.rgb[static_cast<size_t>(y) * picture.width + x];
            line[3 * x] = static_cast<unsigned char>(p >> 16);
            line[3 * x + 1] = static_cast<unsigned char>(p >> 8);
            line[3 * x + 2] = static_cast<unsigned char>(p);
        }
        std::fwrite(line.data(), 1, line.size(), out);
    }
    return std::fclose(out) == 0;
}

bool readPpm(const char* path, Picture& picture)
{
    FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    int maxValue = 0;
    const bool header = std::fscanf(in, "P6 %d %d %d", &picture.width, &picture.height, &maxValue) == 3 &&
                        maxValue == 255 && std::fgetc(in) != EOF;
    bool ok = false;
    if (header && picture.width > 0 && picture.height > 0) {
        std::vector<unsigned char> data(static_cast<size_t>(picture.width) * picture.height * 3);
        ok = std::fread(data.data(), 1, data.size(), in) == data.size();
        picture.rgb.resize(data.size() / 3);
        for (size_t i = 0; ok && i < picture.rgb.size(); ++i)
            picture.rgb[i] =
                (uint32_t{data[3 * i]} << 16) | (uint32_t{data[3 * i + 1]} << 8) | data[3 * i + 2];
    }
    std::fclose(in);
    return ok;
}

class Desktop {
  public:
    bool open()
    {
        display_ = XOpenDisplay(nullptr);
        if (!display_) return false;
        XSetErrorHandler(ignoreErrors);
        root_ = DefaultRootWindow(display_);
        netWmName_ = XInternAtom(display_, "_NET_WM_NAME", False);
        utf8_ = XInternAtom(display_, "UTF8_STRING", False);
        XWindowAttributes attributes;
        XGetWindowAttributes(display_, root_, &attributes);
        screenWidth_ = attributes.width;
        screenHeight_ = attributes.height;
        return true;
    }

    // A viewable child of the root window whose WM_NAME or _NET_WM_NAME is the title; 0 if none.
    Window find(const std::string& title)
    {
        Window rootReturn, parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) return 0;
        for (unsigned i = count; i-- > 0 && !found;) { // topmost first
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display_, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            if (nameOf(children[i]) == title) found = children[i];
        }
        if (children) XFree(children);
        return found;
    }

    // Raises the priority of this process and of the X server behind the connection; silently
    // leaves them as they are where that is not allowed.
    void raisePriority()
    {
        setpriority(PRIO_PROCESS, 0, -10);
        ucred peer{};
        socklen_t size = sizeof peer;
        if (getsockopt(ConnectionNumber(display_), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
            peer.pid > 0)
            setpriority(PRIO_PROCESS, static_cast<id_t>(peer.pid), -10);
    }

    // The window's rectangle on the screen, clipped to the screen.
    bool placeOf(Window window, int& x, int& y, int& width, int& height)
    {
        XWindowAttributes attributes;
        Window child;
        if (!XGetWindowAttributes(display_, window, &attributes)) return false;
        if (!XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child)) return false;
        width = attributes.width;
        height = attributes.height;
        return true;
    }

    // The screen's content in a rectangle (clipped to the screen); empty when it cannot be read.
    Picture grab(int x, int y, int width, int height)
    {
        Picture picture;
        if (x < 0) width += x, x = 0;
        if (y < 0) height += y, y = 0;
        if (x + width > screenWidth_) width = screenWidth_ - x;
        if (y + height > screenHeight_) height = screenHeight_ - y;
        if (width <= 0 || height <= 0) return picture;
        XImage* image = XGetImage(display_, root_, x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image) return picture;
        picture.width = width;
        picture.height = height;
        picture.rgb.resize(static_cast<size_t>(width) * height);
        const bool fast = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                          image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
        for (int j = 0; j < height; ++j) {
            const auto* row = reinterpret_cast<const uint32_t*>(image->data + static_cast<size_t>(j) *
                                                                                  image->bytes_per_line);
            for (int i = 0; i < width; ++i) {
                const unsigned long pixel = fast ? row[i] : XGetPixel(image, i, j);
                picture.rgb[static_cast<size_t>(j) * width + i] = static_cast<uint32_t>(pixel & 0xFFFFFF);
            }
        }
        XDestroyImage(image);
        return picture;
    }

    Picture grabWindow(Window window)
    {
        int x, y, width, height;
        if (!placeOf(window, x, y, width, height)) return {};
        return grab(x, y, width, height);
    }

  private:
    std::string nameOf(Window window)
    {
        std::string name;
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, netWmName_, 0, 1024, False, utf8_, &type, &format, &items,
                               &after, &data) == Success &&
            data) {
            name.assign(reinterpret_cast<char*>(data), items);
            XFree(data);
            if (!name.empty()) return name;
        }
        char* plain = nullptr;
        if (XFetchName(display_, window, &plain) && plain) {
            name = plain;
            XFree(plain);
        }
        return name;
    }

    Display* display_ = nullptr;
    Window root_ = 0;
    Atom netWmName_ = 0, utf8_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
};

Window waitForWindow(Desktop& screen, const std::string& title, double deadline)
{
    for (;;) {
        if (const Window window = screen.find(title)) return window;
        if (epochNow() > deadline) return 0;
        pollPause();
    }
}

// Starts the command whose words begin at COMMAND, as a child process; its pid, or -1.
pid_t startCommand(char** command)
{
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    return child;
}

int start(Desktop& screen, int argc, char** argv)
{
    if (argc != 6) return 2;
    const std::string title = argv[2];
    const double since = std::atof(argv[3]);
    const double deadline = since + std::atof(argv[4]);
    Picture reference;
    if (!readPpm(argv[5], reference)) {
        std::fprintf(stderr, "window_probe: cannot read %s\n", argv[5]);
        return 2;
    }
    const Window window = waitForWindow(screen, title, deadline);
    if (!window) {
        std::printf("shown=timeout painted=timeout\n");
        return 1;
    }
    const double shown = epochNow() - since;
    double best = 0.0;
    for (;;) {
        const Picture now = screen.grabWindow(window);
        const double captured = epochNow();
        const double share = equalShare(now, reference);
        if (share >= 0.995) {
            std::printf("shown=%.3f painted=%.3f\n", shown, captured - since);
            return 0;
        }
        if (share > best) best = share;
        if (captured > deadline) {
            std::printf("shown=%.3f painted=timeout best_match=%.3f\n", shown, best);
            return 1;
        }
        pollPause();
    }
}

int settle(Desktop& screen, int argc, char** argv)
{
    if (argc != 7) return 2;
    const double since = std::atof(argv[3]);
    const double deadline = since + std::atof(argv[4]);
    const double quiet = std::atof(argv[5]);
    const Window window = waitForWindow(screen, argv[2], deadline);
    if (!window) {
        std::printf("settled=timeout\n");
        return 1;
    }
    Picture last = screen.grabWindow(window);
    double lastChange = epochNow();
    for (;;) {
        pollPause();
        Picture now = screen.grabWindow(window);
        const double captured = epochNow();
        if (!now.sameSize(last) || now.rgb != last.rgb) {
            last = std::move(now);
            lastChange = captured;
        }
        else if (captured - lastChange >= quiet) {
            if (!writePpm(argv[6], last)) return 2;
            std::printf("settled=%.3f\n", lastChange - since);
            return 0;
        }
        if (captured > deadline) {
            std::printf("settled=timeout\n");
            return 1;
        }
    }
}

int change(Desktop& screen, int argc, char** argv)
{
    if (argc < 10 || std::strcmp(argv[8], "--") != 0) return 2;
    const Window window = screen.find(argv[2]);
    int wx, wy, ww, wh;
    if (!window || !screen.placeOf(window, wx, wy, ww, wh)) {
        std::fprintf(stderr, "window_probe: no window named %s\n", argv[2]);
        return 2;
    }
    const int x = wx + std::atoi(argv[3]), y = wy + std::atoi(argv[4]);
    const int width = std::atoi(argv[5]), height = std::atoi(argv[6]);
    const double timeout = std::atof(argv[7]);
    const Picture before = screen.grab(x, y, width, height);

    const double begun = epochNow();
    const pid_t child = startCommand(argv + 9);
    if (child < 0) return 2;
    int result = 1;
    for (;;) {
        const Picture now = screen.grab(x, y, width, height);
        const double captured = epochNow();
        if (now.sameSize(before) && 1.0 - equalShare(now, before) >= 0.10) {
            std::printf("changed=%.4f\n", captured - begun);
            result = 0;
            break;
        }
        if (captured - begun > timeout) {
            std::printf("changed=timeout\n");
            break;
        }
        pollPause();
    }
    int status = 0;
    waitpid(child, &status, 0);
    return result;
}

// Pixels that differ between two pictures (all of them when the sizes differ).
size_t differingPixels(const Picture& a, const Picture& b)
{
    if (!a.sameSize(b)) return a.rgb.size();
    size_t differ = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i)
        differ += a.rgb[i] != b.rgb[i];
    return differ;
}

int reply(Desktop& screen, int argc, char** argv)
{
    if (argc < 7) return 2;
    int dashes = 5;
    while (dashes < argc && std::strcmp(argv[dashes], "--") != 0)
        ++dashes;
    if (dashes + 1 >= argc) return 2;
    const Window window = screen.find(argv[2]);
    int wx, wy, ww, wh;
    if (!window || !screen.placeOf(window, wx, wy, ww, wh)) {
        std::fprintf(stderr, "window_probe: no window named %s\n", argv[2]);
        return 2;
    }
    const double timeout = std::atof(argv[3]);
    // Small rectangles only: a whole window read at once takes 30-300 ms on a busy machine.
    struct Area {
        int x, y, width, height;
        Picture before;
    };
    std::vector<Area> areas; // the clicked one first
    for (int i = 4; i < dashes; ++i) {
        Area a{};
        if (std::sscanf(argv[i], "%d,%d,%d,%d", &a.x, &a.y, &a.width, &a.height) != 4) return 2;
        a.x += wx, a.y += wy;
        areas.push_back(a);
    }
    screen.raisePriority();
    for (Area& a : areas)
        a.before = screen.grab(a.x, a.y, a.width, a.height);
    // A tenth of the clicked rectangle changes for a mark; as many pixels elsewhere for the reply.
    const size_t enough = areas[0].before.rgb.size() / 10;

    const double begun = epochNow();
    const pid_t child = startCommand(argv + dashes + 1);
    if (child < 0) return 2;
    double xAt = -1, oAt = -1, previous = 0, xGap = -1, gap = -1;
    size_t most = 0; // the rectangle that changed most in that reading: the O's
    for (;;) {
        size_t clicked = 0, elsewhere = 0, largest = 0, largestAt = 0;
        for (size_t i = 0; i < areas.size(); ++i) {
            const Area& a = areas[i];
            const size_t differ = differingPixels(a.before, screen.grab(a.x, a.y, a.width, a.height));
            (i == 0 ? clicked : elsewhere) += differ;
            if (i > 0 && differ > largest) largest = differ, largestAt = i;
        }
        const double captured = epochNow() - begun;
        if (elsewhere >= enough && oAt < 0) {
            oAt = captured;
            gap = captured - previous;
            most = largestAt;
        }
        if (clicked >= enough && xAt < 0) {
            xAt = captured;
            xGap = captured - previous;
        }
        previous = captured;
        if ((xAt >= 0 && oAt >= 0) || captured > timeout) break;
        pollPause();
    }
    const auto seconds = [](double at) { return at < 0 ? std::string("none") : std::to_string(at); };
    std::printf("x=%s o=%s xgap=%s gap=%s most=%zu\n", seconds(xAt).c_str(), seconds(oAt).c_str(),
                seconds(xGap).c_str(), seconds(gap).c_str(), most + 1);
    int status = 0;
    waitpid(child, &status, 0);
    return xAt >= 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Desktop screen;
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: window_probe start|settle|change|reply ... (see the top of window_probe.cpp)\n");
        return 2;
    }
    if (!screen.open()) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string command = argv[1];
    int result = 2;
    if (command == "start")
        result = start(screen, argc, argv);
    else if (command == "settle")
        result = settle(screen, argc, argv);
    else if (command == "change")
        result = change(screen, argc, argv);
    else if (command == "reply")
        result = reply(screen, argc, argv);
    if (result == 2) std::fprintf(stderr, "window_probe: bad arguments (see the top of window_probe.cpp)\n");
    return result;
}
