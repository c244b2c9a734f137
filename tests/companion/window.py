# SPDX-License-Identifier: GPL-3.0-or-later
"""The companion's window as a screen reader reads it through AT-SPI, driven by real keys:
the class table's rows and a grid cell in words, the chart's table beside the chart. Arguments:
the program, the class folder, a file for a screenshot. Needs DISPLAY and a session bus."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

program_path, folder, shot_path = sys.argv[1:4]
context = GLib.MainContext.default()
DEADLINE = 60
TITLE = "Tarvelio – wyniki klasy"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, condition):
    end = time.monotonic() + DEADLINE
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
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def fresh(obj):
    obj.clear_cache()
    return obj


def walk(obj):
    yield obj
    for i in range(fresh(obj).childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(root, role, name):
    return next((o for o in walk(root) if o.getRoleName() == role and o.name == name), None)


def states(obj):
    return {pyatspi.stateToString(s) for s in fresh(obj).getState().getStates()}


def row_names(table, row):
    cells = fresh(table).queryTable()
    return [cells.getAccessibleAt(row, column).name for column in range(cells.nColumns)]


def shot(page=None):
    """The screen, as the class page's file or beside it with the page's name."""
    time.sleep(0.5)
    path = shot_path if page is None else "%s-%s.png" % (os.path.splitext(shot_path)[0], page)
    subprocess.run(["import", "-window", "root", "-depth", "8", path], check=True)


def main():
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([program_path, folder], env=environment)
    try:
        check(program)
    finally:
        if program.poll() is None:
            program.terminate()
        program.wait()


def check(program):
    def window_id():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid),
                                "--name", "^" + TITLE + "$"], capture_output=True, text=True)
        return found.stdout.split()[0] if found.stdout.split() else None
    wid = wait_for("the window", window_id)
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=True)

    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == program.pid:
                return app
        return None
    app = wait_for("the program on the AT-SPI bus", application)
    frame = wait_for("the frame", lambda: next(
        (o for o in (app.getChildAtIndex(i) for i in range(app.childCount))
         if o.getRoleName() == "frame"), None))
    if frame.name != TITLE:
        fail("the frame is named %r" % frame.name)

    table = wait_for("the class table", lambda: find(frame, "table", "tabela klasy"))
    wait_for("three children in the table", lambda: fresh(table).queryTable().nRows == 3)
    wait_for("the focus on the class table", lambda: "focused" in states(table))
    first = row_names(table, 0)
    if first[:5] != ["Ania Kowalska", "1 sesja", "ostatnia sesja 2 marca 2026", "6 pytań",
                     "2 dobrze"] or first[5] != "ostatni wynik 33,3 procent":
        fail("the class table's first row reads %r" % first)

    # Enter on the first row chooses Ania; Alt+M opens her multiplication grid.
    key("Return")
    key("alt+m")
    grid = wait_for("the multiplication grid", lambda: find(frame, "table", "tabliczka mnożenia"))
    wait_for("the grid showing", lambda: "showing" in states(grid))
    # Ania's grid, not the class's, whose cells also count the children.
    def cell_words():
        name = fresh(grid).queryTable().getAccessibleAt(6, 7).name
        return name if "dzieci" not in name else None
    words = wait_for("Ania's grid", cell_words)
    if not words.startswith("7 razy 8: 1 dobrze z 5, ") or "54 (2 razy)" not in words:
        fail("the grid's cell 7 x 8 reads %r" % words)

    shot("mnozenie")

    # The chart's figures are a table beside it.
    key("alt+o")
    progress = wait_for("the progress table", lambda: find(frame, "table", "tabela postępów"))
    wait_for("the progress table showing", lambda: "showing" in states(progress))
    if row_names(progress, 0)[:1] != ["2 marca 2026"]:
        fail("the progress table reads %r" % row_names(progress, 0))
    chart = find(frame, "filler", "wykres postępów") or next(
        (o for o in walk(frame) if o.name == "wykres postępów"), None)
    if chart is None or "tabeli" not in chart.description:
        fail("the chart does not name its table")

    shot("postepy")
    key("alt+k")
    shot()

    # The folder dialog, which Qt would remember in the user's settings, opened and cancelled.
    key("ctrl+o")
    dialog = wait_for("the folder dialog", lambda: next(
        (o for o in (app.getChildAtIndex(i) for i in range(fresh(app).childCount))
         if o is not None and o.name == "Otwórz folder z wynikami"), None))
    key("Escape")
    wait_for("the dialog closed", lambda: not any(
        o is not None and o.name == dialog.name
        for o in (app.getChildAtIndex(i) for i in range(fresh(app).childCount))))
    key("ctrl+q")
    end = time.monotonic() + 20
    while program.poll() is None and time.monotonic() < end:
        time.sleep(0.05)
    if program.returncode != 0:
        fail("the program ended with %r" % program.returncode)
    print("PASS: the table, a grid cell and the progress read in words")


main()
