#!/usr/bin/env python3
"""Writes the layout files in assets/layouts/ from the geometry below.

The board has six grill positions whose elements are direct children of the
board; writing them out by hand would repeat the same block six times, so the
layouts are generated here and the JSON output is committed. Edit this script,
run it, and commit both.
"""
import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ROOT = os.path.join(ASSETS, "layouts")
# What each meat is (icons, sides, menu buttons, captions) comes from the one
# catalogue the app and the tests read too.
with open(os.path.join(ASSETS, "catalogue.json")) as f:
    CATALOGUE = json.load(f)
SIDES = {k["kind"]: k["sides"] for k in CATALOGUE["kinds"]}

CREAM = "#FFF4E0"
CHARCOAL = "#2B2420"


def text(value, width, height, size, align="center", bold=True, color=CREAM, **extra):
    t = {"value": value, "width": width, "height": height, "size": size, "align": align,
         "bold": bold, "color": color}
    t.update(extra)
    return t


def label(name, x, y, value, width, size=18, hit=False, **kw):
    """A text field; hit=True when it is part of a button and should catch taps."""
    node = {"name": name, "x": x, "y": y, "hit": hit,
            "text": text(value, width, kw.pop("height", size * 1.5), size, **kw)}
    return node


# The toast's lower edge: just above the window's.
TOAST_BOTTOM = 636

# --- the board --------------------------------------------------------------

ICONS = [p["icon"] for p in CATALOGUE["pieces"]]
ICON_SIDES = {p["icon"]: SIDES[p["kind"]] for p in CATALOGUE["pieces"]}

# Heat gauge origins (scale 1); the pictures sit at an offset inside each gauge
# so that both this place and the enlarged one (scale 2) show the gauge on screen.
GAUGE_ORIGIN = {1: (-320.05, 155.05), 2: (53.95, 155.05), 3: (431.95, 155.05),
                4: (-320.05, 232), 5: (53.95, 232), 6: (431.95, 232)}
GAUGE_ART = {1: (350, 30), 2: (350, 30), 3: (350, 30), 4: (350, 201), 5: (350, 201),
             6: (350, 201)}


# The caption plate under a position's gauge (board/caption.svg is its size).
CAPTION_W, CAPTION_H = 176, 40


def cell(n):
    """Top-left corner of grill position n's cell (360 x 270)."""
    col, row = (n - 1) % 3, (n - 1) // 3
    return 9 + 379 * col, 85 + 280 * row


def icon_frames(icon):
    count = ICON_SIDES[icon]
    return [f"meat/{icon}.svg#frame{k}" for k in range(1, count + 1)]


def position(n):
    L, T = cell(n)
    nodes = [{"name": f"grillSelector{n}BTN", "x": L + 70, "y": T + 60, "art": "board/selector.svg"}]
    for icon in ICONS:
        nodes.append({"name": f"{icon}{n}", "x": L + 125, "y": T + 78, "frames": icon_frames(icon)})
    # The banner answers a tap like the piece it names.
    nodes.append({"name": f"grill{n}Banner_mc", "x": L + 125, "y": T + 14, "art": "board/banner.svg",
                  "tint": "#666666"})
    nodes.append(label(f"grillBannerText{n}", L + 125, T + 14, "", 180, size=24, height=36))
    # What the piece is and which side cooks, under the heat gauge: two lines,
    # the name and the side, in a plate as wide as the cell's lower row leaves
    # (left of the +10, below every piece), so the longest name, "Tenderloin ·
    # Medium Rare", stays on its one line.
    caption = label(f"grillCaption{n}", L + 8, T + 210, "", CAPTION_W, size=13,
                    height=CAPTION_H, bold=False, valign="middle")
    caption["art"] = "board/caption.svg"
    caption["visible"] = False
    nodes.append(caption)
    nodes.append({"name": f"plus10_{n}BTN", "x": L + 197, "y": T + 224, "art": "board/plus10.svg"})
    nodes.append({"name": f"cancel{n}BTN", "x": L + 314, "y": T + 12, "art": "board/cancel.svg"})
    # The position's number, as the notices and screen readers name it, in
    # the cell's lower right corner: below every piece, right of the +10 and
    # clear of the gauge at either size, so it hides nothing.
    nodes.append({"name": f"grillNumber{n}", "x": L + 306, "y": T + 222, "art": "board/number.svg",
                  "hit": False,
                  "children": [label("digit", 0, 7, str(n), 40, size=22, height=28)]})
    return nodes


