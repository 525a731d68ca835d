"""Kills the record writer at random moments, hundreds of times, and checks
after each kill that both records load cleanly and hold every value whose
flush had been confirmed."""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

KILLS = int(os.environ.get("EMBER_RECORD_KILLS", "600"))


def main(writer):
    rng = random.Random(20261222)
    with tempfile.TemporaryDirectory() as data:
        confirmed = 0  # the last value whose flush was reported done
        torn = 0
        for kill in range(KILLS):
            proc = subprocess.Popen([writer, "write", data], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    text=True)
            time.sleep(rng.uniform(0.0, 0.04))
            proc.send_signal(signal.SIGKILL)
            out, err = proc.communicate()
            lines = out.split()
            if lines:
                confirmed = int(lines[-1])
            # A temporary file beside the records shows a kill inside a flush.
            torn += any(f not in ("HighScoreData.ini", "MeatData.ini") for f in os.listdir(data))
            check = subprocess.run([writer, "check", data], capture_output=True, text=True)
            if check.returncode != 0:
                print(f"kill {kill}: records do not load cleanly:\n{check.stderr}")
                return 1
            stored = int(check.stdout.strip())
            if stored < confirmed:
                print(f"kill {kill}: {confirmed} was flushed but {stored} was read back")
                return 1
            # Each run starts from the stored value; at most the one flush
            # in progress at the kill can be ahead of what was reported.
            if stored > confirmed + 1:
                print(f"kill {kill}: read {stored}, beyond the flush in progress after {confirmed}")
                return 1
            confirmed = stored
            leftovers = [f for f in os.listdir(data) if f not in ("HighScoreData.ini", "MeatData.ini")]
            if leftovers:
                print(f"kill {kill}: opening the records left these behind: {leftovers}")
                return 1
        print(f"{KILLS} kills, {torn} of them inside a flush (a temporary file was left); the last value read "
              f"back was {confirmed}; every record loaded cleanly and no flushed value was lost")
        if torn == 0:
            print("no kill landed inside a flush: the check proved nothing")
            return 1
        return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
