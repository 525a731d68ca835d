"""The cook outlives the program: SIGKILLed mid-cook and started again on the
same data folder, the real program puts every position back where the wall
clock says it is, a side that ran out meanwhile at FLIP, and a last side that
ran out DONE, scored once into the stored total and the cook history."""
import json
import os
import re
import shutil
import signal
import tempfile
import time

from harness import App, run

CHICKEN = ("chickenBTN", "chooseChickenOption_mc", "chickenBoneInBTN")  # 62 s, then 1802 s
BURGER = ("burgerBTN", "chooseBurgerSize_mc", "burger6ozBTN")           # 362 s a side
PORKCHOP = ("porkchopBTN", "choosePorkChopOption_mc", "porkchopBoneInBTN")
RIBEYE = ("steakBTN", "chooseSteakType_mc", "ribeyeBTN")                # rare: 122, 122, 32, 32 s


def seconds_left(text):
    m = re.fullmatch(r"(\d+):(\d\d)", text)
    assert m, text
    return int(m.group(1)) * 60 + int(m.group(2))


def kill(app):
    """SIGKILL: nothing of the program's own runs any more."""
    app.proc.send_signal(signal.SIGKILL)
    app.proc.wait(10)
    app.close()


def leave_title(app):
    app.click("titleScreen_mc/startGrillingBTN")
    return app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")


def stored_cook(data):
    with open(os.path.join(data, "cook-state.json")) as f:
        return json.load(f)


def banner(scene, n):
    return scene[f"grillBannerText{n}"]["text"]


def test_a_killed_cook_of_three_positions_comes_back_where_the_clock_says(binary):
    scale = 5
    data = tempfile.mkdtemp(prefix="emberlord-cook-")
    try:
        with App(binary, time_scale=scale, data_dir=data) as app:
            leave_title(app)
            app.place(1, *CHICKEN)
            app.place(2, *BURGER)
            app.place(3, *PORKCHOP)
            app.click("chickenbonein1")
            app.wait_for(lambda s: banner(s, 1) == "FLIP", timeout=30, what="FLIP on 1")
            app.click("burger6oz2")
            app.wait_for(lambda s: ":" in banner(s, 2), what="the count on 2")
            time.sleep(1)
            kill(app)
        time.sleep(2)  # closed: 10 s on the app clock
        state = stored_cook(data)
        ends = {p["position"]: p.get("endsAt") for p in state["positions"]}
        with App(binary, time_scale=scale, data_dir=data) as app:
            before = time.time()
            scene = app.dump()
            after = time.time()
            # Under the title, as if the program had run on.
            assert scene["titleScreen_mc"]["y"] == 0
            late = (ends[2] / 1000 - before) * scale
            early = (ends[2] / 1000 - after) * scale
            shown = seconds_left(banner(scene, 2))
            assert early - 1 <= shown <= late + 1, (shown, early, late)
            assert scene["grill2Banner_mc"]["tint"] == "#666666"
            assert banner(scene, 1) == "FLIP" and scene["grill1Banner_mc"]["tint"] == "#FF0000"
            assert banner(scene, 3) == "START"
            assert scene["porkchopbonein3"]["visible"] and not scene["grillSelector3BTN"]["visible"]
            assert scene["grillCaption2"]["text"] == "Burger · 6 oz\nside 1 of 2"
            leave_title(app)
            # The flip goes on as it would have, and so does the count.
            app.click("chickenbonein1")
            scene = app.wait_for(lambda s: ":" in banner(s, 1), what="side 2 on 1")
            assert scene["grillCaption1"]["text"].endswith("side 2 of 2")
            assert seconds_left(banner(app.dump(), 2)) < shown
    finally:
        shutil.rmtree(data, ignore_errors=True)


def test_a_side_that_runs_out_while_closed_comes_back_at_flip(binary):
    scale = 20
    data = tempfile.mkdtemp(prefix="emberlord-cook-")
    try:
        with App(binary, time_scale=scale, data_dir=data) as app:
            leave_title(app)
            app.place(4, *CHICKEN)
            app.click("chickenbonein4")
            app.wait_for(lambda s: ":" in banner(s, 4), what="the count")
            kill(app)
        time.sleep(4)  # 80 s on the app clock: the 62 s side ran out
        with App(binary, time_scale=scale, data_dir=data) as app:
            scene = app.dump()
            assert banner(scene, 4) == "FLIP", banner(scene, 4)
            assert scene["grill4Banner_mc"]["tint"] == "#FF0000"
            assert not scene["plus10_4BTN"]["visible"]
            assert stored_cook(data)["positions"][0]["banner"] == "FLIP"
    finally:
        shutil.rmtree(data, ignore_errors=True)


def history(data):
    path = os.path.join(data, "cook-history.jsonl")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def total(data):
    with open(os.path.join(data, "HighScoreData.ini")) as f:
        return int(re.search(r"totalpoints=(\d+)", f.read()).group(1))


def test_a_last_side_that_ran_out_while_closed_is_done_and_scored_once(binary):
    scale = 20
    data = tempfile.mkdtemp(prefix="emberlord-cook-")
    try:
        with App(binary, time_scale=scale, data_dir=data) as app:
            leave_title(app)
            app.place(5, *RIBEYE, doneness="rareBTN")
            for side in range(1, 4):
                app.click("ribeye5")
                app.wait_for(lambda s: banner(s, 5) == "FLIP", timeout=30, what=f"FLIP {side}")
            app.click("ribeye5")
            app.wait_for(lambda s: ":" in banner(s, 5), what="the last side")
            kill(app)
        assert history(data) == []
        time.sleep(3)  # 60 s on the app clock: the 32 s side ran out
        for run_number in range(2):
            with App(binary, time_scale=scale, data_dir=data) as app:
                scene = app.dump()
                if run_number == 0:
                    assert banner(scene, 5) == "DONE"
                    assert scene["grill5Banner_mc"]["tint"] == "#00CC00"
                    scene = leave_title(app)
                    scene = app.wait_for(lambda s: s["completeCard_mc"]["y"] == 0,
                                         what="the completion card")
                    assert scene["completeCard_mc/pointsEarned"]["text"] == "400"
                else:
                    # Nothing is left to score the second time.
                    assert scene["grillSelector5BTN"]["visible"]
                assert total(data) == 400
                cooks = history(data)
                assert len(cooks) == 1 and cooks[0]["points"] == 400, cooks
                app.proc.send_signal(signal.SIGTERM)
                app.proc.wait(10)
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    run([test_a_killed_cook_of_three_positions_comes_back_where_the_clock_says,
         test_a_side_that_runs_out_while_closed_comes_back_at_flip,
         test_a_last_side_that_ran_out_while_closed_is_done_and_scored_once])
