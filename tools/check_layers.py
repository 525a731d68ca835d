#!/usr/bin/env python3
"""Checks the includes of src/ against the layers written in docs/ARCHITECTURE.md.

The architecture document holds a fenced block tagged `layers`, one line per
folder of src/:

    grill: catalogue engine platform

which says that a file in src/grill/ may include, besides its own folder, only
files of those folders. The check fails when

- a file includes a header of a folder its own line does not name,
- a folder of src/ has no line (a new folder is placed on purpose), or
- the lines themselves make a cycle (a folder reaching itself through others),

and prints every finding as `file:line: what`. Only quoted includes that name a
folder (`#include "grill/Grill.h"`) are read; Qt's and the system's headers are
not the layers' business.

Usage: tools/check_layers.py [REPO]   (exit 0: clean, 1: findings, 2: no rules)
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.MULTILINE)
SOURCES = {".h", ".hpp", ".cpp", ".cc"}


def read_rules(doc):
    """The `layers` block of the document as {folder: set of folders}."""
    match = re.search(r"^```layers\n(.*?)^```", doc, re.MULTILINE | re.DOTALL)
    if not match:
        return None
    rules = {}
    for number, line in enumerate(match.group(1).splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        folder, sep, below = line.partition(":")
        if not sep:
            raise SystemExit(f"docs/ARCHITECTURE.md: layers line {number} has no ':': {line}")
        rules[folder.strip()] = set(below.split())
    return rules


def find_cycle(rules):
    """A list of folders that reach themselves through the rules, or None."""
    state = {}

    def visit(folder, path):
        state[folder] = "open"
        for below in sorted(rules.get(folder, ())):
            if state.get(below) == "open":
                return path[path.index(below):] + [below]  # open folders are the path
            if below not in state:
                found = visit(below, path + [below])
                if found:
                    return found
        state[folder] = "done"
        return None

    for folder in sorted(rules):
        if folder not in state:
            found = visit(folder, [folder])
            if found:
                return found
    return None


def check(repo):
    repo = pathlib.Path(repo)
    doc = (repo / "docs" / "ARCHITECTURE.md").read_text(encoding="utf-8")
    rules = read_rules(doc)
    if rules is None:
        print("docs/ARCHITECTURE.md has no ```layers block", file=sys.stderr)
        return 2
    findings = []
    cycle = find_cycle(rules)
    if cycle:
        findings.append("docs/ARCHITECTURE.md: the layers make a cycle: " + " -> ".join(cycle))
    for name, below in sorted(rules.items()):
        for other in sorted(below - set(rules)):
            findings.append(f"docs/ARCHITECTURE.md: {name} builds on {other}, which has no line")
    src = repo / "src"
    for folder in sorted(p for p in src.iterdir() if p.is_dir()):
        allowed = rules.get(folder.name)
        if allowed is None:
            findings.append(f"src/{folder.name}/: a folder without a line in the layers")
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                if target == folder.name or target in allowed:
                    continue
                if not (src / target).is_dir():
                    continue  # a folder of a library, not of ours
                line = text.count("\n", 0, match.start()) + 1
                findings.append(f"{path.relative_to(repo)}:{line}: {folder.name} includes "
                                f"{target}/, not among the folders it builds on")
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(check(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent))
