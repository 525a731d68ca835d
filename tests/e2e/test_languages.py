"""The app in another language, as a user of a German or Spanish desktop sees
it: started with that language's locale (or LANGUAGE), the title's buttons,
the meat menu, a banner at FLIP and the take-off question read as the
shipped translation has them (and not as the English source), every text
drawn inside its box; the scene dump says so of each text. What is expected
is read from translations/emberlord_<code>.ts, so the test follows the
translators' wording."""
import os
import xml.etree.ElementTree as ET

from harness import App, run
from test_cooking import place_steak

REPO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# How each language is asked for: the locale of a German desktop, and a
# Spanish speaker's LANGUAGE list on an English one (a language not shipped
# first).
LANGUAGES = [
    ("de", {"LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": "", "LANG": "de_DE.UTF-8"}),
    ("es", {"LANGUAGE": "pt_BR:es", "LC_ALL": "", "LC_MESSAGES": "", "LANG": "en_US.UTF-8"}),
]


def translations(code):
    """{(context, source): translation} of the shipped .ts file."""
    root = ET.parse(os.path.join(REPO, "translations", f"emberlord_{code}.ts")).getroot()
    out = {}
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            out[(name, message.findtext("source"))] = message.findtext("translation") or ""
    return out


def shown(table, context, source):
    text = table[(context, source)]
    assert text and text != source, f"[{context}] {source!r} is not translated"
    return text


def misfits(scene):
    return [f"{path}: {n['text']!r}" for path, n in scene.nodes.items()
            if n["visible"] and n["textFits"] is False]


def check_language(binary, code, env):
    table = translations(code)
    with App(binary, time_scale=20, extra_env=env) as app:
        scene = app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 0, what="the title")
        for button, source in [("highScoresBTN", "Scores"), ("tipsBTN", "Tips"),
                               ("helpBTN", "Help")]:
            assert scene[f"titleScreen_mc/{button}/caption"]["text"] == \
                shown(table, "titleScreen.json", source)
        assert not misfits(scene), misfits(scene)

        app.click("titleScreen_mc/startGrillingBTN")
        app.wait_for(lambda s: s["titleScreen_mc"]["y"] == 640, what="the board")
        app.click("grillSelector1BTN")
        scene = app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] == 0, what="the meat menu")
        assert scene["chooseMeatMenu_mc/menuTitle"]["text"] == \
            shown(table, "chooseMeatMenu.json", "What's going on the grill?")
        assert scene["chooseMeatMenu_mc/chickenBTN/caption"]["text"] == \
            shown(table, "chooseMeatMenu.json", "Chicken")
        assert not misfits(scene), misfits(scene)
        app.click("chooseMeatMenu_mc/backBTN")
        app.wait_for(lambda s: s["chooseMeatMenu_mc"]["y"] != 0, what="the board again")

        place_steak(app, 1)
        app.click("tbone1")
        app.wait_for(lambda s: s["adsForPointsBanner_mc"]["y"] == 0, what="the offer")
        app.click("adsForPointsBanner_mc/noBTN")
        app.click("cancel1BTN")
        scene = app.wait_for(lambda s: s["question_mc"]["visible"], what="the take-off question")
        piece = table[("catalogue (in a sentence)", "T-bone")] or "T-bone"
        assert scene["question_mc/card/questionText"]["text"] == \
            shown(table, "GrillBoard", "Take the %1 off? It will not score.").replace("%1", piece)
        assert scene["question_mc/card/confirmBTN/caption"]["text"] == \
            shown(table, "GrillBoard", "Take off")
        assert not misfits(scene), misfits(scene)
        app.click("question_mc/card/keepBTN")

        flip = shown(table, "banner", "FLIP")
        scene = app.wait_for(lambda s: s["grillBannerText1"]["text"] == flip, timeout=30,
                             what=f"the banner at {flip}")
        assert not misfits(scene), misfits(scene)


def make_test(code, env):
    def test(binary):
        check_language(binary, code, env)
    test.__name__ = f"test_the_app_speaks_{code}_with_every_text_inside_its_box"
    return test


if __name__ == "__main__":
    run([make_test(code, env) for code, env in LANGUAGES])
