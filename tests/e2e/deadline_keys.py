# SPDX-License-Identifier: GPL-3.0-or-later
"""Keys typed just before a 1 s question's deadline, through the X server (XTEST): "7" 2 to 10 ms
and Enter 1 ms or more before it. With a pid, that process is stopped from 15 ms before the
deadline to 20 to 50 ms after it. Each question is then paused, so that the history reads an
answer line and "<pauza>" a trial. A trial counts when the server's clock, read right after the
keys, shows them made before the deadline; each trial's "counts" or "late" goes to standard
output, until the number asked for count. Arguments: Start's and Pauza's root coordinates as
"X Y", that number, and the pid to stop or 0. With "listen" alone: a screen reader's
synchronous key listener that takes 5 ms a key, until killed."""

import ctypes
import os
import random
import signal
import sys
import time


def now_ms():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC) / 1e6


def until(moment_ms):
    """Sleeps to 2 ms before the moment, then spins: the scheduler's wake-up is too coarse."""
    ahead = moment_ms - now_ms() - 2
    if ahead > 0:
        time.sleep(ahead / 1000)
    while now_ms() < moment_ms:
        pass


def listen():
    import pyatspi

    def slow(event):
        time.sleep(0.005)
        return False

    # Qt's bridge offers keys to the listeners only while some client listens for events, as
    # every screen reader does.
    pyatspi.Registry.registerEventListener(lambda event: None, "object:state-changed:focused")
    pyatspi.Registry.registerKeystrokeListener(
        slow, mask=pyatspi.allModifiers(),
        kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT), synchronous=True,
        preemptive=True)
    print("listening", flush=True)
    pyatspi.Registry.start()


class XTest:
    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("FAIL: no X display")
        for name, result, arguments in [
                ("XDefaultRootWindow", ctypes.c_ulong, [ctypes.c_void_p]),
                ("XCreateSimpleWindow", ctypes.c_ulong,
                 [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3
                 + [ctypes.c_ulong] * 2),
                ("XSelectInput", ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]),
                ("XInternAtom", ctypes.c_ulong, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]),
                ("XChangeProperty", ctypes.c_int,
                 [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                  ctypes.c_int, ctypes.c_char_p, ctypes.c_int]),
                ("XNextEvent", ctypes.c_int, [ctypes.c_void_p, ctypes.c_void_p])]:
            function = getattr(self.x11, name)
            function.restype, function.argtypes = result, arguments
        # A window of its own, never shown, whose property changes tell the server's time.
        self.clock_window = self.x11.XCreateSimpleWindow(
            self.display, self.x11.XDefaultRootWindow(self.display), 0, 0, 1, 1, 0, 0, 0)
        self.x11.XSelectInput(self.display, self.clock_window, 1 << 22)  # PropertyChangeMask
        self.clock_atom = self.x11.XInternAtom(self.display, b"TARVELIO_TEST_CLOCK", 0)

    def key(self, name):
        """Returns the server's time, in its 32-bit milliseconds, right after the key."""
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        for press in (1, 0):
            self.xtst.XTestFakeKeyEvent(self.display, code, press, 0)
        # XA_INTEGER, 32 bits, PropModeReplace: the server stamps the change as it makes it.
        self.x11.XChangeProperty(self.display, self.clock_window, self.clock_atom, 19, 32, 0,
                                 b"\0\0\0\0", 1)
        self.x11.XFlush(self.display)
        event = (ctypes.c_long * 24)()
        while True:
            self.x11.XNextEvent(self.display, event)
            if ctypes.c_int.from_buffer(event).value == 28:  # PropertyNotify
                # type, serial, send_event, display, window, atom, then the time.
                return event[6] & 0xFFFF_FFFF

    def click(self, x, y):
        """Returns the moment before the release was sent: the click is handled after it."""
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.x11.XFlush(self.display)
        time.sleep(0.03)
        sent = now_ms()
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XFlush(self.display)
        return sent


def trials(start, pause, count, pid):
    x = XTest()
    chance = random.Random(26)
    counted = 0
    for _ in range(3 * count):
        if counted == count:
            break
        first = chance.randint(2, 10)
        enter = chance.randint(1, first - 1)
        held = chance.randint(20, 50)
        # The question is posed when the click is handled, after this: the keys come at least
        # as early before its deadline as planned.
        deadline = x.click(*start) + 1000
        if pid:
            until(deadline - 15)
            os.kill(pid, signal.SIGSTOP)
        until(deadline - first)
        x.key("7")
        until(deadline - enter)
        made = x.key("Return")
        if pid:
            until(deadline - 15 + held)
            os.kill(pid, signal.SIGCONT)
        # Before the deadline on the server's clock, modulo its 32 bits: a busy machine may have
        # let the keys come late, and then they are the next question's.
        counts = 0 < ((int(deadline) - made) & 0xFFFF_FFFF) < 1 << 31
        counted += counts
        print("counts" if counts else "late", flush=True)
        time.sleep(0.3)
        x.click(*pause)
        time.sleep(0.15)


if sys.argv[1] == "listen":
    listen()
else:
    trials(tuple(map(int, sys.argv[1].split())), tuple(map(int, sys.argv[2].split())),
           int(sys.argv[3]), int(sys.argv[4]))
