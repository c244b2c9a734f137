# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives a drill by keys alone while Orca listens, as a blind child would: the operations
ticked with Tab and Space, the limit of 20 s typed, Start; a time-out with both time points,
a wrong answer, addition and subtraction unticked while a question runs, and a right answer;
the question reviewed flat, asked where the focus is and read all, before and after it
changed; every box visited by Tab and read word by word with Ctrl+Left and Ctrl+Right; a
save, a save again over the same file with its question answered Yes, a save into a folder
that is not there and its error box, the print question and the end confirmation each
declined, and a pause. Each key waits until what was sent to speech since the last one has
been said. The questions are read through AT-SPI; what was asked and answered is written as
JSON for orca_heard.py. Arguments: the program, its working folder, the JSON file,
speech-dispatcher's log."""

import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from orca_facts import NEVER_RIGHT, table_answer
from orca_speech import SECONDS_PER_CHARACTER, SpeechLog

program_path, work_dir, record_path, speech_log_path = sys.argv[1:5]
LIMIT = 20
DEADLINE = 60
context = GLib.MainContext.default()
speech = SpeechLog(speech_log_path)

# The sentences the program has shown as notifications, as a reader is told them.
SHOWN = []


# When the last of them will have been said, by the voice's pace, with the time Orca takes to
# pass it on.
QUIET_AT = [0.0]


def hear_shown(event):
    if event.detail1 == 1 and event.source.getRoleName() == "notification":
        SHOWN.append(event.source.name)
        QUIET_AT[0] = time.time() + SECONDS_PER_CHARACTER * len(event.source.name) + 0.5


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


def within(condition, deadline):
    """What condition gives once it holds, or None once the deadline has passed."""
    end = time.monotonic() + deadline
    while True:
        while context.pending():
            context.iteration(False)
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            return None
        time.sleep(0.05)


def wait_for(what, condition, deadline=DEADLINE):
    return within(condition, deadline) or fail("timed out waiting for " + what)


# When the last key was pressed, by the clock speech-dispatcher's log keeps.
LAST_KEY = [0.0]
# How long Orca may take to pass on what a key made it say.
ANSWER_WITHIN = 1.5


def listened():
    """Whatever the last key made Orca say has been said, as far as the voice's pace tells,
    and nothing more is coming; so has what the program said, which may reach this test
    before speech-dispatcher logs it."""
    if time.time() <= QUIET_AT[0]:
        return False
    since = LAST_KEY[0]
    quiet_at = speech.quiet_since(since)
    if quiet_at is None:
        return time.time() > since + ANSWER_WITHIN
    return time.time() > quiet_at + 0.3


def timing_out():
    """The question on screen is in its last second."""
    if not SECONDS:
        return False
    shown = text_of(SECONDS[0])
    return shown.isdigit() and int(shown) <= 1


def clear_of_time_out():
    """For a key that means no answer: not as a question times out, which would cut off the
    sentence that follows; once one has, after its sentence."""
    while True:
        wait_for("speech to end", listened)
        if not within(timing_out, 0):
            return
        within(lambda: not timing_out(), 5)
        # The sentence that follows reaches this test.
        within(lambda: False, 1.0)


def key(*keys, hurried=False):
    """As a child who listens: once what the last key brought has been said; hurried, once
    what the program said has been said (a child who knows the way cuts Orca short)."""
    if hurried:
        wait_for("the program's sentence said", lambda: time.time() > QUIET_AT[0])
    else:
        wait_for("speech to end", listened)
    LAST_KEY[0] = time.time()
    subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True)


def type_text(text):
    wait_for("speech to end", listened)
    LAST_KEY[0] = time.time()
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def tab_to(name, back=False):
    """Tab (or Shift+Tab) until the control named name has the focus, Orca cut short on the
    way."""
    for _ in range(40):
        # The focus events that have come, the last one included.
        wait_for("events", lambda: True)
        if FOCUSED_NAMES and FOCUSED_NAMES[-1] == name:
            return
        focused = len(FOCUSED_NAMES)
        key("shift+Tab" if back else "Tab", hurried=True)
        wait_for("the focus moved on", lambda: len(FOCUSED_NAMES) > focused, deadline=15)
    fail("Tab never reached %r; the focus went %r" % (name, FOCUSED_NAMES[-40:]))


# The box showing the seconds left, once the window is found.
SECONDS = []
# The buttons reached by Shift+Tab: by Tab, the focus would pass the history, which Orca reads
# in symbols.
BACK_TO = {"Zapisz i koniec", "Drukuj i koniec", "Koniec", "Pauza"}


def press(name):
    """Tab to the button named name and press it with Space, once it still has the focus: a
    question that times out takes the focus from the button to the window."""
    while True:
        tab_to(name, name in BACK_TO)
        wait_for("speech to end", listened)
        # Not in the last seconds of a question, whose time-out would take the focus as the
        # key comes (a drill standing still shows its seconds for longer).
        within(lambda: not SECONDS or not text_of(SECONDS[0]).isdigit()
               or int(text_of(SECONDS[0])) > 3, 5)
        wait_for("events", lambda: True)
        if FOCUSED_NAMES[-1] == name:
            break
    key("space")


