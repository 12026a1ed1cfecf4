// Starts a program and reports how long it takes until its window of a given title is
// mapped on the X display, and how much memory it has used by then:
//
//   startup_probe TITLE SETTLE_MS PROGRAM [ARGS...]
//
// prints "<milliseconds to map> <peak resident kB> <resident kB>" and ends the program.
// The memory is read from /proc/<pid>/status (VmHWM, VmRSS) SETTLE_MS after the map, so
// that the first paint is counted too. No window manager is assumed: a top-level window
// is a child of the root window, and the root's SubstructureNotify reports its map.

#include "ProcStatus.h"
#include "X11Probe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using tools::NowMs;

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const char* title = argv[1];
    const int settleMs = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 2;
    }
    double start = 0;
    const pid_t pid = tools::StartWatched(display, argv + 3, &start, "startup_probe");

    if (!tools::AwaitMap(display, pid, title, start, "startup_probe")) {
        tools::EndProgram(pid);
        return 1;
    }
    const double mappedAt = NowMs();

    usleep(static_cast<useconds_t>(settleMs) * 1000);
    const long peakKb = tools::StatusKb(std::to_string(pid), "VmHWM");
    const long residentKb = tools::StatusKb(std::to_string(pid), "VmRSS");
    std::printf("%.1f %ld %ld\n", mappedAt - start, peakKb, residentKb);
    std::fflush(stdout);
    tools::EndProgram(pid);
    XCloseDisplay(display);
    return 0;
}
