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

# The page is 992 units wide; the app scrolls it from y 162 (its top showing)
# to y -3575 (its end showing), so it is 4215 tall and its content fills it.
PAGE_W, PAGE_H = 992, 4215
PAGE_X, PAGE_TOP = 72, 162
PAD = 24                    # inside a section's card, at the sides
BOTTOM = 18                 # inside a section's card, under its content
GAP = 16                    # between cards
BODY_TOP = 84               # under a section's heading
PIC_W = 340                 # the picture column
TEXT_W = PAGE_W - 3 * PAD - PIC_W   # 580, the text column beside it
LEFT, RIGHT = PAD, PAD * 2 + TEXT_W  # x of the left and the right column
SIZE = 20                   # body text
LINE = 24                   # its line spacing, rounded up
PARA = 10                   # between paragraphs

BANNER_GREY, BANNER_RED, BANNER_GREEN = "#666666", "#FF0000", "#00CC00"


class Flow:
    """Paragraphs and bullets down a column; each says how many lines it takes."""

    def __init__(self, x, y, width, size=SIZE, line=LINE):
        self.x, self.y, self.width, self.size, self.line = x, y, width, size, line
        self.nodes = []

    def para(self, value, lines, bold=False, color=CREAM):
        n = len(self.nodes)
        self.nodes.append(_box(f"text{n}", self.x, self.y, value, self.width,
                               lines * self.line + 4, self.size, bold=bold, color=color))
        self.y += lines * self.line + PARA
        return self

    def bullet(self, value, lines):
        n = len(self.nodes)
        self.nodes.append(_box(f"bullet{n}", self.x, self.y, "•", 20, self.line, self.size,
                               bold=True, color=EMBER))
        self.nodes.append(_box(f"text{n}", self.x + 22, self.y, value, self.width - 22,
                               lines * self.line + 4, self.size))
        self.y += lines * self.line + PARA // 2
        return self

    def icon_row(self, art, value, lines, art_w, art_h, scale=None, text_x=None, min_h=None):
        """A picture at the left of the column and its text beside it, both centred."""
        n = len(self.nodes)
        text_x = self.x + art_w + 14 if text_x is None else text_x
        text_h = lines * self.line + 4
        row_h = max(art_h, text_h, min_h or 0)
        self.nodes.append(_pic(f"pic{n}", self.x, self.y + (row_h - art_h) / 2, art, scale))
        self.nodes.append(_box(f"text{n}", text_x, self.y + (row_h - text_h) / 2, value,
                               self.x + self.width - text_x, text_h, self.size))
        self.y += row_h + 10
        return self


def _banner(name, x, y, tint, value):
    """A grill position's banner as the board shows it."""
    return _group(name, x, y, [
        _pic("banner", 0, 0, "board/banner.svg", tint=tint),
        _box("label", 0, 0, value, 180, 36, 24, align="center", bold=True, valign="middle"),
    ])


def _grill_cell(name, x, y, scale, parts):
    """One grill position of the board, drawn from the board's own pictures at the
    places make_layouts.position() gives them inside a cell."""
    children = [_pic("cell", -9, -85, "board/board.svg#cell1")] + parts
    return _group(name, x, y, children, scale=scale)


def _see(key):
    """"section N" for the section with this key."""
    keys = [k for k, _title, _build in SECTIONS]
    return f"section {keys.index(key) + 1}"


def _title_buttons(top):
    items = [("highscores", "Scores: the leaderboards; on a computer, which has none, your "
                            "total, best cook and last 50 cooks."),
             ("achievements", f"Badges: your lifetime counts and badges ({_see('badges')})."),
             ("photo", f"Photo: opens the camera ({_see('photos')})."),
             ("tips", f"Tips: grilling tips for each meat ({_see('tips')})."),
             ("help", "Help: this page.")]
    nodes = []
    for i, (art, value) in enumerate(items):
        col, row = i % 2, i // 2
        x, y = LEFT + col * 484, top + row * 76
        nodes.append(_pic(f"{art}Button", x, y, f"title/{art}.svg", scale=0.56))
        nodes.append(_box(f"{art}Text", x + 74, y - 5, value, 400, 72, SIZE, valign="middle"))
    x, y = LEFT + 484, top + 2 * 76
    nodes.append(_pic("websiteButton", x, y + 11, "title/website.svg", scale=0.8))
    nodes.append(_box("websiteText", x + 206, y - 5, "Emberlord on the web.", 268, 72, SIZE,
                      valign="middle"))
    return top + 3 * 76 - 14, nodes


