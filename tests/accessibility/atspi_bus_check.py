#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Finds the program's controls on the desktop's accessibility bus (AT-SPI),
where a screen reader looks for them.

Outside: starts a virtual X server (xvfb-run) and a private session bus
(dbus-run-session) and runs itself inside them. Inside: starts the AT-SPI bus
launcher and the program with Qt's bridge switched on, then walks the
program's tree on the bus with gdbus calls and checks the main window's
controls by role and name. Then it works the program through the bus alone,
as a screen-reader user would: loads the example population in the open
dialog, starts a run, steps it twice and reads the chart's description after
each step.

Exit codes: 0 found, 1 not found, 77 skipped (a tool this needs is missing;
under CI, CI=true or KAVRUND_NO_SKIPS=1, that is 1 as well).
"""

import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
ACCESSIBLE = "org.a11y.atspi.Accessible"
ROOT = "/org/a11y/atspi/accessible/root"

# Controls of the main window as a screen reader must find them: role name
# as AT-SPI reports it, and the accessible name.
EXPECTED = [
    ("frame", "Kavrund: Simulatie van peilingen"),
    ("push button", "Lees populatie: een populatiebestand openen"),
    ("push button", "Stop: het programma beëindigen"),
    ("push button", "Start simulatie met de huidige instellingen"),
    ("text", "Omvang steekproef"),
    ("text", "Aantal simulaties"),
    ("combo box", "Doelvariabele"),
    ("radio button", "Genereer non-respons: Ja"),
    ("radio button", "Verticale compressiefactor: 8"),
    ("label", "Aantal personen: 0"),
]


def skips_fail():
    """Under CI (CI=true, or KAVRUND_NO_SKIPS=1) a check that cannot run fails."""
    return (os.environ.get("CI", "").lower() in ("true", "1", "yes")
            or os.environ.get("KAVRUND_NO_SKIPS") == "1")


def skip(message):
    if skips_fail():
        print(f"FAILED (missing under CI): {message}")
        sys.exit(1)
    print(f"SKIPPED: {message}")
    sys.exit(SKIP)


def outside(program, population):
    for tool in ("xvfb-run", "dbus-run-session", "gdbus"):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed (run scripts/setup.sh)")
    if not os.access(LAUNCHER, os.X_OK):
        skip(f"{LAUNCHER} is missing (Debian package at-spi2-core)")
    # Other tests may start virtual X servers at the same moment; starting
    # the search for a free display at a random number keeps them apart.
    display = str(random.randint(100, 899))
    command = ["xvfb-run", "-a", "-n", display, "dbus-run-session", "--",
               sys.executable, os.path.abspath(__file__), "--inside", program, population]
    # A group of its own, so that a hung check takes its X server, buses and
    # program with it.
    process = subprocess.Popen(command, start_new_session=True)
    try:
        return process.wait(timeout=150)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        print("FAILED: the check did not finish within 150 seconds")
        return 1


def gdbus(*arguments, timeout=5):
    result = subprocess.run(["gdbus", "call", *arguments], capture_output=True,
                            text=True, timeout=timeout)
    if result.returncode != 0:
        raise RuntimeError(result.stderr.strip())
    return result.stdout.strip()


# gdbus prints GVariant text: strings in single quotes, or in double quotes
# when they hold a single quote.
STRING = r"""(?:'((?:[^'\\]|\\.)*)'|"((?:[^"\\]|\\.)*)")"""


def strings(text):
    return [a if a or not b else b for a, b in re.findall(STRING, text)]


def references(text):
    # Only the first path of an array carries the type annotation.
    pattern = STRING + r",\s*(?:objectpath\s+)?'(/[^']*)'"
    return [((a or b), path) for a, b, path in re.findall(pattern, text)]


class Bus:
    def __init__(self, address):
        self.address = address

    def call(self, name, path, method, *arguments):
        return gdbus("--address", self.address, "--dest", name, "--object-path", path,
                     "--method", method, *arguments)

    def children(self, name, path):
        return references(self.call(name, path, ACCESSIBLE + ".GetChildren"))

    def role(self, name, path):
        found = strings(self.call(name, path, ACCESSIBLE + ".GetRoleName"))
        return found[0] if found else ""

    def text(self, name, path, prop):
        found = strings(self.call(name, path, "org.freedesktop.DBus.Properties.Get",
                                  ACCESSIBLE, prop))
        return found[0] if found else ""


