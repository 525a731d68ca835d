#!/usr/bin/env python3
"""Footprint of the real program under Xvfb, beside xclock measured in the same run.

    bench/footprint.py [path/to/emberlord] [--seconds 60]

Prints, for emberlord and for `xclock -update 1`: the time from launch to the
first frame (emberlord) or to the mapped window (xclock), the resident memory,
and the CPU time spent over the measured window, read as scheduler run time
from /proc/PID/schedstat. Two runs: emberlord idle on the grill board with
nothing cooking, and with six pieces counting down at once; xclock is measured
in the same run each time. Public tools only: Xvfb, xdotool, xclock and /proc.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import App  # noqa: E402


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def threads(pid):
    return len(os.listdir(f"/proc/{pid}/task"))


def cpu_ns(pid):
    """Time on a CPU per thread (schedstat's first field), by thread id."""
    times = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                times[tid] = int(f.read().split()[0])
        except FileNotFoundError:  # the thread ended meanwhile
            pass
    return times


def spent_ns(before, after):
    # Threads that ended during the window are not counted; threads that
    # started count from zero.
    return sum(t - before.get(tid, 0) for tid, t in after.items())


def start_xclock(env):
    t0 = time.monotonic()
    proc = subprocess.Popen(["xclock", "-update", "1"], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    # Poll quickly: xdotool's own --sync waits in half-second steps.
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "XClock"], env=env,
                         capture_output=True).returncode != 0:
        if time.monotonic() - t0 > 20:
            raise RuntimeError("xclock did not map a window")
        time.sleep(0.005)
    return proc, (time.monotonic() - t0) * 1000


def first_frame_ms(binary):
    """Launch to first painted frame, from the app's own report, on a fresh X server."""
    with tempfile.TemporaryDirectory() as tmp:
        app = App.__new__(App)
        app.tmp = tmp
        app.screen = "1280x800x24"
        display = App._start_xvfb(app)
        runtime = os.path.join(tmp, "rt")
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime, EMBER_TRACE_STARTUP="1",
                   QT_QPA_PLATFORM="xcb", HOME=tmp)
        t0 = time.monotonic()
        proc = subprocess.Popen([binary, "--data-dir", os.path.join(tmp, "d"), "--config",
                                 os.path.join(tmp, "none.ini")], env=env, stderr=subprocess.PIPE,
                                text=True)
        for line in proc.stderr:
            if "first frame" in line:
                ms = (time.monotonic() - t0) * 1000
                break
        proc.kill()
        proc.wait()
        app.xvfb.terminate()
        app.xvfb.wait()
        return ms


# Six long sides, so that none ends while it is measured.
SIX = [(1, "burgerBTN", "chooseBurgerSize_mc", "burger8ozBTN", "burger8oz1"),
       (2, "burgerBTN", "chooseBurgerSize_mc", "burger6ozBTN", "burger6oz2"),
       (3, "chickenBTN", "chooseChickenOption_mc", "chickenBonelessBTN", "chickenboneless3"),
       (4, "burgerBTN", "chooseBurgerSize_mc", "burger8ozBTN", "burger8oz4"),
       (5, "chickenBTN", "chooseChickenOption_mc", "chickenBonelessBTN", "chickenboneless5"),
       (6, "burgerBTN", "chooseBurgerSize_mc", "burger6ozBTN", "burger6oz6")]


def start_six(app):
    for n, kind, menu, option, icon in SIX:
        app.click(f"grillSelector{n}BTN")
        app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what="the meat menu")
        app.click(f"chooseMeatMenu_mc/{kind}")
        app.wait_for(lambda s, m=menu: s[m]["y"] == 0, what="the option menu")
        app.click(f"{menu}/{option}")
        app.wait_for(lambda s, m=menu: s[m]["y"] == -640, what="the board")
    for n, kind, menu, option, icon in SIX:
        app.click(icon)
        if n == 1:  # the bonus-points offer comes with the first side
            app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the offer")
            app.click("adsForPointsBanner_mc/noBTN")
    app.wait_for(lambda s: all(s[f"grill{n}Banner_mc"]["tint"] == "#666666" and
                               s[f"grillBannerText{n}"]["text"].count(":") == 1 for n in range(1, 7)),
                 what="six countdowns")


def start_floor(env, binary):
    """The six-timer Qt baseline next to the app binary, if it was built."""
    floor = os.path.join(os.path.dirname(os.path.abspath(binary)), "bench", "six_tick_floor")
    if not os.path.exists(floor):
        return None
    return subprocess.Popen([floor], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def measure(binary, seconds, six):
    with App(binary) as app:
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        if six:
            start_six(app)
        clock, clock_map_ms = start_xclock(app.env)
        floor = start_floor(app.env, binary) if six else None
        time.sleep(2)  # let them settle
        pids = {"emberlord": app.proc.pid, "xclock": clock.pid}
        if floor:
            pids["qt floor"] = floor.pid
        before = {k: cpu_ns(p) for k, p in pids.items()}
        time.sleep(seconds)
        after = {k: cpu_ns(p) for k, p in pids.items()}
        report = {k: (rss_mb(p), threads(p), spent_ns(before[k], after[k]) / 1e6) for k, p in pids.items()}
        if six:
            counting = app.dump()
            assert all(counting[f"grill{n}Banner_mc"]["tint"] == "#666666" for n in range(1, 7))
        for p in (clock, floor):
            if p:
                p.terminate()
                p.wait()
    return report, clock_map_ms


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary", nargs="?", default="build/emberlord")
    ap.add_argument("--seconds", type=float, default=60)
    ap.add_argument("--runs", type=int, default=5, help="launches for the first-frame figure")
    args = ap.parse_args()

    starts = sorted(first_frame_ms(args.binary) for _ in range(args.runs))
    per30 = 30 / args.seconds
    print(f"first frame (ms, launch to paint, {len(starts)} launches): "
          f"median {starts[len(starts) // 2]:.0f}; {', '.join(f'{s:.0f}' for s in starts)}")
    for six in (False, True):
        report, clock_map_ms = measure(args.binary, args.seconds, six)
        e, x = report["emberlord"], report["xclock"]
        what = "six pieces counting down" if six else "nothing cooking"
        print(f"\n{args.seconds:.0f} s on the grill board, {what}:")
        print(f"{'':12}{'resident (MB)':>15}{'threads':>9}{'CPU (ms)':>10}{'CPU per 30 s':>14}")
        print(f"{'emberlord':12}{e[0]:>15.1f}{e[1]:>9}{e[2]:>10.1f}{e[2] * per30:>14.1f}")
        print(f"{'xclock':12}{x[0]:>15.1f}{x[1]:>9}{x[2]:>10.1f}{x[2] * per30:>14.1f}"
              f"   (window mapped after {clock_map_ms:.0f} ms)")
        if "qt floor" in report:
            q = report["qt floor"]
            print(f"{'qt floor':12}{q[0]:>15.1f}{q[1]:>9}{q[2]:>10.1f}{q[2] * per30:>14.1f}"
                  "   (six staggered 1 s Qt timers, each repainting one banner)")
        print(f"CPU ratio emberlord / xclock: {e[2] / x[2]:.2f}" if x[2] > 0 else "xclock used no CPU")


if __name__ == "__main__":
    main()
