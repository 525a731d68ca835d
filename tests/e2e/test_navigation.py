"""The title screen, the board's grill selectors and the home button, clicked
for real."""
from harness import App, run


def test_start_button_uncovers_the_board(binary):
    with App(binary) as app:
        scene = app.dump()
        assert scene["titleScreen_mc"]["y"] == 0
        app.click("titleScreen_mc/startGrillingBTN")
        scene = app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the title screen to leave")
        assert all(scene[f"grillSelector{n}BTN"]["visible"] for n in range(1, 7))


def test_selector_opens_the_meat_menu_and_home_brings_the_title_back(binary):
    with App(binary) as app:
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the title screen to leave")
        app.click("grillSelector4BTN")
        scene = app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what="the meat menu")
        assert not scene["grillSelector4BTN"]["visible"]
        app.click("chooseMeatMenu_mc/backBTN")
        scene = app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == -640, what="the menu to go")
        assert scene["grillSelector4BTN"]["visible"]
        app.click("homeBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 0, what="the title screen to return")


def test_a_press_that_slides_away_does_nothing(binary):
    with App(binary) as app:
        scene = app.dump()
        x, y = scene.window_point("titleScreen_mc/startGrillingBTN")
        app._xdotool("mousemove", "--window", app.window, str(x), str(y))
        app._xdotool("mousedown", "1")
        app._xdotool("mousemove", "--window", app.window, str(x + 40), str(y))
        app._xdotool("mouseup", "1")
        # Read the title's place only once any slide the release could have
        # started would have moved it.
        scene = app.still()
        assert scene["titleScreen_mc"]["y"] == 0


def test_the_title_gives_back_its_pictures_once_away_and_comes_back_whole(binary):
    # A window of twice the design's size, where a window-sized picture
    # (11 MiB) outweighs the few small ones kept off screen (at most 4 MiB).
    with App(binary, screen="2400x1400x24") as app:
        app._xdotool("windowmove", app.window, "0", "0")
        app._xdotool("windowsize", app.window, "2272", "1280")
        app.wait_for(lambda s: s.doc["window"]["scale"] == 2, what="the larger window")
        app.still()
        title = app.pixels("titleScreen_mc")
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the title screen to leave")
        scene = app.still()
        # The board's small pictures: not the title's window-sized ones, nor
        # the board's own ground, which the window's pixels hold.
        window = 2272 * 1280 * 4
        kept = scene.doc["pictureCache"]["bytes"]
        assert kept < window / 2, (kept, window)
        app.click("homeBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 0, what="the title screen to return")
        app.still()
        assert app.pixels("titleScreen_mc") == title, "the title drawn again, whole"


if __name__ == "__main__":
    run([test_start_button_uncovers_the_board,
         test_the_title_gives_back_its_pictures_once_away_and_comes_back_whole,
         test_selector_opens_the_meat_menu_and_home_brings_the_title_back,
         test_a_press_that_slides_away_does_nothing])