def press_in_box(name):
    """Shift+Tab to the button of a box named name, and Space."""
    tab_to(name, back=True)
    key("space")


def windows(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "."],
                           capture_output=True, text=True)
    return found.stdout.split()


def open_box(program, opener, what, focused=lambda: FOCUSED_NAMES):
    """Presses the button named opener until a box or dialog is up and one of its controls has
    the focus (a new entry in focused()): a question that times out takes the focus from the
    button to the window."""
    for _ in range(3):
        pressed = len(focused())
        press(opener)
        end = time.monotonic() + 10
        while time.monotonic() < end:
            wait_for("events", lambda: True)
            if len(windows(program.pid)) > 1:
                wait_for("the focus in " + what, lambda: len(focused()) > pressed)
                return
            time.sleep(0.1)
        FOCUSED_NAMES.append(None)
    fail("%r never opened %s" % (opener, what))


def closed(program, what):
    """The window is the only one again, and the program has told what is on screen."""
    told = len(SHOWN)
    wait_for(what + " closed", lambda: len(windows(program.pid)) == 1)
    wait_for("the question told after " + what, lambda: len(SHOWN) > told)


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


def decline(program, opener, what):
    """Opens a box by the button named opener and leaves it by Escape."""
    open_box(program, opener, what)
    key("Escape")
    closed(program, what)


# The paused window's lines in flat review: up to the top, then down through the time bar and
# the history to the gauge.
LINES_UP = 6
LINES_DOWN = 24


def reviewed(record, question):
    """Orca's reading commands on the question on screen (desktop layout): flat review of the
    current line, then word by word; where am I; say all. The times they were pressed go to
    the record."""
    said = "%s %s %s" % question
    # Orca is told the question after a change of regime a while after it is shown.
    wait_for("the question told", lambda: any(said in s for s in SHOWN))
    steps = {}
    for name, keys in (("line", ["KP_Up"]), ("words", ["KP_Left", "KP_Right", "KP_Right"]),
                       ("where_am_i", ["KP_Enter"]), ("say_all", ["KP_Add"])):
        steps[name] = time.time()
        for review in keys:
            clear_of_time_out()
            key(review)
    # Say all reads on until a key stops it.
    key("ctrl")
    record["reviews"].append({"question": question, "pressed": steps})


