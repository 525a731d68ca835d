// Points, the lifetime records, the completion card, the achievements screen
// and the game-service reports.

#include "CookHarness.h"

#include "photos/CompleteCard.h"
#include "scoring/AchievementsScreen.h"

#include <QRegularExpression>

namespace ember::test {
namespace {

using namespace values;

struct ScoreCase {
    const char* icon;
    double points;
    double LifetimeCounts::*kind;
    double LifetimeCounts::*cut;
    const char* event;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.icon << ": " << c.points << " points, event \"" << c.event << '"';
}

class PointsTableTest : public CookTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(PointsTableTest, AFinishedPieceEarnsItsPointsCountsAndEvent) {
    const ScoreCase& c = GetParam();
    f.records.preload("HighScoreData", "totalpoints", 1000);
    startOnBoard();
    place(4, piece(c.icon), "wellDoneBTN");
    place(2, piece("chickenbonein")); // a second piece keeps the cook going
    tapPiece(2, piece("chickenbonein"));
    finish(4, piece(c.icon));
    EXPECT_EQ(board->scoring().currentPoints, 1000 + c.points);
    EXPECT_EQ(board->scoring().totalPoints, 1000 + c.points);
    EXPECT_EQ(el(u"myPoints").text(), QString::number(1000 + c.points));
    EXPECT_EQ(f.records.record("HighScoreData").stored.at("totalpoints"), 1000 + c.points)
        << "stored at once";
    EXPECT_EQ(board->grill().slot(4).sessionPoints(), c.points);
    EXPECT_EQ(board->grill().slot(4).points(), 0) << "set back after the save";
    EXPECT_EQ(board->scoring().counts.*c.kind, 1);
    EXPECT_EQ(board->scoring().counts.*c.cut, 1);
    EXPECT_EQ(f.tracker.pages.count(c.event), 1);
    const qsizetype event = f.journal.indexOf(QStringLiteral("event ") + c.event);
    EXPECT_LT(event, f.journal.indexOf("record.flush HighScoreData"))
        << "sent before the points are saved";
    EXPECT_EQ(f.records.record("MeatData").flushes, 0) << "counters wait for the end of the cook";
}

INSTANTIATE_TEST_SUITE_P(
    Options, PointsTableTest,
    ::testing::Values(
        ScoreCase{"tbone", 500, &LifetimeCounts::totalSteaks, &LifetimeCounts::totalSteakTBones,
                  "T-Bone Grilled"},
        ScoreCase{"striploin", 400, &LifetimeCounts::totalSteaks,
                  &LifetimeCounts::totalSteakStriploins, "Striploin Grilled"},
        ScoreCase{"ribeye", 400, &LifetimeCounts::totalSteaks, &LifetimeCounts::totalSteakRibeyes,
                  "Ribeye Grilled"},
        ScoreCase{"tenderloin", 600, &LifetimeCounts::totalSteaks,
                  &LifetimeCounts::totalSteakTenderloins, "Tenderloin Grilled"},
        ScoreCase{"topsirloin", 300, &LifetimeCounts::totalSteaks,
                  &LifetimeCounts::totalSteakTopSirloins, "Top Sirloin Grilled"},
        ScoreCase{"burger6oz", 100, &LifetimeCounts::totalBurgers, &LifetimeCounts::totalBurgers6oz,
                  "6oz Burger Grilled"},
        ScoreCase{"burger8oz", 100, &LifetimeCounts::totalBurgers, &LifetimeCounts::totalBurgers8oz,
                  "8oz Burger Grilled"},
        ScoreCase{"chickenboneless", 200, &LifetimeCounts::totalChicken,
                  &LifetimeCounts::totalChickenBoneless, "Boneless Chicken Breast Grilled"},
        ScoreCase{"chickenbonein", 200, &LifetimeCounts::totalChicken,
                  &LifetimeCounts::totalChickenBoneIn, "Bone-In Chicken Breast Grilled"},
        ScoreCase{"porkchopboneless", 200, &LifetimeCounts::totalPorkChops,
                  &LifetimeCounts::totalPorkChopsBoneless, "Boneless Pork Chop Grilled"},
        ScoreCase{"porkchopbonein", 200, &LifetimeCounts::totalPorkChops,
                  &LifetimeCounts::totalPorkChopsBoneIn, "Bone-In Pork Chop Grilled"}),
    [](const auto& param) { return std::string(param.param.icon); });

class ScoringTest : public CookTest {};

TEST_F(ScoringTest, ACookOfThreePiecesShowsTheirSumWhileTheTotalGrowsWithEachPiece) {
    startOnBoard();
    const Piece &tbone = piece("tbone"), &burger = piece("burger6oz"),
                &chop = piece("porkchopboneless");
    place(1, tbone, "rareBTN"); // 4 x 122 s
    place(2, burger);           // 2 x 362 s
    place(3, chop);             // 122, 122, 182, 182 s
    tapPiece(2, burger);
    std::vector<double> totals;
    // Tap each piece whenever it waits; note the total each time a piece is done.
    const Piece* pieces[] = {&tbone, &burger, &chop};
    for (int t = 0; t < 2000 && totals.size() < 3; ++t) {
        time.advance(1000);
        for (int n = 1; n <= 3; ++n) {
            if (bannerText(n) == Start || bannerText(n) == Flip)
                tapPiece(n, *pieces[n - 1]);
            if (bannerText(n) == Done && board->grill().slot(n).sessionPoints() > 0 &&
                std::find(totals.begin(), totals.end(), board->scoring().currentPoints) ==
                    totals.end())
                totals.push_back(board->scoring().currentPoints);
        }
        if (totals.size() < 3) {
            EXPECT_EQ(el(u"completeCard_mc").y(), 640) << "no card while a piece still cooks";
        }
    }
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals, (std::vector<double>{500, 700, 800}))
        << "T-bone first, then the chop, then the burger";
    EXPECT_EQ(board->scoring().pointsEarned, 800);
    EXPECT_EQ(el(u"completeCard_mc/pointsEarned").text(), "800");
    EXPECT_EQ(el(u"completeCard_mc/shareScoreCard_mc/pointsEarned").text(), "800");
    time.advance(1100);
    EXPECT_EQ(el(u"completeCard_mc").y(), 0);
}

TEST_F(ScoringTest, APlacedButUnstartedPieceDoesNotHoldUpTheEndAndTheResetClearsIt) {
    startOnBoard();
    place(1, piece("burger8oz"));
    place(5, piece("chickenboneless")); // placed, never started
    finish(1, piece("burger8oz"));
    EXPECT_EQ(board->scoring().pointsEarned, 100);
    EXPECT_FALSE(board->ads().adForPointsSeen) << "the next cook offers the ad again";
    time.advance(1100);
    tap(u"completeCard_mc/doneBTN");
    EXPECT_TRUE(el(u"grillSelector5BTN").isVisible());
    EXPECT_FALSE(el(u"chickenboneless5").isVisible());
    EXPECT_EQ(board->grill().slot(5).chickenType(), nullptr);
    time.advance(600);
    EXPECT_EQ(el(u"completeCard_mc").y(), 640);
}

TEST_F(ScoringTest, ACancelEndsTheCookOnlyWhenItLeavesNothingOnTheHeat) {
    startOnBoard();
    place(1, piece("chickenboneless"));
    place(2, piece("burger6oz"));
    place(4, piece("tbone")); // placed, never started
    tapPiece(2, piece("burger6oz"));
    finish(1, piece("chickenboneless")); // done while position 2 still cooks
    EXPECT_EQ(bannerText(1), Done);
    ASSERT_EQ(bannerText(2), Flip);
    tapPiece(2, piece("burger6oz")); // counting again, so it can be cancelled
    takeOff(4);
    time.advance(5000);
    EXPECT_EQ(el(u"completeCard_mc").y(), 640) << "the burger still cooks";
    EXPECT_EQ(f.records.record("MeatData").flushes, 0);

    takeOff(2); // nothing left on the heat: the chicken's cook ends
    EXPECT_EQ(board->scoring().pointsEarned, 200) << "the cancelled burger adds nothing";
    EXPECT_EQ(el(u"completeCard_mc/pointsEarned").text(), "200");
    EXPECT_EQ(f.records.record("MeatData").flushes, 1);
    EXPECT_EQ(f.records.record("MeatData").stored.at("chickenboneless"), 1);
    EXPECT_EQ(f.records.record("MeatData").stored.at("burgers"), 0);
    time.advance(1100);
    EXPECT_EQ(el(u"completeCard_mc").y(), 0);
    tap(u"completeCard_mc/doneBTN");
    time.settle();
    // The next cook counts its own pieces only.
    place(3, piece("burger8oz"));
    finish(3, piece("burger8oz"));
    EXPECT_EQ(board->scoring().pointsEarned, 100);
}

TEST_F(ScoringTest, TheCountersAreStoredAtTheEndOfTheCookAndReachTheAchievementsASecondLater) {
    f.records.preload("MeatData", "steaks", 2);
    f.records.preload("MeatData", "steaktbones", 2);
    f.records.preload("MeatData", "totalmeat", 2);
    f.records.preload("HighScoreData", "totalpoints", 1000);
    startOnBoard();
    place(1, piece("tbone"));
    place(2, piece("burger8oz"));
    tapPiece(2, piece("burger8oz"));
    finish(1, piece("tbone"));
    finish(2, piece("burger8oz"));
    const fake::FakeRecord& meat = f.records.record("MeatData");
    EXPECT_EQ(meat.flushes, 1);
    EXPECT_EQ(meat.stored.at("steaks"), 3);
    EXPECT_EQ(meat.stored.at("steaktbones"), 3);
    EXPECT_EQ(meat.stored.at("burgers"), 1);
    EXPECT_EQ(meat.stored.at("burgers8oz"), 1);
    EXPECT_EQ(meat.stored.at("totalmeat"), 4);
    EXPECT_EQ(meat.stored.size(), 16u);
    EXPECT_EQ(f.records.record("HighScoreData").stored.at("totalpoints"), 1600);

    const int before = board->screens().achievements().calculations();
    time.advance(998); // the cook ended a millisecond ago
    EXPECT_EQ(board->screens().achievements().calculations(), before);
    time.advance(1);
    EXPECT_EQ(board->screens().achievements().calculations(), before + 1);
    EXPECT_EQ(el(u"achievements_mc/tbone").text(), "3");
    EXPECT_EQ(el(u"achievements_mc/burger8oz").text(), "1");
    EXPECT_EQ(el(u"achievements_mc/totalConsumption").text(), "4");
}

TEST_F(ScoringTest, AFailedFlushKeepsTheTotalAndTheNextSaveStoresIt) {
    startOnBoard();
    f.records.record("HighScoreData").failFlush = true;
    place(1, piece("tbone"));
    place(2, piece("burger6oz"));
    tapPiece(2, piece("burger6oz"));
    finish(1, piece("tbone"));
    EXPECT_EQ(el(u"myPoints").text(), "500");
    EXPECT_TRUE(f.records.record("HighScoreData").stored.empty());
    QStringList lines = f.log.lines;
    lines.removeIf([](const QString& l) { return l.startsWith(u"ads:"); });
    EXPECT_TRUE(lines.isEmpty()) << "the store logs its own failure, the board adds none";
    f.records.record("HighScoreData").failFlush = false;
    finish(2, piece("burger6oz"));
    EXPECT_EQ(f.records.record("HighScoreData").stored.at("totalpoints"), 600);
}

TEST_F(ScoringTest, ThePointsIconStaysFortyEightUnitsLeftOfTheTotalAsItGrows) {
    startOnBoard();
    for (double total : {0.0, 9.0, 12345.0, 9876543210.0}) {
        board->scoring().currentPoints = total;
        board->scoring().savePoints();
        EXPECT_EQ(el(u"myPoints").text(), QString::number(qint64(total)));
        EXPECT_DOUBLE_EQ(el(u"pointsIcon_mc").x(), el(u"myPoints").x() - 48);
    }
    EXPECT_LT(el(u"myPoints").x(), 1000) << "ten digits grow to the left";
}

// --- achievements ------------------------------------------------------------

TEST(AnimalText, ShortestDecimalCutToFourCharactersWithoutRounding) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"},
                 {1, "1"},
                 {0.01, "0.01"},
                 {1.5, "1.5"},
                 {3.0 / 100 + 1.0 / 300 + 1.0 / 250, "0.03"},
                 {100.0 / 70, "1.42"},
                 {7.0 / 5, "1.4"},
                 {150.0 / 100, "1.5"},
                 {2.0 / 3, "0.66"},
                 {12345.0 / 100, "123."}};
    for (const auto& c : cases)
        EXPECT_EQ(AchievementsScreen::animalText(c.value), c.text) << c.value;
}