def gauge(n):
    x, y = GAUGE_ORIGIN[n]
    ax, ay = GAUGE_ART[n]
    return {"name": f"grill{n}Temp", "x": x, "y": y, "artX": ax, "artY": ay,
            "frames": [{"label": "High", "art": "board/gauge.svg#high"},
                       {"label": "MedHigh", "art": "board/gauge.svg#medhigh"},
                       {"label": "Low", "art": "board/gauge.svg#low"}]}


def board():
    children = [{"name": "grillBackground", "art": "board/board.svg", "opaque": True}]
    for n in range(1, 7):
        children += position(n)
    children += [gauge(n) for n in range(1, 7)]
    children += [
        {"name": "homeBTN", "x": 16, "y": 8, "art": "board/home.svg"},
        # The kitchen view's button, right of the ad offer's place.
        {"name": "kitchenBTN", "x": 872, "y": 12, "art": "board/kitchen.svg"},
        {"name": "pointsIcon_mc", "x": 1000, "y": 20, "art": "board/points_icon.svg", "hit": False},
        {"name": "myPoints", "x": 1012, "y": 12, "hit": False,
         "text": text("0", 100, 56, 36, align="right", color=CREAM, autoSize="right")},
    ]
    # Overlays, lowest first. The ad offer lies in the top bar between the home
    # button and the total, under every other overlay: an offer left
    # unanswered never hides a menu, the card or a control of the board.
    children += [
        {"include": "adsForPoints.json", "name": "adsForPointsBanner_mc", "x": 100, "y": -110},
        # The countdowns large, for reading across the kitchen: over the
        # board and its offer, under the menus, the card and the screens.
        {"include": "kitchenView.json", "name": "kitchenView_mc", "visible": False},
        {"include": "chooseMeatMenu.json", "name": "chooseMeatMenu_mc", "y": -640},
        {"include": "chooseSteakType.json", "name": "chooseSteakType_mc", "y": -640},
        {"include": "chooseSteakDoneness.json", "name": "chooseSteakDoneness_mc", "y": -640},
        {"include": "chooseBurgerSize.json", "name": "chooseBurgerSize_mc", "y": -640},
        {"include": "chooseChickenOption.json", "name": "chooseChickenOption_mc", "y": -640},
        {"include": "choosePorkChopOption.json", "name": "choosePorkChopOption_mc", "y": -640},
        {"include": "completeCard.json", "name": "completeCard_mc", "y": 640},
        {"include": "titleScreen.json", "name": "titleScreen_mc", "y": 0},
        {"include": "achievements.json", "name": "achievements_mc", "y": -640},
        {"include": "scores.json", "name": "scores_mc", "y": -640,
         "clip": {"width": 1136, "height": 640}},
        {"include": "tips.json", "name": "tips_mc", "y": -640},
        {"include": "help.json", "name": "help_mc", "y": -640,
         "clip": {"width": 1136, "height": 640}},
        {"include": "photos.json", "name": "photos_mc", "y": -760,
         "clip": {"width": 1136, "height": 640}},
        {"name": "transitionPanel_mc", "y": 642, "art": "ui/panel.svg", "opaque": True,
         "children": [label("transitionText", 0, 290, "One moment...", 1136, size=32)]},
        {"include": "question.json", "name": "question_mc"},
        # A line that tells what an action did, over everything, fading, at
        # the bottom of the window: under the completion card's buttons,
        # over its bottom edge. A text too long for one line takes the
        # second frame, two lines high, which grows upwards.
        {"name": "toast_mc", "x": 218, "y": TOAST_BOTTOM - 44, "visible": False, "hit": False,
         "frames": [{"label": "oneLine", "art": "ui/toast.svg"},
                    {"label": "twoLines", "art": "ui/toast_two_lines.svg"}],
         "children": [label("toastText", 0, 8, "", 700, size=19, height=28, color=CREAM)]},
    ]
    return {"name": "board", "children": children}


# --- kitchen view -----------------------------------------------------------