def _section_title_screen():
    flow = Flow(LEFT, BODY_TOP, TEXT_W)
    flow.para("START GRILLING uncovers the grill board. The house button at its top left "
              "brings this screen back at any time; the cook goes on beneath it, alarms "
              "included.", 3)
    pics = [_pic("startButton", RIGHT, BODY_TOP - 2, "title/start.svg", scale=0.8),
            _pic("homeButton", RIGHT + 272, BODY_TOP + 2, "board/home.svg")]
    end, buttons = _title_buttons(max(flow.y, BODY_TOP + 76) + 6)
    return end, flow.nodes + pics + buttons


def _section_add_meat():
    flow = Flow(LEFT + PIC_W + PAD, BODY_TOP, TEXT_W)
    flow.para("The grill has six positions. Tap ADD MEAT on any free one, then choose the "
              "meat: Steak, Burger, Chicken or Pork Chop.", 3)
    flow.bullet("Steak: the cut (T-Bone, Striploin, Ribeye, Tenderloin or Top Sirloin), then "
                "the doneness (Blue Rare, Rare, Medium Rare, Medium, Medium Well or Well Done).", 3)
    flow.bullet("Burger: the size, 6 oz or 8 oz.", 1)
    flow.bullet("Chicken or Pork Chop: Bone-In or Boneless.", 1)
    flow.y += PARA // 2
    flow.para("Each menu has a back button, and its bottom line says which grill position "
              "it fills.", 2)
    pics = [_pic("addMeat", LEFT + 80, BODY_TOP + 2, "board/selector.svg"),
            _pic("menuBack", LEFT + 4, BODY_TOP + 6, "ui/back.svg", scale=0.8)]
    for i, art in enumerate(("steak", "burger", "chicken", "porkchop")):
        pics.append(_pic(f"{art}Choice", LEFT + 2 + 86 * i, BODY_TOP + 160, f"menu/{art}.svg",
                         scale=0.62))
    pics.append(_box("positionLine", LEFT, BODY_TOP + 220, "For grill position 1", PIC_W, 30,
                     20, align="center", bold=True, color=GOLD, valign="middle"))
    return max(flow.y - PARA, BODY_TOP + 250), flow.nodes + pics


def _section_cook_side():
    flow = Flow(LEFT, BODY_TOP, TEXT_W)
    flow.para("The piece lands on its position under a START banner, with its heat gauge "
              "beside it; the caption under the gauge says what the piece is and which side "
              "cooks.", 3)
    flow.para("Tap the piece, or its START banner, to put it on the heat: the banner turns grey "
              "and counts the side down in minutes:seconds. While a side counts down, taps on "
              "the piece do nothing.", 4)
    flow.icon_row("board/plus10.svg", "adds ten seconds to the side counting down.",
                  1, 56, 40, text_x=LEFT + 72)
    flow.icon_row("board/cancel.svg", "takes the piece off, without points (asks first while it counts).", 2, 56,
                  40, text_x=LEFT + 72)
    flow.nodes[-2]["x"] += 8  # the 40-unit cross centred under the 56-unit +10
    flow.y += PARA
    flow.para("The gauge shows the heat each side wants: High, Medium-high or Low. Tap a gauge "
              "to enlarge it; tap it again, or start the next side, to shrink it.", 3)
    caption = _box("caption", 8, 210, "T-Bone · Rare\nside 1 of 4", _ml().CAPTION_W,
                   _ml().CAPTION_H, 13, align="center", valign="middle")
    caption["art"] = "board/caption.svg"
    cell = _grill_cell("cookingCell", RIGHT, BODY_TOP, 0.94, [
        _pic("piece", 125, 78, "meat/tbone.svg#frame1"),
        _banner("timer", 125, 14, BANNER_GREY, "2:02"),
        _pic("cancel", 314, 12, "board/cancel.svg"),
        _pic("plus10", 197, 224, "board/plus10.svg"),
        _pic("gauge", 21, 100, "board/gauge.svg#high"),
        caption,
    ])
    gauges_y = BODY_TOP + 274 * 0.94 + 14
    gauges = [_pic(f"{level}Gauge", RIGHT + 54 + 84 * i, gauges_y, f"board/gauge.svg#{level}")
              for i, level in enumerate(("high", "medhigh", "low"))]
    return max(flow.y - PARA, gauges_y + 80), flow.nodes + [cell] + gauges


