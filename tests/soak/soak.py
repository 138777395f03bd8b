#!/usr/bin/env python3
"""Drives the real program with random user input for a while and fails on a
crash, a sanitizer report, a toolkit assertion or a hang.

Run through scripts/soak, which builds the sanitized program and gives this a
virtual display. Every step draws the same count of random numbers whatever
the program shows, so a seed replays the same sequence of actions (what they
meet may still differ with timing). Input is real: xdotool's XTEST events.
"""

import argparse
import collections
import ctypes
import ctypes.util
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

APP = "Scenewright"
HANG_SECONDS = 10
HISTORY = 50

# the manager dialogs the Window menu shows and hides: modeless, they may stay
MODELESS = {"Producer Settings", "View Settings", "View Animation Control", "Selection Setting",
            "Post Effects", "Display Settings", "Messages"}
# the toolkit's file dialogs are answered only with names inside the sandbox:
# a click could reach any folder, and a save there would overwrite it
FILE_DIALOG = re.compile(r"^(Load|Save|Import) ")
VIEWER_TITLE = re.compile(r"^" + APP + r" - \d+ x \d+$")

REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: \w+Sanitizer"
                    r"|wxWidgets Debug Alert|[Aa]ssert(ion)? .*failed|\bwxAssert|Assertion `"
                    r"|Tracer caught signal|AddressSanitizer:DEADLYSIGNAL")

# (menu mnemonic, count of items the keyboard can reach at most)
MENUS = [("f", 12), ("e", 13), ("v", 4), ("p", 8), ("w", 7), ("h", 1)]
ACCELERATORS = ["ctrl+n", "ctrl+o", "ctrl+s", "ctrl+i", "Insert", "Delete", "ctrl+c", "ctrl+p",
                "ctrl+z", "ctrl+shift+z", "ctrl+f", "F5", "F6", "F7", "F8", "F9", "F10", "F11"]
VIEWER_KEYS = ["space", "w", "l", "b", "t", "s", "f", "1", "2", "3", "4", "5", "Left", "Right",
               "Up", "Down", "Home", "plus", "minus", "z", "Z", "h", "c", "o", "p", "Return"]
DIALOG_KEYS = ["Tab", "Tab", "shift+Tab", "space", "Return", "Escape", "Down", "Up", "Home", "End"]

ACTIONS = [  # (name, weight)
    ("menu", 14), ("accelerator", 8), ("undo", 4), ("redo", 3), ("frame_click", 12),
    ("tree_drag", 4), ("grid_edit", 14), ("viewer_mouse", 8), ("viewer_key", 8),
    ("dialog", 12), ("window_toggle", 5), ("open_scene", 6), ("new_scene", 2), ("field", 5), ("tool", 6),
]


def random_text(rng):
    kind = rng.randrange(8)
    if kind == 0:
        return ""
    if kind == 1:
        return str(rng.randint(-100000, 100000))
    if kind == 2:
        return "%g" % rng.uniform(-1e6, 1e6)
    if kind == 3:
        return rng.choice(["1e308", "-1e309", "nan", "inf", "0x7fffffff", "99999999999999999999", "-0",
                           "1;2;3", "1; 2; 3; 4", ";;;", "abc"])
    if kind == 4:
        return "".join(rng.choice("ÄöüßéèñøЖжДא中文日本語€°µ") for _ in range(rng.randint(1, 12)))
    if kind == 5:
        return "x" * rng.randint(300, 1200)
    if kind == 6:
        return " ".join("%g" % rng.uniform(-10, 10) for _ in range(rng.randint(2, 16)))
    return "".join(rng.choice("0123456789.-+eE ;,") for _ in range(rng.randint(1, 20)))


class XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", XClientMessage), ("pad", ctypes.c_long * 24)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class Pinger:
    """Asks a window's toolkit for an answer (_NET_WM_PING), which comes only
    when the program's GUI thread handles its events: the proof that input
    is handled, with no hook in the program."""
    CLIENT_MESSAGE = 33
    # the notify mask only: the redirect mask would make this the window
    # manager, and no new window would map unless it did so
    SUBSTRUCTURE_NOTIFY = 1 << 19

    def __init__(self):
        x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.POINTER(XEvent)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XSetErrorHandler.restype = ctypes.c_void_p
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_uint)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
        self._x = x
        self._display = x.XOpenDisplay(None)
        if not self._display:
            raise RuntimeError("cannot open the display")
        # a window that went away between the look and the ping is no error
        self._handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        x.XSetErrorHandler(self._handler)
        self._root = x.XDefaultRootWindow(self._display)
        self._protocols = x.XInternAtom(self._display, b"WM_PROTOCOLS", 0)
        self._ping = x.XInternAtom(self._display, b"_NET_WM_PING", 0)
        x.XSelectInput(self._display, self._root, self.SUBSTRUCTURE_NOTIFY)
        self._stamp = 1000

    def inner(self, window):
        """A window inside another (OSG's, the toolkit's) rather than one
        of the display's own: without a window manager those are the
        root's children."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self._x.XQueryTree(self._display, window, ctypes.byref(root), ctypes.byref(parent),
                                  ctypes.byref(children), ctypes.byref(count)):
            return True
        if children:
            self._x.XFree(children)
        return parent.value != root.value

    def close(self, window):
        """Asks the window to close, as a window manager's close box does."""
        event = XEvent()
        event.xclient.type = self.CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self._protocols
        event.xclient.format = 32
        event.xclient.data[0] = self._x.XInternAtom(self._display, b"WM_DELETE_WINDOW", 0)
        self._x.XSendEvent(self._display, window, 0, 0, ctypes.byref(event))
        self._x.XFlush(self._display)

    def popup(self, window):
        """Menus, tool tips and the like: GTK names them after the program
        too, but they are no dialogs."""
        attributes = XWindowAttributes()
        if not self._x.XGetWindowAttributes(self._display, window, ctypes.byref(attributes)):
            return True
        return bool(attributes.override_redirect)

    def ping(self, window, timeout):
        """True when the window's program answers within `timeout` seconds."""
        self._stamp += 1
        event = XEvent()
        event.xclient.type = self.CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self._protocols
        event.xclient.format = 32
        event.xclient.data[0] = self._ping
        event.xclient.data[1] = self._stamp
        event.xclient.data[2] = window
        self._x.XSendEvent(self._display, window, 0, 0, ctypes.byref(event))
        self._x.XFlush(self._display)
        deadline = time.monotonic() + timeout
        fd = self._x.XConnectionNumber(self._display)
        while True:
            while self._x.XPending(self._display):
                answer = XEvent()
                self._x.XNextEvent(self._display, ctypes.byref(answer))
                if (answer.type == self.CLIENT_MESSAGE and answer.xclient.data[0] == self._ping
                        and answer.xclient.data[1] == self._stamp):
                    return True
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            select.select([fd], [], [], min(left, 0.2))


def xdo(*args, timeout=60):
    """Runs xdotool; a window that will not take the focus costs the wait,
    not the run."""
    try:
        result = subprocess.run(["xdotool"] + [str(a) for a in args], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, timeout=timeout, text=True)
    except subprocess.TimeoutExpired:
        return ""
    return result.stdout


class Window:
    def __init__(self, wid, title, x, y, width, height):
        self.id, self.title, self.x, self.y, self.width, self.height = wid, title, x, y, width, height

    def point(self, fx, fy):
        return self.x + int(fx * max(self.width - 1, 1)), self.y + int(fy * max(self.height - 1, 1))


def visible_windows():
    windows = []
    for line in xdo("search", "--onlyvisible", "--name", "").split():
        wid = int(line)
        title = xdo("getwindowname", wid).rstrip("\n")
        geometry = dict(kv.split("=", 1) for kv in xdo("getwindowgeometry", "--shell", wid).split() if "=" in kv)
        try:
            windows.append(Window(wid, title, int(geometry["X"]), int(geometry["Y"]),
                                  int(geometry["WIDTH"]), int(geometry["HEIGHT"])))
        except (KeyError, ValueError):
            continue
    return [w for w in windows if w.width > 1 and w.height > 1]


def read_let_pass(path):
    with open(path) as f:
        return [re.compile(l.strip()) for l in f if l.strip() and not l.lstrip().startswith("#")]


class Failure(Exception):
    pass


