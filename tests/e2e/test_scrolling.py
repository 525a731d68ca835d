"""The help page and the scores list scrolled as desktop pages are, with real
X input: the wheel (buttons 4 and 5) and the keys move the page within its
bounds and glide it there; on the photo screen the wheel still zooms."""
import json
import os
import tempfile

from harness import App, run

HELP = "help_mc/howToContent_mc"
HELP_TOP, HELP_END = 162, -3575
SCORES = "scores_mc/scoresPage_mc"


def key(app, *keys):
    app._xdotool("key", "--window", app.window, *keys)


def wheel(app, button, times):
    app._xdotool("click", "--repeat", str(times), "--delay", "30", str(button))


def test_the_wheel_and_the_keys_scroll_the_help_page(binary):
    with App(binary) as app:
        app.click("titleScreen_mc/helpBTN")
        scene = app.wait_for(lambda s: s["help_mc"]["y"] == 0, what="the help screen")
        app.still()
        x, y = scene.window_point("help_mc", 0, 100)
        app._xdotool("mousemove", "--window", app.window, str(x), str(y))

        wheel(app, 5, 3)  # towards the user: the page goes up, its text on
        scene = app.still()
        assert scene[HELP]["y"] == HELP_TOP - 300, scene[HELP]["y"]
        wheel(app, 4, 1)
        assert app.still()[HELP]["y"] == HELP_TOP - 200
        wheel(app, 4, 5)  # past the top: it stops there
        assert app.still()[HELP]["y"] == HELP_TOP

        key(app, "Next")  # Page Down
        after_page = app.still()[HELP]["y"]
        assert HELP_TOP - 450 < after_page < HELP_TOP - 350, after_page
        key(app, "Down")
        assert app.still()[HELP]["y"] == after_page - 40
        key(app, "space")
        assert app.still()[HELP]["y"] < after_page - 300
        key(app, "End")
        assert app.still()[HELP]["y"] == HELP_END
        wheel(app, 5, 2)
        assert app.still()[HELP]["y"] == HELP_END
        key(app, "Prior")
        assert app.still()[HELP]["y"] > HELP_END
        key(app, "Home")
        assert app.still()[HELP]["y"] == HELP_TOP
        assert app.dump()[HELP]["x"] == 72
        app.screenshot(os.path.join(app.tmp, "help.png"))


def test_the_wheel_and_page_down_scroll_the_scores_list(binary):
    with tempfile.TemporaryDirectory() as data:
        with open(os.path.join(data, "cook-history.jsonl"), "w") as f:
            for k in range(30):
                f.write(json.dumps({"time": f"2026-11-{k % 28 + 1:02d}T12:00:00Z", "points": 100,
                                    "pieces": [{"piece": "Burger · 6 oz", "points": 100}]}) + "\n")
        with App(binary, data_dir=data) as app:
            app.click("titleScreen_mc/highScoresBTN")
            scene = app.wait_for(lambda s: s["scores_mc"]["y"] == 0, what="the scores")
            top = app.still()[SCORES]["y"]
            x, y = scene.window_point("scores_mc", 0, 100)
            app._xdotool("mousemove", "--window", app.window, str(x), str(y))
            wheel(app, 5, 2)
            assert app.still()[SCORES]["y"] == top - 200
            key(app, "Next")
            assert app.still()[SCORES]["y"] < top - 500
            key(app, "End")
            scene = app.still()
            last = scene[f"{SCORES}/row30"]["rect"]
            assert abs(last[1] + last[3] - 628) < 1, last
            key(app, "Home")
            assert app.still()[SCORES]["y"] == top


MEAL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "meal.jpg")


def test_on_the_photo_screen_the_wheel_still_zooms(binary):
    with App(binary, extra_args=["--camera-image", MEAL]) as app:
        app.click("titleScreen_mc/photoBTN")
        app.wait_for(lambda s: "photos_mc/mcHolder/mcImg/photo" in s.nodes, what="the photo")
        scene = app.still()
        before = scene["photos_mc/mcHolder/mcImg/photo"]["rect"][2]
        x, y = scene.window_point("photos_mc/mcHolder/mcImg/photo")
        app._xdotool("mousemove", "--window", app.window, str(x), str(y))
        wheel(app, 4, 2)
        after = app.still()["photos_mc/mcHolder/mcImg/photo"]["rect"][2]
        assert after > before * 1.15, (before, after)


if __name__ == "__main__":
    run([test_the_wheel_and_the_keys_scroll_the_help_page,
         test_the_wheel_and_page_down_scroll_the_scores_list,
         test_on_the_photo_screen_the_wheel_still_zooms])
