#!/usr/bin/env python3
"""Takes the screenshots in docs/ from the real program under Xvfb, driven by
real clicks:

    tools/docs_screenshots.py build/emberlord [function ...]

docs/busy-board.png      six pieces in every state, the ad offer up and two
                         heat gauges enlarged
docs/menu-with-offer.png a choice menu opened while the offer is up
docs/photo-editing.png   the photo screen with a photo moved and zoomed
docs/photo-consent.png   the cropped photo with the wall-of-fame question
docs/photo-share.png     the share buttons after the question
docs/failed-upload.png   the question after yes, when the wall could not be reached
docs/share-card.png      the 600 x 600 picture the share button saves
docs/share-message.png   the line that says where the share went
docs/tips-<meat>.png     the tips screen on each of its four tabs
docs/help-top.png, help-middle.png, help-end.png   the how-to page
docs/take-off.png        the question before a counting piece is taken off
docs/quit-question.png   the question when the app is closed mid-cook
docs/share-line.png      the completion card with the line that says where its
                         share went, at the bottom of the window
docs/scores.png          the app's own scores screen over a seeded cook history
docs/numbered-board.png  the board's numbered positions with two identical
                         pieces counting (two Ribeye · Medium)
docs/focus-ring.png      the keyboard's focus ring on a piece of the board
docs/kitchen-view.png    the kitchen view of six running countdowns in the first
                         window on a 1920 x 1080 screen
docs/german-board.png    the board in German: pieces counting, one at WENDEN (FLIP),
                         one placed under START
docs/spanish-menu.png    the meat menu in Spanish
docs/board-ratio1.png, board-ratio2.png   two pieces counting on the board at
                         device pixel ratios 1 and 2 (the window the design's
                         size, in device pixels twice as many at ratio 2)
"""
import glob
import os
import shutil
import socket
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import App  # noqa: E402

DOCS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs")


def choose(app, n, kind, option, doneness=None):
    app.place(n, kind[0], kind[1], option, doneness)


def to_board(app):
    """Leaves the title for the board with a click on Start grilling."""
    app.click("titleScreen_mc/startGrillingBTN")
    app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")


def decline_offer(app):
    """Waits for the bonus offer a first side brings and sends it away."""
    app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the offer")
    app.click("adsForPointsBanner_mc/noBTN")
    app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] != 0, what="the offer to go")


STEAK = ("steakBTN", "chooseSteakType_mc")
BURGER = ("burgerBTN", "chooseBurgerSize_mc")
CHICKEN = ("chickenBTN", "chooseChickenOption_mc")
PORK = ("porkchopBTN", "choosePorkChopOption_mc")


MEAL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e", "fixtures",
                    "meal.jpg")


def frame_photo(app):
    """Takes a photo from the title, drags it into the square and zooms in."""
    app.click("titleScreen_mc/photoBTN")
    app.wait_for(lambda s: "photos_mc/mcHolder/mcImg/photo" in s.nodes, what="the photo")
    scene = app.still()
    x, y = scene.window_point("photos_mc/mcHolder/mcImg/photo")
    app._xdotool("mousemove", "--window", app.window, str(x), str(y))
    app._xdotool("mousedown", "1")
    for step in range(1, 9):
        app._xdotool("mousemove", "--window", app.window, str(x - 12 * step), str(y - 14 * step))
    app._xdotool("mouseup", "1")
    app._xdotool("click", "--repeat", "3", "4")
    app.still()


def photos(binary):
    with App(binary, time_scale=1, extra_args=["--camera-image", MEAL]) as app:
        frame_photo(app)
        app.screenshot(os.path.join(DOCS, "photo-editing.png"))
        app.click("photos_mc/cropBTN")
        app.still()
        app.screenshot(os.path.join(DOCS, "photo-consent.png"))
        app.click("photos_mc/consentDialog_mc/noBTN")
        app.still()
        app.screenshot(os.path.join(DOCS, "photo-share.png"))
        app.click("photos_mc/saveBTN")
        app.wait_for(lambda s: s["toast_mc"]["visible"], what="the share's line")
        time.sleep(0.3)
        app.screenshot(os.path.join(DOCS, "share-message.png"))
        pictures = []
        for _ in range(100):
            pictures = glob.glob(os.path.join(app.tmp, "Pictures", "Emberlord", "*.png"))
            if pictures:
                break
            time.sleep(0.05)
        shutil.copy(pictures[0], os.path.join(DOCS, "share-card.png"))


