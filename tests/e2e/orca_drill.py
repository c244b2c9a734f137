# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives a drill by keys alone while Orca listens, as a blind child would: the operations
ticked with Tab and Space, the limit of 20 s typed, Start; a right answer, a wrong one, a
time-out with both time points and a right one, the first question's line reviewed flat;
every box visited by Tab and read word by word with Ctrl+Left and Ctrl+Right; a save, the save
dialog opened again with the name offered, the end confirmation and the print question each
declined, and a pause. The questions are read
through AT-SPI; what was asked and answered is written as JSON for orca_heard.py. Arguments:
the program, its working folder, the JSON file."""

import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

program_path, work_dir, record_path = sys.argv[1:4]
LIMIT = 20
DEADLINE = 60
context = GLib.MainContext.default()


# The sentences the program has shown as notifications, as a reader is told them.
SHOWN = []


# When the last of them will have been said, by the Polish voice's 110 ms a character, with
# the time Orca takes to pass it on.
QUIET_AT = [0.0]


def hear_shown(event):
    if event.detail1 == 1 and event.source.getRoleName() == "notification":
        SHOWN.append(event.source.name)
        QUIET_AT[0] = time.monotonic() + 0.11 * len(event.source.name) + 0.5


# The texts of the text boxes that took the focus, in order.
FOCUSED_TEXTS = []
# The names of the controls that took the focus, in order.
FOCUSED_NAMES = []


def hear_focused(event):
    if event.detail1 != 1:
        return
    FOCUSED_NAMES.append(event.source.name)
    if event.source.getRoleName() == "text":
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
    """As a child who listens: once what the program said has been said, and nothing new
    came for a moment."""
    while True:
        wait_for("events", lambda: True)
        if QUIET_AT[0] + 0.3 < time.monotonic():
            break
        time.sleep(0.1)
    subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True)


def tab_to(name, back=False):
    """Tab (or Shift+Tab) until the control named name has the focus, letting Orca speak of
    each."""
    for _ in range(40):
        # The focus events that have come, the last one included.
        time.sleep(0.2)
        wait_for("events", lambda: True)
        if FOCUSED_NAMES and FOCUSED_NAMES[-1] == name:
            return
        focused = len(FOCUSED_NAMES)
        key("shift+Tab" if back else "Tab")
        wait_for("the focus moved on", lambda: len(FOCUSED_NAMES) > focused, deadline=15)
        time.sleep(0.3)
    fail("Tab never reached %r; the focus went %r" % (name, FOCUSED_NAMES[-40:]))


# The buttons reached by Shift+Tab: by Tab, the focus would pass the history, which Orca reads
# in symbols.
BACK_TO = {"Zapisz i koniec", "Drukuj i koniec", "Koniec", "Pauza"}


def press(name):
    """Tab to the button named name and press it with Space."""
    tab_to(name, name in BACK_TO)
    time.sleep(0.3)
    key("space")


def open_box(program, opener, what, focused=lambda: FOCUSED_NAMES):
    """Presses the button named opener until a box or dialog is up and one of its controls has
    the focus (a new entry in focused()): a question that times out takes the focus from the
    button to the window. A loaded machine may take long to show it."""
    for _ in range(3):
        press(opener)
        pressed = len(focused())
        end = time.monotonic() + 10
        while time.monotonic() < end:
            wait_for("events", lambda: True)
            if len(windows(program.pid)) > 1:
                wait_for("the focus in " + what, lambda: len(focused()) > pressed)
                # Orca speaks of the box before the next key.
                time.sleep(1.5)
                return
            time.sleep(0.1)
        FOCUSED_NAMES.append(None)
    fail("%r never opened %s" % (opener, what))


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


def running(seconds):
    """The countdown goes on: the seconds shown change, even on a loaded machine."""
    before = text_of(seconds)
    wait_for("the countdown going on from %r" % before, lambda: text_of(seconds) != before,
             deadline=6)


def decline(program, opener, what, answer="Escape"):
    """Opens a box or dialog by the button named opener and leaves it by a key; returns once
    the window is the only one again and Orca had the time to speak of it."""
    open_box(program, opener, what)
    key(answer)
    wait_for(what + " closed", lambda: len(windows(program.pid)) == 1)
    time.sleep(2.5)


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
    wait_for("the focus on Start", lambda: FOCUSED_NAMES and FOCUSED_NAMES[-1] == "Start")

    # Every operation ticked, each by Tab and Space where it is not.
    for operation in ("dodawanie", "odejmowanie", "mnożenie", "dzielenie"):
        tab_to(operation)
        box = found[("check box", operation)]
        box.clear_cache()
        if not box.getState().contains(pyatspi.STATE_CHECKED):
            key("space")
            time.sleep(0.5)
    # The limit typed into its box; Tab goes round to Start.
    tab_to("limit czasu w sekundach")
    key("End", "BackSpace", "BackSpace", *str(LIMIT))
    wait_for("the limit typed", lambda: limit.queryValue().currentValue == LIMIT)
    time.sleep(0.5)
    press("Start")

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
        shown = time.time()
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
                                    "correct": right_answer(*question), "shown": shown})
        if answer != "none":
            # Past the time point at half the limit.
            wait_for("half the time gone", lambda: text_of(seconds).isdigit()
                     and int(text_of(seconds)) < LIMIT // 2)
            typed = right_answer(*question) + (0 if answer == "right" else 1)
            key(*str(typed).replace("-", ""), "Return")
    wait_for("question 5", lambda: text_of(judged) == "4")
    time.sleep(1)
    # Through the boxes by Tab: each read word by word, as a reader's word commands ask what
    # is at the caret; the drill goes on.
    record["boxes"] = {}
    for name in ("pozostałe sekundy", "pierwsza liczba", "druga liczba", "odpowiedź", "pytań",
                 "odpowiedzi"):
        before = text_of(found[("text", name)]) if ("text", name) in found else None
        tab_to(name)
        if name not in ("pozostałe sekundy", "odpowiedź"):
            # A question timing out as the focus comes changes the counters: what the box
            # held before Tab, when it took the focus, and now.
            record["boxes"][name] = sorted(
                {before, FOCUSED_TEXTS[-1], text_of(found[("text", name)])})
        # Orca leaves out a box the focus has left before it spoke of it.
        time.sleep(0.7)
        for word in ("ctrl+Left", "ctrl+Right", "ctrl+Right", "ctrl+Left"):
            key(word)
            time.sleep(0.3)
        running(seconds)
    record["word_by_word"] = True
    # Saved while a question runs (a pause leaves saving disabled); then the dialog again with
    # the name offered, left by Escape; and the end confirmation and the print question, each
    # declined. The question is said again after each box.
    saved = os.path.join(work_dir, "wyniki.txt")
    open_box(program, "Zapisz i koniec", "the save dialog", lambda: FOCUSED_TEXTS)
    key("ctrl+a")
    subprocess.run(["xdotool", "type", "--delay", "40", "wyniki.txt"], check=True)
    key("Return")
    wait_for("the report saved", lambda: os.path.exists(saved))
    wait_for("the dialog closed", lambda: len(windows(program.pid)) == 1)
    time.sleep(2.5)
    focused_before = len(FOCUSED_TEXTS)
    open_box(program, "Zapisz i koniec", "the save dialog", lambda: FOCUSED_TEXTS)
    # Orca reads the name box once it has the focus.
    wait_for("the offered name focused", lambda: "wyniki.txt" in FOCUSED_TEXTS[focused_before:])
    time.sleep(0.5)
    key("Escape")
    wait_for("the dialog closed", lambda: len(windows(program.pid)) == 1)
    time.sleep(2.5)
    boxes = 1
    for opener, what in (("Drukuj i koniec", "the print question"),
                         ("Koniec", "the end confirmation")):
        decline(program, opener, what)
        boxes += 1
        running(seconds)
    record["boxes_closed"] = boxes
    press("Pauza")
    wait_for("the pause", lambda: text_of(history).endswith("<pauza>"))
    time.sleep(1.5)

    record["said"] = SHOWN
    with open(record_path, "w", encoding="utf-8") as out:
        json.dump(record, out, ensure_ascii=False)


main()
