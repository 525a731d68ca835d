"""The app and the real photo wall together: a photo taken with --camera-image,
cropped and posted with yes to an emberlord-wall the test starts on 127.0.0.1
with a fresh SQLite database; the board earns 250 and the photo is on the
wall's page."""
import os
import re
import subprocess
import tempfile
import urllib.request

from harness import App, run
from test_photos import FIXTURE, jpeg_size, open_photo, stored_total


class RunningWall:
    def __init__(self, binary, database):
        self.proc = subprocess.Popen(
            [binary, "--listen", "127.0.0.1:0", "--database", database],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.port = None
        for line in self.proc.stdout:
            m = re.search(r"listening on http://127\.0\.0\.1:(\d+)/", line)
            if m:
                self.port = int(m.group(1))
                break
        if self.port is None:
            raise RuntimeError("the wall did not start: " + self.proc.stdout.read())

    def get(self, path):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}{path}", timeout=10) as r:
            return r.read()

    def close(self):
        self.proc.terminate()
        self.proc.wait(10)


def test_a_cropped_photo_goes_on_the_wall_and_earns_250(binary):
    wall_binary = os.path.join(os.path.dirname(os.path.abspath(binary)), "emberlord-wall")
    with tempfile.TemporaryDirectory() as tmp:
        wall = RunningWall(wall_binary, os.path.join(tmp, "wall.db"))
        try:
            config = os.path.join(tmp, "emberlord.ini")
            with open(config, "w") as f:
                f.write(f"photoWallHost=127.0.0.1:{wall.port}\n")
            data = os.path.join(tmp, "data")
            with App(binary, data_dir=data,
                     extra_args=["--camera-image", FIXTURE, "--config", config]) as app:
                open_photo(app, "titleScreen_mc/photoBTN")
                app.click("photos_mc/cropBTN")
                app.wait_for(lambda s: s["photos_mc/consentDialog_mc"]["y"] == 530,
                             what="the question")
                app.click("photos_mc/consentDialog_mc/yesBTN")
                scene = app.wait_for(lambda s: s["photos_mc/consentDialog_mc"]["y"] == 642,
                                     timeout=20, what="the wall's reply")
                assert scene["myPoints"]["text"] == "250"
                assert stored_total(data) == 250
                m = re.search(r"posted on the wall at http://(\S+)/(\w+\.jpg)", app.output())
                assert m, app.output()
                base, name = m.groups()
            assert base == f"127.0.0.1:{wall.port}/gallery/photos", base
            page = wall.get("/gallery/").decode()
            assert name in page, page[:2000]
            assert jpeg_size(wall.get(f"/gallery/photos/{name}")) == (378, 378)
        finally:
            wall.close()


if __name__ == "__main__":
    run([test_a_cropped_photo_goes_on_the_wall_and_earns_250])