def failed_upload(binary):
    # A port nothing listens on: the wall refuses the connection.
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    with tempfile.TemporaryDirectory() as tmp:
        config = os.path.join(tmp, "emberlord.ini")
        with open(config, "w") as f:
            f.write(f"photoWallHost=127.0.0.1:{port}\n")
        with App(binary, time_scale=1,
                 extra_args=["--camera-image", MEAL, "--config", config]) as app:
            frame_photo(app)
            app.click("photos_mc/cropBTN")
            app.still()
            app.click("photos_mc/consentDialog_mc/yesBTN")
            app.wait_for(lambda s: "not posted" in s["photos_mc/consentDialog_mc/consentText"]["text"],
                         what="the failure")
            app.still()
            app.screenshot(os.path.join(DOCS, "failed-upload.png"))


def guides(binary):
    with App(binary, time_scale=1) as app:
        app.click("titleScreen_mc/tipsBTN")
        app.wait_for(lambda s: s["tips_mc"]["y"] == 0, what="the tips")
        for tab, name in [("steakBTN", "steak"), ("burgersBTN", "burgers"),
                          ("chickenBTN", "chicken"), ("porkChopsBTN", "pork-chops")]:
            app.click(f"tips_mc/{tab}")
            app.still()
            app.screenshot(os.path.join(DOCS, f"tips-{name}.png"))
        app.click("tips_mc/backBTN")
        app.wait_for(lambda s: s["tips_mc"]["y"] == -640, what="the tips to leave")
        app.click("titleScreen_mc/helpBTN")
        scene = app.wait_for(lambda s: s["help_mc"]["y"] == 0, what="the help")
        app.still()
        app.screenshot(os.path.join(DOCS, "help-top.png"))
        x, y = scene.window_point("help_mc", 0, 200)
        for name, target in [("middle", -1700), ("end", -3575)]:
            # Slow drags, held before the release, until the page is there.
            for _ in range(40):
                now = app.dump()["help_mc/howToContent_mc"]["y"]
                if now <= target + 5:
                    break
                step = max(60, min(420, now - target + 40))
                app._xdotool("mousemove", "--window", app.window, str(x), str(y))
                app._xdotool("mousedown", "1")
                for k in range(1, 11):
                    app._xdotool("mousemove", "--window", app.window, str(x),
                                 str(round(y - step * k / 10)))
                    time.sleep(0.02)
                time.sleep(0.3)
                app._xdotool("mouseup", "1")
                app.still()
            app.screenshot(os.path.join(DOCS, f"help-{name}.png"))


def take_off(binary):
    with App(binary, time_scale=1) as app:
        to_board(app)
        choose(app, 2, STEAK, "ribeyeBTN", "mediumBTN")
        app.click("ribeye2")
        app.wait_for(lambda s: ":" in s["grillBannerText2"]["text"], what="the countdown")
        app.click("cancel2BTN")
        app.wait_for(lambda s: s["question_mc"]["visible"], what="the question")
        app.still()
        app.screenshot(os.path.join(DOCS, "take-off.png"))


def quit_question(binary):
    with App(binary, time_scale=1) as app:
        to_board(app)
        choose(app, 1, STEAK, "tboneBTN", "mediumRareBTN")
        app.click("tbone1")
        app.wait_for(lambda s: ":" in s["grillBannerText1"]["text"], what="the countdown")
        app._xdotool("key", "--window", app.window, "ctrl+q")
        app.wait_for(lambda s: s["question_mc"]["visible"], what="the question")
        app.still()
        app.screenshot(os.path.join(DOCS, "quit-question.png"))


