"""The real program as a native Wayland client of a Weston that the test
starts (in a runtime folder of its own, on a socket of its own) and stops.

usage: test_wayland.py EMBERLORD

The program gets WAYLAND_DISPLAY and no DISPLAY nor QT_QPA_PLATFORM, so it
can only be Qt's Wayland platform that opens its window. Weston's headless
backend shows what it draws: the first window's size on a plain, a small and
a scale-2 output (from the scene dump's window mapping) and Weston's own
screenshot of the output (weston-screenshooter), in which the title's orange
button must be at the window's scale. The headless backend has no seat, so
it takes no input; for input Weston runs on its X11 backend inside a private
Xvfb, where xdotool's real X key presses and clicks reach the program through
Weston as Wayland keyboard and pointer events: F11 makes the window full
screen (the compositor's configure resizes it to the output), a click starts
grilling, Escape brings the title back and F11 again restores the first size.
Meanwhile a notification server and the desktop portal, without a screen
saver (as on GNOME), sit on a private bus (fake_desktop.py): a cook keeps the
screen awake through the portal, a FLIP while another window (a terminal)
has the focus is a notification, and the quit lets go of the inhibit. The
compositor's side is read from weston-debug's protocol stream: the app id,
the minimum size and the full-screen requests.

Exits 0 when everything passed, 1 on a failure (Qt's Wayland platform
missing among them: without it the program cannot start here), 77 (skipped)
when Weston, Xvfb or xdotool is not installed."""
import ctypes
import glob
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import App, Scene  # noqa: E402

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))
# The fake desktop's D-Bus bindings come with Debian's python3, which need not
# be the first python3 on the PATH.
DEBIAN_PYTHON = "/usr/bin/python3"
PRIVATE_BUS = os.path.join(HERE, "..", "dbus", "on_private_bus.sh")
# How long a step may take before the test gives up on it; only a bound on
# waiting, never a measure of anything.
PATIENCE = 30
DESIGN = (1136, 640)


