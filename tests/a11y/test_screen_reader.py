#!/usr/bin/env python3
"""The real program as a screen reader sees it, through AT-SPI under Xvfb: the
app is found in the desktop tree, the title's buttons by their names, a press
action leaves the title, the board's buttons and banners are read, a piece is
placed and started by press actions alone, and a FLIP is announced once (one
accessible-name change of its banner) while the countdown before it is not;
the button Tab focuses is the one the screen reader is told has the focus.

    test_screen_reader.py EMBERLORD

The session bus, the accessibility bus and its registry belong to the test: a
private dbus-daemon (its own configuration, nothing activated), then
at-spi-bus-launcher and at-spi2-registryd on it, all in a temporary folder and
stopped at the end, so a user's desktop session is never touched and the suite
can run beside other tests. Needs at-spi2-core, dbus, python3-pyatspi,
gir1.2-atspi-2.0, Xvfb and xdotool.
"""
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import App  # noqa: E402

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REGISTRY = "/usr/libexec/at-spi2-registryd"
TITLE = ["Start grilling", "Scores", "Badges", "Photo", "Tips", "Help", "Visit our website"]

SESSION_CONF = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def _die_with_parent():
    # PR_SET_PDEATHSIG: should this script be killed (a ctest timeout), the
    # buses go with it instead of living on.
    ctypes.CDLL(None).prctl(1, 15)