def _section_flip():
    strip = []
    states = [("START", BANNER_GREY, "Tap to start"), ("2:02", BANNER_GREY, "Side cooking"),
              ("FLIP", BANNER_RED, "Turn it, tap it"), ("DONE", BANNER_GREEN, "Cooked")]
    step = (PAGE_W - 2 * PAD - 180) / 3
    for i, (value, tint, caption) in enumerate(states):
        x = LEFT + step * i
        strip.append(_banner(f"state{i + 1}", x, BODY_TOP + 2, tint, value))
        strip.append(_box(f"stateText{i + 1}", x - 10, BODY_TOP + 50, caption, 200, 28, 20,
                          align="center", bold=True, color=MUTED, valign="middle"))
        if i < 3:
            strip.append(_pic(f"stateArrow{i + 1}", x + 180 + (step - 180 - 34) / 2,
                              BODY_TOP + 7, "guides/arrow.svg"))
    top = BODY_TOP + 92
    flow = Flow(LEFT, top, TEXT_W)
    flow.para("When a side reaches zero the banner turns red and says FLIP, and an alarm "
              "rings until a piece is tapped.", 2)
    flow.para("Turn the meat over and tap the piece to start the next side; that also stops "
              "the alarm.", 2)
    flow.para("Steaks and pork chops have four sides (two turns for each face, for the grill "
              "marks); burgers and chicken two.", 2)
    # A T-bone's four looks, raw to crosshatched.
    frames = [_pic(f"look{k + 1}", RIGHT - 8 + 88 * k, (top + flow.y - PARA) / 2 - 31,
                   f"meat/tbone.svg#frame{k + 1}", scale=0.44) for k in range(4)]
    return flow.y - PARA, strip + flow.nodes + frames


POINTS = [("tbone", "T-Bone", 500), ("tenderloin", "Tenderloin", 600),
          ("striploin", "Striploin", 400), ("ribeye", "Ribeye", 400),
          ("topsirloin", "Top Sirloin", 300), ("burger8oz", "Burger", 100),
          ("chickenboneless", "Chicken", 200), ("porkchopbonein", "Pork Chop", 200)]


def _section_done():
    flow = Flow(LEFT, BODY_TOP, TEXT_W)
    flow.para("After the last side the banner turns green and says DONE, a chime plays, and "
              "the piece scores at once. The total at the top right is stored immediately. A "
              "DONE piece stays on its position until the cook is over.", 4)
    table = []
    top = flow.y
    for i, (icon, name, points) in enumerate(POINTS):
        col, row = i // 4, i % 4
        x, y = LEFT + col * 296, top + row * 44
        last = "frame2" if icon.startswith(("burger", "chicken")) else "frame4"
        table += [_pic(f"{icon}Icon", x, y, f"meat/{icon}.svg#{last}", scale=0.3),
                  _box(f"{icon}Name", x + 66, y, name, 140, 42, SIZE, bold=True,
                       valign="middle"),
                  _box(f"{icon}Points", x + 196, y, str(points), 62, 42, 22, align="right",
                       bold=True, color=GOLD, valign="middle"),
                  _pic(f"{icon}Coin", x + 262, y + 9, "board/points_icon.svg", scale=0.6)]
    cell = _grill_cell("doneCell", RIGHT, BODY_TOP, 0.94, [
        _pic("piece", 125, 78, "meat/tbone.svg#frame4"),
        _banner("done", 125, 14, BANNER_GREEN, "DONE"),
    ])
    total = [_pic("totalCoin", RIGHT + 150, BODY_TOP + 274, "board/points_icon.svg"),
             _box("total", RIGHT + 196, BODY_TOP + 266, "1500", 140, 56, 36, bold=True,
                  valign="middle")]
    return max(top + 4 * 44, BODY_TOP + 322), flow.nodes + table + [cell] + total


