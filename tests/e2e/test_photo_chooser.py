"""The camera's file chooser, the real emberlord-chooser program, under Xvfb
with a window manager: it opens from the title's photo button above the
app's window (transient for it) while the app keeps running, a cancel leaves
the title as it was, and a path typed into it with the real keyboard is the
photo on the photo screen."""
import os
import subprocess
import time

from harness import App, run

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "meal.jpg")
TITLE = "Choose a photo of your meal"
PHOTO = "photos_mc/mcHolder/mcImg/photo"


def open_chooser(app):
    app.click("titleScreen_mc/photoBTN")
    dialog = app._xdotool("search", "--sync", "--onlyvisible", "--name", f"^{TITLE}$",
                          timeout=20).split()[0]
    # The dialog's own keyboard focus, as the window manager gives it.
    app._xdotool("windowactivate", "--sync", dialog)
    time.sleep(0.5)
    return dialog


def transient_for(app, window):
    out = subprocess.run(["xprop", "-id", window, "WM_TRANSIENT_FOR"], env=app.env, check=True,
                         capture_output=True, text=True, timeout=10).stdout
    return int(out.rsplit("#", 1)[-1].strip(), 16) if "#" in out else None


def chooser_gone(app):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                          env=app.env, capture_output=True, timeout=10).returncode != 0


def test_a_photo_chosen_with_the_keyboard(binary):
    with App(binary, window_manager=True) as app:
        dialog = open_chooser(app)
        assert transient_for(app, dialog) == int(app.window), "the chooser is not above the app"
        # The app answers while the dialog is up: its event loop runs on.
        before = app.dump().time
        time.sleep(0.3)
        assert app.dump().time > before, "the app stands still while the chooser is up"
        shot = os.path.join(os.environ.get("EMBER_SCREENSHOTS", app.tmp), "chooser.png")
        subprocess.run(["import", "-window", "root", shot], env=app.env, check=True, timeout=20)

        app._xdotool("key", "Escape")
        app.wait_for(lambda s: chooser_gone(app), what="the chooser to close")
        scene = app.dump()
        assert scene["titleScreen_mc"]["y"] == 0 and PHOTO not in scene.nodes, "a cancel moved on"

        open_chooser(app)
        app._xdotool("type", "--delay", "20", FIXTURE)
        app._xdotool("key", "Return")
        scene = app.wait_for(lambda s: PHOTO in s.nodes and s["photos_mc"]["y"] == 0, timeout=20,
                             what="the chosen photo on the photo screen")
        assert scene[PHOTO]["image"] == [1600, 1200], scene[PHOTO]
        assert chooser_gone(app)
        assert "no file chooser" not in app.output(), app.output()


if __name__ == "__main__":
    run([test_a_photo_chosen_with_the_keyboard])