class AchievementsTest : public BoardTest {
protected:
    bool lit(int badge) {
        return el(QStringLiteral("achievements_mc/achievement%1_mc").arg(badge)).alpha() == 1;
    }
    QList<int> litBadges() {
        QList<int> out;
        for (int b = 1; b <= 12; ++b)
            if (lit(b))
                out << b;
        return out;
    }
    void fill(LifetimeCounts c) {
        board->scoring().counts = withTotals(c);
        board->screens().achievements().calculateAchievements();
    }
};

TEST_F(AchievementsTest, AFirstStartShowsZerosAndNoBadgeHalfASecondIn) {
    start();
    time.advance(300);
    EXPECT_EQ(el(u"achievements_mc/tbone").text(), "0");
    EXPECT_EQ(el(u"achievements_mc/totalCows").text(), "0");
    EXPECT_EQ(el(u"achievements_mc/totalPigs").text(), "0");
    EXPECT_TRUE(litBadges().isEmpty());
}

TEST_F(AchievementsTest, BadgesLightAtTheirBoundariesAndStayLit) {
    start();
    LifetimeCounts c;
    c.totalBurgers6oz = 9;
    fill(c);
    EXPECT_TRUE(litBadges().isEmpty()) << "nine burgers earn nothing";
    c.totalBurgers8oz = 1;
    fill(c);
    EXPECT_EQ(litBadges(), QList<int>({2, 5}))
        << "the tenth burger: ten pieces and the burger badge, not badge 1";

    c = {};
    c.totalSteakRibeyes = 1;
    c.totalPorkChopsBoneIn = 1;
    c.totalChickenBoneless = 1;
    fill(c);
    EXPECT_EQ(litBadges(), QList<int>({1, 2, 5, 8})) << "earlier badges are never dimmed";

    start();
    board->scoring().counts = {};
    for (int b = 1; b <= 12; ++b)
        el(QStringLiteral("achievements_mc/achievement%1_mc").arg(b)).setAlpha(0.3);
    c = {};
    c.totalChickenBoneIn = 5;
    c.totalPorkChopsBoneless = 70;
    c.totalSteakTopSirloins = 100;
    fill(c);
    EXPECT_TRUE(lit(12));
    EXPECT_FALSE(lit(9)) << "five chicken breasts, not fifty";
    EXPECT_TRUE(lit(10) && lit(11) && lit(6) && lit(4));
    EXPECT_FALSE(lit(7));
    EXPECT_EQ(el(u"achievements_mc/totalCows").text(), "1");
    EXPECT_EQ(el(u"achievements_mc/totalPigs").text(), "1");
    EXPECT_EQ(el(u"achievements_mc/totalChickens").text(), "1");

    c.totalSteakTBones = c.totalSteakStriploins = c.totalSteakRibeyes = c.totalSteakTenderloins = 1;
    fill(c);
    EXPECT_TRUE(lit(7)) << "every cut once";
    c.totalChickenBoneless = 45;
    c.totalPorkChopsBoneIn = 0;
    fill(c);
    EXPECT_TRUE(lit(9));
}