def kitchen_view():
    """Each position's number, piece and countdown, the countdown's digits
    11% of the window's height, the cards where the positions are."""
    children = [
        {"name": "kitchenBackground", "art": "kitchen/background.svg", "opaque": True},
        {"name": "backBTN", "x": 16, "y": 13, "art": "ui/back.svg"},
        label("screenTitle", 0, 20, "Kitchen view", 1136, size=30),
    ]
    for n in range(1, 7):
        col, row = (n - 1) % 3, (n - 1) // 3
        children.append({
            "name": f"kitchen{n}_mc", "x": 9 + 379 * col, "y": 92 + 278 * row,
            "art": "kitchen/card.svg",
            "children": [
                {"name": "badge", "x": 14, "y": 10, "art": "board/number.svg", "scale": 1.45,
                 "hit": False, "children": [label("digit", 0, 7, str(n), 40, size=22, height=28)]},
                label("piece", 86, 6, "", 262, size=20, height=78, align="left", bold=False,
                      valign="middle"),
                # A tap on the time acts as a tap on the piece.
                label("time", 0, 100, "", 360, size=100, height=150, hit=True, valign="middle"),
            ]})
    return {"name": "kitchenView", "children": children}


# --- title screen -----------------------------------------------------------

def title_screen():
    children = [
        {"name": "titleBackground", "art": "title/background.svg", "opaque": True},
        {"name": "logo_mc", "x": 268, "y": 70, "art": "title/logo.svg", "hit": False},
        {"name": "startGrillingBTN", "x": 408, "y": 262, "art": "title/start.svg"},
    ]
    row = [("highScoresBTN", "highscores", "Scores"), ("showAchievementsBTN", "achievements", "Badges"),
           ("photoBTN", "photo", "Photo"), ("tipsBTN", "tips", "Tips"), ("helpBTN", "help", "Help")]
    for i, (name, art, caption) in enumerate(row):
        cx = 268 + 150 * i
        children.append({"name": name, "x": cx - 55, "y": 400, "art": f"title/{art}.svg",
                         "children": [label("caption", -20, 112, caption, 150, size=20, hit=True)]})
    children.append({"name": "websiteBTN", "x": 448, "y": 575, "art": "title/website.svg"})
    return {"name": "titleScreen", "children": children}


# --- choice menus -----------------------------------------------------------

def tile(name, x, y, caption, art, art_scale=1.0, art_x=30, art_y=22):
    icon = {"name": "icon", "x": art_x, "y": art_y, "art": art, "hit": False}
    if art_scale != 1.0:
        icon["scale"] = art_scale
    return {"name": name, "x": x, "y": y, "art": "ui/tile.svg",
            "children": [icon, label("caption", 0, 120, caption, 180, size=20, color=CHARCOAL, hit=True)]}


def menu(title, tiles):
    """tiles: list of (button name, caption, art, scale, dx, dy)."""
    children = [
        {"name": "menuBackground", "art": "ui/menu_card.svg"},
        label("menuTitle", 128, 70, title, 880, size=34, height=50),
        {"name": "backBTN", "x": 144, "y": 63, "art": "ui/back.svg"},
        # Which grill position the choice is for, written by the app.
        label("menuPosition", 128, 526, "", 880, size=20, height=32, color="#FFC233"),
    ]
    count = len(tiles)
    if count <= 4:
        rows = [tiles]
    else:
        rows = [tiles[:3], tiles[3:]]
    ys = [240] if len(rows) == 1 else [150, 345]
    for row, y in zip(rows, ys):
        width = len(row) * 180 + (len(row) - 1) * 40
        x0 = 128 + (880 - width) / 2
        for i, (name, caption, art, scale, dx, dy) in enumerate(row):
            children.append(tile(name, x0 + i * 220, y, caption, art, scale, dx, dy))
    return {"name": "menu", "children": children}


def meat_tile(piece):
    # A 200 x 140 meat picture at 0.6 fills 120 x 84 of the tile.
    return (piece["button"], piece["caption"], f"meat/{piece['icon']}.svg#frame1", 0.6, 30, 24)


def menu_tile(entry):
    return (entry["button"], entry["caption"], entry["art"], 1.0, 30, 22)


def menus():
    meat, doneness = CATALOGUE["meatMenu"], CATALOGUE["donenessMenu"]
    out = {meat["menu"].replace("_mc", ".json"):
           menu(meat["menuTitle"], [menu_tile(k) for k in CATALOGUE["kinds"]]),
           doneness["menu"].replace("_mc", ".json"):
           menu(doneness["menuTitle"], [menu_tile(d) for d in CATALOGUE["doneness"]])}
    for kind in CATALOGUE["kinds"]:
        pieces = [p for p in CATALOGUE["pieces"] if p["kind"] == kind["kind"]]
        out[kind["menu"].replace("_mc", ".json")] = menu(kind["menuTitle"], [meat_tile(p) for p in pieces])
    return out


# --- completion card --------------------------------------------------------

def round_button(name, x, y, art, caption):
    return {"name": name, "x": x, "y": y, "art": art,
            "children": [label("caption", -30, 92, caption, 150, size=18, hit=True)]}