class Buses:
    """A private session bus with the AT-SPI bus and registry on it."""

    def __init__(self):
        self.tmp = tempfile.mkdtemp(prefix="emberlord-a11y-")
        self.procs = []
        conf = os.path.join(self.tmp, "session.conf")
        with open(conf, "w") as f:
            f.write(SESSION_CONF.format(socket=os.path.join(self.tmp, "bus")))
        self.env = dict(os.environ, HOME=self.tmp, XDG_RUNTIME_DIR=self.tmp)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"):
            self.env.pop(name, None)
        daemon = self._spawn(["dbus-daemon", "--config-file", conf, "--nofork", "--print-address"],
                             stdout=subprocess.PIPE, text=True)
        self.session = daemon.stdout.readline().strip()
        if not self.session:
            raise RuntimeError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.session
        self._spawn([LAUNCHER, "--launch-immediately"])
        self.a11y = self._wait(lambda: self._a11y_address(), "the accessibility bus")
        self.env["AT_SPI_BUS_ADDRESS"] = self.a11y
        self._spawn([REGISTRY])
        self._wait(lambda: self._has_owner(self.a11y, "org.a11y.atspi.Registry"), "the AT-SPI registry")

    def _spawn(self, args, **kwargs):
        proc = subprocess.Popen(args, env=self.env, preexec_fn=_die_with_parent, start_new_session=True,
                                stderr=subprocess.DEVNULL, **kwargs)
        self.procs.append(proc)
        return proc

    def _wait(self, probe, what, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = probe()
            if value:
                return value
            for proc in self.procs:
                if proc.poll() is not None:
                    raise RuntimeError(f"{proc.args[0]} exited with {proc.returncode} before {what} was up")
            time.sleep(0.05)
        raise RuntimeError(f"timed out waiting for {what}")

    def _send(self, address, *args):
        return subprocess.run(["dbus-send", f"--bus={address}", "--print-reply", *args], env=self.env,
                              capture_output=True, text=True, timeout=10)

    def _a11y_address(self):
        done = self._send(self.session, "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        if done.returncode != 0:
            return None
        line = done.stdout.strip().splitlines()[-1].strip()
        return line.split('"')[1] if '"' in line else None

    def _has_owner(self, address, name):
        done = self._send(address, "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus.NameHasOwner", f"string:{name}")
        return done.returncode == 0 and "boolean true" in done.stdout

    def close(self):
        # Each was started in a group of its own: the group holds what it
        # started in turn (the launcher's bus daemon).
        for proc in reversed(self.procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for proc in reversed(self.procs):
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait(5)
        shutil.rmtree(self.tmp, ignore_errors=True)


class Reader:
    """What a screen reader does with AT-SPI: finds the app, walks its window's
    children, presses buttons and hears name changes."""

    def __init__(self, buses):
        # libatspi reads the buses from the environment when first used.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = buses.session
        os.environ["AT_SPI_BUS_ADDRESS"] = buses.a11y
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.heard = []
        self._listener = lambda event: self.heard.append(self._describe(event))
        pyatspi.Registry.registerEventListener(self._listener, "object:property-change:accessible-name")

    def _describe(self, event):
        try:
            return event.source.name, event.source.getRoleName()
        except Exception as e:  # the source may be gone by now
            return f"<{e!r}>", None

    def pump(self, seconds):
        """Lets the events that have arrived be heard."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.context.pending():
                self.context.iteration(False)
            time.sleep(0.01)

    def app(self, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            desktop = self.pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and (app.name or "").lower() == "emberlord":
                    return app
            time.sleep(0.1)
        raise AssertionError("emberlord is not in the AT-SPI desktop tree")

    def window(self, app):
        app.clearCache()
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name == "Emberlord":
                return w
        if app.childCount == 0:
            raise AssertionError("emberlord is on the accessibility bus but shows no window: the window "
                                 "must answer accessibleRoot() with the interface that "
                                 "installSceneAccessibility() gives it")
        raise AssertionError(f"no window named Emberlord among {app.childCount} children")

    def children(self, app):
        """(name, role name, accessible) of every child of the window, read afresh."""
        w = self.window(app)
        w.clearCache()
        out = []
        for i in range(w.childCount):
            c = w.getChildAtIndex(i)
            if c is not None:
                out.append((c.name, c.getRoleName(), c))
        return out

    def find(self, app, name, timeout=10):
        deadline = time.monotonic() + timeout
        names = []
        while time.monotonic() < deadline:
            kids = self.children(app)
            for n, _, c in kids:
                if n == name:
                    return c
            names = [n for n, _, _ in kids]
            time.sleep(0.1)
        raise AssertionError(f"no child named {name!r}; there are {names}")

    def press(self, accessible):
        action = accessible.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        assert [n.lower() for n in names] == ["press"], names
        assert action.doAction(0)

    def close(self):
        self.pyatspi.Registry.deregisterEventListener(self._listener, "object:property-change:accessible-name")


def window_origin(app):
    """Where the window's inside is on the screen, as the X server says."""
    out = subprocess.run(["xdotool", "getwindowgeometry", app.window], env=app.env, capture_output=True,
                         text=True, timeout=10, check=True).stdout
    x, y = out.split("Position:")[1].split()[0].split(",")
    return int(x), int(y)


def expect_at_its_place(reader, emberlord, accessible, path):
    """The accessible's screen extents are the element's drawn rectangle."""
    scene = emberlord.dump()
    win = scene.doc["window"]
    x, y, w, h = scene[path]["rect"]
    ox, oy = window_origin(emberlord)
    want = (ox + win["offsetX"] + x * win["scale"], oy + win["offsetY"] + y * win["scale"],
            w * win["scale"], h * win["scale"])
    got = accessible.queryComponent().getExtents(reader.pyatspi.DESKTOP_COORDS)
    got = (got.x, got.y, got.width, got.height)
    assert all(abs(g - e) <= 1.5 for g, e in zip(got, want)), (path, got, want)


def test_the_title_and_the_board_are_read_and_pressed_through_at_spi(binary, buses, reader):
    with App(binary, time_scale=200, extra_env=app_env(buses)) as emberlord:
        app = reader.app()
        kids = reader.children(app)
        names = [n for n, _, _ in kids]
        assert names == TITLE, names
        assert all(role == "push button" for _, role, _ in kids), kids
        start = reader.find(app, "Start grilling")
        expect_at_its_place(reader, emberlord, start, "titleScreen_mc/startGrillingBTN")

        reader.press(start)
        emberlord.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        for name in ("Add meat, position 1", "Add meat, position 3", "Add meat, position 6", "Home", "Points: 0"):
            reader.find(app, name)
        assert "Start grilling" not in [n for n, _, _ in reader.children(app)]
        expect_at_its_place(reader, emberlord, reader.find(app, "Add meat, position 3"), "grillSelector3BTN")

        # A burger on position 3, placed by press actions alone.
        reader.press(reader.find(app, "Add meat, position 3"))
        emberlord.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what="the meat menu")
        reader.press(reader.find(app, "Burger"))
        emberlord.wait_for(lambda s: s["chooseBurgerSize_mc"]["y"] == 0, what="the burger menu")
        reader.press(reader.find(app, "6 oz"))
        emberlord.wait_for(lambda s: s["chooseBurgerSize_mc"]["y"] == -640, what="the board")
        piece = reader.find(app, "6 oz burger, position 3")
        banner = reader.find(app, "Position 3: START")
        assert banner.getRoleName() == "label", banner.getRoleName()
        assert "Add meat, position 3" not in [n for n, _, _ in reader.children(app)]

        reader.pump(0.5)
        reader.heard.clear()
        reader.press(piece)
        emberlord.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the bonus offer")
        reader.press(reader.find(app, "No thanks"))
        emberlord.wait_for(lambda s: s["grillBannerText3"]["text"] == "FLIP", timeout=30, what="FLIP")
        reader.pump(1.0)
        about3 = [h for h in reader.heard if h[0].startswith("Position 3")]
        assert about3 == [("Position 3: FLIP", "label")], reader.heard
        reader.find(app, "Position 3: FLIP")


def test_the_keyboard_focus_is_followed_through_at_spi(binary, buses, reader):
    with App(binary, extra_env=app_env(buses)) as emberlord:
        app = reader.app()
        reader.find(app, "Start grilling")
        focused = []
        listener = lambda event: focused.append(  # noqa: E731
            (event.source.name, event.detail1) if event.source is not None else None)
        reader.pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
        try:
            for _ in range(2):
                emberlord._xdotool("key", "--window", emberlord.window, "Tab")
                time.sleep(0.2)
            emberlord.wait_for(lambda s: s.doc["focus"] == "titleScreen_mc/highScoresBTN",
                               what="Scores focused")
            reader.pump(1.0)
            gained = [name for name, on in (f for f in focused if f) if on]
            assert gained[-2:] == ["Start grilling", "Scores"], focused
            scores = reader.find(app, "Scores")
            assert scores.getState().contains(reader.pyatspi.STATE_FOCUSED)
            assert scores.getState().contains(reader.pyatspi.STATE_FOCUSABLE)
            assert not reader.find(app, "Badges").getState().contains(reader.pyatspi.STATE_FOCUSED)
        finally:
            reader.pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:focused")


def app_env(buses):
    # The app finds the accessibility bus through the session bus, as on a
    # desktop. Qt 6.4 given AT_SPI_BUS_ADDRESS connects to that bus but never
    # registers with the registry (the connection is made before the bridge
    # listens for it), so the variable is left empty, which Qt reads as unset.
    return {"DBUS_SESSION_BUS_ADDRESS": buses.session, "AT_SPI_BUS_ADDRESS": "",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"}


def main():
    binary = sys.argv[1]
    # The e2e harness leaves its Xvfb behind when the program cannot be started.
    if not os.access(binary, os.X_OK):
        print(f"FAIL: {binary} is not a program that can be run")
        sys.exit(1)
    for tool in (LAUNCHER, REGISTRY):
        if not os.access(tool, os.X_OK):
            print(f"FAIL: {tool} is missing (Debian package at-spi2-core)")
            sys.exit(1)
    # Not imported yet: libatspi must first be told which buses are the test's.
    if not any(os.path.isfile(os.path.join(d, "pyatspi", "__init__.py")) for d in sys.path if d):
        print(f"FAIL: {sys.executable} cannot import pyatspi; install python3-pyatspi and "
              "gir1.2-atspi-2.0 and run this with Debian's python3")
        sys.exit(1)
    failed = 0
    # libatspi keeps its first buses for the life of the process: the tests
    # share one session, each with an app of its own.
    buses = Buses()
    reader = None
    try:
        reader = Reader(buses)
        for test in (test_the_title_and_the_board_are_read_and_pressed_through_at_spi,
                     test_the_keyboard_focus_is_followed_through_at_spi):
            try:
                test(binary, buses, reader)
                print(f"ok   {test.__name__}")
            except Exception as e:  # report and go on with the next test
                failed += 1
                print(f"FAIL {test.__name__}: {e!r}")
    finally:
        if reader:
            reader.close()
        buses.close()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
