"""The two guide screens: grilling tips (tips_mc) and how to use the app (help_mc).

make_layouts.py imports tips() and help_screen() from here once its own helpers
are defined, so this module reaches those helpers through the module object at
call time rather than importing names from it at load time.

Running this file on its own rewrites assets/art/guides/help_cards.svg, the
section cards of the help page, from the section geometry below: change a
section's height here, run it, and commit the picture with the layouts.
"""
import os

CREAM = "#FFF4E0"
GOLD = "#FFC233"
EMBER = "#FF7A1A"
CHARCOAL = "#2B2420"
MUTED = "#B8A894"


def _ml():
    import make_layouts
    return make_layouts


def _box(name, x, y, value, width, height, size, align="left", bold=False, color=CREAM,
         valign="top"):
    """A text field that only shows: the pointer passes through it."""
    return {"name": name, "x": x, "y": y, "hit": False,
            "text": _ml().text(value, width, height, size, align=align, bold=bold, color=color,
                               valign=valign)}


def _pic(name, x, y, art, scale=None, **extra):
    node = {"name": name, "x": x, "y": y, "art": art, "hit": False}
    if scale is not None:
        node["scale"] = scale
    node.update(extra)
    return node


def _group(name, x, y, children, scale=None, visible=True):
    node = {"name": name, "x": x, "y": y, "hit": False, "children": children}
    if scale is not None:
        node["scale"] = scale
    if not visible:
        node["visible"] = False
    return node


# --- grilling tips ---------------------------------------------------------------

# The tab strip: four 200-unit tabs, the chosen one lit (guides/tabs.svg#tabK).
TABS_X, TABS_Y, TAB_W, TAB_H = 168, 96, 200, 60
# Where the five tips of a panel sit (guides/tips_background.svg draws the
# rules between them at the same places).
TIP_SLOTS = [192 + 84 * i for i in range(5)]
TIP_TEXT_X, TIP_TEXT_W = 444, 640

# Each panel: its name, the meat's picture, the "done when" badge and five tips
# (icon in guides/tip_icons.svg, heading, one or two lines of advice).
PANELS = [
    {"name": "steakTips_mc", "art": "meat/ribeye.svg#frame4",
     "fahrenheit": "145 °F", "celsius": "63 °C", "then": "+ 3-minute rest",
     "note": "The safe minimum; rarer is your choice.",
     "tips": [
         ("clock", "Warm, dry and salted",
          "Take the steak out of the fridge 20–30 minutes ahead, pat it dry with paper "
          "towel and salt both sides."),
         ("brush", "Hot, clean, oiled grate",
          "Preheat the grill on high for 10–15 minutes, brush the grate clean, then wipe "
          "it with an oiled paper towel."),
         ("thick", "Thin or thick",
          "Thin cuts (under 1 in / 2.5 cm) cook in minutes over high direct heat; sear "
          "thick ones hot, then finish them over lower heat."),
         ("flip", "Flip when it lets go",
          "A good sear releases from the grate by itself, so don't tug. Turn the steak "
          "each time the timer says FLIP."),
         ("thermo", "Check with a thermometer",
          "At the thickest part: rare 125 °F / 52 °C · medium rare 135 °F / 57 °C · "
          "medium 145 °F / 63 °C · well done 160 °F / 71 °C"),
     ]},
    {"name": "burgerTips_mc", "art": "meat/burger8oz.svg#frame2",
     "fahrenheit": "160 °F", "celsius": "71 °C", "then": "in the centre",
     "note": "Ground meat: cook it right through.",
     "tips": [
         ("brush", "Hot, clean, oiled grate",
          "Preheat to medium-high for 10–15 minutes; brush the grate clean and oil it so "
          "the patties don't stick."),
         ("thumb", "Press a thumb dimple",
          "A shallow dent in the middle of each raw patty keeps it flat instead of "
          "puffing up into a ball."),
         ("nopress", "Don't press them",
          "Squashing a burger with the spatula pushes its juices out into the fire and "
          "leaves it dry. Let it sizzle."),
         ("flip", "Flip once",
          "Leave the patty until it releases from the grate, then turn it once, when the "
          "timer says FLIP."),
         ("thermo", "Trust a thermometer",
          "Colour is not a reliable sign: a brown middle can still be underdone. Make sure "
          "the centre reads 160 °F / 71 °C."),
     ]},
    {"name": "chickenTips_mc", "art": "meat/chickenbonein.svg#frame2",
     "fahrenheit": "165 °F", "celsius": "74 °C", "then": "at the thickest part",
     "note": "The same for every kind of poultry.",
     "tips": [
         ("mallet", "Even thickness",
          "Pound the thick end of a breast between two sheets of plastic wrap so the "
          "thin end doesn't dry out first."),
         ("flame", "Medium heat, clean grate",
          "Preheat, brush the grate clean and oil it. Medium to medium-high heat cooks "
          "the meat through before the outside burns."),
         ("bone", "Bone-in takes longer",
          "Meat next to the bone cooks last: bone-in breasts need more time than boneless "
          "ones, finished over lower heat."),
         ("flip", "Flip when it releases",
          "Chicken sticks until it has browned. Turn it once it lets go of the grate and "
          "the timer says FLIP."),
         ("thermo", "165 °F, not clear juices",
          "Juices running clear are no proof. Measure 165 °F / 74 °C at the thickest "
          "part, away from the bone."),
     ]},
    {"name": "porkChopTips_mc", "art": "meat/porkchopbonein.svg#frame4",
     "fahrenheit": "145 °F", "celsius": "63 °C", "then": "+ 3-minute rest",
     "note": "A little pink inside is fine.",
     "tips": [
         ("thick", "Choose thick chops",
          "Chops 1–1½ in (2.5–4 cm) thick stay juicier; thin ones dry out quickly over "
          "the fire."),
         ("brine", "Brine them, if you like",
          "Optional: an hour or two in salted water (1/4 cup kosher salt per quart or "
          "litre) keeps them moist. Pat dry."),
         ("brush", "Hot, clean, oiled grate",
          "Preheat for 10–15 minutes, brush the grate clean and oil it, then sear the "
          "chops over direct heat."),
         ("flip", "Flip when it lets go",
          "A seared chop releases by itself. Turn it at each FLIP: each face goes down "
          "twice, for crosshatch marks."),
         ("thermo", "145 °F, then rest",
          "Take the chops off at 145 °F / 63 °C at the thickest part, then let them "
          "rest 3 minutes before cutting."),
     ]},
]
TAB_BUTTONS = [("steakBTN", "Steak"), ("burgersBTN", "Burgers"), ("chickenBTN", "Chicken"),
               ("porkChopsBTN", "Pork Chops")]


