"""Runs the real emberlord program under a private Xvfb and drives it with real
X input (xdotool), reading what it shows from its scene dump (SIGUSR1)."""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


class App:
    def __init__(self, binary, time_scale=1, data_dir=None, extra_args=(), extra_env=None,
                 screen="1280x800x24", window_manager=False, early_signals=()):
        self.screen = screen
        self.tmp = tempfile.mkdtemp(prefix="emberlord-e2e-")
        self.data_dir = data_dir or os.path.join(self.tmp, "data")
        self.dump_file = os.path.join(self.tmp, "scene.json")
        runtime = os.path.join(self.tmp, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.display = self._start_xvfb()
        env = dict(os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
                   HOME=self.tmp)
        env.pop("WAYLAND_DISPLAY", None)
        # The tests read the English texts whatever the host's locale; a test
        # of another language sets LANGUAGE (or --language) itself.
        env["LANGUAGE"] = "en"
        env.update(extra_env or {})
        self.env = env
        # Only a window manager makes a window full screen, or active.
        self.wm = None
        if window_manager:
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.5)
        self.log = open(os.path.join(self.tmp, "app.log"), "w")
        # early_signals reach the program as soon as it is started: it starts
        # with them blocked (a signal mask is inherited across exec), so they
        # wait, pending, until the program takes them.
        signal.pthread_sigmask(signal.SIG_BLOCK, early_signals)
        try:
            self.proc = subprocess.Popen(
                [binary, "--data-dir", self.data_dir, "--scene-dump", self.dump_file,
                 "--config", os.path.join(self.tmp, "none.ini"), "--time-scale", str(time_scale),
                 *extra_args],
                env=env, stdout=self.log, stderr=subprocess.STDOUT)
        finally:
            signal.pthread_sigmask(signal.SIG_UNBLOCK, early_signals)
        for sig in early_signals:
            self.proc.send_signal(sig)
        try:
            self.window = self._xdotool("search", "--sync", "--onlyvisible", "--name",
                                        "^Emberlord$", timeout=20).split()[0]
            self.wait_for(lambda d: True, what="a first scene dump")
        except BaseException:
            # A program that never shows its window leaves no X server behind.
            print(self.output(), file=sys.stderr)
            self.close()
            raise

    def _start_xvfb(self):
        for n in range(140, 240):
            if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
                continue
            self.xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", self.screen, "-nolisten", "tcp"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                # Two tests may start a server on the same free number at
                # once: the display is ours only when its lock names our
                # server (the other server gives up and exits).
                if os.path.exists(f"/tmp/.X11-unix/X{n}") and self._lock_holder(n) == self.xvfb.pid:
                    return f":{n}"
                if self.xvfb.poll() is not None:
                    break
                time.sleep(0.05)
            if self.xvfb.poll() is None:
                self.xvfb.kill()
                self.xvfb.wait()
        raise RuntimeError("could not start Xvfb")

    @staticmethod
    def _lock_holder(n):
        try:
            with open(f"/tmp/.X{n}-lock") as f:
                return int(f.read().strip())
        except (OSError, ValueError):
            return None

    def _xdotool(self, *args, timeout=10):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True,
                              text=True, timeout=timeout).stdout

    def dump(self):
        """The scene as the app sees it now."""
        if self.proc.poll() is not None:
            raise RuntimeError(f"emberlord exited with {self.proc.returncode}:\n{self.output()}")
        try:
            os.remove(self.dump_file)
        except FileNotFoundError:
            pass
        self.proc.send_signal(signal.SIGUSR1)
        for _ in range(200):
            if os.path.exists(self.dump_file):
                with open(self.dump_file) as f:
                    return Scene(json.load(f))
            time.sleep(0.01)
        raise RuntimeError("no scene dump")

    def wait_for(self, predicate, timeout=10, what="the condition"):
        deadline = time.time() + timeout
        scene = None
        while time.time() < deadline:
            scene = self.dump()
            if predicate(scene):
                return scene
            time.sleep(0.05)
        raise AssertionError(f"timed out waiting for {what}")

    def still(self, timeout=10):
        """The scene once nothing on it has moved for longer than a slide
        takes (0.6 s), so a move that a click may have started has shown."""
        deadline = time.time() + timeout
        last, since = None, time.time()
        while time.time() < deadline:
            scene = self.dump()
            places = {p: (n["x"], n["y"], n["alpha"]) for p, n in scene.nodes.items()}
            if places != last:
                last, since = places, time.time()
            elif time.time() - since > 0.8:
                return scene
            time.sleep(0.05)
        raise AssertionError("the scene never came to rest")

    def place(self, n, kind, menu, option, doneness=None):
        """Puts a piece on position n through the menus, by real clicks: the
        kind's button on the meat menu, then option on its menu (and, for a
        steak, the doneness button), and waits for the board."""
        self.click(f"grillSelector{n}BTN")
        self.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what="the meat menu")
        self.click(f"chooseMeatMenu_mc/{kind}")
        self.wait_for(lambda s: s[menu]["y"] == 0, what=f"the menu {menu}")
        self.click(f"{menu}/{option}")
        last = menu
        if doneness:
            last = "chooseSteakDoneness_mc"
            self.wait_for(lambda s: s[last]["y"] == 0, what="the doneness menu")
            self.click(f"{last}/{doneness}")
        return self.wait_for(lambda s: s[last]["y"] == -640, what="the board")

    def grill_to_done(self, n, icon, sides=4, between=None):
        """Starts the piece on position n and flips it at every FLIP until
        DONE; between(side) runs once the first side is on the heat."""
        self.click(icon)
        for side in range(1, sides + 1):
            if side == 1 and between:
                between()
            want = "DONE" if side == sides else "FLIP"
            self.wait_for(lambda s: s[f"grillBannerText{n}"]["text"] == want, timeout=30, what=want)
            if side < sides:
                self.click(icon)
                self.wait_for(lambda s: s[f"grill{n}Banner_mc"]["tint"] == "#666666",
                              what=f"side {side + 1}")

    def click(self, path, dx=0, dy=0):
        """A real left click at the centre of the element, as a user makes it."""
        scene = self.dump()
        x, y = scene.window_point(path, dx, dy)
        self._xdotool("mousemove", "--window", self.window, str(x), str(y))
        self._xdotool("click", "1")
        return scene

    def screenshot(self, path):
        """What the user sees, as a PNG (needs ImageMagick's import)."""
        subprocess.run(["import", "-window", self.window, path], env=self.env, check=True, timeout=20)

    def pixels(self, path, margin=0):
        """The window's pixels over the element (and margin design units
        around it), from a screenshot: (width, height, RGB bytes by rows)."""
        shot = os.path.join(self.tmp, "pixels.png")
        self.screenshot(shot)
        scene = self.dump()
        win = scene.doc["window"]
        x, y, w, h = scene[path]["rect"]
        s = win["scale"]
        left = round(win["offsetX"] + s * (x - margin))
        top = round(win["offsetY"] + s * (y - margin))
        width, height = round(s * (w + 2 * margin)), round(s * (h + 2 * margin))
        ppm = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{left}+{top}",
                              "+repage", "-depth", "8", "ppm:-"], check=True,
                             capture_output=True, timeout=20).stdout
        magic, w_, h_, _, data = ppm.split(maxsplit=4)
        assert magic == b"P6", magic
        return int(w_), int(h_), data

    def output(self):
        self.log.flush()
        with open(self.log.name) as f:
            return f.read()

    def close(self):
        if self.xvfb is None:
            return
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        if self.wm is not None:
            self.wm.terminate()
            self.wm.wait()
        self.xvfb.terminate()
        self.xvfb.wait()
        self.xvfb = None
        self.log.close()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if exc[0] is not None and self.xvfb is not None:
            print(self.output(), file=sys.stderr)
        self.close()


class Scene:
    def __init__(self, doc):
        self.doc = doc
        self.time = doc["time"]
        self.nodes = {n["path"]: n for n in doc["nodes"]}

    def __getitem__(self, path):
        return self.nodes[path]

    def window_point(self, path, dx=0, dy=0):
        n = self.nodes[path]
        if not n["visible"]:
            raise AssertionError(f"{path} is not visible")
        x, y, w, h = n["rect"]
        win = self.doc["window"]
        return (round(win["offsetX"] + win["scale"] * (x + w / 2 + dx)),
                round(win["offsetY"] + win["scale"] * (y + h / 2 + dy)))


def run(tests):
    """Runs test functions with the binary from argv[1]; exits non-zero on failure."""
    binary = sys.argv[1]
    failed = 0
    for test in tests:
        try:
            test(binary)
            print(f"ok   {test.__name__}")
        except Exception as e:  # report and go on with the next test
            failed += 1
            print(f"FAIL {test.__name__}: {e!r}")
    sys.exit(1 if failed else 0)