def _card_thumbnail():
    """The completion card at a third of its size, from the card's own pictures."""
    def button(name, x, art, value):
        return _group(name, x, 350, [_pic("art", 0, 0, art),
                                     _box("label", -30, 92, value, 150, 27, 18,
                                          align="center", bold=True)])
    return _group("cardThumbnail", LEFT, BODY_TOP + 4, [
        _pic("card", 0, 0, "card/complete_card.svg"),
        _box("points", 318, 170, "1500", 500, 130, 100, align="center", bold=True,
             valign="middle"),
        button("scores", 373, "card/highscores.svg", "Scores"),
        button("photo", 523, "card/photo.svg", "Photo"),
        button("badges", 673, "card/achievements.svg", "Badges"),
        _pic("share", 318, 500, "card/share.svg"),
        _pic("done", 578, 495, "card/done.svg"),
    ], scale=0.3)


def _section_card():
    x = LEFT + PIC_W + PAD
    flow = Flow(x, BODY_TOP, TEXT_W)
    flow.para("When nothing is cooking any more, the completion card shows the cook's points. "
              "Its buttons:", 2)
    flow.y -= 2
    for art, value in (("highscores", "Scores: the leaderboards, or your own scores."),
                       ("photo", f"Photo: opens the camera ({_see('photos')})."),
                       ("achievements", f"Badges: your badges ({_see('badges')}).")):
        flow.icon_row(f"card/{art}.svg", value, 1, 45, 45, scale=0.5, text_x=x + 64)
        flow.y -= 6
    rows = Flow(LEFT, max(flow.y, BODY_TOP + 204) + 8, PAGE_W - 2 * PAD)
    rows.icon_row("card/share.svg", "Share score saves a 600 x 600 picture of the score with a "
                  "message in the Pictures/Emberlord folder, and copies the message to the "
                  "clipboard.", 2, 120, 36, scale=0.6, text_x=LEFT + 140)
    rows.icon_row("card/done.svg", "Done clears the grill for the next cook.", 1, 120, 35,
                  scale=0.5, text_x=LEFT + 140)
    return rows.y - 10, flow.nodes + rows.nodes + [_card_thumbnail()]


def _section_bonus():
    banner = _group("offer", (PAGE_W - 760) / 2, BODY_TOP, [
        _pic("banner", 0, 0, "ui/ads_banner.svg"),
        _box("offerText", 66, 9, "Watch a short ad for 100 bonus points?", 320, 50, 19,
             bold=True, valign="middle"),
        _group("yes", 404, 12, [_pic("pill", 0, 0, "ui/pill_small.svg"),
                                _box("label", 0, 9, "Yes!", 160, 30, 20, align="center",
                                     bold=True, valign="middle")]),
        _group("no", 582, 12, [_pic("pill", 0, 0, "ui/pill_small.svg"),
                               _box("label", 0, 9, "No thanks", 160, 30, 20, align="center",
                                    bold=True, valign="middle")]),
    ])
    flow = Flow(LEFT, BODY_TOP + 88, PAGE_W - 2 * PAD)
    flow.para("Once per cook, when the first side starts, a banner at the top offers 100 bonus "
              "points for watching a short advertisement. The points come when the "
              "advertisement is closed. A desktop computer shows no advertisements: there Yes "
              "only sends the banner away.", 3)
    return flow.y - PARA, [banner] + flow.nodes


def _section_photos():
    flow = Flow(LEFT, BODY_TOP, TEXT_W)
    flow.para("Photo, on the title screen or the completion card, opens the camera. On a "
              "computer that is a webcam if one is connected; otherwise a file chooser, for a "
              "picture already taken. You can also drop a picture file on the window.", 4)
    flow.icon_row("photos/gesture_drag.svg", "Drag the photo to move it.", 1, 44, 44)
    flow.icon_row("photos/gesture_pinch.svg", "Scroll to zoom (pinch with two fingers on a "
                  "touch screen).", 2, 44, 44)
    flow.icon_row("photos/gesture_turn.svg", "Shift + scroll, or two fingers, turns it.", 1, 44,
                  44)
    crop_y = flow.y
    flow.para("Crop cuts the square. Then the app asks whether the photo may go on the "
              "Emberlord wall of fame: Yes posts it and earns 250 points; No skips it.", 3)
    share_y = flow.y
    flow.para("Share saves a 600 x 600 card with the photo; Done or the back arrow leaves.", 2)

    def pill(name, x, y, art, value, scale=None):
        return _group(name, x, y, [_pic("pill", 0, 0, f"photos/{art}.svg"),
                                   _box("label", 54, 12, value, 144, 36, 21, align="center",
                                        bold=True, valign="middle")], scale=scale)
    square = 240 * 0.9
    pills_y = max(BODY_TOP + square + 12, crop_y - 10)
    pics = [_pic("square", RIGHT + 62, BODY_TOP, "guides/photo_square.svg", scale=0.9),
            _pic("photo", RIGHT + 76, BODY_TOP + 42, "meat/tbone.svg#frame4", rotation=-12,
                 scale=0.9),
            pill("crop", RIGHT + 70, pills_y, "pill_crop", "Crop"),
            pill("yes", RIGHT, pills_y + 72, "pill_yes", "Yes", 0.8),
            pill("no", RIGHT + 180, pills_y + 72, "pill_no", "No", 0.8),
            pill("share", RIGHT, max(pills_y + 132, share_y), "pill_share", "Share", 0.8),
            pill("done", RIGHT + 180, max(pills_y + 132, share_y), "pill_done", "Done", 0.8)]
    return max(flow.y - PARA, max(pills_y + 132, share_y) + 48), flow.nodes + pics


