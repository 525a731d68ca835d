"""The first window fills 90% of a 1920 x 1080 screen at device pixel ratios 1 and 2,
and clicks computed from the scene dump land at both. On small screens it
still fits whole, in whole sixteenths of the design, and full screen fills
the screen."""
import re

from harness import App, run


def geometry(app):
    out = app._xdotool("getwindowgeometry", app.window)
    x, y = (int(v) for v in re.search(r"Position: (-?\d+),(-?\d+)", out).groups())
    w, h = (int(v) for v in re.search(r"Geometry: (\d+)x(\d+)", out).groups())
    return x, y, w, h


def check(binary, ratio):
    with App(binary, screen="1920x1080x24", extra_env={"QT_SCALE_FACTOR": str(ratio)}) as app:
        scene = app.dump()
        x, y, w, h = geometry(app)
        assert x >= 0 and y >= 0 and x + w <= 1920 and y + h <= 1080, (ratio, x, y, w, h)
        win = scene.doc["window"]
        # The design fills the window's width or height, in device pixels.
        assert abs(max(1136 * win["scale"] + 2 * win["offsetX"] - w,
                       640 * win["scale"] + 2 * win["offsetY"] - h)) <= 2, (win, w, h)
        assert h >= 0.8 * 640 or ratio > 1, h
        # As large as 90% of the screen allows, in whole sixteenths of the
        # design: 24 at ratio 1 (12, twice as many pixels each, at ratio 2).
        assert (w, h) == (1704, 960), (ratio, w, h)
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what=f"the board at ratio {ratio}")
        app.click("grillSelector6BTN")
        app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what=f"the menu at ratio {ratio}")


def key(app, name):
    app._xdotool("key", "--window", app.window, name)


def on_screen(app, scene, screen, paths):
    """Every corner of each element, on the root window, is on the screen."""
    x, y, _, _ = geometry(app)
    win = scene.doc["window"]
    for path in paths:
        left, top, w, h = scene[path]["rect"]
        for cx, cy in ((left, top), (left + w, top + h)):
            px = x + win["offsetX"] + win["scale"] * cx
            py = y + win["offsetY"] + win["scale"] * cy
            assert 0 <= px <= screen[0] and 0 <= py <= screen[1], (path, px, py, win, x, y)


def check_small(binary, screen, first):
    width, height = screen
    with App(binary, screen=f"{width}x{height}x24", window_manager=True) as app:
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        # A piece on each right-hand position shows its cancel button.
        for n in (3, 6):
            app.place(n, "burgerBTN", "chooseBurgerSize_mc", "burger8ozBTN")
        scene = app.still()
        assert scene["cancel3BTN"]["visible"] and scene["cancel6BTN"]["visible"]
        x, y, w, h = geometry(app)
        assert (w, h) == first, (screen, w, h)
        assert w % 71 == 0 and h % 40 == 0 and w // 71 == h // 40, "a whole sixteenth"
        assert x >= 0 and y >= 0 and x + w <= width and y + h <= height, (x, y, w, h)
        # The ends of the board: the top right position's and the bottom
        # right one's cancel buttons, and the points total.
        ends = ["cancel3BTN", "cancel6BTN", "myPoints", "homeBTN"]
        on_screen(app, scene, screen, ends)

        key(app, "F11")
        app.wait_for(lambda s: geometry(app)[2:] == (width, height), what="full screen")
        full = app.still()
        assert geometry(app)[:2] == (0, 0)
        win = full.doc["window"]
        assert abs(max(1136 * win["scale"] + 2 * win["offsetX"] - width,
                       640 * win["scale"] + 2 * win["offsetY"] - height)) <= 2, win
        on_screen(app, full, screen, ends)
        key(app, "F11")
        app.wait_for(lambda s: geometry(app)[2:] == first, what="the window back")
        # The cancel buttons take real clicks there: a piece not yet started
        # comes off at once.
        for n in (3, 6):
            app.click(f"cancel{n}BTN")
            app.wait_for(lambda s: s[f"grillSelector{n}BTN"]["visible"], what=f"position {n} empty")


def test_an_800_by_480_screen_holds_the_whole_window_and_full_screen_fills_it(binary):
    check_small(binary, (800, 480), (781, 440))


def test_a_1024_by_600_screen_holds_the_whole_window_and_full_screen_fills_it(binary):
    check_small(binary, (1024, 600), (994, 560))


def test_the_window_fits_and_clicks_land_at_ratio_1(binary):
    check(binary, 1)


def test_the_window_fits_and_clicks_land_at_ratio_2(binary):
    check(binary, 2)


if __name__ == "__main__":
    run([test_the_window_fits_and_clicks_land_at_ratio_1,
         test_the_window_fits_and_clicks_land_at_ratio_2,
         test_an_800_by_480_screen_holds_the_whole_window_and_full_screen_fills_it,
         test_a_1024_by_600_screen_holds_the_whole_window_and_full_screen_fills_it])