def dies_with_the_test():
    """For Popen's preexec_fn: the child gets SIGTERM when the test's process
    ends, also when it is killed outright (a CTest timeout), so that no
    compositor or X server outlives it."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def spawn(args, **kw):
    return subprocess.Popen(args, preexec_fn=dies_with_the_test, **kw)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def read(path):
    with open(path, errors="replace") as f:
        return f.read()


def stop(proc):
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def wait_until(predicate, what, timeout=PATIENCE):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what}")


def free_x_display():
    for n in range(400, 500):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    raise Failure("no free X display number")


# Where there is no display for any window system Qt would try, the program
# says so in one line and exits 1 (Qt itself would abort with a page about
# its plugins): (what, environment over the test's, what the line says).
NO_DISPLAY = [
    ("nothing set", {}, "(DISPLAY and WAYLAND_DISPLAY are not set)"),
    ("Wayland asked for, none set", {"QT_QPA_PLATFORM": "wayland"}, "(WAYLAND_DISPLAY is not set)"),
    ("a compositor that is gone", {"WAYLAND_DISPLAY": "emberlord-test-gone"},
     "no Wayland compositor at {runtime}/emberlord-test-gone and DISPLAY is not set"),
    ("Wayland asked for, the compositor gone", {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "gone"},
     "(no Wayland compositor at {runtime}/gone)"),
    ("X11 asked for, no display", {"QT_QPA_PLATFORM": "xcb", "WAYLAND_DISPLAY": "wayland-0"},
     "(DISPLAY is not set)"),
]


def no_display(binary, tmp):
    runtime = os.path.join(tmp, "runtime-none")
    os.makedirs(runtime, mode=0o700)
    for what, extra, says in NO_DISPLAY:
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM")}
        env.update(XDG_RUNTIME_DIR=runtime, HOME=tmp, LANGUAGE="en", **extra)
        done = subprocess.run([binary, "--data-dir", os.path.join(tmp, "nodata"), "--config",
                               os.path.join(tmp, "none.ini")], env=env, capture_output=True, text=True,
                              timeout=PATIENCE)
        lines = done.stderr.splitlines()
        check(done.returncode == 1 and len(lines) == 1 and says.format(runtime=runtime) in lines[0],
              f"{what}: exit {done.returncode}, said:\n{done.stderr}")
        check(not os.path.exists(os.path.join(tmp, "nodata", "HighScoreData.ini")), f"{what}: wrote records")
        print(f"{what}: {lines[0]}")


class Weston:
    """A Weston of the test's own. backend_args pick the backend and the
    output; x11_display runs it as a client of that X server."""

    def __init__(self, tmp, name, backend_args, x11_display=None):
        self.runtime = os.path.join(tmp, f"runtime-{name}")
        os.makedirs(self.runtime, mode=0o700)
        self.socket = f"emberlord-test-{os.getpid()}-{name}"
        self.log_path = os.path.join(tmp, f"weston-{name}.log")
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET") and not k.startswith("XDG_")}
        env["XDG_RUNTIME_DIR"] = self.runtime
        env["LANGUAGE"] = "en"
        if x11_display:
            env["DISPLAY"] = x11_display
        # --debug lets clients use the screenshooter; no idle time, so the
        # shell never blanks or locks the output under the test.
        command = ["weston", f"--socket={self.socket}", "--no-config", "--idle-time=0", "--debug",
                   f"--log={self.log_path}", *backend_args]
        self.proc = spawn(command, env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.STDOUT, cwd=tmp)
        path = os.path.join(self.runtime, self.socket)
        try:
            wait_until(lambda: os.path.exists(path) or self.proc.poll() is not None, "Weston's socket")
            check(self.proc.poll() is None, f"weston exited with {self.proc.returncode}:\n{self.log()}")
            # The shell's panel is up once the shell client has connected.
            wait_until(lambda: "launching '" in self.log(), "Weston's shell")
        except BaseException:
            self.close()
            raise

    def client_env(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET", "EMBER_ASSETS_DIR")
               and not k.startswith("XDG_")}
        env.update(XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket)
        return env

    def screenshot(self, folder):
        """The whole output as Weston's screenshooter takes it, decoded."""
        for old in glob.glob(os.path.join(folder, "wayland-screenshot-*.png")):
            os.remove(old)
        done = subprocess.run(["weston-screenshooter"], env=self.client_env(), cwd=folder,
                              capture_output=True, text=True, timeout=PATIENCE)
        shots = glob.glob(os.path.join(folder, "wayland-screenshot-*.png"))
        check(done.returncode == 0 and len(shots) == 1,
              f"weston-screenshooter failed ({done.returncode}): {done.stdout}{done.stderr}")
        return read_png(shots[0])

    def log(self):
        try:
            return read(self.log_path)
        except FileNotFoundError:
            return ""

    def close(self):
        stop(self.proc)


def read_png(path):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG, as
    Weston writes them; no imaging library is needed."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    check(depth == 8 and colour in (2, 6) and interlace == 0, f"{path}: an unexpected PNG format {header}")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(line)
        previous = line
    return width, height, rows, channels


def orange_pixels(shot):
    """How many pixels are the bright orange of the title's button (none of
    Weston's own greys and blues are)."""
    width, _height, rows, channels = shot
    count = 0
    for line in rows:
        for x in range(0, width * channels, channels):
            r, g, b = line[x], line[x + 1], line[x + 2]
            if r > 220 and 90 < g < 170 and b < 90:
                count += 1
    return count


class WaylandApp:
    def __init__(self, binary, weston, tmp, time_scale=1):
        self.tmp = tmp
        self.dump_file = os.path.join(tmp, "scene.json")
        self.log_path = os.path.join(tmp, "app.log")
        env = weston.client_env()
        env.update(HOME=os.path.join(tmp, "home"), EMBER_TRACE_STARTUP="1")
        os.makedirs(env["HOME"], exist_ok=True)
        with open(self.log_path, "w") as log:
            self.proc = spawn(
                [binary, "--data-dir", os.path.join(tmp, "data"), "--config", os.path.join(tmp, "none.ini"),
                 "--scene-dump", self.dump_file, "--time-scale", str(time_scale)], env=env, stdout=log,
                stderr=subprocess.STDOUT)
        try:
            wait_until(lambda: "first frame painted" in self.output() or self.proc.poll() is not None,
                       "the first frame")
            check(self.proc.poll() is None, f"emberlord exited with {self.proc.returncode}:\n{self.output()}")
        except BaseException:
            self.close()
            raise

    def output(self):
        return read(self.log_path)

    def dump(self):
        check(self.proc.poll() is None, f"emberlord exited with {self.proc.returncode}:\n{self.output()}")
        try:
            os.remove(self.dump_file)
        except FileNotFoundError:
            pass
        self.proc.send_signal(signal.SIGUSR1)
        wait_until(lambda: os.path.exists(self.dump_file), "a scene dump")
        with open(self.dump_file) as f:
            return Scene(json.load(f))

    def wait_for(self, predicate, what):
        found = []

        def probe():
            scene = self.dump()
            if predicate(scene):
                found.append(scene)
                return True
            return False

        wait_until(probe, what)
        return found[0]

    def click(self, path, dx=0, dy=0):
        """A real click at the element's middle through the pointer; the
        window must be full screen, where its pixels are the output's."""
        x, y = self.dump().window_point(path, dx, dy)
        self.pointer.click(x, y)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(10)
            check(self.proc.returncode == 0, f"emberlord ended with {self.proc.returncode} after SIGTERM:\n"
                                             f"{self.output()}")


