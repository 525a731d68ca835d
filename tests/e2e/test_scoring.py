"""One T-bone grilled by real clicks to DONE: the completion card, the stored
records, the usage events, and the done button's reset."""
import configparser
import json
import os
import subprocess
import tempfile

from harness import App, run
from test_cooking import place_steak


def read_record(app, name):
    ini = configparser.ConfigParser()
    ini.optionxform = str  # keys are case-sensitive
    ini.read(os.path.join(app.data_dir, f"{name}.ini"))
    return {k: int(v) for k, v in ini[name].items()} if ini.has_section(name) else {}


def test_a_tbone_ends_the_cook_stores_the_records_and_done_resets(binary):
    with tempfile.TemporaryDirectory() as data, App(binary, time_scale=40, data_dir=data) as app:
        assert app.dump()["myPoints"]["text"] == "0"
        app.close()
        # Records as an earlier run left them.
        with open(os.path.join(data, "HighScoreData.ini"), "w") as f:
            f.write("[HighScoreData]\ntotalpoints=1200\n")
        with open(os.path.join(data, "MeatData.ini"), "w") as f:
            f.write("[MeatData]\ntotalmeat=3\nsteaks=3\nsteaktbones=2\nsteakribeyes=1\n")
        run_tbone_cook(binary, data)


def run_tbone_cook(binary, data):
    with App(binary, time_scale=40, data_dir=data) as app:
        assert app.dump()["myPoints"]["text"] == "1200"
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        place_steak(app, 5)

        def no_bonus():
            app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the bonus offer")
            app.click("adsForPointsBanner_mc/noBTN")

        app.grill_to_done(5, "tbone5", between=no_bonus)
        scene = app.wait_for(lambda s: s["completeCard_mc"]["y"] == 0, what="the completion card")
        assert scene["completeCard_mc/pointsEarned"]["text"] == "500"
        assert scene["myPoints"]["text"] == "1700"

        assert read_record(app, "HighScoreData") == {"totalpoints": 1700}
        meat = read_record(app, "MeatData")
        assert meat["steaks"] == 4 and meat["steaktbones"] == 3 and meat["totalmeat"] == 4, meat
        assert meat["steakribeyes"] == 1 and meat["burgers"] == 0 and len(meat) == 16, meat
        with open(os.path.join(app.data_dir, "usage-events.jsonl")) as f:
            pages = [json.loads(line)["page"] for line in f]
        assert "T-Bone Grilled" in pages and "Grilling Complete ()" in pages, pages
        assert pages.index("T-Bone Grilled") < pages.index("Grilling Complete ()")

        app.click("completeCard_mc/doneBTN")
        scene = app.wait_for(lambda s: s["completeCard_mc"]["y"] == 640, what="the card to leave")
        for n in range(1, 7):
            assert scene[f"grillSelector{n}BTN"]["visible"], n
            assert not scene[f"grill{n}Banner_mc"]["visible"], n
        assert not scene["tbone5"]["visible"]


def read_cooks(app):
    try:
        with open(os.path.join(app.data_dir, "cook-history.jsonl")) as f:
            return [json.loads(line) for line in f if line.strip()]
    except FileNotFoundError:
        return []


def take_off(app, n):
    """The red x, and the question's Take off when the piece is counting."""
    app.click(f"cancel{n}BTN")
    scene = app.wait_for(lambda s: s["question_mc"]["visible"] or s[f"grillSelector{n}BTN"]["visible"],
                         what="the question or the empty position")
    if scene["question_mc"]["visible"]:
        app.click("question_mc/card/confirmBTN")
    return app.wait_for(lambda s: s[f"grillSelector{n}BTN"]["visible"], what="the empty position")