def accessibility_bus():
    deadline = time.monotonic() + 10
    while True:
        try:
            reply = gdbus("--session", "--dest", "org.a11y.Bus", "--object-path",
                          "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress")
            found = strings(reply)
            if found and found[0]:
                return Bus(found[0])
        except (RuntimeError, subprocess.TimeoutExpired):
            pass
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def walk(bus, name, path, depth, found, paths=None):
    if depth > 10 or len(found) > 400:
        return
    role = bus.role(name, path)
    found.append((role, bus.text(name, path, "Name")))
    if paths is not None:
        paths.setdefault(found[-1], (name, path))
    # The items of lists and trees (a file dialog's folder) are not controls.
    if role in ("list", "tree", "table"):
        return
    for child_name, child_path in bus.children(name, path):
        walk(bus, child_name, child_path, depth + 1, found, paths)


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            value = condition()
        except (RuntimeError, subprocess.TimeoutExpired):
            value = None
        if value:
            return value
        time.sleep(0.2)
    return None


def window(bus, app, title):
    """The controls of the program's top-level window `title`, by (role, name)."""
    for name, path in bus.children(*app):
        if bus.text(name, path, "Name") == title:
            found, paths = [], {}
            walk(bus, name, path, 0, found, paths)
            return paths
    return None


def press(bus, control):
    bus.call(*control, "org.a11y.atspi.Action.DoAction", "0")


def follow_run(bus, app, main, folder):
    """Drives a run only through the bus, as a screen-reader user would, and
    reads the chart's description as it follows the run."""
    press(bus, main[("push button", "Lees populatie: een populatiebestand openen")])
    # The dialog's own title; its chrome in Qt's Dutch ("File name:", "Open").
    dialog = wait_for(lambda: window(bus, app, "Read population file"), 30)
    if not dialog or ("text", "Bestandsnaam:") not in dialog or ("push button", "Openen") not in dialog:
        return f"the open dialog was not found on the bus in Dutch: {sorted(dialog or {})}"
    bus.call(*dialog[("text", "Bestandsnaam:")], "org.a11y.atspi.EditableText.SetTextContents",
             os.path.join(folder, "klas.pop"))
    press(bus, dialog[("push button", "Openen")])
    count = main[("label", "Aantal personen: 0")]
    if not wait_for(lambda: bus.text(*count, "Name") != "Aantal personen: 0", 30):
        return "the population was not loaded"

    press(bus, main[("push button", "Start simulatie met de huidige instellingen")])
    run = wait_for(lambda: window(bus, app, "Simulatie"), 30)
    if not run or ("chart", "Histogram van de schattingen") not in run:
        return "the estimates window or its chart was not found on the bus"
    chart = run[("chart", "Histogram van de schattingen")]
    first = wait_for(lambda: bus.text(*chart, "Description"), 30)
    if not first or not first.startswith("0 van 1000 steekproeven. Populatiewaarde "):
        return f"unexpected description of the new run: {first!r}"
    stepped = None
    for step in (1, 2):
        # A press is a short animated click: the next one waits for its step.
        press(bus, run[("push button", "Volgende steekproef")])
        expected = f"{step} van 1000 steekproeven. Laatste schatting "
        stepped = wait_for(lambda: (lambda text: text.startswith(expected) and text)(
            bus.text(*chart, "Description")), 30)
        if not stepped:
            return f"the description did not follow step {step}: {bus.text(*chart, 'Description')!r}"
    print(f"chart after two steps: {stepped}")
    press(bus, run[("push button", "OK, venster sluiten")])
    return None


def action_index(bus, control, wanted):
    for index in range(4):
        try:
            found = strings(bus.call(*control, "org.a11y.atspi.Action.GetName", str(index)))
        except RuntimeError:
            return None
        if found and found[0] == wanted:
            return index
    return None


