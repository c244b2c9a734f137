# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's window as a screen reader reads it through AT-SPI: every control's role, name,
text, attribute runs and value in Idle and during a question, every text query a reader's
word, sentence and line commands make answered quickly, and the events a reader speaks
from when a question is posed and an answer judged, with what they carry. Arguments: the
program, and a file for a dump of the tree during a question (or an empty string). Needs
DISPLAY and a session bus."""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

program_path, dump_path = sys.argv[1], sys.argv[2]
context = GLib.MainContext.default()
# Generous: the machine may be loaded; every wait ends as soon as its condition holds.
DEADLINE = 60
SIGNS = {"plus": "+", "minus": "-", "razy": "*", "podzielić przez": ":"}
SPOKEN = {sign: spoken for spoken, sign in SIGNS.items()}


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump():
    while context.pending():
        context.iteration(False)


def wait_for(what, condition):
    end = time.monotonic() + DEADLINE
    while True:
        pump()
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            fail("timed out waiting for " + what)
        time.sleep(0.02)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True)


class Events:
    """Every event of the kinds a reader listens for, with its source and arrival time."""

    KINDS = [
        "object:property-change:accessible-name",
        "object:property-change:accessible-description",
        "object:property-change:accessible-value",
        "object:text-changed:insert",
        "object:state-changed:showing",
    ]

    def __init__(self):
        self.heard = []
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self.hear, kind)

    def hear(self, event):
        data = event.any_data
        if event.type == "object:state-changed:showing":
            # What a reader reads of a shown object, as it is when the event comes.
            source = event.source
            parent = source.parent
            data = (event.detail1, source.getRoleName(), source.name,
                    parent.getRoleName() if parent else None)
        self.heard.append((event.type, event.source, time.monotonic(), data))

    def announced(self, start):
        """The sentences shown as notifications of a status bar since start, whose role a
        reader then does not name."""
        return [e[3][2] for e in self.heard if e[2] >= start
                and e[0] == "object:state-changed:showing"
                and e[3][:2] == (1, "notification") and e[3][3] == "status bar"]

    def since(self, start, kind, source):
        """By the object's path: the same object may come as another proxy."""
        return [e for e in self.heard
                if e[2] >= start and e[0] == kind and e[1].path == source.path]

    def wait(self, what, start, kind, source):
        """An event may come after a later read of the property it tells of has returned."""
        return wait_for(what, lambda: self.since(start, kind, source))


def start_program():
    """Starts the program with accessibility on, and gives its window the keyboard focus."""
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([program_path], env=environment)

    def window_id():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid),
                                "--name", "^Tarvelio$"], capture_output=True, text=True)
        return found.stdout.split()[0] if found.stdout.split() else None
    subprocess.run(["xdotool", "windowfocus", "--sync", wait_for("the window", window_id)],
                   check=True)
    return program


def application(program_pid):
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == program_pid:
                return app
        return None

    return wait_for("the program on the AT-SPI bus", find)


def fresh(obj):
    obj.clear_cache()
    return obj


def text_of(obj):
    try:
        return fresh(obj).queryText().getText(0, -1)
    except NotImplementedError:
        return None


def value_of(obj):
    try:
        value = fresh(obj).queryValue()
    except NotImplementedError:
        return None
    return (value.currentValue, value.minimumValue, value.maximumValue)


def states_of(obj):
    return {pyatspi.stateToString(s) for s in fresh(obj).getState().getStates()}


def walk(obj, depth=0):
    yield obj, depth
    for i in range(fresh(obj).childCount):
        yield from walk(obj.getChildAtIndex(i), depth + 1)


def dump(root, path):
    with open(path, "w", encoding="utf-8") as out:
        for obj, depth in walk(root):
            line = "  " * depth + "%s %r" % (obj.getRoleName(), obj.name)
            if obj.description:
                line += " description=%r" % obj.description
            line += " states=[%s]" % ", ".join(sorted(states_of(obj)))
            if text_of(obj) is not None:
                line += " text=%r" % text_of(obj)
            if value_of(obj) is not None:
                line += " value=%g in %g..%g" % value_of(obj)
            out.write(line + "\n")


class Window:
    """The controls by role and name, found by walking the frame; the sign label by what it is,
    since its name is the sign it shows."""

    def __init__(self, frame):
        self.frame = frame
        self.controls = {}
        for obj, _ in walk(frame):
            role = obj.getRoleName()
            # The status bar and its notification hold what is said, hidden.
            if role in ("filler", "scroll bar", "status bar", "notification") or obj == frame:
                continue
            name = "sign" if obj.description == "działanie" else obj.name
            if not name:
                fail("a %s without a name" % role)
            if (role, name) in self.controls:
                fail("two %s objects named %r" % (role, name))
            self.controls[(role, name)] = obj

    def __getitem__(self, role_and_name):
        if role_and_name not in self.controls:
            fail("no %s named %r among %s" % (*role_and_name, sorted(self.controls)))
        return self.controls[role_and_name]


