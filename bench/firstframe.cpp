// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and prints its process id and the milliseconds from its start until its first
// complete frame: the last damage to any of its windows before a quiet period (QUIET_MS, 300 by
// default), as the X server's Damage extension reports the pixels it draws. Leaves it running
// with its output discarded.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A window that is gone, or takes no damage (input only), is no error here.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: firstframe PROGRAM [ARG...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "firstframe: no X display with the Damage extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const char* quietSetting = std::getenv("QUIET_MS");
    const int quietMs = quietSetting ? std::atoi(quietSetting) : 300;

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's output must not hold the reader of ours open.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    bool damaged = false;
    Clock::time_point lastDamage;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify) {
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
            } else if (event.type == damageEvent + XDamageNotify) {
                damaged = true;
                lastDamage = Clock::now();
            }
        }
        int wait = -1;
        if (damaged) {
            const auto quietFor =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastDamage);
            if (quietFor.count() >= quietMs) {
                break;
            }
            wait = quietMs - static_cast<int>(quietFor.count());
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, wait);
    }
    const std::chrono::duration<double, std::milli> elapsed = lastDamage - start;
    std::printf("%d %.1f\n", static_cast<int>(pid), elapsed.count());
    XCloseDisplay(display);
    return 0;
}