class Soak:
    def __init__(self, options):
        self.options = options
        self.rng = random.Random(options.seed)
        self.history = collections.deque(maxlen=HISTORY)
        self.tally = collections.Counter()
        self.let_pass = read_let_pass(os.path.join(os.path.dirname(os.path.abspath(__file__)), "toolkit.supp"))
        self.step = 0
        self.process = None
        self.main_id = None
        self.stderr_path = ""
        self.stderr_seen = 0
        self.starts = 0
        self.sandbox = tempfile.mkdtemp(prefix="scenewright-soak-")
        self.pinger = None
        self.window_manager = None

    # --- files --------------------------------------------------------------

    def make_files(self):
        """The sample scenes copied into the sandbox (a save may overwrite
        what it opened) and damaged copies of them made here."""
        data = os.path.join(self.sandbox, "data")
        shutil.copytree(self.options.data, data)
        os.makedirs(os.path.join(self.sandbox, "home"))
        os.makedirs(os.path.join(self.sandbox, "out"))
        samples = sorted(os.path.join(data, n) for n in os.listdir(data)
                         if n.endswith((".osg", ".osgt", ".ive", ".osgb")))
        if not samples:
            raise SystemExit("soak: no sample scenes in %s" % self.options.data)
        damaged = os.path.join(self.sandbox, "damaged")
        os.makedirs(damaged)
        files_rng = random.Random(self.options.seed ^ 0x5eed)
        broken = []
        for i, sample in enumerate(samples):
            with open(sample, "rb") as f:
                content = f.read()
            base = os.path.splitext(os.path.basename(sample))[0]
            for j, cut in enumerate((0.1, 0.5, 0.93)):
                path = os.path.join(damaged, "%s-cut%d%s" % (base, j, os.path.splitext(sample)[1]))
                with open(path, "wb") as f:
                    f.write(content[:int(len(content) * cut)])
                broken.append(path)
            mangled = bytearray(content)
            for _ in range(max(1, len(mangled) // 200)):
                mangled[files_rng.randrange(len(mangled))] = files_rng.randrange(256)
            path = os.path.join(damaged, "%s-mangled%s" % (base, os.path.splitext(sample)[1]))
            with open(path, "wb") as f:
                f.write(bytes(mangled))
            broken.append(path)
        for ext in (".osg", ".ive", ".osgt", ".zel", ".path", ".cfg"):
            path = os.path.join(damaged, "garbage" + ext)
            with open(path, "wb") as f:
                f.write(bytes(files_rng.randrange(256) for _ in range(4096)))
            broken.append(path)
            path = os.path.join(damaged, "empty" + ext)
            open(path, "wb").close()
            broken.append(path)
        self.samples, self.broken = samples, broken
        out = os.path.join(self.sandbox, "out")
        self.targets = [os.path.join(out, n) for n in
                        ("scene.osg", "scene.ive", "settings.zel", "view.path", "snap.png", "snap.jpg",
                         "viewpoints.zel", "noext", "bad.xyz")] + [out, os.path.join(out, "missing", "x.osg")]

    def random_path(self, rng):
        pool = rng.randrange(3)
        if pool == 0:
            return rng.choice(self.samples)
        if pool == 1:
            return rng.choice(self.broken)
        return rng.choice(self.targets)

    # --- the program --------------------------------------------------------

    def start(self, scene=None):
        link = os.path.join(self.sandbox, APP)
        if not os.path.exists(link):
            os.symlink(os.path.abspath(self.options.program), link)
        # settings of GTK's own (the file dialog's) stay in the run: with
        # dconf and no session bus GIO leaks what it failed to send
        env = dict(os.environ, HOME=os.path.join(self.sandbox, "home"), GSETTINGS_BACKEND="memory")
        if self.options.preload:
            env["LD_PRELOAD"] = self.options.preload + (":" + env["LD_PRELOAD"] if env.get("LD_PRELOAD") else "")
        self.stderr_path = os.path.join(self.sandbox, "stderr-%d.txt" % self.starts)
        self.stderr_seen = 0
        args = [link] + ([scene] if scene else [])
        self.record("start %s" % (scene or "(no scene)"))
        with open(self.stderr_path, "wb") as err, open(os.path.join(self.sandbox, "stdout.txt"), "ab") as out:
            self.process = subprocess.Popen(args, cwd=self.sandbox, env=env, stdout=out, stderr=err,
                                            stdin=subprocess.DEVNULL)
        self.starts += 1
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            self.check_output()
            if self.process.poll() is not None:
                raise Failure("the program ended while starting, exit %s" % self.process.returncode)
            main = self.find_main(visible_windows())
            if main:
                self.main_id = main.id
                if self.pinger.ping(main.id, HANG_SECONDS):
                    return
            time.sleep(0.5)
        raise Failure("no main window within 120 s of the start")

    def find_main(self, windows):
        for w in windows:
            if w.id == self.main_id:
                return w
        for w in windows:
            if (w.title == APP or w.title.endswith(" - " + APP)) and w.height > 300:
                return w
        return None

    def check_output(self):
        try:
            with open(self.stderr_path, "rb") as f:
                f.seek(self.stderr_seen)
                text = f.read().decode("utf-8", "replace")
        except OSError:
            return
        lines = text.split("\n")
        if not text.endswith("\n"):
            text = "\n".join(lines[:-1]) + "\n" if len(lines) > 1 else ""
        self.stderr_seen += len(text.encode("utf-8", "replace"))
        for line in text.splitlines():
            if REPORT.search(line) and not any(p.search(line) for p in self.let_pass):
                time.sleep(3)  # the rest of the report
                raise Failure("report on standard error: " + line.strip())

    def stderr_tail(self, count=120):
        try:
            with open(self.stderr_path, "r", errors="replace") as f:
                return "".join(f.readlines()[-count:])
        except OSError:
            return ""

    def check_alive(self, windows):
        for w in windows:
            if "Debug Alert" in w.title or "assert" in w.title.lower():
                raise Failure("toolkit assertion window: " + w.title)
        code = self.process.poll()
        if code is not None:
            time.sleep(0.5)
            self.check_output()
            if code != 0:
                raise Failure("the program ended with %s" % (code if code >= 0 else "signal %d" % -code))
            self.record("(the program ended by itself, exit 0)")
            return False
        main = self.find_main(windows)
        if main is None:
            return True  # closing, or a frame being remade: the next step will see
        if not self.pinger.ping(main.id, HANG_SECONDS):
            # a program on its way out (File > Exit, the leak check) answers
            # no more either: it is hung only if it does not end. Pinged on,
            # it tells a long stall (a loaded machine?) from a dead lock.
            since = time.monotonic() - HANG_SECONDS
            while time.monotonic() - since < 100:
                if self.process.poll() is not None:
                    return self.check_alive(windows)
                if self.pinger.ping(main.id, 5):
                    raise Failure("hang: no event handled for %.0f s, then handled again"
                                  % (time.monotonic() - since))
            raise Failure("hang: no event handled for %.0f s" % (time.monotonic() - since))
        return True

    # --- actions ------------------------------------------------------------

    def record(self, text):
        self.history.append("%6d %s" % (self.step, text))
        self.tally[" ".join(text.split()[:2]).split("'")[0].strip()] += 1

    def key(self, *keys):
        xdo("key", "--delay", 30, *keys)

    def type_text(self, text):
        """Types as a quick typist does, waiting for the program to take
        each stretch: the program handles one event a frame, so a burst of
        a thousand keys would queue there for minutes and read as a hang."""
        for start in range(0, len(text), 40):
            xdo("type", "--delay", 2, text[start:start + 40], timeout=120)
            if self.main_id and not self.pinger.ping(self.main_id, HANG_SECONDS):
                return  # the next step's look tells a hang from an end

    def click(self, x, y, button=1, count=1):
        xdo("mousemove", "--sync", x, y, "click", "--repeat", count, "--delay", 60, button)

    def drag(self, x0, y0, x1, y1, button=1):
        xdo("mousemove", "--sync", x0, y0, "mousedown", button, "mousemove", "--sync", (x0 + x1) // 2,
            (y0 + y1) // 2, "mousemove", "--sync", x1, y1, "mouseup", button)

    def focus(self, window):
        if self.window_manager is not None:
            xdo("windowactivate", "--sync", window.id, timeout=10)
        else:
            xdo("windowfocus", "--sync", window.id, timeout=10)

    def do_step(self, windows):
        r = [self.rng.random() for _ in range(10)]
        sub = random.Random(int(r[9] * 2 ** 32))
        main = self.find_main(windows)
        viewer = next((w for w in windows if VIEWER_TITLE.match(w.title)), None)
        # untitled windows are mostly the toolkit's and OSG's inner ones;
        # with a window manager every client is inside its frame
        others = [w for w in windows if w is not main and w is not viewer
                  and (w.title or not (self.window_manager or self.pinger.inner(w.id)))
                  and not self.pinger.popup(w.id)]
        files = [w for w in others if FILE_DIALOG.match(w.title)]
        modal = [w for w in others if w.title not in MODELESS and w not in files]
        if files:
            return self.answer_file(files[-1], r, sub)
        if modal:
            return self.use_dialog(modal[-1], r, sub, modal=True)
        if main is None:
            self.record("wait: no main window")
            time.sleep(0.5)
            return
        total = sum(w for _, w in ACTIONS)
        pick = r[0] * total
        for name, weight in ACTIONS:
            pick -= weight
            if pick < 0:
                break
        getattr(self, "act_" + name)(main, viewer, others, r, sub)

    def answer_file(self, dialog, r, sub):
        self.focus(dialog)
        if r[1] < 0.75:
            path = self.random_path(sub)
            self.record("file dialog '%s': %s" % (dialog.title, path))
            self.key("ctrl+l")
            self.key("ctrl+a")
            self.type_text(path)
            self.key("Return")
        else:
            self.record("file dialog '%s': Cancel" % dialog.title)
            self.key("Escape")

    def use_dialog(self, dialog, r, sub, modal):
        if "Colour" in dialog.title or "Color" in dialog.title:
            self.record("colour dialog: %s" % ("OK" if r[1] < 0.5 else "Cancel"))
            self.focus(dialog)
            self.key("Return" if r[1] < 0.5 else "Escape")
            return
        kind = r[1]
        if modal and kind < 0.25:
            answer = "Return" if r[2] < 0.5 else "Escape"
            self.record("dialog '%s': %s" % (dialog.title, answer))
            self.focus(dialog)
            self.key(answer)
        elif kind < 0.55:
            x, y = dialog.point(r[2], r[3])
            count = 2 if r[4] < 0.15 else 1
            self.record("dialog '%s': click x%d at %.2f,%.2f" % (dialog.title, count, r[2], r[3]))
            self.click(x, y, 1, count)
        elif kind < 0.8:
            text = random_text(sub)
            self.record("dialog '%s': select all, type %r, Return" % (dialog.title, text[:60]))
            self.focus(dialog)
            self.key("ctrl+a")
            self.type_text(text)
            self.key("Return")
        else:
            keys = [DIALOG_KEYS[int(r[2 + i] * len(DIALOG_KEYS))] for i in range(3)]
            if not modal and "Escape" in keys and r[6] < 0.5:
                keys.remove("Escape")
            self.record("dialog '%s': keys %s" % (dialog.title, " ".join(keys)))
            self.focus(dialog)
            self.key(*keys)

    def act_menu(self, main, viewer, others, r, sub):
        mnemonic, items = MENUS[int(r[1] * len(MENUS))]
        downs = int(r[2] * items)
        keys = ["alt+" + mnemonic] + ["Down"] * downs
        if r[3] < 0.1:
            keys += ["Right", "Down"] * int(r[4] * 3)
        keys.append("Escape" if r[5] < 0.05 else "Return")
        if mnemonic == "f" and downs >= items - 1 and r[6] < 0.7:
            keys[-1] = "Escape"  # Exit is taken now and then, not at every reach
        self.record("menu %s" % " ".join(keys))
        self.focus(main)
        self.key(*keys)

    def act_accelerator(self, main, viewer, others, r, sub):
        key = ACCELERATORS[int(r[1] * len(ACCELERATORS))]
        self.record("accelerator %s" % key)
        self.focus(main)
        self.key(key)

    def act_undo(self, main, viewer, others, r, sub):
        count = 1 + int(r[1] * 4)
        self.record("undo x%d" % count)
        self.focus(main)
        self.key(*(["ctrl+z"] * count))

    def act_redo(self, main, viewer, others, r, sub):
        count = 1 + int(r[1] * 4)
        self.record("redo x%d" % count)
        self.focus(main)
        self.key(*(["ctrl+shift+z"] * count))

    def act_frame_click(self, main, viewer, others, r, sub):
        button = 3 if r[3] < 0.12 else 1
        count = 2 if r[4] < 0.2 else 1
        x, y = main.point(r[1], r[2])
        self.record("frame click button %d x%d at %.3f,%.3f" % (button, count, r[1], r[2]))
        self.click(x, y, button, count)
        if button == 3:
            self.key("Down" if r[5] < 0.8 else "Escape", *(["Down"] * int(r[6] * 6)), "Escape" if r[7] < 0.3 else "Return")

    def act_tool(self, main, viewer, others, r, sub):
        # the frame's tool bar under the menus, or the grid's above the rows
        # (where the splitter puts it by default)
        row = 0.05 if r[1] < 0.6 else 0.347
        x, y = main.point(0.02 + r[2] * 0.96, row)
        self.record("tool click at %d,%d (%s)" % (x, y, "frame" if row < 0.1 else "grid"))
        self.click(x, y)

    def act_tree_drag(self, main, viewer, others, r, sub):
        # the scene tree fills the upper half of the frame, under the tools
        x0, y0 = main.point(0.05 + r[1] * 0.9, 0.12 + r[2] * 0.4)
        x1, y1 = main.point(0.05 + r[3] * 0.9, 0.12 + r[4] * 0.4)
        self.record("tree drag %d,%d -> %d,%d" % (x0, y0, x1, y1))
        self.drag(x0, y0, x1, y1)

    def act_grid_edit(self, main, viewer, others, r, sub):
        # the property grid's values: the right half of the lower part
        x, y = main.point(0.45 + r[1] * 0.5, 0.55 + r[2] * 0.42)
        text = random_text(sub)
        ending = "Return" if r[4] < 0.75 else ("Tab" if r[4] < 0.9 else "Escape")
        self.record("grid edit at %d,%d: %r %s" % (x, y, text[:60], ending))
        self.focus(main)
        self.click(x, y, 1, 2 if r[3] < 0.5 else 1)
        self.key("ctrl+a")
        self.type_text(text)
        self.key(ending)

    def act_viewer_mouse(self, main, viewer, others, r, sub):
        if viewer is None:
            return self.act_frame_click(main, viewer, others, r, sub)
        button = 1 + int(r[1] * 3)
        x0, y0 = viewer.point(r[2], r[3])
        if r[4] < 0.4:
            count = 2 if r[5] < 0.3 else 1
            self.record("viewer click button %d x%d at %d,%d" % (button, count, x0, y0))
            self.click(x0, y0, button, count)
        else:
            x1, y1 = viewer.point(r[5], r[6])
            self.record("viewer drag button %d %d,%d -> %d,%d" % (button, x0, y0, x1, y1))
            self.drag(x0, y0, x1, y1, button)

    def act_viewer_key(self, main, viewer, others, r, sub):
        if viewer is None:
            return self.act_accelerator(main, viewer, others, r, sub)
        keys = [VIEWER_KEYS[int(r[1 + i] * len(VIEWER_KEYS))] for i in range(1 + int(r[5] * 3))]
        if r[6] < 0.01:
            keys.append("Escape")  # the viewer's own way to end the program
        self.record("viewer keys %s" % " ".join(keys))
        self.focus(viewer)
        self.key(*keys)

    def act_dialog(self, main, viewer, others, r, sub):
        shown = [w for w in others if w.title in MODELESS]
        if not shown:
            return self.act_window_toggle(main, viewer, others, r, sub)
        self.use_dialog(shown[int(r[7] * len(shown))], r, sub, modal=False)

    def act_window_toggle(self, main, viewer, others, r, sub):
        key = "F%d" % (5 + int(r[8] * 7))
        self.record("window toggle %s" % key)
        self.focus(main)
        self.key(key)

    def act_open_scene(self, main, viewer, others, r, sub):
        self.record("menu File > Open")
        self.focus(main)
        self.key("alt+f", "Down", "Return")
        self.wait_for_dialog(len(others))

    def wait_for_dialog(self, before):
        """The sanitized program takes seconds to make a file dialog: the
        next action waits for it rather than going to the frame it blocks."""
        deadline = time.monotonic() + 8
        while time.monotonic() < deadline:
            if len([w for w in visible_windows() if w.title and w.id != self.main_id
                    and not VIEWER_TITLE.match(w.title) and not self.pinger.popup(w.id)]) > before:
                return
            time.sleep(0.25)

    def act_new_scene(self, main, viewer, others, r, sub):
        self.record("menu File > New")
        self.focus(main)
        self.key("alt+f", "Return")

    def act_field(self, main, viewer, others, r, sub):
        # New Field, Connect Field To, Disconnect Field (when enabled)
        which = int(r[1] * 4)
        if which == 3:
            x, y = main.point(0.45 + r[2] * 0.5, 0.55 + r[3] * 0.42)
            self.record("grid row %d,%d, then menu Edit > New Field" % (x, y))
            self.click(x, y)
            which = 0
        self.record("menu Edit field command %d" % which)
        self.focus(main)
        self.key("alt+e", *(["Down"] * (3 + which)), "Return")

    # --- the run ------------------------------------------------------------

    def stop_program(self):
        """Ends the program as a user does, so its leaks are checked."""
        if self.process is None or self.process.poll() is not None:
            return
        self.record("end: Escape to the dialogs, File > Exit or the close box")
        for attempt in range(6):
            windows = visible_windows()
            main = self.find_main(windows)
            dialogs = [w for w in windows if main is None or w.id != main.id]
            for w in dialogs:
                if w.title and not VIEWER_TITLE.match(w.title) and w.title not in MODELESS:
                    # the program's questions carry its name: "Save changes?"
                    # is answered No, as Cancel would keep it running
                    self.focus(w)
                    self.key("alt+n" if w.title == APP else "Escape")
            if main is not None:
                # a menu left open would take the keys: Escape closes it
                self.focus(main)
                self.key("Escape", "Escape")
                if attempt % 2 == 0:
                    self.key("alt+x")
                else:
                    self.pinger.close(main.id)
            try:
                self.process.wait(timeout=20)
                break
            except subprocess.TimeoutExpired:
                continue
        if self.process.poll() is None:
            raise Failure("the program did not end on File > Exit nor on its close box")
        time.sleep(0.5)
        self.check_output()
        if self.process.returncode != 0:
            raise Failure("the program ended with %s" % self.process.returncode)

    def run(self):
        self.make_files()
        self.pinger = Pinger()
        if self.options.window_manager:
            # openbox places and focuses windows as a desktop does; without
            # it the driver gives each window the focus it types into
            self.window_manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL,
                                                   stderr=subprocess.DEVNULL)
            time.sleep(1)
        end = time.monotonic() + self.options.minutes * 60
        start_rng = random.Random(self.options.seed ^ 0xbeef)
        try:
            self.start()
            while time.monotonic() < end:
                self.step += 1
                windows = visible_windows()
                if not self.check_alive(windows):
                    self.start(start_rng.choice([None] + self.samples + self.broken))
                    continue
                self.do_step(visible_windows())
                self.check_output()
            windows = visible_windows()
            if self.check_alive(windows):
                self.stop_program()
        except Failure as failure:
            self.fail(str(failure))
            return 1
        finally:
            self.cleanup()
        print("soak: seed %d, %d steps in %.1f minutes, %d starts of the program: clean"
              % (self.options.seed, self.step, self.options.minutes, self.starts))
        print("soak: actions: " + ", ".join("%s %d" % kv for kv in sorted(self.tally.items())))
        if not self.options.keep:
            shutil.rmtree(self.sandbox, ignore_errors=True)
        return 0

    def fail(self, reason):
        print("soak: FAILED (seed %d, step %d): %s" % (self.options.seed, self.step, reason))
        if self.process is not None and self.process.poll() is None and reason.startswith("hang") \
                and "again" not in reason and shutil.which("gdb"):
            print("soak: the program's threads when it hung:")
            trace = subprocess.run(["gdb", "-p", str(self.process.pid), "-batch", "-ex", "thread apply all bt 30"],
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
            print("\n".join(l for l in trace.stdout.splitlines() if l.startswith(("#", "Thread"))))
        try:
            print("soak: windows shown: " + "; ".join("'%s' %dx%d" % (w.title, w.width, w.height)
                                                     for w in visible_windows() if w.title))
        except (OSError, subprocess.SubprocessError):
            pass
        print("soak: the last %d actions:" % len(self.history))
        for line in self.history:
            print("  " + line)
        print("soak: the program's standard error (end):")
        print(self.stderr_tail())
        print("soak: replay with: scripts/soak %g %d   (sandbox kept in %s)"
              % (self.options.minutes, self.options.seed, self.sandbox))
        self.options.keep = True

    def cleanup(self):
        if self.process is not None and self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()
        if self.window_manager is not None:
            self.window_manager.terminate()
            self.window_manager.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--minutes", type=float, default=30)
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--preload", default="")
    parser.add_argument("--window-manager", action="store_true", help="run openbox on the display")
    parser.add_argument("--keep", action="store_true", help="keep the sandbox folder")
    options = parser.parse_args()
    if not os.path.isdir(options.data):
        raise SystemExit("soak: the sample scenes' folder %s is missing" % options.data)
    return Soak(options).run()


if __name__ == "__main__":
    sys.exit(main())