def check(window, rows, enabled):
    """rows: (role, name, text or None, value or None); enabled: the names of the sensitive
    ones."""
    seen = set()
    for role, name, text, value in rows:
        obj = window[(role, name)]
        seen.add((role, name))
        where = "%s %r" % (role, name)
        if text is not None and text_of(obj) != text:
            fail("%s reads %r, not %r" % (where, text_of(obj), text))
        if text:
            # A reader builds the line from the runs: one run of the whole text.
            runs = {tuple(fresh(obj).queryText().getAttributeRun(offset, False)[1:])
                    for offset in range(len(text))}
            if runs != {(0, len(text))}:
                fail("%s has the attribute runs %r for %r" % (where, sorted(runs), text))
        if value is not None and value_of(obj) != value:
            fail("%s has the value %r, not %r" % (where, value_of(obj), value))
        if ("sensitive" in states_of(obj)) != (name in enabled):
            fail("%s is %s" % (where, "enabled" if name not in enabled else "disabled"))
    missing = set(window.controls) - seen
    if missing:
        fail("not checked: %s" % sorted(missing))


BUTTONS = [str(d) for d in range(10)] + [
    "Start", "sprawdź", "usuń cyfrę", "Pauza", "Koniec", "Drukuj i koniec", "Zapisz i koniec",
    "więcej", "mniej"]
OPERATIONS = ["dodawanie", "odejmowanie", "mnożenie", "dzielenie"]


def rows(sign, first, second, answer, seconds, asked, right, bar, gauge, history, limit,
         bar_text=None, gauge_text=None):
    """The meters read, as a review of the screen reads them, as their names and values."""
    return [
        ("label", "sign", sign, None),
        ("label", "równa się", "równa się", None),
        ("label", "pytań", "pytań", None),
        ("label", "odpowiedzi", "odpowiedzi", None),
        ("label", "Czas", "Czas", None),
        ("text", "pozostałe sekundy", seconds, None),
        ("text", "pierwsza liczba", first, None),
        ("text", "druga liczba", second, None),
        ("text", "odpowiedź", answer, None),
        ("text", "pytań", asked, None),
        ("text", "odpowiedzi", right, None),
        ("text", "historia odpowiedzi", history, None),
        ("progress bar", "upływ czasu", bar_text, bar),
        ("progress bar", "wynik", gauge_text, gauge),
        ("spin button", "limit czasu w sekundach", str(limit), (limit, 1, 30)),
    ] + [("push button", b, None, None) for b in BUTTONS] + [
        ("check box", c, None, None) for c in OPERATIONS]


BOUNDARIES = ("CHAR", "WORD_START", "WORD_END", "SENTENCE_START", "SENTENCE_END", "LINE_START",
              "LINE_END")
SLOWEST = 0.1
# The longest any query took, for the summary.
LONGEST = [0.0]


def ask_every_offset(window):
    """What a reader's word, sentence and line commands ask of every text the window shows,
    at every offset from the start to the end inclusive: each answered within SLOWEST
    seconds. Returns the number of queries."""
    asked = 0
    for (role, name), obj in sorted(window.controls.items(), key=lambda item: item[0]):
        try:
            text = fresh(obj).queryText()
        except NotImplementedError:
            continue
        for offset in range(text.characterCount + 1):
            for boundary in BOUNDARIES:
                kind = getattr(pyatspi, "TEXT_BOUNDARY_" + boundary)
                for query in (text.getTextBeforeOffset, text.getTextAtOffset,
                              text.getTextAfterOffset):
                    began = time.monotonic()
                    try:
                        query(offset, kind)
                    except Exception as error:  # pylint: disable=broad-except
                        fail("%s %r: %s(%d, %s) failed: %s" % (role, name, query.__name__, offset,
                                                              boundary, error))
                    took = time.monotonic() - began
                    LONGEST[0] = max(LONGEST[0], took)
                    if took > SLOWEST:
                        fail("%s %r: %s(%d, %s) took %.0f ms" % (role, name, query.__name__,
                                                                offset, boundary, took * 1000))
                    asked += 1
        asked += ask_the_rest(role, name, text)
    return asked


