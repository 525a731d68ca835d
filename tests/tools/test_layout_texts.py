"""The texts of the layouts and the catalogue against the translations: the
repository's .ts files hold every one of them, and a text added to a layout
without updating the translations is named by the check."""

import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = pathlib.Path(__file__).resolve().parents[2]
TOOL = REPO / "tools" / "layout_texts.py"
TS_FILES = sorted(str(p) for p in (REPO / "translations").glob("emberlord_*.ts"))


def check(*args):
    out = subprocess.run([sys.executable, str(TOOL), *args], capture_output=True, text=True)
    return out.returncode, out.stdout + out.stderr


class LayoutTextsTest(unittest.TestCase):
    def test_every_shipped_translation_holds_every_layout_text(self):
        self.assertTrue(TS_FILES)
        code, out = check("--check", *TS_FILES)
        self.assertEqual(code, 0, out)

    def test_a_new_layout_text_is_named_until_the_translations_are_updated(self):
        with tempfile.TemporaryDirectory() as tmp:
            assets = pathlib.Path(tmp) / "assets"
            shutil.copytree(REPO / "assets" / "layouts", assets / "layouts")
            shutil.copy(REPO / "assets" / "catalogue.json", assets / "catalogue.json")
            question = assets / "layouts" / "question.json"
            layout = json.loads(question.read_text())
            layout.setdefault("children", []).append(
                {"name": "extra", "text": {"value": "Light the coals first"}})
            question.write_text(json.dumps(layout))
            code, out = check("--assets", str(assets), "--check", *TS_FILES)
            self.assertEqual(code, 1)
            self.assertIn("[question.json] 'Light the coals first'", out)
            self.assertEqual(out.count("Light the coals first"), len(TS_FILES))

    def test_the_file_for_lupdate_holds_texts_with_quotes_and_line_breaks_intact(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = pathlib.Path(tmp) / "texts.cpp"
            code, text = check("--write", str(out))
            self.assertEqual(code, 0, text)
            written = out.read_text()
            self.assertIn('QT_TRANSLATE_NOOP("chooseMeatMenu.json", "What\'s going on the grill?");',
                          written)
            self.assertIn('QT_TRANSLATE_NOOP("catalogue (in a sentence)", "T-bone");', written)
            self.assertNotIn('"+10"', written)


if __name__ == "__main__":
    unittest.main()