BADGES = ["A first steak, pork chop or chicken", "10 pieces", "20 pieces", "50 pieces",
          "10 burgers", "20 pork chops", "Every steak cut once",
          "A steak, a pork chop and a chicken", "50 chicken", "70 pork chops", "100 steaks",
          "5 chicken, 70 pork chops and 100 steaks"]


def _section_badges():
    flow = Flow(LEFT, BODY_TOP, TEXT_W)
    flow.para("The Badges screen keeps lifetime counts of every cut, and of whole animals: "
              "100 steaks make a cow, and so do 300 6-oz or 250 8-oz burgers; 5 chicken "
              "breasts make a chicken; 70 pork chops a pig.", 4)
    animals = []
    for i, (art, name) in enumerate((("cow", "Cow"), ("pig", "Pig"), ("chicken", "Chicken"))):
        x = RIGHT + 20 + 110 * i
        animals += [_pic(f"{art}Icon", x, BODY_TOP, f"achievements/{art}.svg"),
                    _box(f"{art}Name", x - 20, BODY_TOP + 62, name, 100, 26, 18,
                         align="center", bold=True, color=GOLD, valign="middle")]
    top = max(flow.y, BODY_TOP + 92)
    grid = [_box("badgesLine", LEFT, top, "Twelve badges, lit once earned:", 900, 30, SIZE,
                 bold=True, color=GOLD, valign="middle")]
    top += 36
    for b, value in enumerate(BADGES):
        col, row = b % 3, b // 3
        x, y = LEFT + col * 316, top + row * 74
        grid += [_pic(f"badge{b + 1}", x, y, f"achievements/badge{b + 1}.svg", scale=0.64),
                 _box(f"badge{b + 1}Text", x + 82, y - 2, f"{b + 1}: {value}", 226, 74, SIZE,
                      valign="middle")]
    return top + 3 * 74 + 70, flow.nodes + animals + grid


def _section_tips():
    flow = Flow(LEFT + 96, BODY_TOP, HALF_W - 2 * PAD - 96)
    flow.para("The Tips screen has grilling tips for each meat; its tabs choose the meat.", 3)
    tabs = [_pic("strip", 0, 0, "guides/tabs.svg#tab1")]
    for i, (_name, caption) in enumerate(TAB_BUTTONS):
        tabs.append(_box(f"tab{i + 1}", TAB_W * i, 0, caption, TAB_W, TAB_H, 22, align="center",
                         bold=True, valign="middle"))
    pics = [_pic("tipsButton", LEFT, BODY_TOP - 2, "title/tips.svg", scale=0.72),
            _group("tabs", LEFT, BODY_TOP + 96, tabs, scale=0.55)]
    return max(flow.y - PARA, BODY_TOP + 96 + 64 * 0.55), flow.nodes + pics


def _section_taps():
    flow = Flow(LEFT + 96, BODY_TOP, HALF_W - 2 * PAD - 96)
    flow.para("A touch counts as a tap only when the finger comes up within 25 units of where "
              "it went down (the screen is 1136 units wide). Sliding off a button cancels it.",
              5)
    pics = [_pic("tap", LEFT - 10, BODY_TOP - 6, "guides/tap.svg", scale=0.8),
            _pic("slideOff", LEFT - 6, BODY_TOP + 84, "guides/slide_off.svg", scale=0.45)]
    return max(flow.y - PARA, BODY_TOP + 134), flow.nodes + pics