TEST_F(AchievementsTest, TheScreenOpensAndClosesWithoutRecalculating) {
    start();
    time.advance(300);
    const int n = board->screens().achievements().calculations();
    tap(u"titleScreen_mc/showAchievementsBTN");
    time.settle();
    EXPECT_EQ(el(u"achievements_mc").y(), 0);
    tap(u"achievements_mc/backBTN");
    time.settle();
    EXPECT_EQ(el(u"achievements_mc").y(), -640);
    EXPECT_EQ(board->screens().achievements().calculations(), n);
}

// --- completion card ------------------------------------------------------------

class CompleteCardTest : public CookTest {
protected:
    void cookOneTBone() {
        startOnBoard();
        place(3, piece("tbone"));
        finish(3, piece("tbone"));
        time.advance(1100);
        ASSERT_EQ(el(u"completeCard_mc").y(), 0);
        f.journal.entries.clear();
    }
};

TEST_F(CompleteCardTest, EachButtonSendsItsEventsFirstAndOnlyDoneMovesTheCard) {
    f.device.manufacturerString = QStringLiteral("iOS 17");
    f.gameCenter.supported = true;
    cookOneTBone();
    tap(u"completeCard_mc/highScoresBTN");
    tap(u"completeCard_mc/photoBTN");
    tap(u"completeCard_mc/showAchievementsBTN");
    time.settle();
    tap(u"achievements_mc/backBTN");
    time.settle();
    tap(u"completeCard_mc/shareBTN");
    EXPECT_EQ(f.journal.entries.filter(QRegularExpression("^(event|gc.show|share.sheet)")),
              QStringList({"event Highscores viewed from Complete Card", "gc.showLeaderboard ''",
                           "event Camera viewed from Complete Card",
                           "event Achievements viewed from Complete Card",
                           "event Social viewed from Complete Card", "event Shared Score",
                           "share.sheet Emberlord Points"}));
    EXPECT_EQ(el(u"completeCard_mc").y(), 0);
    tap(u"completeCard_mc/doneBTN");
    time.settle();
    EXPECT_EQ(el(u"completeCard_mc").y(), 640);
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(board->view().nodes(n).selector->isVisible());
}

