"""What the real program loads, from /proc/PID/maps under Xvfb: never Qt
Widgets (the file chooser is a program of its own) nor the HTTP module while
nothing is sent; and Qt Network only with the media module, which follows
the first frame (Qt Multimedia links Qt Network): a program without the
media module beside it runs through its title and board without Qt Network."""
import os
import shutil
import tempfile
import time

from harness import App, run


def loaded(pid):
    """The base names of the files mapped into the process."""
    with open(f"/proc/{pid}/maps") as f:
        return {line.split()[-1].rsplit("/", 1)[-1] for line in f if "/" in line}


def has(libs, prefix):
    return any(lib.startswith(prefix) for lib in libs)


def test_no_widgets_ever_and_network_only_with_the_media(binary):
    with App(binary) as app:
        libs = loaded(app.proc.pid)
        assert has(libs, "libQt6Gui.so"), sorted(libs)
        deadline = time.time() + 10
        while not has(libs, "libemberlord_media.so") and time.time() < deadline:
            time.sleep(0.1)
            libs = loaded(app.proc.pid)
        assert has(libs, "libemberlord_media.so"), "the media module was never loaded"
        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        libs = loaded(app.proc.pid)
        for never in ("libQt6Widgets", "libemberlord_http"):
            assert not has(libs, never), f"{never} is loaded"


def test_without_the_media_module_no_network_at_all(binary):
    # The program alone in a folder: the media module is not beside it.
    with tempfile.TemporaryDirectory() as alone:
        copy = os.path.join(alone, "emberlord")
        shutil.copy2(binary, copy)
        with App(copy) as app:
            app.click("titleScreen_mc/startGrillingBTN")
            app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
            libs = loaded(app.proc.pid)
            assert "the media module could not be loaded" in app.output(), app.output()
            for never in ("libQt6Widgets", "libQt6Network", "libQt6Multimedia", "libgssapi",
                          "libproxy", "libemberlord_http"):
                assert not has(libs, never), f"{never} is loaded"


if __name__ == "__main__":
    run([test_no_widgets_ever_and_network_only_with_the_media,
         test_without_the_media_module_no_network_at_all])