def share_line(binary):
    # Twice as fast: a rare strip loin is done in two and a half minutes, and
    # the line still shows for a second and a half.
    with App(binary, time_scale=2) as app:
        to_board(app)
        choose(app, 1, STEAK, "striploinBTN", "rareBTN")
        app.click("striploin1")
        app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the offer")
        app.click("adsForPointsBanner_mc/noBTN")
        for side in range(2, 5):
            app.wait_for(lambda s: s["grillBannerText1"]["text"] == "FLIP", timeout=120, what="FLIP")
            app.click("striploin1")
        app.wait_for(lambda s: s["completeCard_mc"]["y"] == 0, timeout=120, what="the card")
        app.still()
        app.click("completeCard_mc/shareBTN")
        app.wait_for(lambda s: s["toast_mc"]["visible"], what="the share's line")
        app.screenshot(os.path.join(DOCS, "share-line.png"))


COOKS = [
    ("2026-12-19T18:42:10Z", [("T-Bone · Medium Rare", 500), ("Burger · 8oz", 100),
                              ("Burger · 8oz", 100)]),
    ("2026-12-20T12:05:00Z", [("Chicken · Bone-In", 200), ("Pork Chop · Boneless", 200)]),
    ("2026-12-21T19:30:45Z", [("Tenderloin · Medium", 600), ("Ribeye · Rare", 400),
                              ("Striploin · Medium Well", 400), ("Burger · 6oz", 100)]),
    ("2026-12-22T17:15:20Z", [("Top Sirloin · Medium", 300)]),
]


def scores(binary):
    import json
    import tempfile
    with tempfile.TemporaryDirectory() as data:
        with open(os.path.join(data, "cook-history.jsonl"), "w") as f:
            for when, pieces in COOKS:
                f.write(json.dumps({"time": when, "points": sum(p for _, p in pieces),
                                    "pieces": [{"piece": n, "points": p} for n, p in pieces]})
                        + "\n")
        with open(os.path.join(data, "HighScoreData.ini"), "w") as f:
            f.write("[HighScoreData]\ntotalpoints=3500\n")
        with App(binary, time_scale=1, data_dir=data) as app:
            app.click("titleScreen_mc/highScoresBTN")
            app.wait_for(lambda s: s["scores_mc"]["y"] == 0, what="the scores")
            app.still()
            app.screenshot(os.path.join(DOCS, "scores.png"))


def ratios(binary):
    for ratio in (1, 2):
        # A screen with room for the design's size, so that the window has it.
        screen = f"{1300 * ratio}x{760 * ratio}x24"
        with App(binary, screen=screen, extra_env={"QT_SCALE_FACTOR": str(ratio)}) as app:
            to_board(app)
            choose(app, 1, STEAK, "ribeyeBTN", "mediumBTN")
            choose(app, 2, BURGER, "burger6ozBTN")
            app.click("ribeye1")
            app.click("burger6oz2")
            decline_offer(app)
            app.still()
            app.screenshot(os.path.join(DOCS, f"board-ratio{ratio}.png"))


def numbered_board(binary):
    with App(binary, time_scale=1) as app:
        to_board(app)
        choose(app, 2, STEAK, "ribeyeBTN", "mediumBTN")
        choose(app, 4, STEAK, "ribeyeBTN", "mediumBTN")
        choose(app, 6, BURGER, "burger6ozBTN")
        app.click("ribeye2")
        app.click("ribeye4")
        decline_offer(app)
        app.still()
        app.screenshot(os.path.join(DOCS, "numbered-board.png"))


def focus_ring(binary):
    with App(binary, time_scale=1) as app:
        to_board(app)
        choose(app, 1, STEAK, "tboneBTN", "mediumRareBTN")
        choose(app, 2, STEAK, "ribeyeBTN", "mediumBTN")
        app.still()
        for _ in range(12):
            if app.dump().doc["focus"] == "ribeye2":
                break
            app._xdotool("key", "--window", app.window, "Tab")
        app.still()
        app.screenshot(os.path.join(DOCS, "focus-ring.png"))


