"""Kills the cook-state writer at every system call of a store in turn, and
then at random moments of stores made one after the other, and checks after
each kill that the cook's file holds either the cook from before the store
or the one it stored, whole, and that reading it removes the temporary file
the kill left."""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

KILLS = int(os.environ.get("EMBER_COOK_KILLS", "300"))


def check(writer, data):
    out = subprocess.run([writer, "check", data], capture_output=True, text=True, timeout=30)
    if out.returncode != 0:
        raise AssertionError(f"the cook's file is not a whole cook:\n{out.stdout}{out.stderr}")
    left = [f for f in os.listdir(data) if f != "cook-state.json"]
    if left:
        raise AssertionError(f"reading the cook left these behind: {left}")
    text = out.stdout.strip()
    return int(text) if text else None


def every_step(writer, data):
    subprocess.run([writer, "write", data, "0"], check=True, capture_output=True, timeout=30)
    before = check(writer, data)
    step = 1
    while True:
        out = subprocess.run([writer, "write", data, str(step)], capture_output=True, text=True,
                             timeout=30)
        after = check(writer, data)
        if out.returncode == 0:
            # The store ran past its last call: this and every step before it was tried.
            if after != before + 1 or out.stdout.strip() != "stored":
                raise AssertionError(f"a whole store left {after}, not {before + 1}")
            return step
        if out.returncode != -signal.SIGKILL:
            raise AssertionError(f"step {step}: the writer exited with {out.returncode}: {out.stderr}")
        if after not in (before, before + 1):
            raise AssertionError(f"killed at step {step}: the file holds {after}, "
                                 f"neither the old {before} nor the new {before + 1}")
        before = after
        step += 1


def random_kills(writer, data):
    rng = random.Random(20270102)
    confirmed = check(writer, data) or 0
    for kill in range(KILLS):
        proc = subprocess.Popen([writer, "loop", data], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        time.sleep(rng.uniform(0.0, 0.03))
        proc.send_signal(signal.SIGKILL)
        out, _ = proc.communicate(timeout=30)
        lines = out.split()
        if lines:
            confirmed = int(lines[-1])
        stored = check(writer, data)
        if stored is None or not confirmed <= stored <= confirmed + 1:
            raise AssertionError(f"kill {kill}: {confirmed} was stored but {stored} was read back")
        confirmed = stored


def main(writer):
    with tempfile.TemporaryDirectory() as data:
        steps = every_step(writer, data)
        random_kills(writer, data)
    print(f"killed at each of the {steps - 1} system calls of a store and {KILLS} times at "
          f"random: the cook's file always held the old cook or the new one, whole")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1]))
    except AssertionError as e:
        print(f"FAIL: {e}")
        sys.exit(1)
