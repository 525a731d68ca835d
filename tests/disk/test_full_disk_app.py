"""The real program with its data folder on a full disk (a small tmpfs of its
own, in a mount namespace of its own): a finished piece whose points cannot be
stored shows the total on the board and says on screen, once, that the points
and grill counts could not be saved and why; at exit, with room again, both
are stored. Mounting needs root; without it the test is skipped (exit 77)."""
import errno
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from harness import App, run  # noqa: E402

SKIPPED = 77
NO_SPACE = os.strerror(errno.ENOSPC)


def fill(folder):
    """Takes every free block of the file system, and returns the filler."""
    filler = os.path.join(folder, "filler")
    block = b"f" * 4096
    with open(filler, "wb", buffering=0) as f:
        try:
            for _ in range(100000):
                f.write(block)
        except OSError as e:
            assert e.errno == errno.ENOSPC, e
    return filler


def read(path):
    try:
        with open(path) as f:
            return f.read()
    except FileNotFoundError:
        return ""


def test_points_on_a_full_disk_are_told_on_screen_and_stored_at_exit(binary):
    with tempfile.TemporaryDirectory() as disk:
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", disk], check=True)
        try:
            data = os.path.join(disk, "Emberlord")
            points = os.path.join(data, "HighScoreData.ini")
            meat = os.path.join(data, "MeatData.ini")
            # Eight times faster: a strip loin done rare takes 40 s, and the
            # line stays for half a second.
            with App(binary, time_scale=8, data_dir=data) as app:
                app.click("titleScreen_mc/startGrillingBTN")
                app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
                app.place(1, "steakBTN", "chooseSteakType_mc", "striploinBTN", "rareBTN")
                filler = fill(disk)
                app.grill_to_done(1, "striploin1", sides=4)
                scene = app.wait_for(lambda s: s["toast_mc"]["visible"], timeout=5,
                                     what="the line about the records")
                said = scene["toast_mc/toastText"]["text"]
                assert said == (f"Your points and grill counts could not be saved ({NO_SPACE}); "
                                "the app will try again"), said
                assert scene["myPoints"]["text"] == "400"
                assert "totalpoints=400" not in read(points)
                x, y, w, h = scene["toast_mc"]["rect"]
                assert 0 <= y and y + h <= 640, scene["toast_mc"]["rect"]

                os.remove(filler)
                app.wait_for(lambda s: s["completeCard_mc"]["y"] == 0, timeout=10, what="the card")
                # Nothing cooks: Ctrl+Q quits at once, and the exit stores both.
                subprocess.run(["xdotool", "key", "--window", app.window, "ctrl+q"], env=app.env,
                               capture_output=True, timeout=10)
                assert app.proc.wait(10) == 0
                output = app.output()
            assert read(points) == "[HighScoreData]\ntotalpoints=400\n", read(points) + output
            assert "\nsteaks=1\n" in read(meat) and "\nsteakstriploins=1\n" in read(meat), \
                read(meat) + output
        finally:
            subprocess.run(["umount", "-l", disk], check=False)


def main():
    if os.geteuid() != 0:
        print("skipped: mounting a tmpfs needs root")
        sys.exit(SKIPPED)
    if os.environ.get("EMBER_OWN_MOUNT_NAMESPACE") != "1":
        # Again in a mount namespace of its own, so that the tmpfs is seen by
        # no other process and goes away with this one however it ends.
        env = dict(os.environ, EMBER_OWN_MOUNT_NAMESPACE="1")
        done = subprocess.run(["unshare", "--mount", "--propagation", "private", sys.executable,
                               os.path.abspath(__file__), *sys.argv[1:]], env=env)
        sys.exit(done.returncode)
    run([test_points_on_a_full_disk_are_told_on_screen_and_stored_at_exit])


if __name__ == "__main__":
    main()
