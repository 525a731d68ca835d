"""In a maximised 4K window a countdown is on screen, read from the X server's
own pixels: when it first shows and after a tick has repainted it."""
import struct
import subprocess
import time

from harness import App, run


def grab(app):
    """The root window's pixels as (bytes per line, bytes per pixel, pixels in
    blue, green, red order), from xwd."""
    raw = subprocess.run(["xwd", "-root", "-silent"], env=app.env, check=True,
                         capture_output=True, timeout=30).stdout
    fields = struct.unpack(">25I", raw[:100])
    header, width, order, per_line, colours = fields[0], fields[4], fields[7], fields[12], fields[19]
    step = per_line // width
    assert step in (3, 4) and order == 0, fields  # least significant byte first
    return per_line, step, raw[header + 12 * colours:]


def light_pixels(app, scene, path):
    """How many pixels of the node's box are the banner text's cream."""
    per_line, step, data = grab(app)
    win = scene.doc["window"]
    x, y, w, h = scene[path]["rect"]
    left, top = round(win["offsetX"] + win["scale"] * x), round(win["offsetY"] + win["scale"] * y)
    right, bottom = round(left + win["scale"] * w), round(top + win["scale"] * h)
    lit = 0
    for row in range(top, bottom):
        line = data[row * per_line + step * left:row * per_line + step * right]
        lit += sum(1 for i in range(0, len(line), step)
                   if line[i + 2] > 200 and line[i + 1] > 190 and line[i] > 170)
    return lit


def test_a_countdown_is_drawn_in_a_4k_window(binary):
    with App(binary, screen="3904x2224x24") as app:
        # The first window is centred; at the corner the whole of a 4K one
        # stays on the screen.
        app._xdotool("windowmove", app.window, "0", "0")
        app._xdotool("windowsize", app.window, "3840", "2160")
        app.wait_for(lambda s: abs(s.doc["window"]["scale"] - 3.375) < 1e-3, what="the 4K window")
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        app.place(1, "burgerBTN", "chooseBurgerSize_mc", "burger8ozBTN")
        app.click("burger8oz1")
        shown = None
        for moment in ("first shown", "after a tick"):
            scene = app.wait_for(lambda s: ":" in s["grillBannerText1"]["text"]
                                 and s["grillBannerText1"]["text"] != shown, what=moment)
            shown = scene["grillBannerText1"]["text"]
            time.sleep(0.3)  # painted, and still the same second
            scene = app.dump()
            if scene["grillBannerText1"]["text"] != shown:
                continue
            # "8:59" in bold at 81 pixels lights about 5,700 of them; with no
            # text drawn, the box's other light pixels are about 1,600.
            lit = light_pixels(app, scene, "grillBannerText1")
            assert lit > 3500, (moment, shown, lit)


def test_the_still_board_keeps_no_window_sized_picture_and_a_menu_leaves_it_whole(binary):
    # The board's ground is the window's size; once still the window's own
    # pixels hold it, and it is drawn again only where something moves.
    window = 3840 * 2160 * 4
    with App(binary, screen="3904x2224x24") as app:
        app._xdotool("windowmove", app.window, "0", "0")
        app._xdotool("windowsize", app.window, "3840", "2160")
        app.wait_for(lambda s: abs(s.doc["window"]["scale"] - 3.375) < 1e-3, what="the 4K window")
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        scene = app.still()
        kept = scene.doc["pictureCache"]["bytes"]
        assert kept < window / 2, (kept, window)
        board = app.pixels("grillBackground")
        app.click("grillSelector4BTN")
        app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what="the meat menu")
        app.still()
        app.click("chooseMeatMenu_mc/backBTN")
        app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == -640, what="the menu to go")
        scene = app.still()
        assert app.pixels("grillBackground") == board, "the board drawn again, whole"
        kept = scene.doc["pictureCache"]["bytes"]
        assert kept < window / 2, (kept, window)


if __name__ == "__main__":
    run([test_a_countdown_is_drawn_in_a_4k_window,
         test_the_still_board_keeps_no_window_sized_picture_and_a_menu_leaves_it_whole])
