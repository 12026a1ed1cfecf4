// Starts Tovanu, presses Return ("Begin", the set-up window's default button) the moment
// the set-up window is mapped on the X display, and reports how long the program takes to
// answer with the drill window, and how much memory it has used by then:
//
//   begin_probe SETTLE_MS PROGRAM [ARGS...]
//
// prints "<ms to the set-up window's map> <ms from Return to the drill window's map>
// <peak resident kB>" and ends the program. The key goes in through the XTEST extension,
// as a keyboard's would; the memory is VmHWM from /proc/<pid>/status SETTLE_MS after the
// drill window's map. No window manager is assumed (see startup_probe.cpp).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const char* const kSetUpTitle = "Tovanu - Drill Parameters Selection";
const char* const kDrillTitle = "Math Practice";

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool HasTitle(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    bool same = false;
    if (XFetchName(display, window, &name) && name) {
        same = std::strcmp(name, title) == 0;
        XFree(name);
    }
    return same;
}

long StatusKb(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

void End(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200 && waitpid(pid, nullptr, WNOHANG) != pid; ++i)
        usleep(10000);
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

// The next map of a top-level window with the title; 0 when the program ended or a
// minute passed first.
Window AwaitMap(Display* display, pid_t pid, const char* title, double since)
{
    for (;;) {
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            if (poll(&fd, 1, 100) == 0) {
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    std::fprintf(stderr, "begin_probe: the program ended before \"%s\" was shown\n", title);
                    return 0;
                }
                if (NowMs() - since > 60000) {
                    std::fprintf(stderr, "begin_probe: no window \"%s\" within a minute\n", title);
                    return 0;
                }
                continue;
            }
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && HasTitle(display, event.xmap.window, title))
            return event.xmap.window;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "begin_probe: no display with the XTEST extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        std::perror("begin_probe: exec");
        _exit(127);
    }

    const Window setUp = AwaitMap(display, pid, kSetUpTitle, start);
    if (!setUp) {
        End(pid);
        return 1;
    }
    const double mappedAt = NowMs();
    // The keyboard goes to the set-up window, as a click on it would send it there.
    XSetInputFocus(display, setUp, RevertToParent, CurrentTime);
    const KeyCode returnKey = XKeysymToKeycode(display, XK_Return);
    XTestFakeKeyEvent(display, returnKey, True, CurrentTime);
    XTestFakeKeyEvent(display, returnKey, False, CurrentTime);
    XFlush(display);
    const double pressedAt = NowMs();

    if (!AwaitMap(display, pid, kDrillTitle, pressedAt)) {
        End(pid);
        return 1;
    }
    const double answeredAt = NowMs();
    usleep(static_cast<useconds_t>(settleMs) * 1000);
    const long peakKb = StatusKb(pid, "VmHWM");
    std::printf("%.1f %.1f %ld\n", mappedAt - start, answeredAt - pressedAt, peakKb);
    std::fflush(stdout);
    End(pid);
    XCloseDisplay(display);
    return 0;
}