def kitchen_view(binary):
    with App(binary, time_scale=1, screen="1920x1080x24") as app:
        to_board(app)
        pieces = [(1, STEAK, "ribeyeBTN", "mediumBTN", "ribeye1"),
                  (2, STEAK, "ribeyeBTN", "mediumBTN", "ribeye2"),
                  (3, BURGER, "burger8ozBTN", None, "burger8oz3"),
                  (4, CHICKEN, "chickenBoneInBTN", None, "chickenbonein4"),
                  (5, STEAK, "tboneBTN", "rareBTN", "tbone5"),
                  (6, PORK, "porkchopBonelessBTN", None, "porkchopboneless6")]
        for n, kind, option, doneness, icon in pieces:
            choose(app, n, kind, option, doneness)
        for n, _, _, _, icon in pieces:
            app.click(icon)
            if n == 1:
                decline_offer(app)
        app._xdotool("key", "--window", app.window, "k")
        app.wait_for(lambda s: s["kitchenView_mc"]["visible"], what="the kitchen view")
        app.still()
        app.screenshot(os.path.join(DOCS, "kitchen-view.png"))


def german_board(binary):
    with App(binary, time_scale=20, extra_args=["--language", "de"]) as app:
        to_board(app)
        choose(app, 1, STEAK, "tboneBTN", "mediumRareBTN")
        choose(app, 2, BURGER, "burger8ozBTN")
        choose(app, 3, CHICKEN, "chickenBonelessBTN")
        choose(app, 4, PORK, "porkchopBoneInBTN")
        choose(app, 5, STEAK, "ribeyeBTN", "rareBTN")
        app.click("tbone1")
        decline_offer(app)
        app.wait_for(lambda s: s["grillBannerText1"]["text"] in ("0:20", "0:19", "0:18"),
                     timeout=30, what="the T-bone nearly at its turn")
        app.click("burger8oz2")
        app.click("chickenboneless3")
        app.click("porkchopbonein4")
        app.wait_for(lambda s: s["grillBannerText1"]["text"] == "WENDEN", timeout=30,
                     what="the T-bone at WENDEN")
        app.screenshot(os.path.join(DOCS, "german-board.png"))


def spanish_menu(binary):
    with App(binary, time_scale=1, extra_args=["--language", "es"]) as app:
        to_board(app)
        choose(app, 1, STEAK, "ribeyeBTN", "mediumBTN")
        app.click("grillSelector2BTN")
        app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what="the meat menu")
        app.still()
        app.screenshot(os.path.join(DOCS, "spanish-menu.png"))


def main(binary, only=()):
    # Only the named screenshots, when some are named.
    if only:
        for name in only:
            globals()[name](binary)
        return
    numbered_board(binary)
    focus_ring(binary)
    kitchen_view(binary)
    ratios(binary)
    scores(binary)
    guides(binary)
    take_off(binary)
    quit_question(binary)
    share_line(binary)
    photos(binary)
    failed_upload(binary)
    with App(binary, time_scale=1) as app:
        to_board(app)
        choose(app, 1, STEAK, "tboneBTN", "mediumRareBTN")
        choose(app, 2, BURGER, "burger8ozBTN")
        choose(app, 3, CHICKEN, "chickenBoneInBTN")
        choose(app, 4, PORK, "porkchopBonelessBTN")
        choose(app, 5, STEAK, "ribeyeBTN", "rareBTN")
        choose(app, 6, CHICKEN, "chickenBonelessBTN")
        for n, icon in [(1, "tbone1"), (2, "burger8oz2"), (3, "chickenbonein3"),
                        (4, "porkchopboneless4"), (6, "chickenboneless6")]:
            app.click(icon)
        app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the offer")
        app.click("grill3Temp")
        app.click("grill4Temp")
        app.wait_for(lambda s: s["grill4Temp"]["rect"][2] > 120, what="the enlarged gauges")
        app.wait_for(lambda s: ":" in s["grillBannerText6"]["text"], what="the countdowns")
        app.screenshot(os.path.join(DOCS, "busy-board.png"))

        app.click("cancel5BTN")  # the ribeye was never started
        app.wait_for(lambda s: s["grillSelector5BTN"]["visible"], what="an empty position")
        app.click("grillSelector5BTN")
        app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what="the meat menu")
        app.screenshot(os.path.join(DOCS, "menu-with-offer.png"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/emberlord", sys.argv[2:])