def names_and_toggle(bus, app):
    """After a load the three lists keep their own names; a radio button's
    only action, "Toggle", sets its setting: "Intervallen" toggled that way
    makes "Start simulatie" open the interval window."""
    time.sleep(1)  # the estimates window closing after its "OK"
    main = wait_for(lambda: window(bus, app, "Kavrund: Simulatie van peilingen"), 30)
    if not main:
        return "the main window was not found after the run"
    for name in ("Doelvariabele", "Non-respons variabele", "Weegvariabele"):
        if ("combo box", name) not in main:
            lists = [item for item in main if item[0] == "combo box"]
            return f"after the load no list is named {name!r} (lists: {lists})"
    interval = main.get(("radio button", "Soort simulatie: Intervallen"))
    if interval is None:
        return "the radio button Intervallen was not found"
    index = action_index(bus, interval, "Toggle")
    if index is None:
        return "the radio button Intervallen offers no Toggle action"
    bus.call(*interval, "org.a11y.atspi.Action.DoAction", str(index))
    time.sleep(0.5)
    press(bus, main[("push button", "Start simulatie met de huidige instellingen")])
    # The windows exist hidden from the start: the interval window shows a
    # run once its chart describes one.
    run = wait_for(lambda: window(bus, app, "Betrouwbaarheidsintervallen"), 30)
    chart = run.get(("chart", "Betrouwbaarheidsintervallen")) if run else None
    described = chart and wait_for(
        lambda: bus.text(*chart, "Description").startswith("0 van 1000 steekproeven"), 30)
    if not described:
        return "after Toggle on Intervallen, Start simulatie did not open the interval window"
    press(bus, run[("push button", "OK, venster sluiten")])
    print("after the load the lists keep their names; Toggle on Intervallen opens the interval window")
    return None


def inside(program, population):
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    app = None
    folder = None
    output = None
    try:
        bus = accessibility_bus()
        if bus is None:
            skip("the AT-SPI bus could not be started on the session bus")
        # The program starts in a folder of its own, so that the open dialog
        # lists one population file.
        folder = tempfile.mkdtemp(prefix="kavrund-atspi-")
        shutil.copy(population, folder)
        # The program's own output is kept: a sanitizer build reports there.
        output = open(os.path.join(folder, "program-output.txt"), "w+")
        app = subprocess.Popen([program], env=environment, cwd=folder,
                               stdout=output, stderr=subprocess.STDOUT)
        # A sanitizer build on a busy machine takes many seconds to start
        # and to register with the bus.
        deadline = time.monotonic() + 60
        found, paths = [], {}
        missing = EXPECTED
        while missing and time.monotonic() < deadline:
            time.sleep(0.5)
            found, paths = [], {}
            try:
                for name, path in bus.children("org.a11y.atspi.Registry", ROOT):
                    walk(bus, name, path, 0, found, paths)
            except (RuntimeError, subprocess.TimeoutExpired) as error:
                print("walk failed:", error, file=sys.stderr)
                continue
            missing = [item for item in EXPECTED if item not in found]
        if missing:
            if app.poll() is not None:
                print(f"FAILED: the program ended (exit status {app.returncode}) before its controls were found")
            print("FAILED: not found on the accessibility bus:")
            for role, name in missing:
                print(f"  {role}: {name}")
            print("found:")
            for role, name in found:
                print(f"  {role}: {name}")
            return 1
        print(f"found {len(found)} accessible objects; every expected control is on the bus")
        app_root = paths[("application", "kavrund")]
        problem = follow_run(bus, app_root, paths, folder) or names_and_toggle(bus, app_root)
        if problem:
            print(f"FAILED: {problem}")
            return 1
        # The window closed, "Stop" ends the program; a sanitizer report or
        # a crash on the way out fails the check.
        try:
            press(bus, paths[("push button", "Stop: het programma beëindigen")])
        except (RuntimeError, subprocess.TimeoutExpired):
            pass  # the program may end before it answers
        try:
            status = app.wait(timeout=60)
        except subprocess.TimeoutExpired:
            print("FAILED: the program did not end after \"Stop\"")
            return 1
        if status != 0:
            print(f"FAILED: the program ended with exit status {status}")
            return 1
        return 0
    finally:
        for process in (app, launcher):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
        if output is not None:
            output.flush()
            output.seek(0)
            text = output.read()
            output.close()
            if text.strip():
                print("---- the program's output:")
                print(text.rstrip())
                print("----")
        if folder is not None:
            shutil.rmtree(folder, ignore_errors=True)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--inside":
        return inside(sys.argv[2], sys.argv[3])
    if len(sys.argv) != 3:
        print(f"usage: {sys.argv[0]} PATH-TO-KAVRUND PATH-TO-EXAMPLE.pop")
        return 2
    return outside(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))


if __name__ == "__main__":
    sys.exit(main())
