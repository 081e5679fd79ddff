#!/usr/bin/env python3
"""Finds the program's controls on the desktop's accessibility bus (AT-SPI),
where a screen reader looks for them.

Outside: starts a virtual X server (xvfb-run) and a private session bus
(dbus-run-session) and runs itself inside them. Inside: starts the AT-SPI bus
launcher and the program with Qt's bridge switched on, then walks the
program's tree on the bus with gdbus calls and checks the main window's
controls by role and name.

Exit codes: 0 found, 1 not found, 77 skipped (a tool this needs is missing).
"""

import os
import re
import shutil
import subprocess
import sys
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


def skip(message):
    print(f"SKIPPED: {message}")
    sys.exit(SKIP)


def outside(program):
    for tool in ("xvfb-run", "dbus-run-session", "gdbus"):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed (run scripts/setup.sh)")
    if not os.access(LAUNCHER, os.X_OK):
        skip(f"{LAUNCHER} is missing (Debian package at-spi2-core)")
    command = ["xvfb-run", "-a", "dbus-run-session", "--",
               sys.executable, os.path.abspath(__file__), "--inside", program]
    try:
        result = subprocess.run(command, timeout=60)
    except subprocess.TimeoutExpired:
        print("FAILED: the check did not finish within 60 seconds")
        return 1
    return result.returncode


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


def walk(bus, name, path, depth, found):
    if depth > 8 or len(found) > 400:
        return
    found.append((bus.role(name, path), bus.text(name, path, "Name")))
    for child_name, child_path in bus.children(name, path):
        walk(bus, child_name, child_path, depth + 1, found)


def inside(program):
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    app = None
    try:
        bus = accessibility_bus()
        if bus is None:
            skip("the AT-SPI bus could not be started on the session bus")
        app = subprocess.Popen([program], env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 15
        found = []
        missing = EXPECTED
        while missing and time.monotonic() < deadline:
            time.sleep(0.5)
            found = []
            try:
                for name, path in bus.children("org.a11y.atspi.Registry", ROOT):
                    walk(bus, name, path, 0, found)
            except (RuntimeError, subprocess.TimeoutExpired) as error:
                print("walk failed:", error, file=sys.stderr)
                continue
            missing = [item for item in EXPECTED if item not in found]
        if missing:
            print("FAILED: not found on the accessibility bus:")
            for role, name in missing:
                print(f"  {role}: {name}")
            print("found:")
            for role, name in found:
                print(f"  {role}: {name}")
            return 1
        print(f"found {len(found)} accessible objects; every expected control is on the bus")
        return 0
    finally:
        for process in (app, launcher):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--inside":
        return inside(sys.argv[2])
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} PATH-TO-KAVRUND")
        return 2
    return outside(sys.argv[1])


if __name__ == "__main__":
    sys.exit(main())
