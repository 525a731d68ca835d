"""Leaving the app with real keys and signals: Ctrl+Q with nothing on the heat
quits at once; mid-cook it asks first, and Keep cooking (or Escape) leaves the
countdown running as it was; Quit then ends it with exit 0. A close (Ctrl+Q or
the window manager's) while the take-off question is up brings the quit
question instead, and a cook that ends under the quit question takes it away.
Escape is the back or home button of the screen on top, F11 toggles full
screen, and SIGTERM ends the app cleanly. A scene dump asked for while the
app starts is answered once its board is there."""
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
        assert scene["question_mc/card/questionText"]["text"] == "Quit? The cook will wait, but its alarms stay silent till you return."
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


QUIT = "Quit? The cook will wait, but its alarms stay silent till you return."


def close_window(app):
    """The window manager's close (Alt+F4), as the title bar's close button does."""
    app._xdotool("windowactivate", "--sync", app.window)
    app._xdotool("key", "alt+F4")


def test_a_close_while_the_take_off_question_is_up_asks_the_quit_question_instead(binary):
    with App(binary, window_manager=True) as app:
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        place_steak(app, 1)
        app.click("tbone1")
        app.wait_for(lambda s: ":" in s["grillBannerText1"]["text"], what="the countdown")
        app.click("cancel1BTN")
        app.wait_for(lambda s: s["question_mc"]["visible"], what="the take-off question")
        key(app, "ctrl+q")
        scene = app.wait_for(lambda s: s["question_mc/card/questionText"]["text"] == QUIT,
                             what="Ctrl+Q to bring the quit question")
        assert scene["question_mc"]["visible"]
        app.click("question_mc/card/keepBTN")
        scene = app.wait_for(lambda s: not s["question_mc"]["visible"], what="the question to go")
        time.sleep(1.5)
        scene = app.dump()
        assert ":" in scene["grillBannerText1"]["text"] and scene["tbone1"]["visible"], \
            "Keep cooking leaves the piece on the heat"
        assert not scene["grillSelector1BTN"]["visible"]

        # The window's own close does the same.
        app.click("cancel1BTN")
        app.wait_for(lambda s: s["question_mc"]["visible"], what="the take-off question again")
        close_window(app)
        app.wait_for(lambda s: s["question_mc/card/questionText"]["text"] == QUIT,
                     what="the close to bring the quit question")
        assert app.proc.poll() is None
        app.click("question_mc/card/confirmBTN")
        assert exited(app) == 0


def test_a_cook_that_ends_under_the_quit_question_takes_it_away(binary):
    with App(binary, time_scale=30) as app:
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        app.place(1, "steakBTN", "chooseSteakType_mc", "ribeyeBTN", "blueRareBTN")  # 92, 92, 62, 62 s
        app.click("ribeye1")
        for side in range(1, 4):
            app.wait_for(lambda s: s["grillBannerText1"]["text"] == "FLIP", timeout=30, what="FLIP")
            app.click("ribeye1")
            app.wait_for(lambda s: s["grill1Banner_mc"]["tint"] == "#666666", what=f"side {side + 1}")
        key(app, "ctrl+q")
        scene = app.wait_for(lambda s: s["question_mc"]["visible"], what="the quit question")
        assert scene["question_mc/card/questionText"]["text"] == QUIT
        assert scene["grillBannerText1"]["text"] != "DONE", "asked while the last side counts"
        scene = app.wait_for(lambda s: s["completeCard_mc"]["y"] == 0, timeout=20, what="the card")
        assert scene["grillBannerText1"]["text"] == "DONE"
        assert not scene["question_mc"]["visible"], "no question over the card"
        assert scene["completeCard_mc/pointsEarned"]["text"] == "400"
        assert app.proc.poll() is None, "the cook's end quits nothing by itself"
        # Nothing is on the heat any more: a close quits at once.
        subprocess.run(["xdotool", "key", "--window", app.window, "ctrl+q"], env=app.env,
                       capture_output=True, timeout=10)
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


def test_a_scene_dump_asked_for_while_the_app_starts_waits_for_the_board(binary):
    # Asked for before the board exists, the dump is answered once it does;
    # the program takes the signal even when it was started with it blocked.
    with App(binary, early_signals=(signal.SIGUSR1,)) as app:
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 0, what="the title")
        assert app.proc.poll() is None, app.output()


if __name__ == "__main__":
    run([test_ctrl_q_with_nothing_cooking_quits_at_once,
         test_mid_cook_the_app_asks_before_quitting_and_keep_cooking_changes_nothing,
         test_a_close_while_the_take_off_question_is_up_asks_the_quit_question_instead,
         test_a_cook_that_ends_under_the_quit_question_takes_it_away,
         test_escape_goes_back_and_home_and_f11_fills_the_screen,
         test_sigterm_ends_the_app_cleanly_mid_cook,
         test_a_scene_dump_asked_for_while_the_app_starts_waits_for_the_board])
