"""Uploads that fail, against walls the test runs on 127.0.0.1: one that
refuses the connection, one that answers 500 and then, on yes again, answers
only after 16 s (past the old 15 s limit, within the minute the upload now
waits), and no wall configured at all. The dialog says why the photo was not
posted; yes tries again and no leads on to the share buttons."""
import os
import socket
import tempfile
import time

from harness import App, run
from test_photos import FIXTURE, Wall, open_photo, stored_total

DIALOG = "photos_mc/consentDialog_mc"
TEXT = DIALOG + "/consentText"
UPLOADING = "Uploading photo. Hold tight this wont take long..."
UNREACHABLE = "Your photo was not posted: the wall could not be reached. Try again?"
ERROR = "Your photo was not posted: the wall answered with an error. Try again?"
NO_WALL = "Your photo cannot be posted: no photo wall is set up here."


def scripted(answers):
    """A wall that answers the n-th POST as the n-th entry of answers says
    (the last one from then on): a status to answer with at once, or
    ("late", seconds) for the wall's own reply after that wait."""
    def answer(n):
        script = answers[min(n, len(answers) - 1)]
        if isinstance(script, tuple):
            time.sleep(script[1])
            return 200, b"base=127.0.0.1/gallery/photos&filename=late.jpg"
        return script, b"<html>broken</html>"
    return Wall(answer)


def closed_port():
    """A port on 127.0.0.1 that nothing listens on: connections are refused."""
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def app_with_wall(binary, tmp, host):
    config = os.path.join(tmp, "emberlord.ini")
    with open(config, "w") as f:
        if host:
            f.write(f"photoWallHost={host}\n")
    return App(binary, data_dir=os.path.join(tmp, "data"),
               extra_args=["--camera-image", FIXTURE, "--config", config])


def to_the_question(app):
    open_photo(app, "titleScreen_mc/photoBTN")
    app.click("photos_mc/cropBTN")
    app.wait_for(lambda s: s[DIALOG]["y"] == 530, what="the question")


def says(app, text, timeout=10):
    return app.wait_for(lambda s: s[TEXT]["text"] == text, timeout=timeout, what=repr(text))


def buttons_up(scene):
    assert scene[DIALOG]["y"] == 530
    for b in ("yesBTN", "noBTN"):
        assert scene[f"{DIALOG}/{b}"]["visible"], b
    assert not scene["photos_mc/donePhotoBTN"]["visible"]


def test_a_refused_connection_says_the_wall_could_not_be_reached(binary):
    with tempfile.TemporaryDirectory() as tmp:
        with app_with_wall(binary, tmp, f"127.0.0.1:{closed_port()}") as app:
            to_the_question(app)
            app.click(f"{DIALOG}/yesBTN")
            says(app, UPLOADING)
            buttons_up(says(app, UNREACHABLE))
            assert app.output().count("the photo was not posted") == 1, app.output()
            app.click(f"{DIALOG}/yesBTN")  # tries again, and fails again
            app.wait_for(lambda s: app.output().count("the photo was not posted") == 2,
                         what="the second try")
            buttons_up(says(app, UNREACHABLE))
            app.click(f"{DIALOG}/noBTN")
            scene = app.wait_for(lambda s: s[DIALOG]["y"] == 642, what="the dialog to leave")
            assert scene["photos_mc/donePhotoBTN"]["visible"]
            assert scene["myPoints"]["text"] == "0"


def test_an_error_then_a_slow_answer_that_earns_on_yes_again(binary):
    wall = scripted([500, ("late", 16)])
    try:
        with tempfile.TemporaryDirectory() as tmp:
            data = os.path.join(tmp, "data")
            with app_with_wall(binary, tmp, f"127.0.0.1:{wall.port}") as app:
                to_the_question(app)
                app.click(f"{DIALOG}/yesBTN")
                buttons_up(says(app, ERROR))
                assert "500" in app.output(), app.output()
                app.click(f"{DIALOG}/yesBTN")
                says(app, UPLOADING)
                app.wait_for(lambda s: len(wall.requests) == 2, what="the second upload")
                asked = time.time()
                # Past where the upload used to give up, it is still waited for.
                time.sleep(15.5)
                buttons_up(says(app, UPLOADING, timeout=1))
                scene = app.wait_for(lambda s: s[DIALOG]["y"] == 642, timeout=20,
                                     what="the late reply")
                assert time.time() - asked >= 16
                assert scene["myPoints"]["text"] == "250"
                assert stored_total(data) == 250
                assert scene[TEXT]["text"].startswith("Would you like your photo posted")
                assert scene["photos_mc/donePhotoBTN"]["visible"]
    finally:
        wall.close()


def test_with_no_wall_configured_the_dialog_says_so_at_once(binary):
    with tempfile.TemporaryDirectory() as tmp:
        with app_with_wall(binary, tmp, None) as app:
            to_the_question(app)
            app.click(f"{DIALOG}/yesBTN")
            clicked = time.time()
            buttons_up(says(app, NO_WALL))
            assert time.time() - clicked < 0.9, "before the second an upload waits"
            assert "photoWallHost" in app.output(), app.output()
            app.click(f"{DIALOG}/noBTN")
            app.wait_for(lambda s: s["photos_mc/donePhotoBTN"]["visible"], what="the share buttons")


if __name__ == "__main__":
    run([test_a_refused_connection_says_the_wall_could_not_be_reached,
         test_an_error_then_a_slow_answer_that_earns_on_yes_again,
         test_with_no_wall_configured_the_dialog_says_so_at_once])
