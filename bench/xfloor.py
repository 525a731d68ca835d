"""Six countdowns with the X server's own CPU counted, beside the floors.

The app's pixels reach the screen through the X server, and what a tick costs
the server depends on how the client draws (a put of an image, a fill, glyphs
kept on the server). Each program here therefore runs alone on an X server of
its own, all over the same seconds, and each figure is the program's CPU plus
its server's: the app on the server it already runs on (nothing else drawing
there), the bare Qt window (bench/six_tick_floor) and the plain Xlib program
(bench/six_tick_xlib, its default glyphs on the server and --shm, a raster
of its own sent through shared memory) on fresh ones of the same size.

Run alone, it measures the app against the plain Xlib program in alternating
pairs, so that a ratio can be quoted with its spread:

    bench/xfloor.py [build/emberlord] [--pairs 5] [--seconds 8] [--size 1136x640]
                    [--ratio 2] [--xlib build/bench/six_tick_xlib] [--cpus auto | A,B,C,D | none]

The app is started once, on a private Xvfb, with six burgers counting down
(placed through the menus by real clicks), and the Xlib program beside it
on an X server of its own; both count on throughout (stopped and let go on,
the app's countdowns would fall due at once and tick together from then
on, a cheaper load than six staggered ones). Then, pair after pair, each
program has a window of --seconds to be measured in, the order alternating
(app first, then Xlib first) so that a drift of the host's load falls on
both alike. With --cpus each client and each server has a CPU to itself
(the app, its server, the Xlib program, its server), so that neither's work
lands on the other's CPUs. A pair's ratio is the app's client + server CPU
over the Xlib program's in the window beside it; the median of the pairs'
ratios is reported with their least and greatest.
"""
import argparse
import os
import statistics
import subprocess
import sys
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


def with_x_server(app, qt_floor, xlib_floor, logical, seconds):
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


def _pin(pid, cpu):
    """Every thread of pid on one CPU (none: left where the scheduler puts it)."""
    if cpu is not None:
        subprocess.run(["taskset", "-a", "-p", "-c", str(cpu), str(pid)], check=True,
                       stdout=subprocess.DEVNULL)


def cpu_ns(pid):
    """Time on a CPU of each thread of pid (schedstat's first field), by thread id."""
    times = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                times[tid] = int(f.read().split()[0])
        except FileNotFoundError:  # the thread ended meanwhile
            pass
    return times


def spent_ns(before, after):
    """CPU between two cpu_ns readings. A thread that ended meanwhile is not
    counted (its time can no longer be read), one that started counts from
    zero."""
    return sum(t - before.get(tid, 0) for tid, t in after.items())


def _window(pids, seconds):
    """CPU of each of pids in ms per 30 s over seconds."""
    before = [cpu_ns(p) for p in pids]
    time.sleep(seconds)
    after = [cpu_ns(p) for p in pids]
    return [spent_ns(b, a) / 1e6 * 30 / seconds for b, a in zip(before, after)]


def place_burgers(app):
    """Six burgers placed through the menus by real clicks and started a
    little apart, as a real cook has them."""
    for n in range(1, 7):
        app.place(n, "burgerBTN", "chooseBurgerSize_mc", "burger8ozBTN")
    for n in range(1, 7):
        app.click(f"burger8oz{n}")
        time.sleep(0.13)  # six staggered seconds


def _board_with_six(app):
    """The app on the board with six burgers counting down, staggered."""
    app.click("titleScreen_mc/startGrillingBTN")
    app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
    place_burgers(app)
    app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the offer to settle")


def _spread(values):
    return f"{statistics.median(values):.1f} ({min(values):.1f}-{max(values):.1f})"