TEST_F(CompleteCardTest, TheShareIsAFresh600SquarePictureWithTheCardsPointsAndMessage) {
    settings.appWebAddress = QStringLiteral("https://emberlord.example");
    cookOneTBone();
    tap(u"completeCard_mc/shareBTN");
    ASSERT_EQ(f.share.sheets.size(), 1u);
    const SocialShare::Sheet& sheet = f.share.sheets[0];
    EXPECT_EQ(sheet.subject, "Emberlord Points");
    EXPECT_EQ(sheet.message, "I just earned 500 points on my grill. Get the #EmberlordApp today! "
                             "https://emberlord.example");
    EXPECT_FALSE(sheet.html);
    EXPECT_EQ(sheet.anchor, QPointF(800, 800));
    EXPECT_EQ(sheet.image.size(), QSize(600, 600));
    EXPECT_TRUE(sheet.image.hasAlphaChannel());
    EXPECT_EQ(el(u"completeCard_mc/shareScoreCard_mc/pointsEarned").text(), "500");
    // The picture is the share card itself, not a blank page.
    QSet<QRgb> colours;
    for (int y = 0; y < 600; y += 20)
        for (int x = 0; x < 600; x += 20)
            colours.insert(sheet.image.pixel(x, y));
    EXPECT_GT(colours.size(), 20);

    el(u"completeCard_mc/pointsEarned").setText("900");
    tap(u"completeCard_mc/shareBTN");
    ASSERT_EQ(f.share.sheets.size(), 2u);
    EXPECT_NE(f.share.sheets[0].image, f.share.sheets[1].image) << "drawn anew with the new points";
    EXPECT_TRUE(f.share.sheets[1].message.contains(" 900 points"));
}

