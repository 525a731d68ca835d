"""The photo screen slides in as soon as the camera answers, before its
picture is read, with the pointer left where the click put it: for a
picture that cannot be read (a text file) and for a large one (12 megapixels,
made here), which is read on a worker while the screen moves."""
import os
import subprocess
import tempfile
import time

from harness import App, run

PHOTO = "photos_mc/mcHolder/mcImg/photo"


def make_photo(binary):
    """The build's make_photo: named by ctest, or beside the tests of the
    build that made the binary."""
    return os.environ.get("EMBER_MAKE_PHOTO") or os.path.join(
        os.path.dirname(os.path.abspath(binary)), "tests", "make_photo")


def watch_the_slide(app, until, timeout=15):
    """Clicks the title's photo button, then only reads the scene (the
    pointer stays still) until until(scene) holds; gives every scene read."""
    app.click("titleScreen_mc/photoBTN")
    scenes = []
    deadline = time.time() + timeout
    while time.time() < deadline:
        scene = app.dump()
        scenes.append(scene)
        if until(scene):
            return scenes
        time.sleep(0.02)
    raise AssertionError("the photo screen stopped at y = %s" % scenes[-1]["photos_mc"]["y"])


def moved_on_its_own(scenes):
    """The screen's y values on the way: more than one place between parked
    and shown, each further down than the last."""
    ys = [s["photos_mc"]["y"] for s in scenes]
    between = [y for y in ys if -760 < y < 0]
    assert len(set(between)) >= 2, ys
    assert all(a <= b for a, b in zip(ys, ys[1:])), ys
    return between


def test_an_unreadable_picture_still_brings_the_screen_in_at_once(binary):
    with App(binary, extra_args=["--camera-image", "/etc/hostname"]) as app:
        scenes = watch_the_slide(app, lambda s: s["photos_mc"]["y"] == 0)
        moved_on_its_own(scenes)
        scene = app.still()
        assert scene["photos_mc"]["y"] == 0
        assert PHOTO not in scene.nodes
        assert "cannot be read" in app.output() or "not a picture" in app.output(), app.output()


def test_a_large_picture_is_read_while_the_screen_slides_in(binary):
    with tempfile.TemporaryDirectory() as tmp:
        picture = os.path.join(tmp, "big.jpg")
        # Noise, so that the JPEG is as costly to decode as a real photo.
        subprocess.run([make_photo(binary), picture, "4000", "3000"], check=True, timeout=120)
        with App(binary, extra_args=["--camera-image", picture]) as app:
            scenes = watch_the_slide(app, lambda s: PHOTO in s.nodes and s["photos_mc"]["y"] == 0)
            moved_on_its_own(scenes)
            loading = [s for s in scenes if PHOTO not in s.nodes]
            assert any(-760 < s["photos_mc"]["y"] for s in loading), \
                "the screen moved while the picture was being read"
            assert app.still()[PHOTO]["image"] == [4000, 3000]


if __name__ == "__main__":
    run([test_an_unreadable_picture_still_brings_the_screen_in_at_once,
         test_a_large_picture_is_read_while_the_screen_slides_in])
