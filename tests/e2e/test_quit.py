"""Leaving the app with real keys and signals: Ctrl+Q with nothing on the heat
quits at once; mid-cook it asks first, and Keep cooking (or Escape) leaves the
countdown running as it was; Quit then ends it with exit 0. Escape is the
back or home button of the screen on top, F11 toggles full screen, and
SIGTERM ends the app cleanly."""
import re
import signal
import subprocess
import time

from harness import App, run
from test_cooking import place_steak


def key(app, name):
    app._xdotool("key", "--window", app.window, name)


def exited(app, timeout=10):
    return app.proc.wait(timeout)


def seconds_left(text):
    m = re.fullmatch(r"(\d+):(\d\d)", text)
    assert m, text
    return int(m.group(1)) * 60 + int(m.group(2))


def test_ctrl_q_with_nothing_cooking_quits_at_once(binary):
    with App(binary) as app:
        # The window is gone before the key comes up: xdotool may say so.
        subprocess.run(["xdotool", "key", "--window", app.window, "ctrl+q"], env=app.env,
                       capture_output=True, timeout=10)
        assert exited(app) == 0


def test_mid_cook_the_app_asks_before_quitting_and_keep_cooking_changes_nothing(binary):
    with App(binary) as app:
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        place_steak(app, 1)
        app.click("tbone1")
        app.wait_for(lambda s: ":" in s["grillBannerText1"]["text"], what="the countdown")
        key(app, "ctrl+q")
        scene = app.wait_for(lambda s: s["question_mc"]["visible"], what="the question")
        assert scene["question_mc/card/questionText"]["text"] == "A cook is running. Quit anyway?"
        asked = time.time()
        left = seconds_left(scene["grillBannerText1"]["text"])
        app.click("question_mc/card/keepBTN")
        scene = app.wait_for(lambda s: not s["question_mc"]["visible"], what="the question to go")
        # The side went on counting in real time meanwhile.
        time.sleep(2)
        scene = app.dump()
        gone = time.time() - asked
        now = seconds_left(scene["grillBannerText1"]["text"])
        assert abs((left - now) - gone) <= 1.5, (left, now, gone)
        assert app.proc.poll() is None

        # Escape answers the question as Keep cooking does.
        key(app, "ctrl+q")
        app.wait_for(lambda s: s["question_mc"]["visible"], what="the question again")
        key(app, "Escape")
        app.wait_for(lambda s: not s["question_mc"]["visible"], what="Escape to keep cooking")

        key(app, "ctrl+q")
        app.wait_for(lambda s: s["question_mc"]["visible"], what="the question a third time")
        app.click("question_mc/card/confirmBTN")
        assert exited(app) == 0


def test_escape_goes_back_and_home_and_f11_fills_the_screen(binary):
    with App(binary, window_manager=True) as app:
        app.click("titleScreen_mc/tipsBTN")
        app.wait_for(lambda s: s["tips_mc"]["y"] == 0, what="the tips")
        key(app, "Escape")
        app.wait_for(lambda s: s["tips_mc"]["y"] == -640, what="Escape to close the tips")
        key(app, "Escape")  # the title has no back button
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        app.click("grillSelector2BTN")
        app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what="the meat menu")
        key(app, "Escape")
        app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] != 0, what="Escape to leave the menu")
        app.still()
        key(app, "Escape")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 0, what="Escape to go home")

        size = app.dump().doc["window"]
        key(app, "F11")
        full = app.wait_for(lambda s: s.doc["window"] != size, what="full screen")
        assert full.doc["window"]["scale"] >= size["scale"]
        key(app, "F11")
        app.wait_for(lambda s: s.doc["window"] == size, what="the window back")


def test_sigterm_ends_the_app_cleanly_mid_cook(binary):
    with App(binary) as app:
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        place_steak(app, 3)
        app.click("tbone3")
        app.wait_for(lambda s: ":" in s["grillBannerText3"]["text"], what="the countdown")
        app.proc.send_signal(signal.SIGTERM)
        assert exited(app) == 0, app.output()


if __name__ == "__main__":
    run([test_ctrl_q_with_nothing_cooking_quits_at_once,
         test_mid_cook_the_app_asks_before_quitting_and_keep_cooking_changes_nothing,
         test_escape_goes_back_and_home_and_f11_fills_the_screen,
         test_sigterm_ends_the_app_cleanly_mid_cook])