TEST_F(CompleteCardTest, WithoutAShareSheetTheButtonStillSendsBothEvents) {
    f.share.sheetAvailable = false;
    cookOneTBone();
    tap(u"completeCard_mc/shareBTN");
    EXPECT_TRUE(f.share.sheets.empty());
    EXPECT_EQ(f.tracker.pages.mid(f.tracker.pages.size() - 2),
              QStringList({"Social viewed from Complete Card", "Shared Score"}));
}

TEST_F(CompleteCardTest, AReleaseTwentyFiveUnitsOffDoesNothing) {
    cookOneTBone();
    const QRectF b = el(u"completeCard_mc/doneBTN").stageBounds();
    pointer->press(QPointF(b.left() + 5, b.center().y()));
    pointer->release(QPointF(b.left() + 30, b.center().y()));
    time.settle();
    EXPECT_EQ(el(u"completeCard_mc").y(), 0);
    pointer->press(QPointF(b.left() + 5, b.center().y()));
    pointer->release(QPointF(b.left() + 29.9, b.center().y()));
    time.settle();
    EXPECT_EQ(el(u"completeCard_mc").y(), 640);
}

TEST_F(CompleteCardTest, DoneWhileTheCardIsStillSlidingInLeavesEveryIconOnItsFirstFrame) {
    startOnBoard();
    place(3, piece("tbone"));
    finish(3, piece("tbone"));
    ASSERT_EQ(el(u"tbone3").currentFrame(), 4);
    time.advance(800); // half a second's wait, then under half of the slide
    ASSERT_GT(el(u"completeCard_mc").y(), 0);
    tap(u"completeCard_mc/doneBTN");
    time.settle();
    ASSERT_EQ(el(u"completeCard_mc").y(), 640);
    for (int n = 1; n <= kGrillCount; ++n)
        for (Node* icon : board->view().nodes(n).icons)
            EXPECT_EQ(icon->currentFrame(), 1) << icon->name().toStdString();
    place(3, piece("tbone"));
    EXPECT_EQ(el(u"tbone3").currentFrame(), 1) << "a raw piece looks raw";
}

