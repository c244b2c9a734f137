# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays a short drill on the real program and takes a screenshot of its window in the middle of
it: a question on screen, history lines, the counters and the gauge showing a share of right
answers. The question is read from the window's number boxes and sign through AT-SPI. Arguments: the
program and the output PNG. Needs DISPLAY and a session bus (scripts/screenshot.sh)."""

import os
import subprocess
import sys
import time

import pyatspi

program_path, output = sys.argv[1], sys.argv[2]
# Right and wrong answers, in order: five right of seven.
VERDICTS = [True, True, False, True, True, False, True]
# The sign label reads as its spoken sign.
SIGNS = {"plus": lambda a, b: a + b, "minus": lambda a, b: a - b,
         "razy": lambda a, b: a * b, "podzielić przez": lambda a, b: a // b}


def wait_for(what, condition, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    sys.exit("timed out waiting for " + what)


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True,
                          text=True).stdout.split()


environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
program = subprocess.Popen([program_path], env=environment)
try:
    window = wait_for("the window", lambda: xdotool("search", "--sync", "--onlyvisible", "--pid",
                                                    str(program.pid), "--name", "^Tarvelio$")[0])
    xdotool("windowfocus", "--sync", window)

    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == program.pid:
                return app
        return None

    frame = wait_for("the program on the AT-SPI bus", application).getChildAtIndex(0)

    def find(obj, role, name):
        if obj.getRoleName() == role and obj.name == name:
            return obj
        for i in range(obj.childCount):
            found = find(obj.getChildAtIndex(i), role, name)
            if found:
                return found
        return None

    history = find(frame, "text", "historia odpowiedzi")
    first, second = find(frame, "text", "pierwsza liczba"), find(frame, "text", "druga liczba")

    def labels(obj):
        if obj.getRoleName() == "label":
            yield obj
        for i in range(obj.childCount):
            yield from labels(obj.getChildAtIndex(i))

    def history_lines():
        history.clear_cache()
        return len([line for line in history.queryText().getText(0, -1).split("\n") if line])

    def text(obj):
        obj.clear_cache()
        return obj.queryText().getText(0, -1)

    # The sign is the one label that shows an operation's sign.
    def question():
        a, b = text(first), text(second)
        signs = [text(label) for label in labels(frame) if text(label) in SIGNS]
        if not (a.isdigit() and b.isdigit() and len(signs) == 1):
            return None
        return SIGNS[signs[0]](int(a), int(b))

    find(frame, "push button", "Start").queryAction().doAction(0)
    for judged, right in enumerate(VERDICTS):
        wait_for("history line %d" % judged, lambda: history_lines() == judged)
        answer = wait_for("a question", lambda: question() is not None and str(question()))
        # A wrong answer: one more than the right one.
        typed = answer if right else str(int(answer) + 1)
        xdotool("key", "--delay", "30", *typed, "Return")
    wait_for("the last history line", lambda: history_lines() == len(VERDICTS))
    wait_for("the next question", lambda: question() is not None)
    time.sleep(1.5)  # the countdown bar shows time passing
    subprocess.run(["import", "-window", window, "-depth", "8", output], check=True)
finally:
    program.terminate()
    program.wait()