def near(a, b):
    return abs(a - b) < 1e-3


# The first window on each output: (name, output width, height in logical
# pixels, scale, the window's design scale in device pixels). 1136 x 640
# fits 90% of 1280 x 800; on 1024 x 600 the fewest readable sixteenths,
# 14/16; on a scale-2 output of 640 x 400 logical pixels (1280 x 800 device
# pixels) 90% take 8/16 of the design, 568 x 320 logical pixels, drawn in
# twice as many device pixels: one per design unit, where a program blind
# to the scale would draw half as many, blurred up by the compositor.
FIRST_WINDOWS = [
    ("plain", 1280, 800, 1, 1.0),
    ("small", 1024, 600, 1, 14 / 16),
    ("hidpi", 640, 400, 2, 1.0),
]


def first_window(binary, tmp, name, width, height, scale, want):
    folder = os.path.join(tmp, name)
    os.makedirs(folder)
    weston = Weston(folder, name, ["--backend=headless-backend.so", "--use-pixman", f"--width={width}",
                                   f"--height={height}", f"--scale={scale}"])
    app = None
    try:
        app = WaylandApp(binary, weston, folder)
        scene = app.wait_for(lambda s: s["titleScreen_mc/startGrillingBTN"]["visible"], "the title")
        window = scene.doc["window"]
        check(near(window["scale"], want) and near(window["offsetX"], 0) and near(window["offsetY"], 0),
              f"{name}: the first window maps the design at {window}, not at scale {want} filling it")
        # The button's area in device pixels, at the window's scale, is on
        # Weston's output in the button's orange (most of it; its label and
        # rim are not).
        # The shell fades a new window in, so the shots are taken until it
        # is all there.
        _x, _y, w, h = scene["titleScreen_mc/startGrillingBTN"]["rect"]
        button = w * h * want * want
        shots = []

        def drawn():
            shot = weston.screenshot(folder)
            check(shot[0] == width * scale and shot[1] == height * scale,
                  f"{name}: the screenshot is {shot[0]} x {shot[1]}")
            shots.append(orange_pixels(shot))
            return shots[-1] > 0.3 * button

        try:
            wait_until(drawn, "the window on the output")
        except Failure:
            raise Failure(f"{name}: the output shows at most {max(shots, default=0)} orange pixels, not "
                          f"the title's button of about {int(button)}") from None
        orange = shots[-1]
        print(f"{name}: {width} x {height} at scale {scale}: the window maps the design at "
              f"{window['scale']:.4f}; Weston's screenshot shows {orange} orange pixels of the button's "
              f"{int(button)}")
        app.close()
        app = None
    except Failure as e:
        raise Failure(f"{e}\n--- weston:\n{weston.log()[-3000:]}") from None
    finally:
        if app is not None:
            stop(app.proc)
        weston.close()


class ProtocolLog:
    """The requests every client makes of Weston, as weston-debug's proto
    stream prints them (Weston started with --debug)."""

    def __init__(self, weston, tmp):
        self.path = os.path.join(tmp, "proto.log")
        with open(self.path, "w") as log:
            self.proc = spawn(["weston-debug", "proto"], env=weston.client_env(),
                                         stdout=log, stderr=subprocess.STDOUT)

    def requests(self, name):
        """The arguments of every request of this name, in order."""
        return re.findall(rf"rq xdg_toplevel@\d+\.{re.escape(name)}\((.*)\)$", read(self.path), re.M)

    def wait_for(self, name, what):
        return wait_until(lambda: self.requests(name), what)

    def close(self):
        stop(self.proc)


