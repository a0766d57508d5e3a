// Starts a windowed program on the current X display and measures it from
// outside, as a player's machine would see it:
//   first_pixel_ms  from the start to the first screen pixel that changes
//   cpu_percent     its processor time (all threads) over the measured span
//   cpu_ms_per_frame the same per 1/60 s display frame
//   presents_per_s  screen updates seen in that span
//   rss_mb          its resident memory at the end
// Clicks can be sent at set times after the first pixel, to reach a screen,
// and the window saved as a PNG at the end, to see what was measured.
// With --runs N it needs no display: it runs a program that ends by itself N
// times and prints the median wall time and the largest resident memory.
//
//   window_probe [--settle S] [--measure S] [--click X,Y@S ...] [--screenshot FILE]
//                -- PROGRAM ARGS...
//   window_probe --runs N -- PROGRAM ARGS...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double displayFrameSeconds = 1.0 / 60;

// A left click, placed relative to the window's top left corner and timed from the first changed
// pixel, not from the click before it.
struct Click {
    int x = 0;
    int y = 0;
    double afterSeconds = 0;
};

struct Options {
    // Also counted from the first changed pixel; if the clicks run past it, measuring starts
    // straight after the last one.
    double settleSeconds = 2;
    double measureSeconds = 5;
    std::vector<Click> clicks;
    std::string screenshot;
    int runs = 0;  // more than 0: run to the end, no window
    // Pointers into argv, closed by a null pointer as execvp requires.
    std::vector<char*> command;
};

bool parseClick(const std::string& text, Click& click) {
    return std::sscanf(text.c_str(), "%d,%d@%lf", &click.x, &click.y, &click.afterSeconds) == 3;
}

// Reads options as name and value pairs up to "--"; what follows is the program to run. --click
// may be repeated, and its order is kept.
bool parseOptions(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (arg == "--settle") {
            options.settleSeconds = std::stod(value);
        } else if (arg == "--measure") {
            options.measureSeconds = std::stod(value);
        } else if (arg == "--screenshot") {
            options.screenshot = value;
        } else if (arg == "--runs") {
            options.runs = std::stoi(value);
        } else if (arg == "--click") {
            Click click;
            if (!parseClick(value, click)) return false;
            options.clicks.push_back(click);
        } else {
            return false;
        }
    }
    // The ++i steps over "--". Without one, i is already argc, nothing is copied, and the command
    // holds just its closing null, so the size test refuses it.
    for (++i; i < argc; ++i) options.command.push_back(argv[i]);
    options.command.push_back(nullptr);
    return options.command.size() > 1;
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// utime + stime of every thread, in seconds.
double processorSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The program's name stands in parentheses and may itself hold spaces or ')', so fields are
    // counted from the last ')'. An unreadable file has none and gives 0.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    // The text after ") " begins with field 3, the state; utime is field 14 and stime field 15 in
    // proc's numbering from 1.
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) utime = std::stoull(field);
        if (index == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    // Both are in clock ticks: 250 ticks at 100 a second make 2.5 s.
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double residentMegabytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        // The line gives kilobytes, so 204800 becomes 200. stod skips the blanks after the colon
        // and stops before the unit.
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// Samples the whole screen so that two grabs can be compared. The size is read once, and the
// display is borrowed, so it must stay open while grabs are made.
struct ScreenImage {
    explicit ScreenImage(Display* display)
        : display(display),
          root(DefaultRootWindow(display)),
          width(DisplayWidth(display, DefaultScreen(display))),
          height(DisplayHeight(display, DefaultScreen(display))) {}

    // Takes one pixel in four both ways, so an 800 x 600 screen gives 200 x 150 = 30000 values. A
    // change shows up if it touches a sampled pixel. A failed XGetImage gives an empty vector.
    std::vector<unsigned long> grab() const {
        std::vector<unsigned long> pixels;
        XImage* image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image) return pixels;
        pixels.reserve(static_cast<std::size_t>(width / 4) * (height / 4));
        for (int y = 0; y < height; y += 4) {
            for (int x = 0; x < width; x += 4) pixels.push_back(XGetPixel(image, x, y));
        }
        XDestroyImage(image);
        return pixels;
    }

    Display* display;
    Window root;
    int width;
    int height;
};

