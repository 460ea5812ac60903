#!/usr/bin/env python3
"""Starts the Qt program many times in a row on an X display, as a test suite does, and tells
whether every start shows its welcome dialog: each run waits for the dialog, closes it with a
click on its background, waits for the wizard and then ends the program.

    python3 bench/start_often.py build/platform/qt/dianbingbu [runs]

Needs xdotool for the click. Exits 1 when any dialog took longer than two seconds or never came.
"""
import ctypes
import ctypes.util
import statistics
import subprocess
import sys
import time

DIALOG = "欢迎使用--作者：北辰散人"
WIZARD = "栖梧文苑 点兵簿 作者：北辰散人"
DEADLINE = 2.0
GIVE_UP = 30.0


class WindowAttributes(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int) for name in ("x", "y", "width", "height", "border", "depth")] + [
        ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
        ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p)]


class Display:
    """One connection to the X server for all the looking: a new client every few milliseconds
    fills the server's queue of waiting connections, and then the program's own is refused."""

    def __init__(self):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 4
        self.x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong] + [ctypes.c_void_p] * 5
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            sys.exit("cannot open the X display")
        self.root = self.x.XDefaultRootWindow(self.display)
        self.pid_atom = self.x.XInternAtom(self.display, b"_NET_WM_PID", 0)
        self.name_atom = self.x.XInternAtom(self.display, b"_NET_WM_NAME", 0)

    def property(self, window, atom):
        kind, size = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if self.x.XGetWindowProperty(self.display, window, atom, 0, 1024, 0, 0, ctypes.byref(kind),
                                     ctypes.byref(size), ctypes.byref(count), ctypes.byref(after),
                                     ctypes.byref(data)) != 0 or not data.value:
            return None
        try:
            if size.value == 32:
                return ctypes.cast(data, ctypes.POINTER(ctypes.c_long))[0] if count.value else None
            return ctypes.string_at(data, count.value)
        finally:
            self.x.XFree(data)

    def viewable(self, window):
        attributes = WindowAttributes()
        self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes))
        return attributes.map_state == 2  # IsViewable

    def shown_window(self, pid, title):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, self.root, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return None
        try:
            for i in range(count.value):
                window = children[i]
                if (self.property(window, self.pid_atom) == pid and
                        self.property(window, self.name_atom) == title.encode("utf-8") and
                        self.viewable(window)):
                    return str(window)
        finally:
            if children:
                self.x.XFree(children)
        return None


DISPLAY = None


def shown_window(pid, title):
    global DISPLAY
    DISPLAY = DISPLAY or Display()
    return DISPLAY.shown_window(pid, title)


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
