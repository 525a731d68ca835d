"""One writer per data folder, with the real program under Xvfb: a second start
on a folder in use brings the running window to the front and writes nothing,
a folder whose owner was killed is taken over at once with its records, and
different folders run side by side."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import App, run  # noqa: E402
from test_scoring import read_record  # noqa: E402

RAISED = "another start on {} brought this window to the front"


def snapshot(folder):
    """Every file in the folder with its size, modification time and bytes."""
    files = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            files[name] = (os.stat(path).st_mtime_ns, f.read())
    return files


def lock_holder(folder):
    with open(os.path.join(folder, "emberlord.lock")) as f:
        return int(f.readline())


def start_again(binary, app):
    """Starts the program on `app`'s folder, display and session; returns its
    exit code, how long it ran and what it printed."""
    began = time.monotonic()
    done = subprocess.run([binary, "--data-dir", app.data_dir, "--config", os.path.join(app.tmp, "none.ini")],
                          env=app.env, capture_output=True, text=True, timeout=30)
    return done.returncode, time.monotonic() - began, done.stdout + done.stderr


def expect_raised_by_a_second_start(binary, app):
    before = snapshot(app.data_dir)
    code, seconds, output = start_again(binary, app)
    assert code == 0, output
    # Below the 5 s a start waits for an answer before it gives up.
    assert seconds < 4, seconds
    assert snapshot(app.data_dir) == before, "the second start wrote to the data folder"
    deadline = time.monotonic() + 5
    while RAISED.format(app.data_dir) not in app.output():
        assert time.monotonic() < deadline, app.output()
        time.sleep(0.05)


def input_focus(app):
    """The window that has the keyboard focus; None when it is the pointer root."""
    done = subprocess.run(["xdotool", "getwindowfocus"], env=app.env, capture_output=True, text=True, timeout=10)
    return done.stdout.strip() if done.returncode == 0 else None


def grill_a_burger(app, n):
    app.click("titleScreen_mc/startGrillingBTN")
    app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
    app.place(n, "burgerBTN", "chooseBurgerSize_mc", "burger6ozBTN")
    app.click(f"burger6oz{n}")
    app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the bonus offer")
    app.click("adsForPointsBanner_mc/noBTN")
    app.wait_for(lambda s: s[f"grillBannerText{n}"]["text"] == "FLIP", timeout=30, what="FLIP")
    app.click(f"burger6oz{n}")
    app.wait_for(lambda s: s["completeCard_mc"]["y"] == 0, timeout=30, what="the completion card")


def test_a_folder_in_use_is_left_alone_and_a_killed_owner_is_followed_at_once(binary):
    first = App(binary, time_scale=200)
    after = None
    try:
        # Without a window manager the raise shows as the keyboard focus, which
        # nothing else gives the window.
        assert input_focus(first) != first.window
        expect_raised_by_a_second_start(binary, first)
        assert input_focus(first) == first.window

        grill_a_burger(first, 3)
        assert read_record(first, "HighScoreData") == {"totalpoints": 100}
        meat = read_record(first, "MeatData")
        assert meat["burgers"] == 1 and meat["totalmeat"] == 1, meat
        expect_raised_by_a_second_start(binary, first)

        first.proc.kill()
        first.proc.wait(10)
        # The next start shares the killed one's session, so its socket is
        # still there to be replaced.
        began = time.monotonic()
        after = App(binary, data_dir=first.data_dir, extra_env={"XDG_RUNTIME_DIR": first.env["XDG_RUNTIME_DIR"]})
        # A start takes about a second; waiting for the lock to grow stale
        # would take QLockFile's 30 s.
        assert time.monotonic() - began < 8, time.monotonic() - began
        assert after.dump()["myPoints"]["text"] == "100"
        assert lock_holder(first.data_dir) == after.proc.pid
        expect_raised_by_a_second_start(binary, after)
    finally:
        if after:
            after.close()
        first.close()


def test_different_folders_run_side_by_side(binary):
    one = App(binary)
    try:
        two = App(binary, extra_env={"XDG_RUNTIME_DIR": one.env["XDG_RUNTIME_DIR"]})
        with two:
            assert one.proc.poll() is None and two.proc.poll() is None
            assert lock_holder(one.data_dir) == one.proc.pid
            assert lock_holder(two.data_dir) == two.proc.pid
            expect_raised_by_a_second_start(binary, two)
            assert RAISED.format(two.data_dir) not in one.output()
            expect_raised_by_a_second_start(binary, one)
            assert RAISED.format(one.data_dir) not in two.output()
            two.dump()
    finally:
        one.close()


if __name__ == "__main__":
    run([test_a_folder_in_use_is_left_alone_and_a_killed_owner_is_followed_at_once,
         test_different_folders_run_side_by_side])
