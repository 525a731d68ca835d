"""The kitchen view with real X input on a 1920 x 1080 screen: K shows the
six running countdowns in digits at least a tenth of the window's height,
Escape and K leave it, the board's button opens it, and a click on a time
at FLIP turns the piece as a click on the piece does."""
from harness import App, run

PIECES = [(1, "steakBTN", "chooseSteakType_mc", "ribeyeBTN", "mediumBTN", "ribeye1"),
          (2, "steakBTN", "chooseSteakType_mc", "ribeyeBTN", "mediumBTN", "ribeye2"),
          (3, "burgerBTN", "chooseBurgerSize_mc", "burger8ozBTN", None, "burger8oz3"),
          (4, "chickenBTN", "chooseChickenOption_mc", "chickenBoneInBTN", None, "chickenbonein4"),
          (5, "steakBTN", "chooseSteakType_mc", "tboneBTN", "rareBTN", "tbone5"),
          (6, "porkchopBTN", "choosePorkChopOption_mc", "porkchopBonelessBTN", None,
           "porkchopboneless6")]


def key(app, name):
    app._xdotool("key", "--window", app.window, name)


def test_k_shows_six_running_times_large_and_escape_leaves(binary):
    with App(binary, screen="1920x1080x24", time_scale=10) as app:
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        for n, kind, menu, option, doneness, _ in PIECES:
            app.place(n, kind, menu, option, doneness)
        for n, *_, icon in PIECES:
            app.click(icon)
            if n == 1:
                app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the offer")
                app.click("adsForPointsBanner_mc/noBTN")
        key(app, "k")
        scene = app.wait_for(lambda s: s["kitchenView_mc"]["visible"], what="the kitchen view")
        win = scene.doc["window"]
        window_height = 640 * win["scale"] + 2 * win["offsetY"]
        assert window_height == 960, window_height
        scene = app.wait_for(lambda s: all(":" in s[f"kitchenView_mc/kitchen{n}_mc/time"]["text"]
                                           for n in range(1, 7)), what="six countdowns")
        for n in range(1, 7):
            time = scene[f"kitchenView_mc/kitchen{n}_mc/time"]
            assert time["visible"] and time["text"] == scene[f"grillBannerText{n}"]["text"] or \
                abs(_seconds(time["text"]) - _seconds(scene[f"grillBannerText{n}"]["text"])) <= 1
            assert scene[f"kitchenView_mc/kitchen{n}_mc/badge/digit"]["text"] == str(n)
        # The digits' height on screen: the rows of the time's box with its
        # cream in them.
        width, height, pixels = app.pixels("kitchenView_mc/kitchen1_mc/time")
        lit_rows = sum(1 for row in range(height)
                       if any(pixels[3 * (row * width + col)] > 220
                              and pixels[3 * (row * width + col) + 1] > 210
                              for col in range(width)))
        assert lit_rows >= 0.10 * window_height, (lit_rows, window_height)
        key(app, "Escape")
        app.wait_for(lambda s: not s["kitchenView_mc"]["visible"], what="the board again")
        key(app, "k")
        app.wait_for(lambda s: s["kitchenView_mc"]["visible"], what="the kitchen view again")
        key(app, "k")
        app.wait_for(lambda s: not s["kitchenView_mc"]["visible"], what="the same key to leave")
        app.click("kitchenBTN")
        app.wait_for(lambda s: s["kitchenView_mc"]["visible"], what="the button to open it")

        # The chicken's first side is a minute: at FLIP a click on its time
        # starts the next side.
        app.wait_for(lambda s: s["kitchenView_mc/kitchen4_mc/time"]["text"] == "FLIP",
                     timeout=20, what="FLIP")
        app.click("kitchenView_mc/kitchen4_mc/time")
        app.wait_for(lambda s: s["grill4Banner_mc"]["tint"] == "#666666"
                     and ":" in s["kitchenView_mc/kitchen4_mc/time"]["text"], what="side 2")


def _seconds(text):
    minutes, seconds = text.split(":")
    return int(minutes) * 60 + int(seconds)


if __name__ == "__main__":
    run([test_k_shows_six_running_times_large_and_escape_leaves])