def pairs(binary, xlib, size, ratio, count, seconds, cpus):
    """Alternating windows of the app and of the Xlib program; per pair the
    app's and the floor's (client, server) and the ratio of their totals."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
    from harness import App  # noqa: E402

    w, h = (int(v) for v in size.split("x"))
    logical = f"{int(w / ratio)}x{int(h / ratio)}"
    env = {"QT_SCALE_FACTOR": str(ratio)} if ratio != 1 else {}
    out = []
    with App(binary, screen=f"{w + 64}x{h + 64}x24", extra_env=env) as app:
        # Moved to the screen's corner, the resized window stays whole on it.
        app._xdotool("windowmove", app.window, "0", "0")
        app._xdotool("windowsize", app.window, str(w), str(h))
        app.wait_for(lambda s: abs(s.doc["window"]["scale"] - min(w / 1136, h / 640)) < 1e-3,
                     what="the resized window")
        _board_with_six(app)
        app_pids = [app.proc.pid, app.xvfb.pid]
        _pin(app.proc.pid, cpus[0])
        _pin(app.xvfb.pid, cpus[1])
        time.sleep(1.5)

        server, display = _xvfb(app.screen)
        floor = subprocess.Popen([xlib, "--size", logical], env=dict(app.env, DISPLAY=display),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            _pin(floor.pid, cpus[2])
            _pin(server.pid, cpus[3])
            floor_pids = [floor.pid, server.pid]
            time.sleep(1.5)
            for i in range(count):
                if i % 2 == 0:
                    a = _window(app_pids, seconds)
                    x = _window(floor_pids, seconds)
                else:
                    x = _window(floor_pids, seconds)
                    a = _window(app_pids, seconds)
                out.append({"app": a, "xlib": x, "ratio": sum(a) / sum(x)})
                print(f"pair {i + 1}: app {a[0]:.1f}+{a[1]:.1f}, xlib {x[0]:.1f}+{x[1]:.1f}, "
                      f"ratio {out[-1]['ratio']:.2f}", flush=True)
        finally:
            for p in (floor, server):
                p.terminate()
                p.wait()
    return out


def main():
    ap = argparse.ArgumentParser(description="the app beside the plain Xlib floor, in alternating pairs")
    ap.add_argument("binary", nargs="?", default="build/emberlord")
    ap.add_argument("--xlib", default="build/bench/six_tick_xlib")
    ap.add_argument("--size", default="1136x640", help="the window in device pixels")
    ap.add_argument("--ratio", type=float, default=1, help="device pixel ratio (QT_SCALE_FACTOR)")
    ap.add_argument("--pairs", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=8, help="each program's window in a pair")
    ap.add_argument("--cpus", default="auto",
                    help="the CPUs of the app, its X server, the Xlib program and its X server; "
                    "none leaves them to the scheduler; auto (the default) takes the last four "
                    "this process may run on, or none where there are fewer than six")
    args = ap.parse_args()
    if args.cpus == "auto":
        allowed = sorted(os.sched_getaffinity(0))
        args.cpus = ",".join(str(c) for c in allowed[-4:]) if len(allowed) >= 6 else "none"
    cpus = (None,) * 4 if args.cpus == "none" else tuple(int(c) for c in args.cpus.split(","))
    if len(cpus) != 4:
        ap.error("--cpus takes four CPUs")
    ratio = int(args.ratio) if args.ratio == int(args.ratio) else args.ratio
    runs = pairs(args.binary, args.xlib, args.size, ratio, args.pairs, args.seconds, cpus)
    print(f"{args.size} ratio {ratio}, {args.pairs} pairs of {args.seconds:g} s, cpus {args.cpus}; "
          "ms per 30 s, median (least-greatest)")
    print(f"app  {_spread([sum(r['app']) for r in runs])}: client {_spread([r['app'][0] for r in runs])}, "
          f"server {_spread([r['app'][1] for r in runs])}")
    print(f"xlib {_spread([sum(r['xlib']) for r in runs])}: client {_spread([r['xlib'][0] for r in runs])}, "
          f"server {_spread([r['xlib'][1] for r in runs])}")
    ratios = [r["ratio"] for r in runs]
    print(f"app / xlib {statistics.median(ratios):.2f} ({min(ratios):.2f}-{max(ratios):.2f})")


if __name__ == "__main__":
    main()
