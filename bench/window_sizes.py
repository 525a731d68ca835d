#!/usr/bin/env python3
"""What six countdowns cost as the window grows, under Xvfb with real clicks,
beside a bare Qt window doing the same six repaints at the same size.

    bench/window_sizes.py [path/to/emberlord ...] [--seconds 20] [--sizes 1136x640,3840x2160]

For each binary and window size: the app starts on a screen large enough, its
window is resized to the size, six burgers are placed through the menus and
started, and the CPU time the process spends over the measured window is read
from /proc (scheduler run time of every thread), with its context switches.
In the same run and on the same X server, bench/six_tick_floor (beside the
binary) repaints six banner-sized rectangles with drawText at that window size:
the floor to compare with.
Several binaries (say, an older build beside the current one) are measured in
the same run, one after another.

Also, per size: the title's slide off the board (frames painted while it moves,
their median interval as frames per second, the longest interval before the
sub-pixel tail, whose frames change no pixel and are not painted, and the CPU
time per painted frame), and the time from launch to the first painted frame
beside the floor program's. --ratio 2 runs everything with QT_SCALE_FACTOR=2
(a window of the given size in device pixels).
"""
import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import App  # noqa: E402
from footprint import cpu_ns, spent_ns  # noqa: E402


def switches(pid):
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if "ctxt_switches" in line:
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def place_burgers(app):
    for n in range(1, 7):
        app.place(n, "burgerBTN", "chooseBurgerSize_mc", "burger8ozBTN")
    for n in range(1, 7):
        app.click(f"burger8oz{n}")
        time.sleep(0.13)  # six staggered seconds, as a real cook has


def first_frames(binary, size, env_extra):
    """Launch to first paint of the app and of the floor, on one fresh X server."""
    w, h = (int(v) for v in size.split("x"))
    floor_bin = os.path.join(os.path.dirname(os.path.abspath(binary)), "bench", "six_tick_floor")
    with App(binary, screen=f"{w + 64}x{h + 64}x24", extra_env=env_extra) as app:
        env = dict(app.env, EMBER_TRACE_STARTUP="1")
        out = {}
        for name, cmd in (("app", [binary, "--data-dir", os.path.join(app.tmp, "ff"), "--config",
                                   os.path.join(app.tmp, "none.ini")]),
                          # The app's first window has the design's size here.
                          ("floor", [floor_bin, "--size", "1136x640"])):
            if name == "floor" and not os.path.exists(floor_bin):
                continue
            t0 = time.monotonic()
            proc = subprocess.Popen(cmd, env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                    text=True)
            for line in proc.stderr:
                if "first frame" in line:
                    out[name] = (time.monotonic() - t0) * 1000
                    break
            proc.kill()
            proc.wait()
        return out


def slide(app):
    """The title's slide away, from the frames the app reports painting."""
    import re
    start = len(app.output().splitlines())
    pid = app.proc.pid
    before = cpu_ns(pid)
    app.click("titleScreen_mc/startGrillingBTN")
    app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
    time.sleep(0.2)
    cpu = spent_ns(before, cpu_ns(pid)) / 1e6
    times = [float(m.group(1)) for m in (re.search(r"frame at ([\d.]+) ms", line)
                                         for line in app.output().splitlines()[start:]) if m]
    gaps = [b - a for a, b in zip(times, times[1:])]
    moving = gaps[:-3] if len(gaps) > 6 else gaps  # the tail paints only when a pixel moves
    median = sorted(moving)[len(moving) // 2] if moving else float("nan")
    return {"frames": len(times), "fps": 1000 / median if moving else float("nan"),
            "worst": max(moving) if moving else float("nan"),
            "cpu per frame": cpu / max(1, len(times))}


def measure(binary, size, seconds, env_extra=None):
    w, h = (int(v) for v in size.split("x"))
    ratio = float((env_extra or {}).get("QT_SCALE_FACTOR", 1))
    env = dict(env_extra or {}, EMBER_TRACE_FRAMES="1")
    with App(binary, screen=f"{w + 64}x{h + 64}x24", extra_env=env) as app:
        # The first window is centred on the screen; moved to its corner, the
        # whole of the larger window stays on the screen, where clicks land.
        app._xdotool("windowmove", app.window, "0", "0")
        app._xdotool("windowsize", app.window, str(w), str(h))
        app.wait_for(lambda s: abs(s.doc["window"]["scale"] - min(w / 1136, h / 640)) < 1e-3,
                     what="the resized window")
        time.sleep(0.5)
        slid = slide(app)
        place_burgers(app)
        app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the offer to settle")
        time.sleep(1.5)
        floor_bin = os.path.join(os.path.dirname(os.path.abspath(binary)), "bench", "six_tick_floor")
        floor = None
        if os.path.exists(floor_bin):
            floor = subprocess.Popen([floor_bin, "--size", f"{int(w / ratio)}x{int(h / ratio)}"],
                                     env=app.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1.5)
        pids = {"app": app.proc.pid}
        if floor:
            pids["floor"] = floor.pid
        before = {k: (cpu_ns(p), switches(p)) for k, p in pids.items()}
        time.sleep(seconds)
        after = {k: (cpu_ns(p), switches(p)) for k, p in pids.items()}
        if floor:
            floor.terminate()
            floor.wait()
        out = {k: (spent_ns(before[k][0], after[k][0]) / 1e6 * 30 / seconds,
                   (after[k][1] - before[k][1]) / seconds) for k in pids}
        out["slide"] = slid
        return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binaries", nargs="*", default=["build/emberlord"])
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--sizes", default="1136x640,2272x1280,3840x2160")
    ap.add_argument("--ratio", default="1", help="device pixel ratio (QT_SCALE_FACTOR)")
    args = ap.parse_args()
    env = {"QT_SCALE_FACTOR": args.ratio} if args.ratio != "1" else {}
    print(f"device pixel ratio {args.ratio}; six countdowns in CPU ms per 30 s; slides of the title")
    print(f"{'binary':28} {'window':>10} {'six':>7} {'floor':>7} {'ratio':>6} {'sw/s':>5} "
          f"{'slide fps':>9} {'worst ms':>8} {'ms/frame':>8} {'1st frame':>9} {'floor':>6}")
    for size in args.sizes.split(","):
        for binary in args.binaries:
            r = measure(binary, size, args.seconds, env)
            ff = first_frames(binary, size, env)
            cpu, sw = r["app"]
            floor = r.get("floor", (float("nan"), 0))[0]
            s = r["slide"]
            print(f"{binary[-28:]:28} {size:>10} {cpu:7.1f} {floor:7.1f} {cpu / floor:6.2f} {sw:5.1f} "
                  f"{s['fps']:9.1f} {s['worst']:8.1f} {s['cpu per frame']:8.2f} "
                  f"{ff.get('app', float('nan')):9.0f} {ff.get('floor', float('nan')):6.0f}", flush=True)


if __name__ == "__main__":
    main()
