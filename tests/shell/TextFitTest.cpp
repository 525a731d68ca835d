// Every text the app draws stays inside its box: the whole stage is drawn, as
// the window draws it, on every screen and in every state a user reaches, at
// the design's size and at the smallest window, and each text the renderer
// draws is measured against the box it is drawn in, in every language the app
// ships. Nothing here names the texts to look at, so a text added to any
// screen is measured too.

#include "CookHarness.h"

#include "engine/Renderer.h"
#include "engine/Text.h"
#include "grill/Values.h"
#include "screens/Question.h"
#include "screens/Toast.h"
#include "shell/BoardWindow.h"
#include "shell/DesktopPlatform.h"
#include "shell/Language.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace ember::test {
namespace {

QString pathOf(const Node& node) {
    QStringList names;
    for (const Node* n = &node; n && n->parent(); n = n->parent())
        names.prepend(n->name());
    return names.join(u'/');
}

bool holdsText(const Node& node) {
    if (node.hasTextField())
        return true;
    return std::any_of(node.children().cbegin(), node.children().cend(),
                       [](const auto& c) { return holdsText(*c); });
}

// The languages shipped: English, the texts' own, and every translation the
// build made.
std::vector<QString> languages() {
    std::vector<QString> codes{QStringLiteral("en")};
    for (const QString& code : shippedLanguages(QStringLiteral(EMBER_TRANSLATIONS_DIR)))
        codes.push_back(code);
    return codes;
}

class TextFitTest : public CookTest, public ::testing::WithParamInterface<QString> {
protected:
    // The board is built in the test's language: its texts are translated as
    // the layouts are read.
    void SetUp() override {
        LanguageChoice choice;
        choice.code = GetParam();
        choice.locale = QLocale(choice.code);
        translation = std::make_unique<Translation>(QStringLiteral(EMBER_TRANSLATIONS_DIR), choice);
        translation->install();
        CookTest::SetUp();
    }
    void TearDown() override {
        CookTest::TearDown();
        translation.reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    std::unique_ptr<Translation> translation;
    // The misfits of every screen checked so far, one line each.
    QStringList misfits;
    int textsMeasured = 0;
    // The first name of the path of every text measured: each overlay, and
    // the board's own texts by their names.
    QSet<QString> measuredIn;

    // Draws the stage at the design's size and at the smallest window the
    // app allows, and measures every text drawn.
    void check(const QString& screen) {
        for (const double scale : {1.0, BoardWindow::kMinReadableScale}) {
            Renderer renderer(art);
            renderer.watchTexts([&](const Node& node, const QFont& font, const QRectF& box) {
                ++textsMeasured;
                measuredIn.insert(pathOf(node).section(u'/', 0, 0));
                if (fitsBox(font, node.text(), box.size()))
                    return;
                const TextExtent e = textExtent(font, node.text(), box.width());
                misfits << QStringLiteral("%1 at scale %2: %3 \"%4\" takes %5 x %6 (%7 lines) in "
                                          "%8 x %9")
                               .arg(screen)
                               .arg(scale, 0, 'g', 3)
                               .arg(pathOf(node), node.text())
                               .arg(e.size.width(), 0, 'f', 1)
                               .arg(e.size.height(), 0, 'f', 1)
                               .arg(e.lines)
                               .arg(box.width(), 0, 'f', 1)
                               .arg(box.height(), 0, 'f', 1);
            });
            QImage window(int(std::ceil(1136 * scale)), int(std::ceil(640 * scale)),
                          QImage::Format_ARGB32_Premultiplied);
            window.fill(Qt::black);
            QPainter p(&window);
            renderer.paint(p, board->root(), QTransform::fromScale(scale, scale),
                           QRectF(window.rect()));
        }
    }

    // Through the menus, as place() goes, looking at each menu on the way.
    void placeLooking(int n, const Piece& piece) {
        menuTap(QStringLiteral("grillSelector%1BTN").arg(n));
        check(QStringLiteral("the meat menu"));
        menuTap(QStringLiteral("chooseMeatMenu_mc/") + piece.kindBtn);
        check(piece.menu);
        menuTap(piece.menu + u'/' + piece.optionBtn);
        if (piece.info->kind == MeatKind::Steak) {
            check(QStringLiteral("the doneness menu"));
            menuTap(QStringLiteral("chooseSteakDoneness_mc/mediumWellBTN"));
        }
    }

    void showLine(const QString& line) {
        board->screens().toast().show(line);
        check(QStringLiteral("the line \"%1\"").arg(line));
    }
};

TEST_P(TextFitTest, EveryTextOnEveryScreenFitsItsBoxAtScaleOneAndInTheSmallestWindow) {
    start();
    check(QStringLiteral("the title"));
    tap(u"titleScreen_mc/startGrillingBTN");
    check(QStringLiteral("the empty board"));

    // Every piece under its START banner, counting with its caption, and
    // the question before it is taken off.
    for (const Piece& p : allPieces()) {
        placeLooking(1, p);
        check(QStringLiteral("%1 placed").arg(p.icon));
        tapPiece(1, p);
        check(QStringLiteral("%1 counting").arg(p.icon));
        tap(u"cancel1BTN");
        check(QStringLiteral("taking the %1 off").arg(p.icon));
        tap(u"question_mc/card/confirmBTN");
    }

    // A full grill: FLIP, DONE, and the question before quitting mid-cook.
    const std::vector<const Piece*> six = {&piece("tbone"),          &piece("striploin"),
                                           &piece("burger8oz"),      &piece("chickenbonein"),
                                           &piece("porkchopbonein"), &piece("topsirloin")};
    for (int n = 1; n <= 6; ++n)
        place(n, *six[size_t(n - 1)]);
    ASSERT_TRUE(board->toggleKitchenView());
    check(QStringLiteral("the kitchen view, six pieces under START"));
    ASSERT_TRUE(board->toggleKitchenView());
    for (int n = 1; n <= 6; ++n)
        tapPiece(n, *six[size_t(n - 1)]);
    time.settle();
    check(QStringLiteral("six pieces counting, the offer up"));
    board->mayClose([] {});
    check(QStringLiteral("the quit question"));
    tap(u"question_mc/card/keepBTN");
    runSide(1);
    check(QStringLiteral("a piece at FLIP"));
    ASSERT_TRUE(board->toggleKitchenView());
    check(QStringLiteral("the kitchen view"));
    ASSERT_TRUE(board->toggleKitchenView());
    // Each piece turned at its FLIP until the last is done.
    for (int step = 0; step < 1000 && el(u"completeCard_mc").y() != 0; ++step) {
        for (int n = 1; n <= 6; ++n)
            if (bannerText(n) == values::flip())
                tapPiece(n, *six[size_t(n - 1)]);
        if (step == 0)
            check(QStringLiteral("pieces at FLIP and counting"));
        time.advanceSeconds(5);
    }
    ASSERT_EQ(el(u"completeCard_mc").y(), 0);
    check(QStringLiteral("the completion card"));

    // What a share can say, as the desktop says it: saved in a folder of
    // the user's, or not saved, why, and the picture on the clipboard.
    QTemporaryDir pictures;
    fake::FakeLog log;
    const QString deepFolder =
        pictures.filePath(QStringLiteral("a folder with a rather long name/and another one "
                                         "inside it/Bilder/Emberlord"));
    QImage card(600, 600, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::white);
    const SocialShare::Sheet sheet{QStringLiteral("Emberlord Points"), QStringLiteral("A message"),
                                   false, card, QPointF(800, 800)};
    f.share.sheetAnswer = DesktopShare(deepFolder, log).shareSheet(sheet);
    tap(u"completeCard_mc/shareBTN");
    check(QStringLiteral("the card's share line"));
    QFile blocker(pictures.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    f.share.sheetAnswer =
        DesktopShare(pictures.filePath(QStringLiteral("blocked/Emberlord")), log).shareSheet(sheet);
    tap(u"completeCard_mc/shareBTN");
    check(QStringLiteral("the card's share failing"));

    // The records failing on a full disk, and stored again.
    for (const char* name : {"HighScoreData", "MeatData"}) {
        f.records.record(QLatin1String(name)).failFlush = true;
        f.records.record(QLatin1String(name)).failure = QStringLiteral("No space left on device");
    }
    board->scoring().addPoints(100);
    check(QStringLiteral("the points not stored"));
    board->scoring().saveMeat();
    check(QStringLiteral("the counts not stored"));
    for (const char* name : {"HighScoreData", "MeatData"})
        f.records.record(QLatin1String(name)).failFlush = false;
    board->scoring().addPoints(100);
    check(QStringLiteral("the records stored again"));
    showLine(QStringLiteral("A line far too long for the box it is shown in, which goes on and on "
                            "about where the picture went and why it did not, and then goes on "
                            "some more, well past two lines of text"));

    // The photo screen, from the card, through each of its states.
    tap(u"completeCard_mc/photoBTN");
    time.advanceSeconds(1); // the camera opens half a second later
    f.camera.deliver({QStringLiteral("/pictures/meal.jpg"), {}, true});
    time.settle();
    check(QStringLiteral("the photo loading"));
    QImage meal(1200, 900, QImage::Format_RGB32);
    meal.fill(QColor(0x80, 0x50, 0x30));
    ASSERT_TRUE(f.pictures.finish(meal));
    time.settle();
    check(QStringLiteral("the photo framed"));
    menuTap(QStringLiteral("photos_mc/cropBTN"));
    check(QStringLiteral("the wall of fame question"));
    tap(u"photos_mc/consentDialog_mc/yesBTN");
    check(QStringLiteral("the photo uploading"));
    menuTap(QStringLiteral("photos_mc/consentDialog_mc/noBTN"));
    check(QStringLiteral("the share buttons"));
    f.share.sheetAnswer = DesktopShare(deepFolder, log).shareSheet(sheet);
    tap(u"photos_mc/saveBTN");
    check(QStringLiteral("the photo's share line"));
    menuTap(QStringLiteral("photos_mc/donePhotoBTN"));
    menuTap(QStringLiteral("completeCard_mc/doneBTN"));

    // The title's screens: scores (with the cook above), badges and what
    // each says of itself, tips on each tab, and the help page all the way
    // down.
    menuTap(QStringLiteral("homeBTN"));
    menuTap(QStringLiteral("titleScreen_mc/highScoresBTN"));
    check(QStringLiteral("the scores"));
    menuTap(QStringLiteral("scores_mc/backBTN"));
    menuTap(QStringLiteral("titleScreen_mc/showAchievementsBTN"));
    check(QStringLiteral("the badges"));
    for (int badge = 1; badge <= 12; ++badge) {
        tap(QStringLiteral("achievements_mc/achievement%1_mc").arg(badge));
        check(QStringLiteral("badge %1's line").arg(badge));
    }
    menuTap(QStringLiteral("achievements_mc/backBTN"));
    menuTap(QStringLiteral("titleScreen_mc/tipsBTN"));
    for (const char* tab : {"steakBTN", "burgersBTN", "chickenBTN", "porkChopsBTN"}) {
        menuTap(QStringLiteral("tips_mc/") + QLatin1String(tab));
        check(QStringLiteral("the tips, ") + QLatin1String(tab));
    }
    menuTap(QStringLiteral("tips_mc/backBTN"));
    menuTap(QStringLiteral("titleScreen_mc/helpBTN"));
    time.settle();
    Node& page = el(u"help_mc/howToContent_mc");
    const double pageHeight = page.bounds().height();
    for (double y = 0; y < pageHeight; y += 320) {
        page.setY(-y);
        time.advance(Scheduler::kFrameIntervalMs);
        check(QStringLiteral("the help page at %1").arg(y));
    }

    // The panel the photo screen shows while a picture is read, which
    // nothing moves onto the screen yet.
    Node& panel = el(u"transitionPanel_mc");
    panel.setY(0);
    check(QStringLiteral("the transition panel"));
    panel.setY(642);

    // Every element of the stage that holds a text field had its texts
    // measured: no screen was left out.
    QStringList missed;
    for (const auto& child : board->root().children()) {
        if (holdsText(*child) && !measuredIn.contains(child->name()))
            missed << child->name();
    }
    EXPECT_TRUE(missed.isEmpty()) << "never drawn: " << qPrintable(missed.join(u", "));
    EXPECT_GT(textsMeasured, 500);
    EXPECT_TRUE(misfits.isEmpty()) << qPrintable(misfits.join(u'\n'));
}

// Every caption a position can show, for every piece, every steak doneness
// and every side (and done), reads as two lines in the caption's box: the
// piece's name on the first, which side cooks on the second, each line whole
// (no word broken across lines, no line ending in a dot), as the renderer
// draws it at the design's size and in the smallest window.
TEST_P(TextFitTest, EveryCaptionIsTheNameThenTheSideEachOnOneLineOfItsBox) {
    startOnBoard();
    QStringList bad;
    int captions = 0;
    Node& caption = el(u"grillCaption1");
    const auto measure = [&](const QString& name, const QString& second) {
        const QString text = name + u'\n' + second;
        caption.setText(text);
        ++captions;
        const QStringList lines = text.split(u'\n');
        for (const double scale : {1.0, BoardWindow::kMinReadableScale}) {
            Renderer renderer(art);
            renderer.watchTexts([&](const Node& node, const QFont& font, const QRectF& box) {
                if (&node != &caption)
                    return;
                const QString where =
                    QStringLiteral("\"%1\" at scale %2").arg(text).arg(scale, 0, 'g', 3);
                const TextExtent whole = textExtent(font, text, box.width());
                if (whole.lines > 2 || !fitsBox(font, text, box.size()))
                    bad << QStringLiteral("%1 takes %2 lines, %3 x %4 in %5 x %6")
                               .arg(where)
                               .arg(whole.lines)
                               .arg(whole.size.width(), 0, 'f', 1)
                               .arg(whole.size.height(), 0, 'f', 1)
                               .arg(box.width(), 0, 'f', 1)
                               .arg(box.height(), 0, 'f', 1);
                for (const QString& line : lines) {
                    const TextExtent e = textExtent(font, line, box.width());
                    if (e.lines != 1 || e.size.width() > box.width())
                        bad << QStringLiteral("%1: \"%2\" breaks (%3 wide in %4)")
                                   .arg(where, line)
                                   .arg(e.size.width(), 0, 'f', 1)
                                   .arg(box.width(), 0, 'f', 1);
                    if (line.trimmed().endsWith(u'·'))
                        bad << QStringLiteral("%1: a line ends with a dot").arg(where);
                }
            });
            QImage window(int(std::ceil(1136 * scale)), int(std::ceil(640 * scale)),
                          QImage::Format_ARGB32_Premultiplied);
            QPainter p(&window);
            renderer.paint(p, board->root(), QTransform::fromScale(scale, scale),
                           QRectF(window.rect()));
        }
    };
    for (const Piece& p : allPieces()) {
        QStringList doneness{QString()};
        if (p.info->kind == MeatKind::Steak) {
            doneness.clear();
            for (const DonenessInfo& d : board->catalogue().doneness())
                doneness << d.button;
        }
        for (const QString& d : doneness) {
            place(1, p, d);
            const QString name = board->grill().captionFor(1);
            ASSERT_FALSE(name.isEmpty()) << p.icon.toStdString();
            EXPECT_FALSE(name.contains(u'\n')) << name.toStdString();
            for (int side = 1; side <= p.sides; ++side) {
                const QString shown = board->grill().captionFor(1, side);
                EXPECT_EQ(shown, name + u'\n' +
                                     QCoreApplication::translate("grill", "side %1 of %2")
                                         .arg(side)
                                         .arg(p.sides));
                measure(name, shown.section(u'\n', 1));
            }
            measure(name, QCoreApplication::translate("grill", "done"));
            tap(u"cancel1BTN");
        }
    }
    EXPECT_GT(captions, 150);
    EXPECT_TRUE(bad.isEmpty()) << qPrintable(bad.join(u'\n'));
}

// In every language the screen speaks it, while what leaves the program for
// machines stays as English as the English run writes it: the cook history's
// piece names, the stored cook's banner state, the usage events.
TEST_P(TextFitTest, WhatIsStoredOrSentStaysEnglishWhileTheScreenSpeaksTheLanguage) {
    startOnBoard();
    place(1, piece("tbone"), QStringLiteral("rareBTN"));
    tapPiece(1, piece("tbone"));
    runSide(1);
    EXPECT_EQ(bannerText(1), values::flip());
    ASSERT_FALSE(f.cookState.stores.empty());
    EXPECT_TRUE(f.cookState.stores.back().contains("\"FLIP\""))
        << f.cookState.stores.back().toStdString();
    finish(1, piece("tbone"));
    ASSERT_EQ(f.history.cooks.size(), 1u);
    ASSERT_FALSE(f.history.cooks.back().pieces.empty());
    EXPECT_EQ(f.history.cooks.back().pieces.front().name, QStringLiteral("T-Bone · Rare"));
    EXPECT_TRUE(f.tracker.pages.contains(QStringLiteral("T-Bone Grilled")))
        << qPrintable(f.tracker.pages.join(u", "));
    // The caption on the screen is the translated one, where there is one.
    if (Catalogue::shown(QStringLiteral("Rare")) != u"Rare") {
        EXPECT_NE(el(u"grillCaption1").text().section(u'\n', 0, 0),
                  QStringLiteral("T-Bone · Rare"));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::ValuesIn(languages()),
                         [](const ::testing::TestParamInfo<QString>& param) {
                             return param.param.toStdString();
                         });

} // namespace
} // namespace ember::test