// The program's window: the topmost mapped child of the root; none gives 0.
Window programWindow(Display* display, XWindowAttributes& attributes) {
    // On success `attributes` describes the returned window, because the search stops there. On 0
    // it may be unset or describe a rejected window, so callers must test the result first. As a
    // child of the root, the window has its x and y in screen coordinates.
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    // XQueryTree lists children from bottom to top, so the walk runs backwards. The index is
    // tested before it drops: a count of 3 visits 2, 1, 0, and 0 children visit nothing.
    for (unsigned int i = count; i-- > 0 && !found;) {
        // Input-only windows can be mapped too but have no pixels, so they are passed over.
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.c_class == InputOutput) {
            found = children[i];
        }
    }
    if (children) XFree(children);
    return found;
}

// Copies the window's rectangle from the root, so the picture holds what the screen shows there,
// including anything lying on top. Each handle below is made only if the one before it was, which
// lets one else branch report a failure at any stage.
void saveWindow(Display* display, const std::string& file) {
    XWindowAttributes window;
    XImage* image = programWindow(display, window) ? XGetImage(display, DefaultRootWindow(display), window.x, window.y,
                                                               static_cast<unsigned>(window.width),
                                                               static_cast<unsigned>(window.height), AllPlanes, ZPixmap)
                                                   : nullptr;
    const auto width = static_cast<unsigned>(image ? window.width : 0);
    const auto height = static_cast<unsigned>(image ? window.height : 0);
    FILE* out = image ? std::fopen(file.c_str(), "wb") : nullptr;
    png_structp png = out ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr) : nullptr;
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back here with a nonzero value, which leads to the message
    // and then to the shared clean-up.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(width * 3);
        for (unsigned py = 0; py < height; ++py) {
            for (unsigned px = 0; px < width; ++px) {
                const unsigned long pixel = XGetPixel(image, static_cast<int>(px), static_cast<int>(py));
                // Takes the pixel as 0xRRGGBB: 0x336699 is stored as 0x33, 0x66, 0x99, the byte
                // order of an RGB row. The casts drop the higher bits.
                row[px * 3] = static_cast<png_byte>(pixel >> 16);
                row[px * 3 + 1] = static_cast<png_byte>(pixel >> 8);
                row[px * 3 + 2] = static_cast<png_byte>(pixel);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    } else {
        std::cerr << "window_probe: cannot save the window as " << file << "\n";
    }
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (out) std::fclose(out);
    if (image) XDestroyImage(image);
}

// Looks the window up afresh for each click, so one that has moved or been replaced is still hit.
// With the window at 100,50, a click at 400,300 lands on screen point 500,350.
void click(Display* display, const Click& at) {
    XWindowAttributes window;
    if (!programWindow(display, window)) {
        std::cerr << "window_probe: no window to click\n";
        return;
    }
    XTestFakeMotionEvent(display, -1, window.x + at.x, window.y + at.y, CurrentTime);
    // XSync makes the server handle the event before the pause starts; otherwise the move, press
    // and release could sit in the client's buffer and go out together.
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

// Screen updates, counted through damage reports on the root.
class PresentCounter {
public:
    explicit PresentCounter(Display* display) : display_(display) {
        int error = 0;
        if (XDamageQueryExtension(display, &eventBase_, &error)) {
            // With ReportNonEmpty the server sends a report when the damaged region goes from
            // empty to non-empty, and no more until it is emptied. Without the extension damage_
            // stays 0 and drain() counts nothing.
            damage_ = XDamageCreate(display, DefaultRootWindow(display), XDamageReportNonEmpty);
        }
    }
    // Takes the reports queued so far.
    long drain() {
        long seen = 0;
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (damage_ && event.type == eventBase_ + XDamageNotify) {
                // Empties the region so that the next update is reported again; without this the
                // count would stop after the first. Updates that arrive before the region is
                // emptied merge into one.
                XDamageSubtract(display_, damage_, None, None);
                ++seen;
            }
        }
        return seen;
    }

private:
    Display* display_;
    int eventBase_ = 0;
    Damage damage_ = 0;
};

// Returns in the parent with the child's pid. The child comes past execvp only on failure, and
// leaves by _exit so that the parent's exit handlers and copied output buffers are not run a
// second time.
pid_t launch(std::vector<char*>& command) {
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command.data());
        std::perror("window_probe: exec");
        _exit(127);
    }
    return child;
}

