"""Kills the record writer at random moments, hundreds of times, and checks
after each kill that both records load cleanly and hold every value whose
flush had been confirmed, that the only file a kill leaves behind is the
writer's own temporary file, and that opening the records removes it while
the user's files beside them, named much like it, stay untouched."""
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

KILLS = int(os.environ.get("EMBER_RECORD_KILLS", "600"))
RECORDS = ("HighScoreData.ini", "MeatData.ini")
# The temporary file of a flush: hidden, the record's name, the writer's
# process id and eight random hexadecimal digits.
TEMPORARY = re.compile(r"\.(HighScoreData|MeatData)\.ini\.emberlord-tmp-(\d+)-[0-9a-f]{8}")
# Files of the user's that look like records or their temporaries; none of
# them may ever be removed or changed.
USER_FILES = {
    "HighScoreData.ini.bad.10": b"kept aside long ago\n",
    "HighScoreData.ini.bad.99": b"kept aside long ago\n",
    "MeatData.ini.backup": b"[MeatData]\nsteaks=4\n",
    "MeatData.ini.before": b"[MeatData]\nsteaks=3\n",
    "highscoredata.ini.ABCDEF": b"another case\n",
    "HighScoreData.ini.aB3xQz": b"an older program's temporary name\n",
    ".MeatData.ini.emberlord-tmp-1-0a1b2c3d": b"its writer (pid 1) still runs\n",
}


def strays(data):
    return [f for f in os.listdir(data) if f not in RECORDS and f not in USER_FILES]


def main(writer):
    rng = random.Random(20261222)
    with tempfile.TemporaryDirectory() as data:
        for name, content in USER_FILES.items():
            with open(os.path.join(data, name), "wb") as f:
                f.write(content)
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
            # A temporary file beside the records shows a kill inside a flush;
            # it is the killed writer's, and nothing else is left.
            left = strays(data)
            torn += bool(left)
            wrong = [f for f in left if not (m := TEMPORARY.fullmatch(f)) or int(m.group(2)) != proc.pid]
            if wrong:
                print(f"kill {kill}: the writer left files that are not its temporary files: {wrong}")
                return 1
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
            leftovers = strays(data)
            if leftovers:
                print(f"kill {kill}: opening the records left these behind: {leftovers}")
                return 1
            for name, content in USER_FILES.items():
                path = os.path.join(data, name)
                if not os.path.exists(path) or open(path, "rb").read() != content:
                    print(f"kill {kill}: the user's file {name} was removed or changed")
                    return 1
        print(f"{KILLS} kills, {torn} of them inside a flush (a temporary file was left); the last value read "
              f"back was {confirmed}; every record loaded cleanly and no flushed value was lost")
        if torn == 0:
            print("no kill landed inside a flush: the check proved nothing")
            return 1
        return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
