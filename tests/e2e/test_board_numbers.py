"""The board's positions numbered 1 to 6 on screen, each number clear of
everything its position shows, with the board full of pieces."""
from harness import App, run

STEAK = ("steakBTN", "chooseSteakType_mc")


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def test_every_position_shows_its_number_and_it_covers_nothing(binary):
    with App(binary) as app:
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        scene = app.still()
        for n in range(1, 7):
            assert scene[f"grillNumber{n}/digit"]["text"] == str(n)
            assert scene[f"grillNumber{n}"]["visible"]
        # The largest pieces, counting, with their gauges enlarged: the
        # position's every element in its biggest state.
        for n in range(1, 7):
            app.place(n, *STEAK, "tboneBTN", "mediumBTN")
            app.click(f"tbone{n}")
            if n == 1:
                app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the offer")
                app.click("adsForPointsBanner_mc/noBTN")
                app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] != 0, what="the offer to go")
        for n in range(1, 7):
            app.click(f"grill{n}Temp")
            app.wait_for(lambda s: s[f"grill{n}Temp"]["rect"][2] > 120, what="the enlarged gauge")
            scene = app.still()
            badges = {m: scene[f"grillNumber{m}"]["rect"] for m in range(1, 7)}
            for path, node in scene.nodes.items():
                if (not node["visible"] or "/" in path or path.startswith("grillNumber")
                        or path in ("grillBackground", "board") or node["alpha"] == 0):
                    continue
                for m, badge in badges.items():
                    assert not overlaps(node["rect"], badge), (path, node["rect"], m, badge)
            app.click(f"grill{n}Temp")
            app.wait_for(lambda s: s[f"grill{n}Temp"]["rect"][2] < 120, what="the gauge back")


if __name__ == "__main__":
    run([test_every_position_shows_its_number_and_it_covers_nothing])