def complete_card():
    share_card = {"name": "shareScoreCard_mc", "x": 1300, "y": 0, "children": [
        {"name": "shareBackground", "art": "card/share_card.svg"},
        label("pointsEarned", 60, 220, "0", 480, size=110, height=140),
    ]}
    return {"name": "completeCard", "children": [
        {"name": "cardBackground", "art": "card/complete_card.svg"},
        label("pointsEarned", 318, 170, "0", 500, size=100, height=130),
        round_button("highScoresBTN", 373, 350, "card/highscores.svg", "Scores"),
        round_button("photoBTN", 523, 350, "card/photo.svg", "Photo"),
        round_button("showAchievementsBTN", 673, 350, "card/achievements.svg", "Badges"),
        {"name": "shareBTN", "x": 318, "y": 500, "art": "card/share.svg"},
        {"name": "doneBTN", "x": 578, "y": 495, "art": "card/done.svg"},
        share_card,
    ]}


# --- achievements -----------------------------------------------------------

def achievements():
    counts = ICONS
    children = [{"name": "achievementsBackground", "art": "achievements/background.svg",
                 "opaque": True},
                {"name": "backBTN", "x": 16, "y": 13, "art": "ui/back.svg"}]
    # Numbers right-aligned in the boxes of the background (right edge 532).
    for k, name in enumerate(counts):
        children.append(label(name, 390, 150 + 38 * k, "0", 142, size=20, align="right", height=38))
    children.append(label("totalConsumption", 390, 577, "0", 142, size=22, align="right", height=38,
                          color="#FFC233"))
    animals = [("totalCows", "cow"), ("totalPigs", "pig"), ("totalChickens", "chicken")]
    for i, (name, art) in enumerate(animals):
        x = 590 + 177 * i
        children.append({"name": f"{art}Icon", "x": x + 12, "y": 123, "art": f"achievements/{art}.svg",
                         "hit": False})
        children.append(label(name, x + 84, 132, "0", 74, size=28, height=42))
    for b in range(12):
        c, r = b % 4, b // 4
        children.append({"name": f"achievement{b + 1}_mc", "x": 610 + 125 * c, "y": 260 + 125 * r,
                         "art": f"achievements/badge{b + 1}.svg", "alpha": 0.55, "hit": True})
    return {"name": "achievementsScreen", "children": children}


# --- pieces the screens share -----------------------------------------------

def heading(value):
    return label("screenTitle", 0, 20, value, 1136, size=40, height=56)


def icon_pill(name, x, y, art, caption, visible=True, size=21):
    """A 200 x 60 pill with its icon drawn at the left; the caption beside it."""
    node = {"name": name, "x": x, "y": y, "art": f"photos/{art}.svg",
            "children": [label("caption", 54, 12, caption, 144, size=size, hit=True)]}
    if not visible:
        node["visible"] = False
    return node


# The square the photo is framed in: the holder's top-left 378 x 378, where
# the crop's pictures are cut.
PHOTO_SQUARE = (380.6, 128)


