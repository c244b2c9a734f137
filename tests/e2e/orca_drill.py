# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives a drill by keys and clicks while Orca listens: a right answer, a wrong one, a
time-out and a right one, the first question's line reviewed flat, a save, the save dialog
opened again with the name offered, and a pause. The questions are read through AT-SPI; what was asked and answered is written as JSON
for orca_heard.py. Arguments: the program, its working folder, the JSON file."""

import functools
import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

program_path, work_dir, record_path = sys.argv[1:4]
LIMIT = 10
DEADLINE = 60
context = GLib.MainContext.default()


# The sentences the program has shown as notifications, as a reader is told them.
SHOWN = []


def hear_shown(event):
    if event.detail1 == 1 and event.source.getRoleName() == "notification":
        SHOWN.append(event.source.name)


# The texts of the text boxes that took the focus, in order.
FOCUSED_TEXTS = []


def hear_focused(event):
    if event.detail1 == 1 and event.source.getRoleName() == "text":
        FOCUSED_TEXTS.append(text_of(event.source))


def fail(message):
    print("FAIL: %.3f %s" % (time.time(), message), file=sys.stderr)
    sys.exit(1)


def wait_for(what, condition, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        while context.pending():
            context.iteration(False)
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            fail("timed out waiting for " + what)
        time.sleep(0.05)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True)


@functools.cache
def centres():
    """Where the program's design places each control: {name: (x, y)}."""
    printed = subprocess.run([os.environ["E2E_DESIGN_CENTRES"]], check=True, capture_output=True,
                             text=True).stdout.split("\n")
    return {name: (x, y) for name, x, y in (line.split() for line in printed if line)}


def click(window_id, control):
    x, y = centres()[control]
    subprocess.run(["xdotool", "mousemove", "--window", window_id, x, y, "click", "1"], check=True)


def windows(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "."],
                           capture_output=True, text=True)
    return found.stdout.split()


def text_of(obj):
    obj.clear_cache()
    return obj.queryText().getText(0, -1)


def controls(pid):
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid:
                return app
        return None
    app = wait_for("the program on the AT-SPI bus", find)
    found = {}

    def walk(obj):
        if obj.description == "działanie":
            found["sign"] = obj
        elif obj.name:
            found.setdefault((obj.getRoleName(), obj.name), obj)
        for i in range(obj.childCount):
            walk(obj.getChildAtIndex(i))
    walk(app)
    return found


def right_answer(first, sign, second):
    return {"plus": first + second, "minus": first - second, "razy": first * second,
            "podzielić przez": first // second}[sign]


def main():
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([program_path], env=environment, cwd=work_dir)
    try:
        drill(program)
    finally:
        program.terminate()
        program.wait()


def drill(program):
    pyatspi.Registry.registerEventListener(hear_shown, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(hear_focused, "object:state-changed:focused")
    main_window = wait_for("the window", lambda: (windows(program.pid) or [None])[0])
    subprocess.run(["xdotool", "windowfocus", "--sync", main_window], check=True)
    found = controls(program.pid)
    limit = found[("spin button", "limit czasu w sekundach")]
    judged = found[("text", "pytań")]
    seconds = found[("text", "pozostałe sekundy")]
    history = found[("text", "historia odpowiedzi")]

    # A short limit, typed into the limit box.
    click(main_window, "CzasMax")
    key("End", "BackSpace", "BackSpace", *str(LIMIT))
    wait_for("the limit typed", lambda: limit.queryValue().currentValue == LIMIT)
    time.sleep(0.5)
    click(main_window, "BStart")

    record = {"limit": LIMIT, "questions": []}
    for number, answer in enumerate(("right", "wrong", "none", "right"), start=1):
        def question_on_screen():
            """The counter tells the answers judged, read before and after the numbers so
            that they belong to the question that follows them."""
            count = str(number - 1)
            if text_of(judged) != count:
                return None
            first = text_of(found[("text", "pierwsza liczba")])
            second = text_of(found[("text", "druga liczba")])
            if not (first.isdigit() and second.isdigit()) or text_of(judged) != count:
                return None
            return int(first), found["sign"].name, int(second)
        question = wait_for("question %d" % number, question_on_screen)
        if number == 1:
            # Orca's flat review (desktop layout): the current line, then word by word, once
            # Orca has been told the question, which follows a change of regime a while later.
            said = "%d %s %d" % question
            wait_for("the first question told", lambda: any(said in s for s in SHOWN))
            time.sleep(0.5)
            for review in ("KP_Up", "KP_Left", "KP_Right", "KP_Right"):
                key(review)
                time.sleep(0.6)
        record["questions"].append({"question": question, "answer": answer,
                                    "correct": right_answer(*question)})
        if answer != "none":
            # Past the time point at half the limit.
            wait_for("half the time gone", lambda: text_of(seconds).isdigit()
                     and int(text_of(seconds)) < LIMIT // 2)
            typed = right_answer(*question) + (0 if answer == "right" else 1)
            key(*str(typed).replace("-", ""), "Return")
    # Saved while the fifth question runs (a pause leaves saving disabled), then paused.
    wait_for("question 5", lambda: text_of(judged) == "4")
    time.sleep(1)
    # Through the boxes by Tab from the window: the ten digit buttons, then the seconds, the
    # two numbers, the answer, "sprawdź" and the two counters.
    record["boxes"] = {name: text_of(found[("text", name)]) for name in
                       ("pierwsza liczba", "druga liczba", "pytań", "odpowiedzi")}
    for tab in range(17):
        key("Tab")
        # Orca leaves out a box the focus has left before it spoke of it.
        time.sleep(0.15 if tab < 10 else 0.7)
    time.sleep(0.5)
    saved = os.path.join(work_dir, "wyniki.txt")
    for attempt in ("save", "offered"):
        focused_before = len(FOCUSED_TEXTS)
        click(main_window, "Bzapisz")
        wait_for("the save dialog", lambda: len(windows(program.pid)) > 1)
        if attempt == "offered":
            # Orca reads the name box once it has the focus.
            wait_for("the offered name focused",
                     lambda: "wyniki.txt" in FOCUSED_TEXTS[focused_before:])
        time.sleep(1.5)
        if attempt == "save":
            key("ctrl+a")
            subprocess.run(["xdotool", "type", "--delay", "40", "wyniki.txt"], check=True)
            key("Return")
            wait_for("the report saved", lambda: os.path.exists(saved))
        else:
            key("Escape")
        wait_for("the dialog closed", lambda: len(windows(program.pid)) == 1)
        time.sleep(1.5)
    click(main_window, "Bpauza")
    wait_for("the pause", lambda: text_of(history).endswith("<pauza>"))
    time.sleep(1.5)

    with open(record_path, "w", encoding="utf-8") as out:
        json.dump(record, out, ensure_ascii=False)


main()
