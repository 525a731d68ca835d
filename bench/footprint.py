#!/usr/bin/env python3
"""What the real program costs under Xvfb, each figure beside a bare Qt window
doing the same work in the same run.

    bench/footprint.py [path/to/emberlord ...] [--seconds 20] [--floor PATH]
                       [--sizes 1136x640,2272x1280,3840x2160] [--ratio 2] [--launches 5]

For each window size and binary, on one X server large enough for the window:
- start-up, seen from outside the process: from just before exec to the
  window mapped and to its first pixels, as the X server reports them
  (bench/start_watch: the map on the root window and the DAMAGE extension),
  the app beside bench/six_tick_floor (median of --launches fresh starts
  each, alternating; the floor's window has the size the app's first
  window has on this screen, given in logical pixels as "first window");
- idle: CPU over the measured time on the grill board with nothing cooking,
  beside the floor's window showing and doing nothing (`--idle`), and xclock
  (`-update 1`, a reference line only: it wakes once a second);
- six countdowns: six burgers placed through the menus by real clicks and
  started, beside the floor's six staggered precise timers, each repainting
  one banner-sized rectangle with drawText at the same scale (both write
  the same line per frame into a file);
- slide: the title sliding off the board (frames painted while it moves,
  their median interval as frames per second, the longest interval before
  the sub-pixel tail, whose frames change no pixel and are not painted, and
  the CPU time per painted frame), beside the floor sliding a window-sized
  picture off with the same ease and duration (`--slide`); no scene dump is
  asked for while the slide's CPU is measured (each costs the app several
  milliseconds), only before the click and after the slide has ended;
- six countdowns with the X server's CPU counted (bench/xfloor.py): the app,
  the floor and the plain Xlib program bench/six_tick_xlib (the physical
  floor), each alone on an X server of its own over the same seconds;
- resident and private memory of both while six count down, the app's
  picture cache then (from its scene dump), and how long the app's first
  frame of the slide took (it draws the board's pictures for the first
  time).
CPU is scheduler run time of every thread, from /proc/PID/task/*/schedstat,
given per 30 s. Several binaries (say, an older build beside the current
one) are measured one after another in the same run. --ratio 2 runs
everything with QT_SCALE_FACTOR=2 (a window of the given size in device
pixels). Each X server is a private Xvfb on a display the harness finds
free (tests/e2e/harness.py), never a fixed one. Public tools only: Xvfb,
xdotool, xclock, /proc and bench/start_watch (Xlib).
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import time

# The title's slide, as the app and the floor pace it.
SLIDE_S = 0.6

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import App  # noqa: E402

import xfloor  # noqa: E402


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def private_mb(pid):
    """Memory of the process's own (Private_Clean + Private_Dirty): what it
    costs beyond the shared libraries and the X server's shared images."""
    total = 0
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith(("Private_Clean:", "Private_Dirty:")):
                total += int(line.split()[1])
    return total / 1024


def cache_mb(app):
    """The app's picture cache, as its scene dump reports it."""
    cache = app.dump().doc.get("pictureCache")
    return cache["bytes"] / 1048576 if cache else float("nan")


def cpu_side_by_side(pids, seconds):
    """CPU per 30 s of each process over the same seconds."""
    before = {k: xfloor.cpu_ns(p) for k, p in pids.items()}
    time.sleep(seconds)
    after = {k: xfloor.cpu_ns(p) for k, p in pids.items()}
    return {k: xfloor.spent_ns(before[k], after[k]) / 1e6 * 30 / seconds for k in pids}


def frame_rate(times):
    gaps = [b - a for a, b in zip(times, times[1:])]
    moving = gaps[:-3] if len(gaps) > 6 else gaps  # the tail paints only when a pixel moves
    if not moving:
        return float("nan"), float("nan")
    return 1000 / statistics.median(moving), max(moving)


def app_slide(app):
    """The title's slide away, from the frames the app reports painting. The
    scene is dumped only before the click and once the slide is over, so
    that the CPU measured is the slide's and none of it the dumps'."""
    start = len(app.output().splitlines())
    pid = app.proc.pid
    x, y = app.dump().window_point("titleScreen_mc/startGrillingBTN")
    app._xdotool("mousemove", "--window", app.window, str(x), str(y))
    before = xfloor.cpu_ns(pid)
    app._xdotool("click", "1")
    time.sleep(SLIDE_S + 0.4)  # the slide and its sub-pixel tail
    cpu = xfloor.spent_ns(before, xfloor.cpu_ns(pid)) / 1e6
    app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
    times = [float(m.group(1)) for m in (re.search(r"frame at ([\d.]+) ms", line)
                                         for line in app.output().splitlines()[start:]) if m]
    fps, worst = frame_rate(times)
    took = [float(m.group(1)) for m in (re.search(r"took ([\d.]+) ms", line)
                                        for line in app.output().splitlines()[start:]) if m]
    return {"fps": fps, "worst": worst, "ms/frame": cpu / max(1, len(times)),
            "first took": took[0] if took else float("nan")}


