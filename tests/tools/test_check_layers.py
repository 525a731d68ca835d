"""The layer check over small trees of its own: a clean tree passes, and an
include against the rules, a folder without a line and rules that make a
cycle each fail with a line naming them; the repository itself passes."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

REPO = pathlib.Path(__file__).resolve().parents[2]
CHECK = REPO / "tools" / "check_layers.py"

RULES = """```layers
app: grill engine
grill: engine
engine:
```
"""


def run(tree):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for path, text in tree.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        out = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
        return out.returncode, out.stdout + out.stderr


def tree(rules=RULES, **files):
    t = {"docs/ARCHITECTURE.md": "# Layers\n\n" + rules,
         "src/app/Board.cpp": '#include "grill/Grill.h"\n#include "engine/Node.h"\n#include <QString>\n',
         "src/grill/Grill.h": '#include "engine/Node.h"\n#include "grill/Slot.h"\n',
         "src/engine/Node.h": "#pragma once\n"}
    t.update({k.replace("__", "/").replace("_cpp", ".cpp").replace("_h", ".h"): v for k, v in files.items()})
    return t


class LayerCheck(unittest.TestCase):
    def test_a_tree_that_keeps_its_layers_passes(self):
        self.assertEqual(run(tree()), (0, ""))

    def test_each_fault_fails_naming_where_it_is(self):
        cases = {
            "an include upwards": (tree(src__engine__Up_h='#include "app/Board.h"\n'),
                                   "src/engine/Up.h:1: engine includes app/"),
            "an include sideways, not on the first line": (
                tree(src__grill__Side_cpp='// a comment\n#include "app/Board.h"\n'),
                "src/grill/Side.cpp:2: grill includes app/"),
            "a folder without a line": (tree(src__menus__Menu_h="#pragma once\n"),
                                        "src/menus/: a folder without a line"),
            "rules that make a cycle": (tree(rules=RULES.replace("engine:\n", "engine: app\n")),
                                        "the layers make a cycle: app -> engine -> app"),
            "a rule naming a folder with no line": (
                tree(rules=RULES.replace("grill: engine", "grill: engine menus")),
                "grill builds on menus, which has no line"),
        }
        for what, (files, line) in cases.items():
            with self.subTest(what):
                code, out = run(files)
                self.assertEqual(code, 1, out)
                self.assertIn(line, out)

    def test_a_document_without_rules_is_refused(self):
        code, out = run(tree(rules="no rules here\n"))
        self.assertEqual(code, 2)
        self.assertIn("no ```layers block", out)

    def test_the_repository_keeps_its_layers(self):
        out = subprocess.run([sys.executable, str(CHECK), str(REPO)], capture_output=True, text=True)
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)


if __name__ == "__main__":
    unittest.main()
