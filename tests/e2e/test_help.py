"""The help page dragged and flung with real X input: a slow drag moves it by
the pointer's way less the dead zone, a fling glides it on, and it always comes
to rest within its bounds; the next visit starts at the top."""
import time

from harness import App, run

PAGE = "help_mc/howToContent_mc"
TOP, END = 162, -3575


def drag(app, x, y, dy, steps, pause, hold=False):
    """A press, moves pause seconds apart, and the release: held still for a
    while first, or at once after the last move (in the same xdotool call, so
    no frame falls between them), as a fling lets go."""
    app._xdotool("mousemove", "--window", app.window, str(x), str(y))
    app._xdotool("mousedown", "1")
    for k in range(1, steps):
        app._xdotool("mousemove", "--window", app.window, str(x), str(round(y + dy * k / steps)))
        time.sleep(pause)
    last = ["mousemove", "--window", app.window, str(x), str(round(y + dy))]
    if hold:
        app._xdotool(*last)
        time.sleep(0.3)
        app._xdotool("mouseup", "1")
    else:
        app._xdotool(*last, "mouseup", "1")


def test_the_page_drags_flings_and_rests_within_its_bounds(binary):
    with App(binary) as app:
        app.click("titleScreen_mc/helpBTN")
        scene = app.wait_for(lambda s: s["help_mc"]["y"] == 0, what="the help screen")
        assert scene[PAGE]["y"] == TOP
        x, y = scene.window_point("help_mc", 0, 150)

        # Slowly up by 300 and held: the page moves up by what lies past the
        # dead zone, and stays.
        drag(app, x, y, -300, 15, 0.03, hold=True)
        scene = app.still()
        moved = TOP - scene[PAGE]["y"]
        assert 200 <= moved <= 300, moved
        assert scene[PAGE]["x"] == 72

        # A quick flick up: the page glides on past where the finger left it.
        before = scene[PAGE]["y"]
        drag(app, x, y, -250, 6, 0.02)
        released = app.dump()[PAGE]["y"]
        scene = app.still(timeout=15)
        rest = scene[PAGE]["y"]
        assert rest < released < before, (before, released, rest)
        assert END <= rest <= TOP, rest

        # Flung hard down: it stops exactly at the top.
        for _ in range(3):
            drag(app, x, y - 100, 300, 6, 0.02)
        scene = app.still(timeout=15)
        assert scene[PAGE]["y"] == TOP, scene[PAGE]["y"]

        # Away from the top, out, and in again: the top shows.
        drag(app, x, y, -300, 10, 0.03, hold=True)
        assert app.still()[PAGE]["y"] < TOP
        app.click("help_mc/backBTN")
        app.wait_for(lambda s: s["help_mc"]["y"] == -640 and s[PAGE]["y"] == TOP,
                     what="the page back at its top")


if __name__ == "__main__":
    run([test_the_page_drags_flings_and_rests_within_its_bounds])
