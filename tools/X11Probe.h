#pragma once

// What the X11 probes share: a clock, a window's title, the wait for a window's map, and
// ending the program they started. Plain Xlib, no Qt, like the probes themselves. No window
// manager is assumed: a top-level window is a child of the root window, and the root's
// SubstructureNotify (selected before the program starts) reports its map.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tools {

inline double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline bool HasTitle(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    bool same = false;
    if (XFetchName(display, window, &name) && name) {
        same = std::strcmp(name, title) == 0;
        XFree(name);
    }
    return same;
}

// Starts argv[0] with its arguments, the root's SubstructureNotify being selected first so
// that no map of the program's can slip past; the pid, with *started set to the time of
// the start. A program that cannot be started ends its child with 127 (said on stderr).
inline pid_t StartWatched(Display* display, char** argv, double* started, const char* probe)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    *started = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        std::fprintf(stderr, "%s: cannot start %s: %s\n", probe, argv[0], std::strerror(errno));
        _exit(127);
    }
    return pid;
}

// The next map of a top-level window with the title; 0 when the program ended or a minute
// passed first (said on stderr under the probe's name).
inline Window AwaitMap(Display* display, pid_t pid, const char* title, double since, const char* probe)
{
    for (;;) {
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            if (poll(&fd, 1, 100) == 0) {
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    std::fprintf(stderr, "%s: the program ended before \"%s\" was shown\n", probe, title);
                    return 0;
                }
                if (NowMs() - since > 60000) {
                    std::fprintf(stderr, "%s: no window \"%s\" within a minute\n", probe, title);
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

// Asked to end first; a program that does not within two seconds is made to.
inline void EndProgram(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200 && waitpid(pid, nullptr, WNOHANG) != pid; ++i)
        usleep(10000);
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

}  // namespace tools
