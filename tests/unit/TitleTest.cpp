// The title screen's buttons, their actions and their usage events.

#include "Harness.h"

#include "engine/SceneDump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ember::test {
namespace {

// The tests drive the title screen with taps or raw pointer events and read the outcome from the
// tracker's page list, the shared journal and the positions of the screens. The journal is cleared
// after start() wherever a whole list is compared, because start-up writes to it as well.
class TitleTest : public BoardTest {};

TEST_F(TitleTest, EachButtonActsFirstAndThenSendsItsEvent) {
    // The order of action and event cannot be read from the final state, so each row names the
    // overlay whose movement proves that the action had already begun when the event went out.
    const struct {
        const char16_t* button;
        const char16_t* opens; // the overlay that must be on its way in at the event
        const char* event;
    } cases[] = {
        {u"showAchievementsBTN", u"achievements_mc", "Achievements Viewed from Home Screen"},
        {u"tipsBTN", u"tips_mc", "Tips Viewed from Home Screen"},
        {u"helpBTN", u"help_mc", "Help Viewed from Home Screen"},
    };
    start();
    for (const auto& c : cases) {
        bool movingAtEvent = false;
        // Runs inside the tracker's page view call and records whether the overlay is moving at
        // that very moment. Checked after the tap instead, the tween would be found running in
        // either order.
        f.tracker.onPageView = [&](const QString&) {
            movingAtEvent = tweener.isMoving(el(c.opens), Prop::Y);
        };
        tap(QStringLiteral("titleScreen_mc/") + QString::fromUtf16(c.button));
        EXPECT_EQ(f.tracker.pages.back(), QString::fromUtf8(c.event));
        EXPECT_TRUE(movingAtEvent) << c.event;
        // Lets the tween finish, so that the resting positions can be compared exactly.
        time.settle();
        EXPECT_EQ(el(c.opens).y(), 0) << "the screen comes in over the title";
        EXPECT_EQ(el(u"titleScreen_mc").y(), 0);
        // Put back by hand, since an overlay left at 0 would cover the title and catch the next
        // round's tap.
        el(c.opens).setY(-640);
    }
}

TEST_F(TitleTest, HighScoresAsksForTheLeaderboardBeforeItsEvent) {
    // Without a detected platform and a supported game service the tap would leave just its event
    // in the journal, as the next test shows.
    f.device.manufacturerString = QStringLiteral("iOS 17");
    f.gameCenter.supported = true;
    start();
    f.journal.entries.clear();
    tap(u"titleScreen_mc/highScoresBTN");
    EXPECT_EQ(f.journal.entries,
              QStringList({"gc.showLeaderboard ''", "event Highscores Viewed from Home Screen"}));
}

// No support is switched on here. The journal holds the two events and nothing else, so neither
// tap reached a service, yet both were counted.
TEST_F(TitleTest, WithoutAGameServiceOrACameraTheEventsStillGoOut) {
    start();
    f.journal.entries.clear();
    tap(u"titleScreen_mc/highScoresBTN");
    tap(u"titleScreen_mc/photoBTN");
    EXPECT_EQ(f.journal.entries, QStringList({"event Highscores Viewed from Home Screen",
                                              "event Camera Viewed from Home Screen"}));
}

TEST_F(TitleTest, WebsiteSendsItsEventBeforeTheBrowserAndNeedsNoPress) {
    // Set before start(), so that the address is in place by the time the board is built with
    // these settings.
    settings.appWebAddress = QStringLiteral("https://example.test/emberlord");
    start();
    f.journal.entries.clear();
    // The press and the release are much further apart than the tap tolerance, so a button that
    // used the tap rule would ignore this release. The website button acts on the release alone.
    pointer->press(QPointF(5, 600));                          // the finger went down elsewhere...
    pointer->release(centreOf(u"titleScreen_mc/websiteBTN")); // ...and slid onto the button
    EXPECT_EQ(f.journal.entries,
              QStringList({"event Website Viewed from Home Screen",
                           "browser.open https://example.test/emberlord _blank"}));
    time.settle();
    EXPECT_EQ(el(u"titleScreen_mc").y(), 0) << "the app stays as it was";
}

TEST_F(TitleTest, StartGrillingUncoversTheBoardAndSendsNothing) {
    start();
    // Start-up has already sent its own event, so the test compares with the count taken here and
    // not with zero.
    const qsizetype events = f.tracker.pages.size();
    tap(u"titleScreen_mc/startGrillingBTN");
    time.settle();
    EXPECT_EQ(el(u"titleScreen_mc").y(), 640);
    EXPECT_EQ(f.tracker.pages.size(), events);
}

TEST_F(TitleTest, ASlideOfTwentyFiveUnitsDoesNothingOnAnyTapButton) {
    start();
    // The website button is left out because it does not follow the tap rule. The six slides run
    // one after another with a single settle at the end, as none of them may start anything.
    for (const char16_t* b : {u"startGrillingBTN", u"highScoresBTN", u"showAchievementsBTN",
                              u"photoBTN", u"tipsBTN", u"helpBTN"}) {
        const QPointF p = centreOf(QStringLiteral("titleScreen_mc/") + QString::fromUtf16(b));
        pointer->press(p);
        pointer->release(p + QPointF(25, 0));
    }
    time.settle();
    // The page list exposes the five buttons that send an event. Start grilling sends none, so it
    // is caught by the title's position below. The brackets are empty because no platform was
    // detected.
    EXPECT_EQ(f.tracker.pages, QStringList({"App Opened - ()"}));
    EXPECT_EQ(el(u"titleScreen_mc").y(), 0);
    EXPECT_EQ(el(u"achievements_mc").y(), -640);
}

// Every element name the app relies on is in the layout and in the dump.
TEST_F(TitleTest, SceneDumpNamesEveryElementOfTheBoardAndItsOverlays) {
    start();
    // The paths leave out the root and join nested names with a slash. Collecting them in a set
    // makes the check independent of the order in which the dump lists its nodes.
    const QJsonArray nodes =
        QJsonDocument::fromJson(dumpScene(board->root(), 0, {})).object()["nodes"].toArray();
    QSet<QString> paths;
    for (const QJsonValue& v : nodes)
        paths.insert(v.toObject()["path"].toString());

    QStringList expected = {"homeBTN", "myPoints", "pointsIcon_mc", "transitionPanel_mc"};
    // These elements lie directly on the board and carry the position's number in their names. For
    // position 1 the loop adds grillSelector1BTN, plus10_1BTN and one icon for each piece in the
    // catalogue.
    for (int n = 1; n <= 6; ++n) {
        const QString d = QString::number(n);
        expected << "grillSelector" + d + "BTN"
                 << "grill" + d + "Banner_mc"
                 << "grillBannerText" + d << "grill" + d + "Temp"
                 << "plus10_" + d + "BTN"
                 << "cancel" + d + "BTN";
        for (const PieceInfo& p : board->catalogue().pieces())
            expected << p.icon + d;
    }
    // Adds the overlay itself and then its children under its path, so a missing overlay is
    // reported along with the names below it.
    auto under = [&](const QString& overlay, const QStringList& names) {
        expected << overlay;
        for (const QString& name : names)
            expected << overlay + u'/' + name;
    };
    under("titleScreen_mc", {"logo_mc", "startGrillingBTN", "highScoresBTN", "showAchievementsBTN",
                             "photoBTN", "tipsBTN", "helpBTN", "websiteBTN"});
    under("chooseMeatMenu_mc", {"backBTN", "steakBTN", "burgerBTN", "chickenBTN", "porkchopBTN"});
    under("chooseSteakType_mc",
          {"backBTN", "tboneBTN", "striploinBTN", "ribeyeBTN", "tenderloinBTN", "topsirloinBTN"});
    under("chooseSteakDoneness_mc", {"backBTN", "blueRareBTN", "rareBTN", "mediumRareBTN",
                                     "mediumBTN", "mediumWellBTN", "wellDoneBTN"});
    under("chooseBurgerSize_mc", {"backBTN", "burger6ozBTN", "burger8ozBTN"});
    under("chooseChickenOption_mc", {"backBTN", "chickenBonelessBTN", "chickenBoneInBTN"});
    under("choosePorkChopOption_mc", {"backBTN", "porkchopBonelessBTN", "porkchopBoneInBTN"});
    // pointsEarned appears twice, once on the card and once within the share card. The full path
    // keeps them apart, so neither can stand in for the other.
    under("completeCard_mc",
          {"pointsEarned", "shareScoreCard_mc", "shareScoreCard_mc/pointsEarned", "doneBTN",
           "highScoresBTN", "photoBTN", "showAchievementsBTN", "shareBTN"});
    QStringList achievements = {
        "backBTN",          "tbone",         "striploin",        "ribeye",
        "tenderloin",       "topsirloin",    "burger6oz",        "burger8oz",
        "chickenboneless",  "chickenbonein", "porkchopboneless", "porkchopbonein",
        "totalConsumption", "totalCows",     "totalPigs",        "totalChickens"};
    // The badges are numbered from 1 to 12, giving achievement1_mc to achievement12_mc.
    for (int b = 1; b <= 12; ++b)
        achievements << QStringLiteral("achievement%1_mc").arg(b);
    under("achievements_mc", achievements);
    under("photos_mc", {"takePhotoBTN",
                        "cropBTN",
                        "backBTN",
                        "mcHolder",
                        "mcHolder/mcImg",
                        "mcHolder/mcMask",
                        "image_mc",
                        "photoBox_mc",
                        "cameraBlackBar_mc",
                        "editInstructions_mc",
                        "infoText",
                        "socialCardBG_mc",
                        "watermark_mc",
                        "consentDialog_mc",
                        "consentDialog_mc/consentText",
                        "consentDialog_mc/yesBTN",
                        "consentDialog_mc/noBTN",
                        "saveBTN",
                        "donePhotoBTN",
                        "socialIcons_mc",
                        "socialIcons_mc/facebookBTN",
                        "socialIcons_mc/twitterBTN",
                        "socialIcons_mc/instagramBTN"});
    under("tips_mc",
          {"backBTN", "steakBTN", "burgersBTN", "chickenBTN", "porkChopsBTN", "meatNav_mc",
           "steakTips_mc", "burgerTips_mc", "chickenTips_mc", "porkChopTips_mc"});
    under("help_mc", {"backBTN", "howToContent_mc"});
    under("adsForPointsBanner_mc", {"yesBTN", "noBTN"});
    // The check runs one way: a name listed here must be in the dump, while further elements in
    // the layout do no harm. Each name has its own EXPECT, so one run reports all that are
    // missing.
    for (const QString& e : expected)
        EXPECT_TRUE(paths.contains(e)) << e.toStdString();
}

} // namespace
} // namespace ember::test