// A cook that ends while the user is choosing the next piece: the card comes
// over the menu, and its Done must not leave that menu behind with nothing
// to fill.
struct ChoiceAtEnd {
    const char* name;
    std::vector<QString> taps; // after the selector of position 4
    const char16_t* menu;      // the menu on screen when the cook ends
};

void PrintTo(const ChoiceAtEnd& c, std::ostream* os) {
    *os << c.name;
}

class CookEndsDuringAChoiceTest : public CookTest,
                                  public ::testing::WithParamInterface<ChoiceAtEnd> {};

TEST_P(CookEndsDuringAChoiceTest, DoneSendsTheMenuAwayAndTheNextChoiceWorks) {
    startOnBoard();
    place(1, piece("burger6oz"));
    tapPiece(1, piece("burger6oz"));
    runSide(1);
    tapPiece(1, piece("burger6oz"));
    menuTap(QStringLiteral("grillSelector4BTN"));
    for (const QString& t : GetParam().taps)
        menuTap(t);
    ASSERT_EQ(el(GetParam().menu).y(), 0);
    runSide(1); // the only piece is done: the cook ends
    time.settle();
    ASSERT_EQ(el(u"completeCard_mc").y(), 0);
    tap(u"completeCard_mc/doneBTN");
    time.settle();
    for (const char16_t* m :
         {u"chooseMeatMenu_mc", u"chooseSteakType_mc", u"chooseSteakDoneness_mc",
          u"chooseBurgerSize_mc", u"chooseChickenOption_mc", u"choosePorkChopOption_mc"})
        EXPECT_EQ(el(m).y(), -640) << QString::fromUtf16(m).toStdString();
    for (int n = 1; n <= kGrillCount; ++n) {
        EXPECT_TRUE(board->view().nodes(n).selector->isVisible()) << n;
        for (Node* icon : board->view().nodes(n).icons)
            EXPECT_FALSE(icon->isVisible()) << icon->name().toStdString();
    }
    place(4, piece("ribeye"));
    EXPECT_TRUE(el(u"ribeye4").isVisible());
    EXPECT_EQ(board->grill().slot(4).steakDoneness(), Doneness::MediumRare);
    tapPiece(4, piece("ribeye"));
    EXPECT_EQ(board->grill().slot(4).status(), PositionStatus::Cooking);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, CookEndsDuringAChoiceTest,
    ::testing::Values(ChoiceAtEnd{"kinds", {}, u"chooseMeatMenu_mc"},
                      ChoiceAtEnd{"sizes", {"chooseMeatMenu_mc/burgerBTN"}, u"chooseBurgerSize_mc"},
                      ChoiceAtEnd{"donenessAfterACut",
                                  {"chooseMeatMenu_mc/steakBTN", "chooseSteakType_mc/tboneBTN"},
                                  u"chooseSteakDoneness_mc"}),
    [](const auto& p) { return std::string(p.param.name); });