def floor_slide(env, floor, size):
    proc = subprocess.Popen([floor, "--size", size, "--slide"], env=env, stderr=subprocess.PIPE,
                            stdout=subprocess.DEVNULL, text=True)
    time.sleep(0.8)  # shown, the slide starts at 1 s
    before = xfloor.cpu_ns(proc.pid)
    time.sleep(1.2)
    cpu = xfloor.spent_ns(before, xfloor.cpu_ns(proc.pid)) / 1e6
    proc.terminate()
    out = proc.communicate()[1]
    times = [float(m.group(1)) for m in re.finditer(r"frame at ([\d.]+) ms", out)]
    fps, worst = frame_rate(times)
    return {"fps": fps, "worst": worst, "ms/frame": cpu / max(1, len(times))}


def start_up(watch, cmd, env):
    """Exec to the window mapped and to its first pixels, in ms, and the
    window's size in device pixels, seen from outside: start_watch starts
    cmd and reports them from the X server."""
    out = subprocess.run([watch, "--timeout", "20", "--", *cmd], env=env, capture_output=True,
                         text=True, timeout=30).stdout
    said = dict(line.split() for line in out.splitlines() if len(line.split()) == 2)
    if said.get("mapped", "never") == "never" or said.get("first-pixels", "never") == "never":
        raise RuntimeError(f"{cmd[0]} showed no window: {out}")
    return float(said["mapped"]), float(said["first-pixels"]), said.get("size", "?")


def first_frames(app, binary, floor, watch, launches, ratio):
    """Start-up of the app and of the floor, alternating, medians. The
    floor's window has the size of the app's first window (which on a large
    screen is larger than the design)."""
    runs = {"app": [], "floor": []}
    size = "1136x640"
    for _ in range(launches):
        mapped, pixels, shown = start_up(watch, [binary, "--data-dir", os.path.join(app.tmp, "ff"),
                                                 "--config", os.path.join(app.tmp, "none.ini")],
                                         app.env)
        runs["app"].append((mapped, pixels))
        if "x" in shown:
            w, h = (int(v) for v in shown.split("x"))
            size = f"{round(w / ratio)}x{round(h / ratio)}"
        mapped, pixels, _ = start_up(watch, [floor, "--size", size, "--idle"], app.env)
        runs["floor"].append((mapped, pixels))
    out = {k: tuple(statistics.median(t[i] for t in v) for i in (0, 1)) for k, v in runs.items()}
    out["size"] = size
    return out


