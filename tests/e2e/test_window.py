"""The first window fits a 1920 x 1080 screen at device pixel ratios 1 and 2,
and clicks computed from the scene dump land at both."""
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
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what=f"the board at ratio {ratio}")
        app.click("grillSelector6BTN")
        app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what=f"the menu at ratio {ratio}")


def test_the_window_fits_and_clicks_land_at_ratio_1(binary):
    check(binary, 1)


def test_the_window_fits_and_clicks_land_at_ratio_2(binary):
    check(binary, 2)


if __name__ == "__main__":
    run([test_the_window_fits_and_clicks_land_at_ratio_1,
         test_the_window_fits_and_clicks_land_at_ratio_2])
