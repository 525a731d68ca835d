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
        app.click(f"grillSelector{n}BTN")
        app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what="the meat menu")
        app.click("chooseMeatMenu_mc/burgerBTN")
        app.wait_for(lambda s: s["chooseBurgerSize_mc"]["y"] == 0, what="the size menu")
        app.click("chooseBurgerSize_mc/burger8ozBTN")
        app.wait_for(lambda s: s["chooseBurgerSize_mc"]["y"] == -640, what="the board")
    for n in range(1, 7):
        app.click(f"burger8oz{n}")
        time.sleep(0.13)  # six staggered seconds, as a real cook has


def measure(binary, size, seconds):
    w, h = (int(v) for v in size.split("x"))
    with App(binary, screen=f"{w + 64}x{h + 64}x24") as app:
        app._xdotool("windowsize", app.window, str(w), str(h))
        app.wait_for(lambda s: abs(s.doc["window"]["scale"] - min(w / 1136, h / 640)) < 1e-3,
                     what="the resized window")
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        place_burgers(app)
        app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the offer to settle")
        time.sleep(1.5)
        floor_bin = os.path.join(os.path.dirname(os.path.abspath(binary)), "bench", "six_tick_floor")
        floor = None
        if os.path.exists(floor_bin):
            floor = subprocess.Popen([floor_bin, "--size", size], env=app.env,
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
        return {k: (spent_ns(before[k][0], after[k][0]) / 1e6 * 30 / seconds,
                    (after[k][1] - before[k][1]) / seconds) for k in pids}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binaries", nargs="*", default=["build/emberlord"])
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--sizes", default="1136x640,2272x1280,3840x2160")
    args = ap.parse_args()
    print(f"{'binary':32} {'window':>10} {'CPU ms/30 s':>12} {'switches/s':>11} "
          f"{'floor ms/30 s':>14} {'app/floor':>10}")
    for size in args.sizes.split(","):
        for binary in args.binaries:
            r = measure(binary, size, args.seconds)
            cpu, sw = r["app"]
            floor = r.get("floor", (float("nan"), 0))[0]
            print(f"{binary:32} {size:>10} {cpu:12.1f} {sw:11.1f} {floor:14.1f} {cpu / floor:10.2f}",
                  flush=True)


if __name__ == "__main__":
    main()