# (key, heading, builder); a builder gives the height its content takes and the
# nodes, placed from the section's top-left corner. The sections whose keys are
# in HALF share one row of the page, side by side.
SECTIONS = [
    ("title", "The title screen", _section_title_screen),
    ("add", "Put meat on the grill", _section_add_meat),
    ("cook", "Cook a side", _section_cook_side),
    ("flip", "FLIP!", _section_flip),
    ("done", "DONE, and points", _section_done),
    ("card", "The completion card", _section_card),
    ("bonus", "Bonus points", _section_bonus),
    ("photos", "Photos", _section_photos),
    ("badges", "Badges", _section_badges),
    ("tips", "Grilling tips", _section_tips),
    ("taps", "Taps and touches", _section_taps),
]
HALF = ("tips", "taps")
HALF_W = (PAGE_W - GAP) // 2


def help_sections():
    """[(number, title, x, y, width, height, nodes)] down the page."""
    out, y, row = [], 0, []
    for number, (key, title, build) in enumerate(SECTIONS, start=1):
        height, nodes = build()
        height = round(height + BOTTOM)
        if key in HALF:
            row.append((number, title, height, nodes))
            if len(row) < 2:
                continue
            tallest = max(h for _n, _t, h, _c in row)
            for i, (n, t, _h, c) in enumerate(row):
                out.append((n, t, i * (HALF_W + GAP), y, HALF_W, tallest, c))
            y += tallest + GAP
            row = []
            continue
        out.append((number, title, 0, y, PAGE_W, height, nodes))
        y += height + GAP
    return out


def _section_node(number, title, x, y, width, height, nodes):
    head = [_pic("card", 0, 0, f"guides/help_cards.svg#card{number}"),
            _pic("numberBadge", 20, 12, "guides/section_badge.svg"),
            _box("number", 20, 12, str(number), 56, 56, 26, align="center", bold=True,
                 valign="middle"),
            _box("title", 92, 14, title, width - 92 - PAD, 52, 30, bold=True, color=GOLD,
                 valign="middle")]
    return _group(f"section{number}", x, y, head + nodes)


def help_screen():
    ml = _ml()
    page = [{"name": "pageArea", "hit": True, "text": ml.text("", PAGE_W, PAGE_H, 10)}]
    page += [_section_node(*s) for s in help_sections()]
    return {"name": "helpScreen", "children": [
        {"name": "helpBackground", "art": "guides/help_background.svg", "opaque": True},
        {"name": "howToContent_mc", "x": PAGE_X, "y": PAGE_TOP, "hit": False, "children": page},
        {"name": "helpTopBar", "x": 0, "y": 0, "art": "guides/help_topbar.svg", "opaque": True},
        ml.heading("How to use Emberlord"),
        {"name": "backBTN", "x": 16, "y": 13, "art": "ui/back.svg"},
    ]}


def help_cards_svg():
    """guides/help_cards.svg: one card per section (element cardN), each at the origin."""
    cards = []
    for number, _title, _x, _y, width, height, _nodes in help_sections():
        cards.append(
            f'<g id="card{number}">\n'
            f'<rect x="0" y="6" width="{width}" height="{height}" rx="18" fill="#15110f"/>\n'
            f'<rect x="0" y="0" width="{width}" height="{height}" rx="18" fill="url(#panelg)"/>\n'
            f'<rect x="2" y="2" width="{width - 4}" height="{height - 4}" rx="16" fill="none" '
            f'stroke="#4a3c34" stroke-width="2"/>\n'
            f'<rect x="92" y="70" width="{width - 92 - PAD}" height="2" fill="#5e2f1a"/>\n'
            f'</g>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{PAGE_W}" height="{PAGE_H}" '
            f'viewBox="0 0 {PAGE_W} {PAGE_H}">\n<defs>\n'
            '<linearGradient id="panelg" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#3a302a"/><stop offset="1" stop-color="#332a25"/>'
            '</linearGradient>\n</defs>\n' + "\n".join(cards) + "\n</svg>\n")


if __name__ == "__main__":
    import sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art",
                          "guides", "help_cards.svg")
    with open(target, "w") as f:
        f.write(help_cards_svg())
    end = max(s[3] + s[5] for s in help_sections())
    print(f"wrote {os.path.normpath(target)}; the page's content ends at y {end}")