// --- game services ---------------------------------------------------------------

struct ReportCase {
    const char* name;
    const char* manufacturer;
    bool gameCenter;
    bool googlePlay;
    bool signedIn;
    QStringList expected; // reports at the end of a cook of one 6 oz burger
};

void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name << " (\"" << c.manufacturer << "\")";
}

class GameReportTest : public CookTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(GameReportTest, TheEndOfACookReportsTheKindsAboveZeroAndTheStoredTotal) {
    const ReportCase& c = GetParam();
    f.device.manufacturerString = QString::fromUtf8(c.manufacturer);
    f.gameCenter.supported = c.gameCenter;
    f.googlePlay.supported = c.googlePlay;
    f.googlePlay.signedIn = c.signedIn;
    f.ads.supported = true;
    f.records.preload("HighScoreData", "totalpoints", 40);
    startOnBoard();
    place(2, piece("burger6oz"));
    f.journal.entries.clear();
    finish(2, piece("burger6oz"));
    EXPECT_EQ(f.journal.entries.filter(QRegularExpression("^(gc.report|gpg.submit)")), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, GameReportTest,
    ::testing::Values(
        ReportCase{
            "iOS", "iOS 17", true, false, false, {"gc.report BKLB001 1", "gc.report ELLB001 140"}},
        ReportCase{"iOSWithoutGameCenter", "iOS 17", false, false, false, {}},
        ReportCase{"AndroidSignedIn",
                   "Android 14",
                   false,
                   true,
                   true,
                   {"gpg.submit " + Settings{}.googleLeaderboardBurgers + " 1",
                    "gpg.submit " + Settings{}.googleLeaderboardPoints + " 140"}},
        ReportCase{"AndroidNotSignedIn", "Android 14", false, true, false, {}},
        ReportCase{"Neither", "Linux Debian 12", true, true, true, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CookTest, HighScoresOpensTheLeaderboardOfThePlatformOnly) {
    const struct {
        const char* manufacturer;
        bool gameCenter, googlePlay, signedIn;
        QStringList views;
    } cases[] = {{"iOS 17", true, false, false, {"gc.showLeaderboard ''"}},
                 {"Android 14", false, true, true, {"gpg.showAllLeaderboards"}},
                 {"Android 14", false, true, false, {}},
                 {"Linux", true, true, true, {}}};
    for (const auto& c : cases) {
        Fakes fakes;
        fakes.device.manufacturerString = QString::fromUtf8(c.manufacturer);
        fakes.gameCenter.supported = c.gameCenter;
        fakes.googlePlay.supported = c.googlePlay;
        fakes.googlePlay.signedIn = c.signedIn;
        GrillBoard b(fakes.platform, runtime, settings);
        b.shown();
        b.scoring().showLeaderboard();
        EXPECT_EQ(fakes.journal.entries.filter(QRegularExpression("^(gc.show|gpg.show)")), c.views)
            << c.manufacturer;
    }
}

} // namespace
} // namespace ember::test

namespace ember::test {
namespace {

TEST_F(ScoringTest, ATappedBadgeSaysHowItIsEarnedAndWhetherItIs) {
    start();
    tap(u"titleScreen_mc/showAchievementsBTN");
    time.settle();
    EXPECT_GE(el(u"achievements_mc/achievement7_mc").alpha(), 0.5) << "readable while locked";
    tap(u"achievements_mc/achievement7_mc");
    EXPECT_TRUE(el(u"toast_mc").isVisible());
    EXPECT_EQ(el(u"toast_mc/toastText").text(), "Grill every steak cut once");
    board->scoring().counts.totalSteakRibeyes = 1;
    board->scoring().counts.totalSteaks = 1;
    board->screens().achievements().calculateAchievements();
    tap(u"achievements_mc/achievement1_mc");
    EXPECT_EQ(el(u"toast_mc/toastText").text(),
              "Grill your first steak, pork chop or chicken: earned!");
    for (int badge = 1; badge <= 12; ++badge)
        EXPECT_FALSE(AchievementsScreen::howToEarn(badge).isEmpty()) << badge;
}

} // namespace
} // namespace ember::test
