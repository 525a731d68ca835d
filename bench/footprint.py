#!/usr/bin/env python3
"""Footprint of the real program under Xvfb, beside xclock measured in the same run.

    bench/footprint.py [path/to/emberlord] [--seconds 60]

Prints, for emberlord and for `xclock -update 1`: the time from launch to the
first frame (emberlord) or to the mapped window (xclock), the resident memory,
and the CPU time spent over the idle window, read as scheduler run time from
/proc/PID/schedstat. emberlord idles on the grill board with nothing cooking.
Public tools only: Xvfb, xdotool, xclock and /proc.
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
    # Sum over threads: schedstat's first field is the time spent on a CPU.
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
            total += int(f.read().split()[0])
    return total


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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary", nargs="?", default="build/emberlord")
    ap.add_argument("--seconds", type=float, default=60)
    ap.add_argument("--runs", type=int, default=5, help="launches for the first-frame figure")
    args = ap.parse_args()

    starts = sorted(first_frame_ms(args.binary) for _ in range(args.runs))

    with App(args.binary) as app:
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        clock, clock_map_ms = start_xclock(app.env)
        time.sleep(2)  # let both settle
        pids = {"emberlord": app.proc.pid, "xclock": clock.pid}
        before = {k: cpu_ns(p) for k, p in pids.items()}
        time.sleep(args.seconds)
        after = {k: cpu_ns(p) for k, p in pids.items()}
        report = {k: (rss_mb(p), threads(p), (after[k] - before[k]) / 1e6) for k, p in pids.items()}
        clock.terminate()
        clock.wait()

    print(f"idle window: {args.seconds:.0f} s on the grill board, nothing cooking")
    print(f"{'':12}{'start (ms)':>14}{'resident (MB)':>16}{'threads':>9}{'CPU (ms)':>10}")
    e, x = report["emberlord"], report["xclock"]
    print(f"{'emberlord':12}{starts[len(starts) // 2]:>14.0f}{e[0]:>16.1f}{e[1]:>9}{e[2]:>10.1f}"
          f"   (first frame, median of {len(starts)}: {', '.join(f'{s:.0f}' for s in starts)})")
    print(f"{'xclock':12}{clock_map_ms:>14.0f}{x[0]:>16.1f}{x[1]:>9}{x[2]:>10.1f}   (window mapped)")
    print(f"CPU ratio emberlord / xclock: {e[2] / x[2]:.2f}" if x[2] > 0 else "xclock used no CPU")


if __name__ == "__main__":
    main()
