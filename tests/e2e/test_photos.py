"""A photo of the meal taken with --camera-image, from the title and from the
completion card: dragged and zoomed with the real mouse, cropped, posted to
a small photo wall the test runs on 127.0.0.1, shared, and done."""
import configparser
import http.server
import os
import struct
import tempfile
import threading

from harness import App, run

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "meal.jpg")
LAYER = "photos_mc/mcHolder/mcImg"
PHOTO = LAYER + "/photo"


class Wall:
    """Answers every POST as the photo wall does and keeps what came in; or,
    with answer, the n-th POST (from 0) with the (status, body) that
    answer(n) gives."""

    def __init__(self, answer=None):
        self.requests = []
        wall = self
        self.answer = answer or (lambda n: (
            200, f"base=127.0.0.1:{wall.port}/gallery/photos&filename=f00d.jpg".encode()))

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
                wall.requests.append((self.command, self.path, dict(self.headers.items()), body))
                status, reply = wall.answer(len(wall.requests) - 1)
                self.send_response(status)
                self.send_header("Content-Type", "application/x-www-form-urlencoded")
                self.send_header("Content-Length", str(len(reply)))
                self.end_headers()
                self.wfile.write(reply)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def jpeg_size(data):
    """(width, height) from a JPEG's frame header."""
    assert data[:2] == b"\xff\xd8", "not a JPEG"
    i = 2
    while i < len(data):
        marker, length = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack(">HH", data[i + 5:i + 9])
            return width, height
        i += 2 + length
    raise AssertionError("no frame header")


def transform(node):
    return (node["x"], node["y"], node["scaleX"], node["rotation"])


def stored_total(data):
    ini = configparser.ConfigParser()
    ini.read(os.path.join(data, "HighScoreData.ini"))
    return int(ini["HighScoreData"]["totalpoints"])


def open_photo(app, button):
    app.click(button)
    return app.wait_for(lambda s: s["photos_mc"]["y"] == 0 and PHOTO in s.nodes,
                        what="the photo on the photo screen")


def drag_and_zoom(app, scene):
    x, y = scene.window_point(PHOTO)
    app._xdotool("mousemove", "--window", app.window, str(x), str(y))
    app._xdotool("mousedown", "1")
    for step in range(1, 5):
        app._xdotool("mousemove", "--window", app.window, str(x + 10 * step), str(y + 6 * step))
    app._xdotool("mouseup", "1")
    app._xdotool("click", "4")  # the wheel, away from the user: larger
    return app.wait_for(lambda s: abs(s[LAYER]["scaleX"] - 1.1) < 1e-9, what="the zoom")


def test_a_photo_from_the_title_and_one_from_the_card(binary):
    wall = Wall()
    try:
        with tempfile.TemporaryDirectory() as tmp:
            config = os.path.join(tmp, "emberlord.ini")
            with open(config, "w") as f:
                f.write(f"photoWallHost=127.0.0.1:{wall.port}\n")
            data = os.path.join(tmp, "data")
            with App(binary, time_scale=100, data_dir=data,
                     extra_args=["--camera-image", FIXTURE, "--config", config]) as app:
                run_photos(app, wall, data)
    finally:
        wall.close()


def run_photos(app, wall, data):
    scene = open_photo(app, "titleScreen_mc/photoBTN")
    assert scene[PHOTO]["image"] == [1600, 1200] and scene[PHOTO]["scaleX"] == 0.2
    start = transform(scene[LAYER])
    assert start == (568 - 160 - 260, 320 - (240 - 90), 1, 0), start

    scene = drag_and_zoom(app, scene)
    x, y, scale, _ = transform(scene[LAYER])
    assert (x, y) != start[:2] and scale > 1, transform(scene[LAYER])

    app.click("photos_mc/cropBTN")
    app.wait_for(lambda s: s["photos_mc/consentDialog_mc"]["y"] == 530, what="the question")
    app.click("photos_mc/consentDialog_mc/yesBTN")
    scene = app.wait_for(lambda s: s["photos_mc/consentDialog_mc"]["y"] == 642, timeout=20,
                         what="the wall's reply")
    assert scene["myPoints"]["text"] == "250"
    assert stored_total(data) == 250
    assert "posted on the wall at http://127.0.0.1:%d/gallery/photos/f00d.jpg" % wall.port in app.output()
    assert len(wall.requests) == 1, wall.requests
    method, path, headers, body = wall.requests[0]
    assert (method, path) == ("POST", "/gallery/saveimg.php")
    assert headers["Content-type"] == "application/octet-stream"
    assert jpeg_size(body) == (378, 378)
    for b in ("saveBTN", "donePhotoBTN", "socialIcons_mc/facebookBTN"):
        assert scene["photos_mc/" + b]["visible"], b

    app.click("photos_mc/donePhotoBTN")
    scene = app.wait_for(lambda s: s["photos_mc"]["y"] == -760, what="the photo screen to leave")
    assert transform(scene[LAYER]) == (0, 0, 1, 0), "the layer is back as laid out"

    # A short cook to the completion card, and a second photo from there.
    app.click("titleScreen_mc/startGrillingBTN")
    app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
    app.place(1, "steakBTN", "chooseSteakType_mc", "striploinBTN", "rareBTN")
    app.grill_to_done(1, "striploin1")
    app.wait_for(lambda s: s["completeCard_mc"]["y"] == 0, timeout=20, what="the completion card")
    scene = open_photo(app, "completeCard_mc/photoBTN")
    assert transform(scene[LAYER]) == start, "the second photo starts where the first did"
    app.click("photos_mc/backBTN")
    app.wait_for(lambda s: s["photos_mc"]["y"] == -760, what="back to the card")
    assert len(wall.requests) == 1


if __name__ == "__main__":
    run([test_a_photo_from_the_title_and_one_from_the_card])
