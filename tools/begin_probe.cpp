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

#include "ProcStatus.h"
#include "X11Probe.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using tools::AwaitMap;
using tools::EndProgram;
using tools::NowMs;

namespace {

const char* const kSetUpTitle = "Tovanu - Drill Parameters Selection";
const char* const kDrillTitle = "Math Practice";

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
    double start = 0;
    const pid_t pid = tools::StartWatched(display, argv + 2, &start, "begin_probe");

    const Window setUp = AwaitMap(display, pid, kSetUpTitle, start, "begin_probe");
    if (!setUp) {
        EndProgram(pid);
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

    if (!AwaitMap(display, pid, kDrillTitle, pressedAt, "begin_probe")) {
        EndProgram(pid);
        return 1;
    }
    const double answeredAt = NowMs();
    usleep(static_cast<useconds_t>(settleMs) * 1000);
    const long peakKb = tools::StatusKb(std::to_string(pid), "VmHWM");
    std::printf("%.1f %.1f %ld\n", mappedAt - start, answeredAt - pressedAt, peakKb);
    std::fflush(stdout);
    EndProgram(pid);
    XCloseDisplay(display);
    return 0;
}