def test_taking_off_the_last_piece_after_a_done_ends_the_cook_and_stores_it(binary):
    with App(binary, time_scale=40) as app:
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        app.place(1, "steakBTN", "chooseSteakType_mc", "ribeyeBTN", "rareBTN")  # 122, 122, 32, 32 s
        app.place(2, "burgerBTN", "chooseBurgerSize_mc", "burger8ozBTN")  # 542 s a side
        app.click("ribeye1")
        for side in range(1, 4):
            app.wait_for(lambda s: s["grillBannerText1"]["text"] == "FLIP", timeout=30, what="FLIP")
            app.click("ribeye1")
            app.wait_for(lambda s: s["grill1Banner_mc"]["tint"] == "#666666", what=f"side {side + 1}")
        app.click("burger8oz2")
        scene = app.wait_for(lambda s: s["grillBannerText1"]["text"] == "DONE", timeout=30, what="DONE")
        assert ":" in scene["grillBannerText2"]["text"], "the burger counts"
        app.still()
        assert app.dump()["completeCard_mc"]["y"] == 640, "no card while the burger cooks"
        assert read_record(app, "MeatData") == {} and read_cooks(app) == []

        app.click("cancel2BTN")
        scene = app.wait_for(lambda s: s["question_mc"]["visible"], what="the take-off question")
        assert scene["question_mc/card/questionText"]["text"] == "Take the burger off? It will not score."
        app.click("question_mc/card/confirmBTN")
        scene = app.wait_for(lambda s: s["completeCard_mc"]["y"] == 0, what="the completion card")
        assert scene["completeCard_mc/pointsEarned"]["text"] == "400"
        assert not scene["question_mc"]["visible"]
        meat = read_record(app, "MeatData")
        assert meat["steakribeyes"] == 1 and meat["steaks"] == 1 and meat["totalmeat"] == 1, meat
        assert meat["burgers"] == 0 and meat["burgers8oz"] == 0, meat
        cooks = read_cooks(app)
        assert [(c["points"], c["pieces"]) for c in cooks] == \
            [(400, [{"piece": "Ribeye · Rare", "points": 400}])], cooks
        app.click("completeCard_mc/doneBTN")
        app.wait_for(lambda s: s["completeCard_mc"]["y"] == 640, what="the card to leave")

        # A cook of only cancelled pieces ends nothing.
        app.place(3, "burgerBTN", "chooseBurgerSize_mc", "burger6ozBTN")
        app.place(4, "chickenBTN", "chooseChickenOption_mc", "chickenBonelessBTN")
        app.click("burger6oz3")
        app.wait_for(lambda s: ":" in s["grillBannerText3"]["text"], what="the count")
        take_off(app, 4)
        take_off(app, 3)
        scene = app.still()
        assert scene["completeCard_mc"]["y"] == 640, "no card for a cook of cancelled pieces"
        assert len(read_cooks(app)) == 1 and read_record(app, "MeatData") == meat
        # Nothing is on the heat: Ctrl+Q quits at once, and the stored cook stays.
        subprocess.run(["xdotool", "key", "--window", app.window, "ctrl+q"], env=app.env,
                       capture_output=True, timeout=10)
        assert app.proc.wait(10) == 0
        assert len(read_cooks(app)) == 1 and read_record(app, "MeatData") == meat


def test_share_saves_the_picture_and_message(binary):
    with App(binary, time_scale=100) as app:
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        app.click("grillSelector1BTN")
        app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what="the meat menu")
        app.click("chooseMeatMenu_mc/burgerBTN")
        app.wait_for(lambda s: s["chooseBurgerSize_mc"]["y"] == 0, what="the burger menu")
        app.click("chooseBurgerSize_mc/burger6ozBTN")
        app.wait_for(lambda s: s["chooseBurgerSize_mc"]["y"] == -640, what="the board")
        app.click("burger6oz1")
        app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the bonus offer")
        app.click("adsForPointsBanner_mc/noBTN")
        app.wait_for(lambda s: s["grillBannerText1"]["text"] == "FLIP", timeout=30, what="FLIP")
        app.click("burger6oz1")
        app.wait_for(lambda s: s["completeCard_mc"]["y"] == 0, timeout=30, what="the completion card")
        app.click("completeCard_mc/shareBTN")
        folder = os.path.join(app.tmp, "Pictures", "Emberlord")
        app.wait_for(lambda s: os.path.isdir(folder) and any(f.endswith(".txt") for f in os.listdir(folder)),
                     what="the shared files")
        files = sorted(os.listdir(folder))
        png = [f for f in files if f.endswith(".png")][0]
        with open(os.path.join(folder, png), "rb") as f:
            head = f.read(24)
        assert head[:8] == b"\x89PNG\r\n\x1a\n"
        assert int.from_bytes(head[16:20], "big") == 600 and int.from_bytes(head[20:24], "big") == 600
        with open(os.path.join(folder, png[:-4] + ".txt")) as f:
            assert "I just earned 100 points on my grill. Get the #EmberlordApp today!" in f.read()


if __name__ == "__main__":
    run([test_a_tbone_ends_the_cook_stores_the_records_and_done_resets,
         test_taking_off_the_last_piece_after_a_done_ends_the_cook_and_stores_it,
         test_share_saves_the_picture_and_message])
