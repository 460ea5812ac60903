#!/usr/bin/env python3
"""Starts the Qt program many times in a row on an X display, as a test suite does, and tells
whether every start shows its welcome dialog: each run waits for the dialog, closes it with a
click on its background, waits for the wizard and then ends the program.

    python3 bench/start_often.py build/platform/qt/dianbingbu [runs]

Needs xdotool. Exits 1 when any dialog took longer than two seconds or never came.
"""
import statistics
import subprocess
import sys
import time

DIALOG = "欢迎使用--作者：北辰散人"
WIZARD = "栖梧文苑 点兵簿 作者：北辰散人"
DEADLINE = 2.0
GIVE_UP = 60.0


def shown_window(pid, title):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name",
                          "^" + title + "$"], capture_output=True, text=True)
    found = out.stdout.split()
    return found[0] if found else None


def wait_for(process, title, since):
    while time.monotonic() - since < GIVE_UP:
        window = shown_window(process.pid, title)
        if window:
            return window, time.monotonic() - since
        if process.poll() is not None:
            break
        time.sleep(0.005)
    return None, None


def start_once(program):
    launch = time.monotonic()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    dialog, dialog_seconds = wait_for(process, DIALOG, launch)
    if not dialog:
        ended = process.poll()
        how = (f"it ended with exit code {ended} after {time.monotonic() - launch:.1f} s"
               if ended is not None else "it still runs")
        process.kill()
        errors = process.communicate()[1].decode("utf-8", "replace").strip()
        print(f"  no dialog: {how}; it said: {errors[-400:] or 'nothing'}", flush=True)
        return None, None
    wizard_seconds = None
    if dialog:
        closing = time.monotonic()
        subprocess.run(["xdotool", "mousemove", "--window", dialog, "4", "4", "click", "1"],
                       check=True)
        _, wizard_seconds = wait_for(process, WIZARD, closing)
    process.terminate()
    try:
        process.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
    return dialog_seconds, wizard_seconds


def main():
    program = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    dialogs, wizards, late, never = [], [], 0, 0
    for i in range(runs):
        dialog, wizard = start_once(program)
        if dialog is None:
            never += 1
            print(f"start {i + 1}: no dialog within {GIVE_UP:.0f} s (above)", flush=True)
            continue
        dialogs.append(dialog)
        if dialog > DEADLINE:
            late += 1
            print(f"start {i + 1}: the dialog came after {dialog * 1000:.0f} ms", flush=True)
        if wizard is None:
            print(f"start {i + 1}: no wizard after the dialog's closing", flush=True)
        else:
            wizards.append(wizard)
    median = statistics.median(dialogs) * 1000 if dialogs else 0
    slowest = max(dialogs) * 1000 if dialogs else 0
    wizard_median = statistics.median(wizards) * 1000 if wizards else 0
    print(f"{runs} starts: {runs - late - never} showed the dialog within {DEADLINE * 1000:.0f} ms, "
          f"{late} later, {never} never; dialog median {median:.0f} ms, slowest {slowest:.0f} ms; "
          f"wizard after the click, median {wizard_median:.0f} ms; {runs - len(wizards)} without "
          f"a wizard")
    return 0 if late + never == 0 and len(wizards) == runs else 1


if __name__ == "__main__":
    sys.exit(main())