def timed(role, name, what, call):
    """One query, which may be refused but must be answered within SLOWEST seconds."""
    began = time.monotonic()
    try:
        call()
    except Exception:  # pylint: disable=broad-except
        pass
    took = time.monotonic() - began
    LONGEST[0] = max(LONGEST[0], took)
    if took > SLOWEST:
        fail("%s %r: %s took %.0f ms" % (role, name, what, took * 1000))
    return 1


def ask_the_rest(role, name, text):
    """The other queries a reader sends, at offsets inside and outside the text."""
    count = text.characterCount
    window_coordinates = pyatspi.DESKTOP_COORDS
    asked = 0
    for offset in (-5, -1, 0, count - 1, count, count + 1, 10 ** 6):
        for granularity in ("CHAR", "WORD", "SENTENCE", "LINE", "PARAGRAPH"):
            kind = getattr(pyatspi, "TEXT_GRANULARITY_" + granularity)
            asked += timed(role, name, "getStringAtOffset(%d, %s)" % (offset, granularity),
                           lambda: text.getStringAtOffset(offset, kind))
        asked += timed(role, name, "getCharacterAtOffset(%d)" % offset,
                       lambda: text.getCharacterAtOffset(offset))
        asked += timed(role, name, "getCharacterExtents(%d)" % offset,
                       lambda: text.getCharacterExtents(offset, window_coordinates))
        asked += timed(role, name, "getRangeExtents(%d, end)" % offset,
                       lambda: text.getRangeExtents(offset, count + 1, window_coordinates))
        asked += timed(role, name, "getTextAfterOffset(%d, CHAR)" % offset,
                       lambda: text.getTextAfterOffset(offset, pyatspi.TEXT_BOUNDARY_CHAR))
        asked += timed(role, name, "getSelection(%d)" % offset,
                       lambda: text.getSelection(offset))
    # Not getBoundedRanges: Qt's bridge cannot send its answer, and the asker waits out D-Bus.
    return asked


def read_only(window, name, expected):
    obj = window[("text", name)]
    if ("read only" in states_of(obj)) != expected:
        fail("text %r is %sread-only" % (name, "not " if expected else ""))


def question_on_screen(window, events, start):
    """The last question announced since start, once the boxes show it."""
    said = events.announced(start)
    match = said and re.fullmatch(r"(?:.*\. )?(\d+) (plus|minus|razy|podzielić przez) (\d+)",
                                  said[-1])
    if not match:
        return None
    first, spoken, second = match.groups()
    sign = window[("label", "sign")]
    # The sign label reads as its spoken sign, which a reader's review does not skip.
    if (text_of(window[("text", "pierwsza liczba")]), fresh(sign).name, text_of(sign),
            text_of(window[("text", "druga liczba")])) != (first, spoken, spoken, second):
        return None
    return int(first), SIGNS[spoken], int(second)


# The drill runs with multiplication alone, whose answers the test reads from this table,
# written out rather than computed: a fault of the program's arithmetic cannot be shared.
TIMES_TABLE = [
    "1 2 3 4 5 6 7 8 9",
    "2 4 6 8 10 12 14 16 18",
    "3 6 9 12 15 18 21 24 27",
    "4 8 12 16 20 24 28 32 36",
    "5 10 15 20 25 30 35 40 45",
    "6 12 18 24 30 36 42 48 54",
    "7 14 21 28 35 42 49 56 63",
    "8 16 24 32 40 48 56 64 72",
    "9 18 27 36 45 54 63 72 81",
]


def right_answer(first, sign, second):
    if sign != "*":
        fail("a question of %r, with only multiplication ticked" % sign)
    return int(TIMES_TABLE[first - 1].split()[second - 1])


# The seconds a question of 20 s shows, as the bar describes them, written out.
SECONDS_LEFT = {
    20: "zostało 20 sekund", 19: "zostało 19 sekund", 18: "zostało 18 sekund",
    17: "zostało 17 sekund", 16: "zostało 16 sekund", 15: "zostało 15 sekund",
    14: "zostało 14 sekund", 13: "zostało 13 sekund", 12: "zostało 12 sekund",
    11: "zostało 11 sekund", 10: "zostało 10 sekund", 9: "zostało 9 sekund",
    8: "zostało 8 sekund", 7: "zostało 7 sekund", 6: "zostało 6 sekund",
    5: "zostało 5 sekund", 4: "zostały 4 sekundy", 3: "zostały 3 sekundy",
    2: "zostały 2 sekundy", 1: "została 1 sekunda",
}


def main():
    events = Events()
    program = start_program()
    try:
        drill(events, application(program.pid))
    finally:
        program.terminate()
        program.wait()


