"""Six countdowns with the X server's own CPU counted, beside the floors.

The app's pixels reach the screen through the X server, and what a tick costs
the server depends on how the client draws (a put of an image, a fill, glyphs
kept on the server). Each program here therefore runs alone on an X server of
its own, all over the same seconds, and each figure is the program's CPU plus
its server's: the app on the server it already runs on (nothing else drawing
there), the bare Qt window (bench/six_tick_floor) and the plain Xlib program
(bench/six_tick_xlib, its default glyphs on the server and --shm, a raster
of its own sent through shared memory) on fresh ones of the same size.
"""
import os
import subprocess
import time

def _free_display():
    for n in range(240, 400):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    raise RuntimeError("no free display number")


def _xvfb(screen):
    for _ in range(20):
        n = _free_display()
        proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", screen, "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                return proc, f":{n}"
            if proc.poll() is not None:
                break  # taken meanwhile: try the next one
            time.sleep(0.05)
        proc.kill()
        proc.wait()
    raise RuntimeError("could not start Xvfb")


def with_x_server(app, cpu_ns, spent_ns, qt_floor, xlib_floor, logical, seconds):
    """CPU per 30 s of the app and of each floor, each with its own X server.

    app is the harness's running App (its server drawing nothing else);
    logical is the floors' window size in logical pixels; the app's
    environment (QT_SCALE_FACTOR among it) is theirs too."""
    screen = app.screen
    started = []
    pids = {"app": [app.proc.pid, app.xvfb.pid]}
    try:
        for name, binary, extra in (("qt", qt_floor, []), ("xlib", xlib_floor, []),
                                    ("xlib shm", xlib_floor, ["--shm"])):
            if not binary or not os.path.exists(binary):
                continue
            server, display = _xvfb(screen)
            env = dict(app.env, DISPLAY=display)
            env.pop("EMBER_TRACE_FRAMES", None)
            proc = subprocess.Popen([binary, "--size", logical, *extra], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            started += [proc, server]
            pids[name] = [proc.pid, server.pid]
        time.sleep(1.5)
        before = {k: [cpu_ns(p) for p in ps] for k, ps in pids.items()}
        time.sleep(seconds)
        after = {k: [cpu_ns(p) for p in ps] for k, ps in pids.items()}
        out = {}
        for k in pids:
            client, server = (spent_ns(b, a) / 1e6 * 30 / seconds
                              for b, a in zip(before[k], after[k]))
            out[k] = {"client": client, "server": server, "total": client + server}
        return out
    finally:
        for p in started:
            p.terminate()
            p.wait()


def describe(result):
    """One line: each program's client + server CPU and the app's ratio to each floor."""
    app = result["app"]["total"]
    parts = [f"app {result['app']['client']:.1f}+{result['app']['server']:.1f}"]
    for k in ("qt", "xlib", "xlib shm"):
        if k in result:
            r = result[k]
            parts.append(f"{k} {r['client']:.1f}+{r['server']:.1f} ({app / r['total']:.2f})")
    return "; ".join(parts)
