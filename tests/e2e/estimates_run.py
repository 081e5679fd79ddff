#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Kavrund developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program on a real X server, driven from outside as a user would.

Starts kavrund, loads a population through the open dialog, starts an
estimates run, runs it fast ("Snel"), saves the chart through the save dialog
as "chart" (the dialog adds ".bmp"), closes the windows and stops the program.
Then checks the saved bitmap: 480 x 295 pixels with maroon bars in it.

Usage (under an X server, e.g. xvfb-run):
    estimates_run.py PATH/TO/kavrund SOURCE_DIR
Exit status 0 passed, 1 failed, 77 skipped (not runnable here; under CI,
CI=true or KAVRUND_NO_SKIPS=1, that is 1 as well).
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77
MAIN_TITLE = " Kavrund: Simulatie van peilingen (polls)"
MAIN_SIZE = (669, 504)
SIMULATION_SIZE = (550, 393)

# Client coordinates of the centres of the buttons.
LOAD_BUTTON = (535 + 58, 366 + 12)     # "Lees populatie"
START_BUTTON = (535 + 57, 426 + 12)    # "Start simulatie"
STOP_BUTTON = (535 + 57, 455 + 12)     # "Stop"
SAVE_BUTTON = (15 + 37, 354 + 12)      # "Bewaar"
FAST_BUTTON = (360 + 37, 354 + 12)     # "Snel"
CLOSE_BUTTON = (456 + 37, 354 + 12)    # "OK"

MAROON = (128, 0, 0)


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def skips_fail():
    """Under CI (CI=true, or KAVRUND_NO_SKIPS=1) a run that cannot start fails."""
    return (os.environ.get("CI", "").lower() in ("true", "1", "yes")
            or os.environ.get("KAVRUND_NO_SKIPS") == "1")


def log(text):
    print("e2e: " + text, flush=True)


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, timeout=30)
    if check and result.returncode != 0:
        raise Failure("xdotool %s failed: %s" % (" ".join(map(str, args)), result.stderr.strip()))
    return result.stdout


def visible_windows(pid):
    out = xdotool("search", "--onlyvisible", "--pid", pid, check=False)
    return [line for line in out.split() if line]


def window_name(wid):
    return xdotool("getwindowname", wid, check=False).rstrip("\n")


def geometry(wid):
    values = {}
    for line in xdotool("getwindowgeometry", "--shell", wid).splitlines():
        key, _, value = line.partition("=")
        values[key] = int(value)
    return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]


# Bounds of the waits: generous, so that only a fault reaches them, also for
# the sanitizer build's program on a busy machine.
WAIT = 60.0