class FakeDesktop:
    """fake_desktop.py on the test's private bus: a notification server and
    the portal's inhibit, and no screen saver."""

    def __init__(self, tmp):
        self.path = os.path.join(tmp, "desktop.log")
        open(self.path, "w").close()
        self.proc = spawn([DEBIAN_PYTHON, os.path.join(HERE, "fake_desktop.py"), self.path],
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        line = self.proc.stdout.readline()
        if line.strip() != "ready":
            self.proc.kill()
            raise Failure(f"the fake desktop did not start: {line}{self.proc.stdout.read()}")

    def calls(self, name):
        with open(self.path) as f:
            return [c for c in map(json.loads, f) if c["call"] == name]

    def wait_for(self, name, what, matching=lambda call: True):
        return wait_until(lambda: [c for c in self.calls(name) if matching(c)], what)[0]

    def close(self):
        stop(self.proc)


class X11Input:
    """Xvfb, and xdotool on the Weston window inside it."""

    def __init__(self, tmp, width, height):
        n = free_x_display()
        self.display = f":{n}"
        self.xvfb = spawn(["Xvfb", self.display, "-screen", "0", f"{width + 100}x{height + 100}x24",
                                      "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     cwd=tmp)
        wait_until(lambda: os.path.exists(f"/tmp/.X11-unix/X{n}") or self.xvfb.poll() is not None, "Xvfb")
        check(self.xvfb.poll() is None, "Xvfb did not start")
        self.window = None

    def xdotool(self, *args):
        done = subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=self.display),
                              capture_output=True, text=True, timeout=PATIENCE)
        check(done.returncode == 0, f"xdotool {' '.join(args)}: {done.stderr}")
        return done.stdout

    def find_weston(self, weston):
        """Weston's output window, whose id its log gives."""
        found = wait_until(lambda: re.search(r"x11 output \d+x\d+, window id (\d+)", weston.log()),
                           "Weston's X window")
        self.window = found.group(1)

    def move(self, x, y):
        self.xdotool("mousemove", "--window", self.window, str(x), str(y))

    def key(self, name):
        self.xdotool("key", name)

    def click(self, x, y):
        self.move(x, y)
        self.xdotool("click", "1")

    def close(self):
        stop(self.xvfb)


def input_through_weston(binary, tmp):
    width, height = 1280, 800
    folder = os.path.join(tmp, "input")
    os.makedirs(folder)
    x11 = X11Input(folder, width, height)
    weston = app = protocol = desktop = None
    try:
        weston = Weston(folder, "input", ["--backend=x11-backend.so", "--use-pixman", f"--width={width}",
                                          f"--height={height}"], x11_display=x11.display)
        x11.find_weston(weston)
        protocol = ProtocolLog(weston, folder)
        desktop = FakeDesktop(folder)
        app = WaylandApp(binary, weston, folder, time_scale=20)
        app.pointer = x11
        first = app.wait_for(lambda s: s["titleScreen_mc/startGrillingBTN"]["visible"], "the title")
        check(near(first.doc["window"]["scale"], 1.0), f"the first window maps at {first.doc['window']}")
        # The compositor is told the desktop entry's id, and the smallest
        # size at which the labels are readable.
        check(protocol.wait_for("set_app_id", "the app id") == ['"emberlord"'],
              f"the window's app ids are {protocol.requests('set_app_id')}, not the desktop entry's")
        check(protocol.requests("set_min_size")[-1:] == ["930, 524"],
              f"the window's minimum sizes are {protocol.requests('set_min_size')}, not 930 x 524")
        # Weston follows the X pointer from the moment it enters its window
        # (the pointer starts inside it, where no entry is seen); Weston's
        # pointer over the program's window gives it the keyboard as well.
        x11.xdotool("mousemove", str(width + 50), str(height + 50))
        x11.move(width // 2, height // 2)
        app.wait_for(lambda s: True, "the pointer's entry")
        x11.key("F11")
        fill = min(width / DESIGN[0], height / DESIGN[1])
        full = app.wait_for(lambda s: near(s.doc["window"]["scale"], fill), "the window to fill the output")
        window = full.doc["window"]
        check(near(window["offsetX"], (width - DESIGN[0] * fill) / 2)
              and near(window["offsetY"], (height - DESIGN[1] * fill) / 2),
              f"the full-screen window is not the output's size: {window}")
        check(protocol.requests("set_fullscreen"), "F11 asked the compositor for no full screen")
        print(f"F11 through Weston: set_fullscreen, and the design at {fill:.4f} on {width} x {height}")
        # Full screen, the window's pixels are the output's, and the output
        # is Weston's X window.
        x, y = full.window_point("titleScreen_mc/startGrillingBTN")
        x11.click(x, y)
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, "the title to leave after the click")
        print(f"a click at {x},{y} through Weston started grilling")

        # A ribeye on the heat (92 s a side, under 5 s here): with no screen
        # saver on the bus the screen is kept awake through the portal.
        App.place(app, 1, "steakBTN", "chooseSteakType_mc", "ribeyeBTN", "blueRareBTN")
        app.click("ribeye1")
        inhibit = desktop.wait_for("Inhibit", "the portal's inhibit")
        check(inhibit["flags"] == 8 and inhibit["reason"] == "A cook is on the grill",
              f"the portal was asked {inhibit}")
        print(f"the cook inhibits the screen saver through the portal: {inhibit}")
        # Another window takes the focus; the FLIP is then a notification.
        terminal = spawn(["weston-terminal"], env=weston.client_env(), stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        try:
            notify = desktop.wait_for("Notify", "the FLIP's notification")
        finally:
            stop(terminal)
        check(notify["body"].startswith("Position 1 \u00b7 Ribeye") and notify["body"].endswith(": flip it")
              and notify["desktop-entry"] == "emberlord", f"the notification is {notify}")
        print(f"with another window in front, the FLIP was notified: {notify['body']!r}")
        # A click on the piece, which gives the window the keyboard again,
        # starts its second side.
        app.wait_for(lambda s: s["grillBannerText1"]["text"] == "FLIP", "the FLIP")
        app.click("ribeye1")
        app.wait_for(lambda s: s["grill1Banner_mc"]["tint"] == "#666666", "the second side")
        print("a click on the ribeye through Weston started its second side")
        x11.key("Escape")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 0, "Escape to bring the title back")
        print("Escape through Weston brought the title back")
        x11.key("F11")
        app.wait_for(lambda s: near(s.doc["window"]["scale"], 1.0), "F11 to restore the first size")
        check(protocol.requests("unset_fullscreen"), "F11 again asked the compositor for no unset_fullscreen")
        print("F11 again: unset_fullscreen, and the first window's size back")
        app.close()
        app = None
        # A quit mid-cook lets go of the inhibit.
        desktop.wait_for("Close", "the inhibit's release", lambda c: c["request"] == inhibit["request"])
        print("the quit closed the portal's inhibit request")
    except Failure as e:
        extra = f"\n--- emberlord:\n{app.output()[-3000:]}" if app else ""
        raise Failure(f"{e}{extra}\n--- weston:\n{weston.log()[-3000:] if weston else ''}") from None
    finally:
        if app is not None:
            stop(app.proc)
        if desktop is not None:
            desktop.close()
        if protocol is not None:
            protocol.close()
        if weston is not None:
            weston.close()
        x11.close()


def main():
    binary = os.path.realpath(sys.argv[1])
    # The program's notices go to a bus of the test's own, never the
    # session's.
    if os.environ.get("EMBER_PRIVATE_BUS") != "1":
        os.execv(PRIVATE_BUS, [PRIVATE_BUS, sys.executable, os.path.abspath(__file__), binary])
    for tool in ("weston", "weston-screenshooter", "Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"SKIPPED: {tool} is missing (scripts/deps.sh --test installs it)")
            return SKIP
    tmp = os.path.realpath(tempfile.mkdtemp(prefix="emberlord-wayland-"))
    try:
        no_display(binary, tmp)
        for case in FIRST_WINDOWS:
            first_window(binary, tmp, *case)
        input_through_weston(binary, tmp)
        print("PASSED")
        return 0
    except Failure as e:
        print(f"FAILED: {e}")
        return 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