def photos():
    sx, sy = PHOTO_SQUARE
    consent = {"name": "consentDialog_mc", "x": 0, "y": 642, "visible": False, "children": [
        {"name": "consentBackground", "art": "photos/consent_dialog.svg"},
        label("consentText", 100, 12, "Would you like your photo posted on the Emberlord wall of fame?",
              600, size=24, height=86, align="left", valign="middle"),
        icon_pill("yesBTN", 716, 25, "pill_yes", "Yes"),
        icon_pill("noBTN", 926, 25, "pill_no", "No"),
    ]}
    hints = [("gesture_drag", "Drag to move"), ("gesture_pinch", "Pinch or scroll to zoom"),
             ("gesture_turn", "Turn, or Shift + scroll")]
    instructions = {"name": "editInstructions_mc", "x": 0, "y": 511, "hit": False, "children": []}
    for i, (art, caption) in enumerate(hints):
        x = 150 + 300 * i
        instructions["children"] += [
            {"name": f"{art}Icon", "x": x, "y": 0, "art": f"photos/{art}.svg", "hit": False},
            label(f"{art}Text", x + 50, 4, caption, 250, size=18, height=36, align="left",
                  bold=False)]
    return {"name": "photosScreen", "children": [
        {"name": "photosBackground", "art": "photos/background.svg", "opaque": True},
        # The share picture's background, drawn off the screen into the picture.
        {"name": "socialCardBG_mc", "x": 1300, "y": 0, "art": "photos/share_card_bg.svg",
         "hit": False},
        {"name": "mcHolder", "x": sx, "y": sy, "children": [
            {"name": "mcImg", "x": 0, "y": 0},
            {"name": "mcMask", "x": 0, "y": 0, "hit": False, "text": text("", 378, 378, 10)},
        ]},
        {"name": "image_mc", "x": sx, "y": sy, "hit": False},
        # Outside the square the photo shows dimmed; pictures are drawn with
        # hard edges, so the dimming is the node's alpha, not the art's.
        {"name": "photoBox_mc", "x": 0, "y": 0, "visible": False, "hit": False, "children": [
            {"name": "dim", "art": "photos/photo_dim.svg", "alpha": 0.62, "hit": False},
            {"name": "frame", "art": "photos/photo_box.svg", "hit": False}]},
        {"name": "cameraBlackBar_mc", "x": 0, "y": 560, "visible": False, "hit": False,
         "art": "photos/black_bar.svg"},
        heading("Photo"),
        {"name": "watermark_mc", "x": 924, "y": 22, "art": "photos/watermark.svg", "hit": False},
        instructions,
        label("infoText", 0, 84, "", 1136, size=20),
        icon_pill("takePhotoBTN", 468, 570, "pill_take_photo", "Take photo"),
        icon_pill("cropBTN", 468, 570, "pill_crop", "Crop", visible=False),
        icon_pill("saveBTN", 40, 570, "pill_share", "Share", visible=False),
        {"name": "socialIcons_mc", "x": 260, "y": 570, "visible": False, "children": [
            icon_pill("facebookBTN", 0, 0, "pill_facebook", "Facebook"),
            icon_pill("twitterBTN", 210, 0, "pill_twitter", "Twitter"),
            icon_pill("instagramBTN", 420, 0, "pill_instagram", "Instagram")]},
        icon_pill("donePhotoBTN", 896, 570, "pill_done", "Done", visible=False),
        {"name": "backBTN", "x": 16, "y": 13, "art": "ui/back.svg"},
        consent,
    ]}


def question_pill(name, x, art):
    """A 240 x 60 pill of the question card, its icon at the left."""
    return {"name": name, "x": x, "y": 172, "art": f"ui/{art}.svg",
            "children": [label("caption", 58, 12, "", 174, size=20, hit=True)]}


def question():
    # A card over a dimmed board; the dim catches every tap meant for what
    # lies beneath while the question is up. The app writes the texts.
    return {"name": "question", "visible": False, "children": [
        {"name": "dim", "art": "ui/dim.svg", "alpha": 0.7, "hit": True},
        {"name": "card", "x": 274, "y": 180, "art": "ui/question_card.svg", "hit": True, "children": [
            label("questionText", 30, 36, "", 528, size=28, height=90),
            # Wider than the photo screen's pills, so that the longer
            # answers ("Keep cooking", "Take off") have room on one line.
            question_pill("confirmBTN", 40, "question_no"),
            question_pill("keepBTN", 308, "question_yes"),
        ]},
    ]}


def small_pill(name, x, y, caption):
    return {"name": name, "x": x, "y": y, "art": "ui/pill_small.svg",
            "children": [label("caption", 0, 9, caption, 160, size=20, hit=True)]}


def ads_for_points():
    # 760 x 72: it fits the 77-unit top bar, from x 100 to 860.
    return {"name": "adsForPoints", "children": [
        {"name": "adsBackground", "art": "ui/ads_banner.svg"},
        label("offerText", 66, 9, "Watch a short ad for 100 bonus points?", 320, size=19,
              height=50, align="left"),
        small_pill("yesBTN", 404, 12, "Yes!"), small_pill("noBTN", 582, 12, "No thanks"),
    ]}


# The tips and the how-to page are long texts with their pictures; they
# live in a module of their own.
from guide_layouts import help_screen, tips  # noqa: E402
from scores_layout import scores_screen  # noqa: E402


def main():
    files = {"board.json": board(), "titleScreen.json": title_screen(),
             "completeCard.json": complete_card(), "achievements.json": achievements(),
             "tips.json": tips(), "help.json": help_screen(), "photos.json": photos(),
             "adsForPoints.json": ads_for_points(), "question.json": question(),
             "scores.json": scores_screen(), "kitchenView.json": kitchen_view()}
    files.update(menus())
    os.makedirs(ROOT, exist_ok=True)
    for name, layout in files.items():
        with open(os.path.join(ROOT, name), "w") as f:
            json.dump(layout, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
