// How long a program takes to show its window, seen from outside it:
//
//     start_watch [--timeout SECONDS] -- PROGRAM [ARGS...]
//
// Connects to the X server in DISPLAY, listens for windows created and
// mapped on the root window, then starts PROGRAM. Every top-level window
// created from then on gets a damage object (the X DAMAGE extension), so the
// first drawing into it is reported by the server itself, whoever draws and
// however (shared memory, a plain image, GL). Prints, in milliseconds from
// the moment just before PROGRAM was started,
//
//     mapped 41.2
//     first-pixels 47.9
//     size 1136x640
//
// (the last, the mapped window's size in device pixels),
// and then kills PROGRAM. Exits 1 when either did not happen within the
// timeout (default 20 s) or when PROGRAM could not be started; then the
// missing line says "never". The program's own traces are not needed: the
// times include loading its libraries and everything its main does before
// the window exists.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

extern char** environ;

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

int usage() {
    std::fputs("usage: start_watch [--timeout SECONDS] -- PROGRAM [ARGS...]\n", stderr);
    return 2;
}

void print(const char* what, double ms) {
    if (ms < 0)
        std::printf("%s never\n", what);
    else
        std::printf("%s %.2f\n", what, ms);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    double timeoutS = 20;
    int at = 1;
    for (; at < argc; ++at) {
        if (std::strcmp(argv[at], "--") == 0) {
            ++at;
            break;
        }
        if (std::strcmp(argv[at], "--timeout") == 0 && at + 1 < argc)
            timeoutS = std::atof(argv[++at]);
        else
            return usage();
    }
    if (at >= argc)
        return usage();

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fputs("start_watch: cannot open the display\n", stderr);
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fputs("start_watch: the X server has no DAMAGE extension\n", stderr);
        return 1;
    }
    int major = 1;
    int minor = 1;
    XDamageQueryVersion(dpy, &major, &minor);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    // A window that is gone by the time its damage is asked for raises an
    // error that must not end the watch.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSync(dpy, False);

    const double start = nowMs();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[at], nullptr, nullptr, argv + at, environ) != 0) {
        std::fprintf(stderr, "start_watch: cannot start %s: %s\n", argv[at], std::strerror(errno));
        return 1;
    }

    std::set<Window> created;
    Window shown = None;
    unsigned width = 0;
    unsigned height = 0;
    double mapped = -1;
    double pixels = -1;
    const double deadline = start + timeoutS * 1e3;
    pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
    while (pixels < 0) {
        if (XPending(dpy) == 0) {
            const double left = deadline - nowMs();
            if (left <= 0)
                break;
            poll(&fd, 1, int(left) + 1);
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        const double t = nowMs() - start;
        if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
            // Asked for before the window can be mapped: the program cannot
            // draw into it earlier than the server learns of the map.
            XDamageCreate(dpy, e.xcreatewindow.window, XDamageReportNonEmpty);
            XFlush(dpy);
            created.insert(e.xcreatewindow.window);
        } else if (e.type == MapNotify && mapped < 0 && created.count(e.xmap.window) != 0 &&
                   !e.xmap.override_redirect) {
            mapped = t;
            shown = e.xmap.window;
            Window rootOf = None;
            int x = 0;
            int y = 0;
            unsigned border = 0;
            unsigned depth = 0;
            XGetGeometry(dpy, shown, &rootOf, &x, &y, &width, &height, &border, &depth);
        } else if (e.type == damageEvent + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
            if (d.drawable == shown && shown != None)
                pixels = t;
        }
    }
    print("mapped", mapped);
    print("first-pixels", pixels);
    std::printf("size %ux%u\n", width, height);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XCloseDisplay(dpy);
    return mapped >= 0 && pixels >= 0 ? 0 : 1;
}