def _nb(value):
    """Keeps a number with its unit on one line ("145 °F", "1 in")."""
    for unit in (" °F", " °C", " in ", " in)", " cm", " oz", " minutes"):
        value = value.replace(unit, "\u00a0" + unit[1:])
    return value


def _tips_panel(index, panel):
    children = [
        # The meat on the grate, the grate is part of the background.
        _pic("meatPicture", 88, 196, panel["art"], scale=1.2),
        _box("doneWhenTitle", 64, 376, "DONE WHEN", 288, 34, 20, align="center", bold=True,
             color=CHARCOAL, valign="middle"),
        _box("doneWhenF", 120, 412, _nb(panel["fahrenheit"]), 228, 64, 52, align="center",
             bold=True, valign="middle"),
        _box("doneWhenC", 120, 470, _nb(panel["celsius"]), 228, 38, 30, align="center",
             bold=True, color=GOLD, valign="middle"),
        _box("doneWhenThen", 120, 506, panel["then"], 228, 30, 20, align="center", bold=True,
             valign="middle"),
        _box("doneWhenNote", 76, 540, panel["note"], 264, 46, 18, align="center",
             valign="middle"),
    ]
    for i, (icon, heading, body) in enumerate(panel["tips"]):
        y = TIP_SLOTS[i]
        children.append(_group(f"tip{i + 1}", 0, 0, [
            _pic("icon", 388, y + 8, f"guides/tip_icons.svg#{icon}"),
            _box("heading", TIP_TEXT_X, y - 2, heading, TIP_TEXT_W, 30, 22, bold=True,
                 color=GOLD, valign="middle"),
            _box("body", TIP_TEXT_X, y + 28, _nb(body), TIP_TEXT_W, 50, 20),
        ]))
    return _group(panel["name"], 0, 0, children, visible=index == 0)


def tips():
    ml = _ml()
    children = [
        {"name": "tipsBackground", "art": "guides/tips_background.svg", "opaque": True},
        ml.heading("Grilling tips"),
        {"name": "backBTN", "x": 16, "y": 13, "art": "ui/back.svg"},
        {"name": "meatNav_mc", "x": TABS_X, "y": TABS_Y, "hit": False,
         "frames": [f"guides/tabs.svg#tab{k}" for k in range(1, 5)]},
    ]
    # Each tab's caption is the button's own text, so the whole tab takes the tap.
    for i, (name, caption) in enumerate(TAB_BUTTONS):
        children.append({"name": name, "x": TABS_X + TAB_W * i, "y": TABS_Y, "hit": True,
                         "text": ml.text(caption, TAB_W, TAB_H, 22)})
    children += [_tips_panel(i, p) for i, p in enumerate(PANELS)]
    return {"name": "tipsScreen", "children": children}


# --- how to use the app ----------------------------------------------------------

def help_screen():
    ml = _ml()
    return {"name": "helpScreen", "children": [
        {"name": "helpBackground", "art": "guides/help_background.svg", "opaque": True},
        {"name": "howToContent_mc", "x": 72, "y": 162, "hit": False,
         "children": [{"name": "pageArea", "hit": True, "text": ml.text("", 992, 4215, 10)}]},
        {"name": "helpTopBar", "x": 0, "y": 0, "art": "guides/help_topbar.svg", "opaque": True},
        ml.heading("How to use Emberlord"),
        {"name": "backBTN", "x": 16, "y": 13, "art": "ui/back.svg"},
    ]}