def drill(program):
    pyatspi.Registry.registerEventListener(hear_shown, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(hear_focused, "object:state-changed:focused")
    main_window = wait_for("the window", lambda: (windows(program.pid) or [None])[0])
    subprocess.run(["xdotool", "windowfocus", "--sync", main_window], check=True)
    found = controls(program.pid)
    limit = found[("spin button", "limit czasu w sekundach")]
    judged = found[("text", "pytań")]
    seconds = found[("text", "pozostałe sekundy")]
    SECONDS.append(seconds)
    history = found[("text", "historia odpowiedzi")]
    answer_box = found[("text", "odpowiedź")]
    wait_for("the focus on Start", lambda: FOCUSED_NAMES and FOCUSED_NAMES[-1] == "Start")

    def checked(operation):
        box = found[("check box", operation)]
        box.clear_cache()
        return box.getState().contains(pyatspi.STATE_CHECKED)

    def tick(operation, wanted):
        tab_to(operation)
        if checked(operation) != wanted:
            key("space")
            wait_for("%s ticked %s" % (operation, wanted), lambda: checked(operation) == wanted)

    for operation in ("dodawanie", "odejmowanie", "mnożenie", "dzielenie"):
        tick(operation, True)
    # The limit box emptied, left and entered again (it must not read as a number), then the
    # limit typed into it; Tab goes round to Start.
    tab_to("limit czasu w sekundach")
    key("End", "BackSpace", "BackSpace")
    wait_for("the limit box emptied", lambda: text_of(limit) == "")
    left = len(FOCUSED_NAMES)
    key("shift+Tab")
    wait_for("the limit box left", lambda: len(FOCUSED_NAMES) > left)
    key("Tab")
    wait_for("the limit box entered again", lambda: len(FOCUSED_NAMES) > left + 1
             and FOCUSED_NAMES[-1] == "limit czasu w sekundach")
    emptied = text_of(limit) == ""
    key(*str(LIMIT))
    wait_for("the limit typed", lambda: limit.queryValue().currentValue == LIMIT)
    press("Start")

    record = {"limit": LIMIT, "questions": [], "reviews": [], "limit_emptied": emptied}
    # How each question is met: the first left to time out, the second answered wrong; while
    # the third runs, addition and subtraction are unticked, so that the fourth is one the
    # table answers, right.
    for number, answer in enumerate(("none", "wrong", "table", "right"), start=1):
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
            return first, found["sign"].name, second
        # When it came on screen: seen coming, or at once after the key that brought it; one
        # that came while the drill was busy elsewhere is not timed.
        brought_by_key = number == 1 or record["questions"][-1]["answer"] != "none"
        shown = LAST_KEY[0] if brought_by_key else None
        question = question_on_screen()
        if not question:
            question = wait_for("question %d" % number, question_on_screen)
            shown = time.time()
        if number in (1, 2):
            reviewed(record, question)
        if number == 3:
            for operation in ("dodawanie", "odejmowanie"):
                tick(operation, False)
        correct = table_answer(int(question[0]), question[1], int(question[2]))
        if answer == "right" and correct is None:
            fail("question %d, %r, is not one the table answers" % (number, question))
        if answer == "table":
            answer = "wrong" if correct is None else "right"
        asked = {"question": question, "answer": answer, "correct": correct, "shown": shown}
        record["questions"].append(asked)
        if answer != "none":
            # Past the time point at half the limit.
            wait_for("half the time gone", lambda: text_of(judged) != str(number - 1)
                     or text_of(seconds).isdigit() and int(text_of(seconds)) < LIMIT // 2)
            if text_of(judged) != str(number - 1):
                # The reading commands took the question's whole time.
                asked["answer"] = "none"
                continue
            if number == 4:
                # Two digits and Backspace, Backspace again: what is left is said, then that
                # the box is empty. A time-out as the keys come clears the box first.
                key("1", "2", "BackSpace")
                if within(lambda: text_of(answer_box) == "1", 5):
                    key("BackSpace")
                    if within(lambda: text_of(answer_box) == "", 5) and \
                            text_of(judged) == str(number - 1):
                        record["erased"] = number
            typed = correct if answer == "right" else NEVER_RIGHT
            key(*str(typed), "Return")
    wait_for("question 5", lambda: text_of(judged) == "4")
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
        for word in ("ctrl+Left", "ctrl+Right"):
            clear_of_time_out()
            key(word)
        running(seconds)
    record["word_by_word"] = True

    # Saved while a question runs (a pause leaves saving disabled); saved again over the same
    # file, the dialog's question whether to replace it answered Yes; saved into a folder that
    # is not there, and the error box left by Enter; and the print question and the end
    # confirmation, each declined. The question is said again after each box.
    saved = os.path.join(work_dir, "wyniki.txt")
    open_box(program, "Zapisz i koniec", "the save dialog", lambda: FOCUSED_TEXTS)
    key("ctrl+a")
    type_text("wyniki.txt")
    key("Return")
    wait_for("the report saved", lambda: os.path.exists(saved))
    closed(program, "the save dialog")
    first_save = os.stat(saved).st_mtime_ns
    # The name offered is the last one; Enter asks whether to replace it.
    focused_before = len(FOCUSED_TEXTS)
    open_box(program, "Zapisz i koniec", "the save dialog", lambda: FOCUSED_TEXTS)
    wait_for("the offered name focused", lambda: "wyniki.txt" in FOCUSED_TEXTS[focused_before:])
    focused_before = len(FOCUSED_NAMES)
    key("Return")
    # Qt's own box, in the language of the desktop; its default button is No.
    wait_for("the question whether to replace it", lambda: "Nie" in FOCUSED_NAMES[focused_before:])
    press_in_box("Tak")
    wait_for("the report saved again", lambda: os.stat(saved).st_mtime_ns != first_save)
    closed(program, "the save dialog")
    open_box(program, "Zapisz i koniec", "the save dialog", lambda: FOCUSED_TEXTS)
    key("ctrl+a")
    type_text("brak/wyniki.txt")
    focused_before = len(FOCUSED_NAMES)
    key("Return")
    wait_for("the error box", lambda: "OK" in FOCUSED_NAMES[focused_before:])
    key("Return")
    closed(program, "the error box")
    boxes = 3
    for opener, what in (("Drukuj i koniec", "the print question"),
                         ("Koniec", "the end confirmation")):
        decline(program, opener, what)
        boxes += 1
        running(seconds)
    record["boxes_closed"] = boxes
    # The Space may come as a time-out takes the focus from the button.
    for _ in range(3):
        press("Pauza")
        if within(lambda: text_of(history).endswith("pauza"), 10):
            break
    else:
        fail("Pauza never paused")
    # The lines of the paused window reviewed flat, cut short as by one who knows the way.
    wait_for("speech to end", listened)
    record["lines_reviewed"] = time.time()
    for review in ["KP_Home"] * LINES_UP + ["KP_Page_Up"] * LINES_DOWN:
        key(review, hurried=True)
        time.sleep(0.4)
    wait_for("speech to end", listened)
    if os.path.exists(os.path.join(work_dir, "brak")):
        fail("the failed save made the folder it names")

    record["said"] = SHOWN
    with open(record_path, "w", encoding="utf-8") as out:
        json.dump(record, out, ensure_ascii=False)


main()
