"""The keyboard alone, with real X key presses: Tab to a title button and
Enter opens its screen; Escape closes it and the focus is back on the button;
the arrows move between the board's positions; Enter on a position's
selector opens its menu; the ring shows where the focus is."""
import os

from harness import App, run

RING = (0xff, 0xc8, 0x3d)


def key(app, *keys):
    app._xdotool("key", "--delay", "60", "--window", app.window, *keys)


def focus_of(app):
    return app.dump().doc["focus"]


def ring_pixels(app, path):
    """How many pixels of the ring's colour lie just around the element."""
    _, _, pixels = app.pixels(path, margin=16)
    return sum(1 for k in range(0, len(pixels) - 2, 3)
               if all(abs(pixels[k + c] - RING[c]) < 24 for c in range(3)))


def test_tab_and_enter_open_a_title_screen_and_the_focus_comes_back(binary):
    with App(binary) as app:
        app.still()
        assert focus_of(app) is None
        unringed = ring_pixels(app, "titleScreen_mc/helpBTN")
        key(app, "Tab")
        app.wait_for(lambda s: s.doc["focus"] == "titleScreen_mc/startGrillingBTN",
                     what="the first button focused")
        key(app, "Tab", "Tab", "Tab", "Tab", "Tab")
        app.wait_for(lambda s: s.doc["focus"] == "titleScreen_mc/helpBTN", what="Help focused")
        assert ring_pixels(app, "titleScreen_mc/helpBTN") > unringed + 1000
        key(app, "Return")
        app.wait_for(lambda s: s["help_mc"]["y"] == 0, what="the help screen")
        key(app, "Escape")
        app.wait_for(lambda s: s["help_mc"]["y"] == -640, what="the help screen to leave")
        app.still()
        assert focus_of(app) == "titleScreen_mc/helpBTN"
        assert ring_pixels(app, "titleScreen_mc/helpBTN") > unringed + 1000
        # Shift+Tab goes back; Space presses as Enter does.
        key(app, "shift+Tab", "shift+Tab")
        app.wait_for(lambda s: s.doc["focus"] == "titleScreen_mc/photoBTN", what="Photo focused")
        key(app, "Left", "Left", "Up")
        app.wait_for(lambda s: s.doc["focus"] == "titleScreen_mc/startGrillingBTN",
                     what="Start grilling focused")
        key(app, "space")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        with open(os.path.join(app.data_dir, "usage-events.jsonl")) as f:
            assert "Help Viewed from Home Screen" in f.read()


def test_the_arrows_move_between_positions_and_enter_opens_the_menu(binary):
    with App(binary) as app:
        key(app, "Tab", "Return")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        app.still()
        unringed = ring_pixels(app, "grillSelector2BTN")
        key(app, "Tab", "Tab")  # from the home button, past the kitchen view's
        app.wait_for(lambda s: s.doc["focus"] == "grillSelector1BTN", what="position 1")
        for arrow, position in [("Right", 2), ("Right", 3), ("Down", 6), ("Left", 5), ("Up", 2)]:
            key(app, arrow)
            app.wait_for(lambda s: s.doc["focus"] == f"grillSelector{position}BTN",
                         what=f"position {position}")
        assert ring_pixels(app, "grillSelector2BTN") > unringed + 1000
        key(app, "Return")
        app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what="the meat menu")
        app.wait_for(lambda s: (s.doc["focus"] or "").startswith("chooseMeatMenu_mc/"),
                     what="the focus in the menu")
        assert app.dump()["chooseMeatMenu_mc/menuPosition"]["text"].endswith("2")
        app.screenshot(os.path.join(app.tmp, "menu.png"))
        # A pointer press hides the ring.
        app.click("chooseMeatMenu_mc/backBTN")
        app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] != 0, what="the menu to go")
        assert app.still().doc["focus"] is None


if __name__ == "__main__":
    run([test_tab_and_enter_open_a_title_screen_and_the_focus_comes_back,
         test_the_arrows_move_between_positions_and_enter_opens_the_menu])