def wait_for_window(pid, accept, what, timeout=WAIT, process=None):
    """The first visible window of the program for which accept(wid) holds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if process is not None and process.poll() is not None:
            raise Failure("the program ended (exit %s) while waiting for %s" % (process.returncode, what))
        for wid in visible_windows(pid):
            if accept(wid):
                return wid
        time.sleep(0.1)
    raise Failure("no %s appeared within %.0f s" % (what, timeout))


def wait_until_gone(pid, wid, what, timeout=WAIT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if wid not in visible_windows(pid):
            return
        time.sleep(0.1)
    raise Failure("%s did not close within %.0f s" % (what, timeout))


def click(wid, point):
    xdotool("mousemove", "--sync", "--window", wid, point[0], point[1])
    xdotool("click", "1")


def type_into(wid, text):
    """Keyboard input to a window: without a window manager the program's own
    activation is not enough, so the X focus is set explicitly."""
    xdotool("windowfocus", "--sync", wid)
    time.sleep(0.3)
    xdotool("type", "--delay", "20", text)
    time.sleep(0.3)
    xdotool("key", "Return")


def check_centred(wid, size, screen, what):
    x, y, w, h = geometry(wid)
    if (w, h) != size:
        raise Failure("%s is %d x %d, expected %d x %d" % (what, w, h, size[0], size[1]))
    ex, ey = (screen[0] - w) / 2, (screen[1] - h) / 2
    if abs(x - ex) > 1 or abs(y - ey) > 1:
        raise Failure("%s is at (%d, %d), not centred on the %d x %d screen" % (what, x, y, *screen))
    log("%s: %d x %d at (%d, %d)" % (what, w, h, x, y))


def read_bmp(path):
    """Width, height and a function giving (r, g, b) of a pixel of an
    uncompressed 24- or 32-bit BMP file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise Failure("%s is not a BMP file" % path)
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, planes, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression not in (0, 3):
        raise Failure("unexpected BMP format: %d bits, compression %d" % (bits, compression))
    bottom_up = height > 0
    height = abs(height)
    stride = ((width * bits + 31) // 32) * 4

    def pixel(x, y):
        row = height - 1 - y if bottom_up else y
        i = offset + row * stride + x * (bits // 8)
        b, g, r = data[i], data[i + 1], data[i + 2]
        return r, g, b

    return width, height, pixel


def pick_population(source):
    """The smallest example population, or a small one written here."""
    examples = os.path.join(source, "examples")
    candidates = []
    if os.path.isdir(examples):
        candidates = [os.path.join(examples, n) for n in os.listdir(examples) if n.endswith(".pop")]
    if candidates:
        return min(candidates, key=os.path.getsize), True
    return None, False


def run(program, source):
    if shutil.which("xdotool") is None:
        raise Skip("xdotool is not installed")
    if not os.environ.get("DISPLAY"):
        raise Skip("no X display (run under xvfb-run)")
    work = tempfile.mkdtemp(prefix="kavrund-e2e-")
    population, from_examples = pick_population(source)
    if population is None:
        population = os.path.join(work, "klein.pop")
        with open(population, "w") as f:
            f.write("Klein dorp voor de proef\n6 2\nLeeftijd\nStemgedrag|D\n")
            for age, vote in ((18, 1), (25, 0), (37, 1), (44, 1), (58, 0), (71, 0)):
                f.write("%d %d\n" % (age, vote))
    else:
        shutil.copy(population, work)
        population = os.path.join(work, os.path.basename(population))
    log("population %s%s" % (population, "" if from_examples else " (no examples found: a small one)"))

    screen = tuple(int(v) for v in xdotool("getdisplaygeometry").split())
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([os.path.abspath(program)], cwd=work, env=env)
    pid = process.pid
    try:
        main = wait_for_window(pid, lambda w: window_name(w) == MAIN_TITLE, "main window", process=process)
        check_centred(main, MAIN_SIZE, screen, "main window")
        time.sleep(0.5)

        click(main, LOAD_BUTTON)
        dialog = wait_for_window(pid, lambda w: window_name(w) == "Read population file", "open dialog",
                                 process=process)
        log("open dialog shown")
        type_into(dialog, population)
        wait_until_gone(pid, dialog, "the open dialog")
        time.sleep(0.5)
        errors = [w for w in visible_windows(pid) if w != main]
        if errors:
            raise Failure("a window \"%s\" appeared after loading (an error box?)" % window_name(errors[0]))

        click(main, START_BUTTON)
        simulation = wait_for_window(pid, lambda w: window_name(w) == "Simulatie", "estimates window",
                                     process=process)
        check_centred(simulation, SIMULATION_SIZE, screen, "estimates window")
        time.sleep(0.5)
        click(simulation, FAST_BUTTON)
        # The fast run holds the window until it is complete; the click on
        # "Bewaar" is handled after it.
        time.sleep(0.5)
        click(simulation, SAVE_BUTTON)
        known = {main, simulation}
        save = wait_for_window(pid, lambda w: w not in known, "save dialog", process=process)
        log("save dialog \"%s\" shown" % window_name(save))
        target = os.path.join(work, "chart")
        type_into(save, target)
        wait_until_gone(pid, save, "the save dialog")
        time.sleep(0.3)
        extra = [w for w in visible_windows(pid) if w not in known]
        if extra:
            raise Failure("a window \"%s\" appeared after saving (an error box?)" % window_name(extra[0]))

        click(simulation, CLOSE_BUTTON)
        wait_until_gone(pid, simulation, "the estimates window")
        click(main, STOP_BUTTON)
        try:
            code = process.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end after \"Stop\"")
        if code != 0:
            raise Failure("the program ended with exit status %d" % code)
        log("program stopped")

        saved = target + ".bmp"
        if not os.path.isfile(saved):
            raise Failure("no %s was written (files: %s)" % (saved, ", ".join(sorted(os.listdir(work)))))
        width, height, pixel = read_bmp(saved)
        if (width, height) != (480, 295):
            raise Failure("the chart is %d x %d, expected 480 x 295" % (width, height))
        maroon = sum(1 for y in range(height) for x in range(width) if pixel(x, y) == MAROON)
        if maroon == 0:
            raise Failure("the saved chart has no maroon bar pixel")
        log("chart.bmp: %d x %d, %d maroon pixels" % (width, height, maroon))
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    try:
        run(sys.argv[1], sys.argv[2])
    except Skip as reason:
        if skips_fail():
            log("FAILED (missing under CI): %s" % reason)
            return 1
        log("SKIP: %s" % reason)
        return SKIP
    except Failure as reason:
        log("FAILED: %s" % reason)
        return 1
    log("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
