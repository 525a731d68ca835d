"""The scores screen (scores_mc): the lifetime total, the best cook and the
last cooks, one row each, on a page that scrolls under the top bar.

make_layouts.py imports scores_screen() from here once its own helpers are
defined, so this module reaches those helpers through the module object at
call time rather than importing names from it at load time.

The app fills the texts; the rows are fixed slots (row1 ... row50), hidden
until a cook fills them. ScoresScreen reads the page's place and the rows'
places from this layout, so the geometry lives here alone.
"""

GOLD = "#FFC233"
MUTED = "#B8A894"
PALE = "#E9DCC2"

ROWS = 50          # the cooks the screen lists (ScoresScreen::kRows)
PAGE_X, PAGE_TOP = 72, 216  # the page's top-left corner with its top showing
PAGE_W = 992
ROW_PITCH = 112    # row.svg is 104 high, its shadow included
EMPTY_TEXT = "No cooks yet: your first finished cook shows here."


def _ml():
    import make_layouts
    return make_layouts


def _text(name, x, y, value, width, height, size, align="left", bold=False, color=None,
          valign="middle"):
    """A text field that only shows: the pointer passes through it to the page."""
    ml = _ml()
    return {"name": name, "x": x, "y": y, "hit": False,
            "text": ml.text(value, width, height, size, align=align, bold=bold,
                            color=color or ml.CREAM, valign=valign)}


def _row(k):
    return {"name": f"row{k}", "x": 0, "y": (k - 1) * ROW_PITCH, "visible": False, "hit": False,
            "children": [
                {"name": "rowBackground", "art": "scores/row.svg", "hit": False},
                _text("when", 28, 10, "", 760, 30, 20, bold=True),
                _text("pieces", 28, 42, "", 770, 58, 16, color=PALE, valign="top"),
                _text("points", 816, 14, "", 160, 48, 36, align="right", bold=True, color=GOLD),
                _text("pointsUnit", 816, 60, "points", 160, 24, 16, align="right", color=MUTED),
            ]}


def scores_screen():
    ml = _ml()
    page = [
        # What a press lands on anywhere on the page: it starts the drag.
        {"name": "pageArea", "hit": True, "text": ml.text("", PAGE_W, ROWS * ROW_PITCH, 10)},
        _text("emptyText", 0, 40, EMPTY_TEXT, PAGE_W, 60, 24, align="center"),
    ] + [_row(k) for k in range(1, ROWS + 1)]
    return {"name": "scoresScreen", "children": [
        {"name": "scoresBackground", "art": "scores/background.svg", "opaque": True},
        {"name": "scoresPage_mc", "x": PAGE_X, "y": PAGE_TOP, "hit": False, "children": page},
        # Over the page, which slides under it.
        {"name": "scoresHeader", "art": "scores/header.svg", "opaque": True},
        ml.heading("Scores"),
        _text("totalLabel", 148, 112, "LIFETIME POINTS", 380, 24, 16, bold=True, color=MUTED),
        _text("lifetimeTotal", 148, 134, "0", 390, 48, 36, bold=True, color=GOLD),
        _text("bestLabel", 660, 112, "BEST COOK", 380, 24, 16, bold=True, color=MUTED),
        _text("bestPoints", 660, 134, "", 200, 48, 36, bold=True, color=GOLD),
        _text("bestDate", 850, 134, "", 200, 48, 18, align="right"),
        {"name": "backBTN", "x": 16, "y": 13, "art": "ui/back.svg"},
    ]}