def measure(binary, floor, watch, size, seconds, launches, env_extra, xlib=None):
    w, h = (int(v) for v in size.split("x"))
    ratio = float(env_extra.get("QT_SCALE_FACTOR", 1))
    logical = f"{int(w / ratio)}x{int(h / ratio)}"
    out = {}
    with App(binary, screen=f"{w + 64}x{h + 64}x24",
             extra_env=dict(env_extra, EMBER_TRACE_FRAMES="1")) as app:
        out["first"] = first_frames(app, binary, floor, watch, launches, ratio)
        # The first window is centred on the screen; moved to its corner, the
        # whole of the larger window stays on the screen, where clicks land.
        app._xdotool("windowmove", app.window, "0", "0")
        app._xdotool("windowsize", app.window, str(w), str(h))
        app.wait_for(lambda s: abs(s.doc["window"]["scale"] - min(w / 1136, h / 640)) < 1e-3,
                     what="the resized window")
        time.sleep(0.5)
        out["slide"] = app_slide(app)
        out["floor slide"] = floor_slide(app.env, floor, logical)
        time.sleep(1)

        idle_floor = subprocess.Popen([floor, "--size", logical, "--idle"], env=app.env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        clock = subprocess.Popen(["xclock", "-update", "1"], env=app.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.5)
        out["idle"] = cpu_side_by_side({"app": app.proc.pid, "floor": idle_floor.pid,
                                        "xclock": clock.pid}, seconds)
        for p in (idle_floor, clock):
            p.terminate()
            p.wait()

        xfloor.place_burgers(app)
        app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the offer to settle")
        time.sleep(1.5)
        # Both report every frame into a file (EMBER_TRACE_FRAMES is in the
        # environment of both).
        floor_log = open(os.path.join(app.tmp, "floor.log"), "w")
        ticking = subprocess.Popen([floor, "--size", logical], env=app.env,
                                   stdout=subprocess.DEVNULL, stderr=floor_log)
        time.sleep(1.5)
        out["six"] = cpu_side_by_side({"app": app.proc.pid, "floor": ticking.pid}, seconds)
        out["rss"] = {"app": rss_mb(app.proc.pid), "floor": rss_mb(ticking.pid)}
        out["private"] = {"app": private_mb(app.proc.pid), "floor": private_mb(ticking.pid)}
        out["cache"] = cache_mb(app)  # after the CPU is measured: a dump costs some
        ticking.terminate()
        ticking.wait()
        floor_log.close()
        # The same countdowns with the X server's CPU counted, each program
        # alone on its server, the plain Xlib floor among them.
        out["with x"] = xfloor.with_x_server(app, floor, xlib, logical, seconds)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binaries", nargs="*", default=["build/emberlord"])
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--sizes", default="1136x640,2272x1280,3840x2160")
    ap.add_argument("--ratio", default="1", help="device pixel ratio (QT_SCALE_FACTOR)")
    ap.add_argument("--launches", type=int, default=5, help="fresh starts for the first frame")
    ap.add_argument("--floor", default="build/bench/six_tick_floor",
                    help="the bare Qt program, the same for every binary")
    ap.add_argument("--xlib", default="build/bench/six_tick_xlib",
                    help="the plain Xlib program, the physical floor")
    ap.add_argument("--watch", default=None,
                    help="bench/start_watch (default: beside the floor)")
    args = ap.parse_args()
    env = {"QT_SCALE_FACTOR": args.ratio} if args.ratio != "1" else {}
    watch = args.watch or os.path.join(os.path.dirname(args.floor), "start_watch")
    print(f"device pixel ratio {args.ratio}; CPU in ms per 30 s; app / bare Qt floor in the same run")
    print("start-up: exec to the window mapped, and to its first pixels, in ms")
    print(f"{'binary':24} {'window':>10} {'first window':>12} {'mapped':>17} {'1st pixels':>17} {'idle':>9} {'xclock':>6} "
          f"{'six countdowns':>18} {'slide fps':>11} {'worst ms':>11} {'ms/frame':>11} "
          f"{'RSS MB':>11} {'private MB':>11} {'cache MB':>8} {'1st slide frame':>15}")
    for size in args.sizes.split(","):
        for binary in args.binaries:
            r = measure(binary, args.floor, watch, size, args.seconds, args.launches, env,
                        args.xlib)
            ff, idle, six, s, fs, rss, own = (r["first"], r["idle"], r["six"], r["slide"],
                                              r["floor slide"], r["rss"], r["private"])
            mapped = f"{ff['app'][0]:.1f}/{ff['floor'][0]:.1f}({ff['app'][0] / ff['floor'][0]:.2f})"
            pixels = f"{ff['app'][1]:.1f}/{ff['floor'][1]:.1f}({ff['app'][1] / ff['floor'][1]:.2f})"
            print(f"{binary[-24:]:24} {size:>10} {ff['size']:>12} {mapped:>17} {pixels:>17} "
                  f"{idle['app']:4.1f}/{idle['floor']:<4.1f} {idle['xclock']:6.1f} "
                  f"{six['app']:6.1f}/{six['floor']:<6.1f}({six['app'] / six['floor']:.2f}) "
                  f"{s['fps']:5.1f}/{fs['fps']:<5.1f} {s['worst']:5.1f}/{fs['worst']:<5.1f} "
                  f"{s['ms/frame']:5.2f}/{fs['ms/frame']:<5.2f} {rss['app']:5.1f}/{rss['floor']:<5.1f} "
                  f"{own['app']:5.1f}/{own['floor']:<5.1f} {r['cache']:8.1f} {s['first took']:12.1f} ms",
                  flush=True)
            print(f"{'':24} {size:>10} six countdowns with the X server, client+server "
                  f"(app ÷ floor): {xfloor.describe(r['with x'])}", flush=True)


if __name__ == "__main__":
    main()
