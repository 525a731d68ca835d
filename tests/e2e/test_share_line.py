"""The line that says where a share went, from the real program with a real
XDG user-dirs setting (XDG_PICTURES_DIR="$HOME/Bilder"): the picture goes to
~/Bilder/Emberlord and the line names that folder; it sits at the bottom of
the window above the photo screen's buttons; a share that fails says why on
two lines, inside the window."""
import glob
import os
import shutil
import tempfile

from harness import App, run

MEAL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "meal.jpg")


def share_from_the_photo_screen(app):
    app.click("titleScreen_mc/photoBTN")
    app.wait_for(lambda s: "photos_mc/mcHolder/mcImg/photo" in s.nodes, what="the photo")
    app.still()
    app.click("photos_mc/cropBTN")
    app.wait_for(lambda s: s["photos_mc/consentDialog_mc"]["y"] == 530, what="the question")
    app.click("photos_mc/consentDialog_mc/noBTN")
    app.wait_for(lambda s: s["photos_mc/saveBTN"]["visible"], what="the share buttons")
    app.still()
    app.click("photos_mc/saveBTN")
    return app.wait_for(lambda s: s["toast_mc"]["visible"], what="the share's line")


def test_the_line_names_the_xdg_pictures_folder_and_sits_above_the_buttons(binary):
    config = tempfile.mkdtemp(prefix="emberlord-xdg-")
    try:
        with open(os.path.join(config, "user-dirs.dirs"), "w") as f:
            f.write('# written by xdg-user-dirs-update\nXDG_PICTURES_DIR="$HOME/Bilder"\n')
        with App(binary, extra_args=["--camera-image", MEAL],
                 extra_env={"XDG_CONFIG_HOME": config}) as app:
            scene = share_from_the_photo_screen(app)
            assert scene["toast_mc/toastText"]["text"] == \
                "Saved to ~/Bilder/Emberlord · message copied", scene["toast_mc/toastText"]["text"]
            assert glob.glob(os.path.join(app.tmp, "Bilder", "Emberlord", "Emberlord-*.png"))
            assert not os.path.exists(os.path.join(app.tmp, "Pictures"))
            x, y, w, h = scene["toast_mc"]["rect"]
            buttons = scene["photos_mc/saveBTN"]["rect"]
            assert y + h <= buttons[1], (scene["toast_mc"]["rect"], buttons)
            assert y > 420, "near the bottom of the window, not over the heading"

            # A folder that cannot be made: the picture is on the clipboard,
            # and the line says so on two lines.
            shutil.rmtree(os.path.join(app.tmp, "Bilder"))
            with open(os.path.join(app.tmp, "Bilder"), "w") as f:
                f.write("a file where the folder should be")
            app.click("photos_mc/saveBTN")
            scene = app.wait_for(lambda s: "Could not" in s["toast_mc/toastText"]["text"],
                                 what="the failure's line")
            said = scene["toast_mc/toastText"]["text"]
            assert said == ("Could not save to ~/Bilder/Emberlord (the folder cannot be made) · "
                            "picture copied instead"), said
            x, y, w, h = scene["toast_mc"]["rect"]
            assert h == 64, "the two-line frame"
            tx, ty, tw, th = scene["toast_mc/toastText"]["rect"]
            assert y <= ty and ty + th <= y + h, (scene["toast_mc"]["rect"], scene["toast_mc/toastText"]["rect"])
            assert 0 <= y and y + h <= 640
    finally:
        shutil.rmtree(config, ignore_errors=True)


if __name__ == "__main__":
    run([test_the_line_names_the_xdg_pictures_folder_and_sits_above_the_buttons])
