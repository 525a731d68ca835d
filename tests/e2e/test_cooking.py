"""A steak placed through the menus by real clicks and grilled to DONE, with
the clock running fast."""
from harness import App, run


def place_steak(app, n):
    app.click(f"grillSelector{n}BTN")
    app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what="the meat menu")
    app.click("chooseMeatMenu_mc/steakBTN")
    app.wait_for(lambda s: s["chooseSteakType_mc"]["y"] == 0, what="the cut menu")
    app.click("chooseSteakType_mc/tboneBTN")
    app.wait_for(lambda s: s["chooseSteakDoneness_mc"]["y"] == 0, what="the doneness menu")
    app.click("chooseSteakDoneness_mc/rareBTN")  # 122 s a side
    return app.wait_for(lambda s: s["chooseSteakDoneness_mc"]["y"] == -640, what="the board")


def test_a_steak_grills_from_start_to_flip_to_done(binary):
    with App(binary, time_scale=40) as app:
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        scene = place_steak(app, 2)
        assert scene["tbone2"]["visible"]
        assert scene["grillBannerText2"]["text"] == "START"
        assert scene["cancel2BTN"]["visible"] and not scene["plus10_2BTN"]["visible"]

        app.click("tbone2")
        scene = app.wait_for(lambda s: s["grillBannerText2"]["text"] not in ("START", ""), what="the count")
        assert scene["grill2Banner_mc"]["tint"] == "#666666"
        assert scene["plus10_2BTN"]["visible"]
        seen = set()
        for side in range(1, 5):
            want = "DONE" if side == 4 else "FLIP"

            def ended(s):
                seen.add(s["grillBannerText2"]["text"])
                return s["grillBannerText2"]["text"] == want

            scene = app.wait_for(ended, timeout=30, what=f"{want} after side {side}")
            assert scene["grill2Banner_mc"]["tint"] == ("#00CC00" if side == 4 else "#FF0000")
            assert not scene["plus10_2BTN"]["visible"]
            if side < 4:
                app.click("tbone2")
                app.wait_for(lambda s: s["grill2Banner_mc"]["tint"] == "#666666", what=f"side {side + 1}")
                assert app.dump()["tbone2"]["frame"] == side + 1
        assert "0:00" not in seen
        assert any(t.startswith("1:") for t in seen), seen


def test_cancel_asks_and_empties_the_position(binary):
    with App(binary, time_scale=10) as app:
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        place_steak(app, 6)
        app.click("tbone6")
        app.wait_for(lambda s: s["plus10_6BTN"]["visible"], what="the count")
        app.click("cancel6BTN")
        # A piece counting down asks first.
        app.wait_for(lambda s: s["question_mc"]["visible"], what="the take-off question")
        app.click("question_mc/card/confirmBTN")
        scene = app.wait_for(lambda s: s["grillSelector6BTN"]["visible"], what="the empty position")
        assert not scene["tbone6"]["visible"] and not scene["grill6Banner_mc"]["visible"]


if __name__ == "__main__":
    run([test_a_steak_grills_from_start_to_flip_to_done, test_cancel_asks_and_empties_the_position])