def drill(events, app):
    frame = wait_for("the frame", lambda: next(
        (app.getChildAtIndex(i) for i in range(app.childCount)
         if app.getChildAtIndex(i).getRoleName() == "frame"), None))
    if frame.name != "Tarvelio":
        fail("the frame is named %r" % frame.name)
    window = Window(frame)
    wait_for("the focus on Start", lambda: "focused" in states_of(window[("push button", "Start")]))

    idle_enabled = {"Czas", "Start", "Koniec", "Drukuj i koniec", "Zapisz i koniec",
                    "limit czasu w sekundach", "więcej", "mniej", *OPERATIONS}
    check(window, rows("op", "a", "b", "c", "", "Epyt", "Eodpok", (0, 0, 20), (0, 0, 100), "",
                       20, "upływ czasu", "wynik, 0%"), idle_enabled)
    if fresh(window[("label", "sign")]).name != "op":
        fail("the placeholder sign is not named op")
    read_only(window, "pozostałe sekundy", True)
    read_only(window, "historia odpowiedzi", True)
    queries = ask_every_offset(window)

    # Multiplication alone, each other box focused by the reader and unticked by Space; then
    # Enter on Start, focused again, poses the first question.
    for operation in ("dodawanie", "odejmowanie", "dzielenie", "Start"):
        control = window[("push button" if operation == "Start" else "check box", operation)]
        fresh(control).queryComponent().grabFocus()
        wait_for("the focus on %s" % operation, lambda: "focused" in states_of(control))
        if operation != "Start":
            key("space")
            wait_for("%s unticked" % operation, lambda: "checked" not in states_of(control))
    start = time.monotonic()
    key("Return")
    first, sign, second = wait_for("the first question announced",
                                   lambda: question_on_screen(window, events, start))
    events.wait("a name event on the sign label", start,
                "object:property-change:accessible-name", window[("label", "sign")])
    # The label's text changes with it, as a reader's review keeps it.
    wait_for("the spoken sign inserted into the sign label", lambda: SPOKEN[sign] in [
        e[3] for e in events.since(start, "object:text-changed:insert", window[("label", "sign")])])

    # While the question runs: the seconds as the box shows them, the bar and its seconds left.
    running_enabled = {name for _, name, _, _ in rows(*[""] * 10, 20)} - {
        "Start", "limit czasu w sekundach", "więcej", "mniej"}
    bar = window[("progress bar", "upływ czasu")]
    seconds_box = window[("text", "pozostałe sekundy")]

    def seconds_agree():
        shown = text_of(seconds_box)
        return (shown and fresh(bar).description == SECONDS_LEFT[int(shown)]
                and text_of(bar) == "upływ czasu, " + SECONDS_LEFT[int(shown)]
                and value_of(bar) == (int(shown), 0, 20) and shown)
    wait_for("the bar holding the seconds left", seconds_agree)
    # The seconds, read above, may have moved on since.
    check(window, rows(SPOKEN[sign], str(first), str(second), "", None, "0", "0", None, (0, 0, 100), "",
                       20), running_enabled)
    read_only(window, "historia odpowiedzi", False)
    queries += ask_every_offset(window)

    # Each Backspace is followed by what is left of the answer, and an empty one by the word a
    # reader says for an empty text.
    erased = time.monotonic()

    def after_backspace():
        # A time point may come between.
        return [s for s in events.announced(erased) if s not in SECONDS_LEFT.values()]
    key("1", "2", "BackSpace")
    wait_for("the digit left said", lambda: "1" in after_backspace())
    key("BackSpace")
    wait_for("the emptied answer said", lambda: "pusty" in after_backspace())
    if after_backspace() != ["1", "pusty"] or text_of(window[("text", "odpowiedź")]) != "":
        fail("Backspace said %r" % after_backspace())

    # The seconds box tells each new second with the text it inserts.
    wait_for("two seconds counted down", lambda: len(
        events.since(start, "object:text-changed:insert", seconds_box)) >= 2)
    for inserted in events.since(start, "object:text-changed:insert", seconds_box):
        if not (isinstance(inserted[3], str) and inserted[3].isdigit()):
            fail("the seconds box inserted %r" % (inserted[3],))

    # Each verdict is said in words, short, and followed by the next question.
    gauge = window[("progress bar", "wynik")]
    history = window[("text", "historia odpowiedzi")]
    for typed, verdict, gauge_value, score in (
            (right_answer(first, sign, second), "(OK)", 100, "dobrze. "),
            (None, "(BŁĄD!!!)", 50, "źle, %d. ")):
        answered = time.monotonic()
        spoken = score if typed else score % right_answer(first, sign, second)
        if typed is None:
            key("Return")
        else:
            key(*str(typed), "Return")

        def line_added():
            inserted = events.since(answered, "object:text-changed:insert", history)
            # The box starts each new line with a paragraph separator.
            lines = [re.split("[\n\u2029]", e[3])[-1] for e in inserted]
            return next((line for line in lines if line.endswith(verdict)), None)
        line = wait_for("the line %s added" % verdict, line_added)
        said = wait_for("the verdict %r said" % spoken, lambda: next(
            (s for s in events.announced(answered) if s.startswith(spoken)), None))
        wait_for("the gauge at %d" % gauge_value, lambda: value_of(gauge)[0] == gauge_value)
        if text_of(gauge) != "wynik, %d%%" % gauge_value:
            fail("the gauge reads %r" % text_of(gauge))
        asked_before = (first, second)
        # The box shows the line, and a reader reads it in words.
        if line not in [re.split("[\n\u2029]", e[3])[-1] for e in events.since(
                answered, "object:text-changed:insert", history)]:
            fail("the history did not insert %r" % line)
        in_words = ("%d razy %d równa się %d, dobrze" % (first, second, typed) if typed
                    else "%d razy %d równa się, błąd" % (first, second))
        if not text_of(history).endswith(in_words):
            fail("the history does not end with %r: %r" % (in_words, text_of(history)))
        first, sign, second = wait_for("the next question",
                                       lambda: question_on_screen(window, events, answered))
        if not said.endswith("%d %s %d" % (first, SPOKEN[sign], second)):
            fail("the next question is not said with the verdict: %r" % said)
        # A box whose number changed tells the reader the text it now holds, which a review of
        # the screen then reads whole.
        for name, before, now in (("pierwsza liczba", asked_before[0], first),
                                  ("druga liczba", asked_before[1], second)):
            box = window[("text", name)]
            if before != now:
                events.wait("the new number inserted into the %s" % name, answered,
                            "object:text-changed:insert", box)
                if str(now) not in [e[3] for e in events.since(answered, "object:text-changed:insert", box)]:
                    fail("the %s did not insert %d" % (name, now))
        if dump_path and verdict == "(OK)":
            dump(app, dump_path)

    # The history, now holding lines, answers as every text does.
    queries += ask_every_offset(window)

    # Paused by the button's action, as a reader activates it; then the limit set by keys only:
    # Shift+Tab from the window reaches the limit box, the last control in tab order.
    paused = time.monotonic()
    window[("push button", "Pauza")].queryAction().doAction(0)
    wait_for("the pause announced with the score",
             lambda: "pauza. 1 z 2 dobrze" in events.announced(paused))
    limit = window[("spin button", "limit czasu w sekundach")]
    wait_for("the limit box enabled", lambda: "sensitive" in states_of(limit))
    key("shift+Tab")
    wait_for("the focus on the limit box", lambda: "focused" in states_of(limit))
    key("3", "0")
    wait_for("the limit typed", lambda: value_of(limit)[0] == 30)
    if text_of(window[("text", "odpowiedź")]) != "":
        fail("the digits typed into the limit box reached the answer")
    wait_for("the bar's range following the limit", lambda: value_of(bar)[2] == 30)

    # The operations switched by the boxes' own toggle action, as a reader may: addition alone
    # on screen, and so in the drill, whose next question is a sum.
    for operation, ticked in (("dodawanie", True), ("mnożenie", False)):
        box = window[("check box", operation)]
        action = fresh(box).queryAction()
        action.doAction(next(i for i in range(action.nActions) if action.getName(i) == "Toggle"))
        wait_for("%s %s" % (operation, "ticked" if ticked else "unticked"),
                 lambda: ("checked" in states_of(box)) == ticked)
    restarted = time.monotonic()
    window[("push button", "Start")].queryAction().doAction(0)
    _, sign, _ = wait_for("the question after the boxes were toggled",
                          lambda: question_on_screen(window, events, restarted))
    if sign != "+":
        fail("a question of %r with addition alone ticked" % sign)

    # What a reader would speak on its own: the meters' percentages over the sentences, and
    # any name or description change whose payload is the object and not its new text.
    for meter in (bar, gauge):
        if events.since(0, "object:property-change:accessible-value", meter):
            fail("the %r told a value change" % meter.name)
    for kind in ("object:property-change:accessible-name",
                 "object:property-change:accessible-description"):
        if events.since(0, kind, frame):
            fail("the frame told %s" % kind)
    print("PASS: %d objects checked, %d text queries answered (the longest in %.1f ms), %d "
          "sentences heard" % (len(window.controls), queries, LONGEST[0] * 1000,
                               len(events.announced(0))))


main()