// Times the runs one after another. One that is killed or exits nonzero, including the 127 from a
// failed exec, ends the series without printing figures.
int runToTheEnd(Options& options) {
    std::vector<double> wallMs;
    long largestRssKb = 0;
    for (int run = 0; run < options.runs; ++run) {
        const Clock::time_point begun = Clock::now();
        const pid_t child = launch(options.command);
        int status = 0;
        rusage usage{};
        // wait4 gives the usage of this child alone, so its peak memory is not mixed with that of
        // earlier runs; ru_maxrss is in kilobytes on Linux.
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::cerr << "window_probe: " << options.command[0] << " failed\n";
            return 1;
        }
        wallMs.push_back(secondsSince(begun) * 1000);
        largestRssKb = std::max(largestRssKb, usage.ru_maxrss);
    }
    std::sort(wallMs.begin(), wallMs.end());
    // 5 runs take the third fastest; 4 runs take index 2, the upper of the middle two. main calls
    // this with runs above 0, so the list is not empty.
    std::printf("wall_ms %.2f\n", wallMs[wallMs.size() / 2]);
    std::printf("max_rss_mb %.1f\n", static_cast<double>(largestRssKb) / 1024);
    return 0;
}

// Returns at once for zero or less, so callers can pass a target time minus the time already gone.
void sleepFor(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: window_probe [--settle S] [--measure S] [--click X,Y@S ...] -- PROGRAM ARGS...\n"
                     "       window_probe --runs N -- PROGRAM ARGS...\n";
        return 2;
    }
    if (options.runs > 0) return runToTheEnd(options);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::cerr << "window_probe: no X display\n";
        return 2;
    }
    const ScreenImage screen(display);
    // Must be taken before the launch, as it is the picture the first change is measured against.
    const std::vector<unsigned long> before = screen.grab();

    const Clock::time_point start = Clock::now();
    const pid_t child = launch(options.command);
    double firstPixelMs = -1;
    // Waits up to 30 s for a change anywhere on the screen, so other programs drawing at the same
    // time would count too. The 0.5 ms pause plus the time of a grab limits how finely
    // first_pixel_ms is known.
    while (secondsSince(start) < 30) {
        if (screen.grab() != before) {
            firstPixelMs = secondsSince(start) * 1000;
            break;
        }
        // WNOHANG keeps this from blocking; a program that ends without a visible change stops the
        // wait early.
        if (waitpid(child, nullptr, WNOHANG) == child) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (firstPixelMs < 0) {
        std::cerr << "window_probe: the program showed nothing\n";
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    }
    const Clock::time_point shown = Clock::now();
    // Times are absolute, so delays do not add up: clicks at 1 and 3 leave a second wait of 2 s
    // less what the first click took. A click whose time has passed goes out at once.
    for (const Click& at : options.clicks) {
        sleepFor(at.afterSeconds - secondsSince(shown));
        click(display, at);
    }
    sleepFor(options.settleSeconds - secondsSince(shown));

    PresentCounter presents(display);
    // Discards the reports queued before the measured span, so they are not counted in it.
    presents.drain();
    const double cpuBefore = processorSeconds(child);
    const Clock::time_point measured = Clock::now();
    long presented = 0;
    while (secondsSince(measured) < options.measureSeconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        presented += presents.drain();
    }
    // The real length of the span, which can run a little past measureSeconds; the rates divide by
    // this.
    const double wall = secondsSince(measured);
    const double cpu = processorSeconds(child) - cpuBefore;
    // Read while the program still runs, since its figures in /proc go with it. The screenshot
    // comes after the readings so that its cost stays out of them.
    const double rss = residentMegabytes(child);
    if (!options.screenshot.empty()) saveWindow(display, options.screenshot);

    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);

    std::printf("first_pixel_ms %.1f\n", firstPixelMs);
    std::printf("cpu_percent %.1f\n", cpu / wall * 100);
    // With 1.25 s of processor time in 5 s, cpu_percent is 25; the span holds 300 display frames,
    // which gives 4.167 ms each. Several busy threads can take the percentage above 100.
    std::printf("cpu_ms_per_frame %.3f\n", cpu / (wall / displayFrameSeconds) * 1000);
    std::printf("presents_per_s %.1f\n", static_cast<double>(presented) / wall);
    std::printf("rss_mb %.1f\n", rss);
    return 0;
}
