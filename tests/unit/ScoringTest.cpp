// Points, the lifetime records, the completion card, the achievements screen
// and the game-service reports.

#include "CookHarness.h"

#include "photos/CompleteCard.h"
#include "scoring/AchievementsScreen.h"
#include "screens/Toast.h"

#include <QRegularExpression>

namespace ember::test {
namespace {

using namespace values;

struct ScoreCase {
    // The name of the piece as the menus and icons use it. It also names the test case.
    const char* icon;
    double points;
    const char* kind; // the counters it raises
    const char* cut;
    const char* event;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.icon << ": " << c.points << " points, event \"" << c.event << '"';
}

// One test per piece in the table below. Each cooks that piece beside another that is still on the
// heat, so the effects of finishing a piece can be told from those of ending a cook.
class PointsTableTest : public CookTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(PointsTableTest, AFinishedPieceEarnsItsPointsCountsAndEvent) {
    const ScoreCase& c = GetParam();
    // Starting from 1000 shows that the points are added to the stored total. With an empty
    // record, a total that was simply replaced would look the same.
    f.records.preload("HighScoreData", "totalpoints", 1000);
    startOnBoard();
    // Well done earns a T-bone the same 500 points here as rare does in the cook of three below,
    // so the expected points depend on the piece and not on the doneness.
    place(4, piece(c.icon), "wellDoneBTN");
    place(2, piece("chickenbonein")); // a second piece keeps the cook going
    tapPiece(2, piece("chickenbonein"));
    finish(4, piece(c.icon));
    EXPECT_EQ(board->scoring().currentPoints, 1000 + c.points);
    EXPECT_EQ(board->scoring().totalPoints, 1000 + c.points);
    EXPECT_EQ(el(u"myPoints").text(), QString::number(1000 + c.points));
    EXPECT_EQ(f.records.record("HighScoreData").stored.at("totalpoints"), 1000 + c.points)
        << "stored at once";
    // The position keeps two numbers: the session points stay until the cook ends so they can be
    // summed, while the points still to be saved drop to 0, so that a later save does not add them
    // again.
    EXPECT_EQ(board->grill().slot(4).sessionPoints(), c.points);
    EXPECT_EQ(board->grill().slot(4).points(), 0) << "set back after the save";
    EXPECT_EQ(board->scoring().counts[QString::fromLatin1(c.kind)], 1);
    EXPECT_EQ(board->scoring().counts[QString::fromLatin1(c.cut)], 1);
    EXPECT_EQ(f.tracker.pages.count(c.event), 1);
    // The journal holds the calls of all fakes in one order, so comparing two positions in it
    // shows which call came first.
    const qsizetype event = f.journal.indexOf(QStringLiteral("event ") + c.event);
    EXPECT_LT(event, f.journal.indexOf("record.flush HighScoreData"))
        << "sent before the points are saved";
    // Unlike the points, which are written as each piece is done, the counters are held in memory
    // while the second piece is still cooking.
    EXPECT_EQ(f.records.record("MeatData").flushes, 0) << "counters wait for the end of the cook";
}

// The counter keys are written out because they do not follow from the piece's name by one rule:
// burger6oz raises burgers6oz and porkchopboneless raises porkchopsboneless, while chickenboneless
// keeps its name.
INSTANTIATE_TEST_SUITE_P(
    Options, PointsTableTest,
    ::testing::Values(
        ScoreCase{"tbone", 500, "steaks", "steaktbones", "T-Bone Grilled"},
        ScoreCase{"striploin", 400, "steaks", "steakstriploins", "Striploin Grilled"},
        ScoreCase{"ribeye", 400, "steaks", "steakribeyes", "Ribeye Grilled"},
        ScoreCase{"tenderloin", 600, "steaks", "steaktenderloins", "Tenderloin Grilled"},
        ScoreCase{"topsirloin", 300, "steaks", "steaktopsirloins", "Top Sirloin Grilled"},
        ScoreCase{"burger6oz", 100, "burgers", "burgers6oz", "6oz Burger Grilled"},
        ScoreCase{"burger8oz", 100, "burgers", "burgers8oz", "8oz Burger Grilled"},
        ScoreCase{"chickenboneless", 200, "chicken", "chickenboneless",
                  "Boneless Chicken Breast Grilled"},
        ScoreCase{"chickenbonein", 200, "chicken", "chickenbonein",
                  "Bone-In Chicken Breast Grilled"},
        ScoreCase{"porkchopboneless", 200, "porkchops", "porkchopsboneless",
                  "Boneless Pork Chop Grilled"},
        ScoreCase{"porkchopbonein", 200, "porkchops", "porkchopsbonein",
                  "Bone-In Pork Chop Grilled"}),
    [](const auto& param) { return std::string(param.param.icon); });

class ScoringTest : public CookTest {};

// Three pieces with different cooking times show both sums at once: the running total after each
// piece, and the cook's sum once the last one is done.
TEST_F(ScoringTest, ACookOfThreePiecesShowsTheirSumWhileTheTotalGrowsWithEachPiece) {
    startOnBoard();
    const Piece &tbone = piece("tbone"), &burger = piece("burger6oz"),
                &chop = piece("porkchopboneless");
    // Added up, the T-bone takes 488 s, the burger 724 s and the chop 608 s, so the finishing
    // order differs from the order of the positions. The gaps are far longer than the one-second
    // steps of the loop, so no two pieces finish in the same step.
    place(1, tbone, "rareBTN"); // 4 x 122 s
    place(2, burger);           // 2 x 362 s
    place(3, chop);             // 122, 122, 182, 182 s
    tapPiece(2, burger);
    std::vector<double> totals;
    // Tap each piece whenever it waits; note the total each time a piece is done.
    const Piece* pieces[] = {&tbone, &burger, &chop};
    // The limit of 2000 s leaves ample room above the burger's 724 s and keeps a stuck piece from
    // looping for ever.
    for (int t = 0; t < 2000 && totals.size() < 3; ++t) {
        time.advance(1000);
        for (int n = 1; n <= 3; ++n) {
            // The T-bone and the chop still show Start on the first pass and are started here, one
            // step after the burger.
            if (bannerText(n) == Start || bannerText(n) == Flip)
                tapPiece(n, *pieces[n - 1]);
            // A piece that is done stays done on later passes, so the total is noted only when it
            // is a new value. This works because every piece raises it: 0, 500, 700, 800.
            if (bannerText(n) == Done && board->grill().slot(n).sessionPoints() > 0 &&
                std::find(totals.begin(), totals.end(), board->scoring().currentPoints) ==
                    totals.end())
                totals.push_back(board->scoring().currentPoints);
        }
        // The check is skipped once the third total is in, because from then on the card may be on
        // its way.
        if (totals.size() < 3) {
            EXPECT_EQ(el(u"completeCard_mc").y(), 640) << "no card while a piece still cooks";
        }
    }
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals, (std::vector<double>{500, 700, 800}))
        << "T-bone first, then the chop, then the burger";
    // The sum is ready on the card and on the picture to be shared before the card has moved, so
    // neither can slide in with old points.
    EXPECT_EQ(board->scoring().pointsEarned, 800);
    EXPECT_EQ(el(u"completeCard_mc/pointsEarned").text(), "800");
    EXPECT_EQ(el(u"completeCard_mc/shareScoreCard_mc/pointsEarned").text(), "800");
    // Long enough for the half second of waiting and the slide that follows it.
    time.advance(1100);
    EXPECT_EQ(el(u"completeCard_mc").y(), 0);
}

// Only pieces on the heat keep a cook open. The chicken at position 5 was never started, so the
// burger alone ends the cook, and Done then has to clear the chicken away as well.
TEST_F(ScoringTest, APlacedButUnstartedPieceDoesNotHoldUpTheEndAndTheResetClearsIt) {
    startOnBoard();
    place(1, piece("burger8oz"));
    place(5, piece("chickenboneless")); // placed, never started
    finish(1, piece("burger8oz"));
    EXPECT_EQ(board->scoring().pointsEarned, 100);
    EXPECT_FALSE(board->ads().adForPointsSeen) << "the next cook offers the ad again";
    time.advance(1100);
    tap(u"completeCard_mc/doneBTN");
    // Checked before time moves on: the board is set back at the tap itself, while the card still
    // covers it, and not when the slide out has ended.
    EXPECT_TRUE(el(u"grillSelector5BTN").isVisible());
    EXPECT_FALSE(el(u"chickenboneless5").isVisible());
    // Hiding the icon is not enough. The position must also forget its type, or the next choice
    // would begin with an old one.
    EXPECT_EQ(board->grill().slot(5).chickenType(), nullptr);
    time.advance(600);
    EXPECT_EQ(el(u"completeCard_mc").y(), 640);
}

TEST_F(ScoringTest, APieceTappedWhileTheCardIsOnItsWayDoesNotStartASecondCook) {
    startOnBoard();
    place(1, piece("burger8oz"));
    place(5, piece("burger6oz")); // placed, not yet started
    finish(1, piece("burger8oz"));
    ASSERT_EQ(f.history.cooks.size(), 1u);
    // The card waits half a second before it slides in; the board under it
    // belongs to the cook that has ended.
    time.advance(200);
    // The position still shows Start, but the tap must be ignored: a piece started now would
    // belong to no cook and would end a second one later.
    tapPiece(5, piece("burger6oz"));
    EXPECT_EQ(bannerText(5), Start);
    // A burger needs 2 × 362 = 724 s, so 800 s with every flip answered would be enough to finish
    // it if the tap had started it after all.
    for (int t = 0; t < 800; ++t) {
        time.advance(1000);
        if (bannerText(5) == Flip)
            tapPiece(5, piece("burger6oz"));
    }
    EXPECT_EQ(f.history.cooks.size(), 1u) << "the cook ended once";
    EXPECT_EQ(board->scoring().pointsEarned, 100);
    // One burger was finished, so a count of 2 would mean that the piece tapped too late had been
    // counted as well.
    EXPECT_EQ(f.records.record("MeatData").stored.at("burgers"), 1);
    tap(u"completeCard_mc/doneBTN");
    time.settle();
    // Done has cleared position 5, so the piece must be placed anew before it can cook. The
    // refused tap must not have left the board locked.
    place(5, piece("burger6oz"));
    finish(5, piece("burger6oz"));
    EXPECT_EQ(f.history.cooks.size(), 2u) << "the next cook starts as usual";
}

// Follows three ways for a piece to leave a cook: finished, taken off before it was started, and
// taken off while it cooks. Only the one that empties the heat may end the cook.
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
    // Taking off a piece that was never started changes nothing on the heat, so it must not end
    // the cook although another piece is already done.
    takeOff(4);
    time.advance(5000);
    EXPECT_EQ(el(u"completeCard_mc").y(), 640) << "the burger still cooks";
    // The counters are written only at the end of a cook, so zero flushes is a second sign,
    // besides the card, that the cook is still open.
    EXPECT_EQ(f.records.record("MeatData").flushes, 0);

    takeOff(2); // nothing left on the heat: the chicken's cook ends
    EXPECT_EQ(board->scoring().pointsEarned, 200) << "the cancelled burger adds nothing";
    EXPECT_EQ(el(u"completeCard_mc/pointsEarned").text(), "200");
    EXPECT_EQ(f.records.record("MeatData").flushes, 1);
    EXPECT_EQ(f.records.record("MeatData").stored.at("chickenboneless"), 1);
    // The key is written even though nothing was counted. The cancelled burger leaves it at 0,
    // while the finished chicken is stored as 1.
    EXPECT_EQ(f.records.record("MeatData").stored.at("burgers"), 0);
    time.advance(1100);
    EXPECT_EQ(el(u"completeCard_mc").y(), 0);
    tap(u"completeCard_mc/doneBTN");
    time.settle();
    // The next cook counts its own pieces only.
    place(3, piece("burger8oz"));
    // Had the first cook's 200 points been left on the positions, the sum would come to 300 here.
    finish(3, piece("burger8oz"));
    EXPECT_EQ(board->scoring().pointsEarned, 100);
}

TEST_F(ScoringTest, TheCountersAreStoredAtTheEndOfTheCookAndReachTheAchievementsASecondLater) {
    // The three counters agree with each other, as two T-bones would have left them, so each can
    // be followed as it goes up by what this cook adds.
    f.records.preload("MeatData", "steaks", 2);
    f.records.preload("MeatData", "steaktbones", 2);
    f.records.preload("MeatData", "totalmeat", 2);
    f.records.preload("HighScoreData", "totalpoints", 1000);
    startOnBoard();
    place(1, piece("tbone"));
    place(2, piece("burger8oz"));
    // The burger goes on the heat before the T-bone is finished. Otherwise the T-bone would end
    // the cook by itself and the counters would be written twice.
    tapPiece(2, piece("burger8oz"));
    finish(1, piece("tbone"));
    finish(2, piece("burger8oz"));
    const fake::FakeRecord& meat = f.records.record("MeatData");
    // Two pieces were finished but only one flush happened, because the counters are written
    // together when the cook ends.
    EXPECT_EQ(meat.flushes, 1);
    EXPECT_EQ(meat.stored.at("steaks"), 3);
    EXPECT_EQ(meat.stored.at("steaktbones"), 3);
    EXPECT_EQ(meat.stored.at("burgers"), 1);
    EXPECT_EQ(meat.stored.at("burgers8oz"), 1);
    // Two from before plus the T-bone and the burger make 4. All sixteen keys are stored,
    // including those still at zero.
    EXPECT_EQ(meat.stored.at("totalmeat"), 4);
    EXPECT_EQ(meat.stored.size(), 16u);
    // The stored 1000 plus 500 for the T-bone and 100 for the burger.
    EXPECT_EQ(f.records.record("HighScoreData").stored.at("totalpoints"), 1600);

    // The board also calculates at other times, so the test counts from here and not from zero.
    const int before = board->screens().achievements().calculations();
    // One millisecond has passed since the cook ended, so this brings the time to 999 ms, just
    // short of the calculation. The next single millisecond completes the second and must trigger
    // exactly one.
    time.advance(998); // the cook ended a millisecond ago
    EXPECT_EQ(board->screens().achievements().calculations(), before);
    time.advance(1);
    EXPECT_EQ(board->screens().achievements().calculations(), before + 1);
    EXPECT_EQ(el(u"achievements_mc/tbone").text(), "3");
    EXPECT_EQ(el(u"achievements_mc/burger8oz").text(), "1");
    EXPECT_EQ(el(u"achievements_mc/totalConsumption").text(), "4");
}

// The keys of "MeatData" as earlier versions of the app wrote them, in their
// order; stored records must keep reading and writing the same.
TEST_F(ScoringTest, TheCountersAreTheSixteenStoredKeysInTheirOrder) {
    // The order is compared as well as the names, so a new key or a changed place in the list
    // fails here.
    const QStringList kMeatData = {
        "totalmeat",        "steaks",           "burgers",           "chicken",
        "porkchops",        "steaktbones",      "steakstriploins",   "steakribeyes",
        "steaktenderloins", "steaktopsirloins", "burgers6oz",        "burgers8oz",
        "chickenboneless",  "chickenbonein",    "porkchopsboneless", "porkchopsbonein"};
    startOnBoard();
    const std::vector<QString>& keys = board->scoring().counts.keys();
    EXPECT_EQ(QStringList(keys.begin(), keys.end()), kMeatData);
    // Saved without any cook, so every counter is zero. The keys must be written even so.
    board->scoring().saveMeat();
    QStringList stored; // by name
    for (const auto& [key, value] : f.records.record("MeatData").stored)
        stored << key;
    // The stored map runs by name and the counters run in their own order, so a sorted copy is
    // needed for the comparison.
    QStringList expected = kMeatData;
    expected.sort();
    EXPECT_EQ(stored, expected) << "all sixteen written, no other";
}

// The total in memory is the one that counts: a failed write must not take points back, and the
// next write carries everything earned so far.
TEST_F(ScoringTest, AFailedFlushKeepsTheTotalAndTheNextSaveStoresIt) {
    startOnBoard();
    f.records.record("HighScoreData").failFlush = true;
    place(1, piece("tbone"));
    place(2, piece("burger6oz"));
    tapPiece(2, piece("burger6oz"));
    // The burger is still cooking, so this saves the points but does not end the cook.
    finish(1, piece("tbone"));
    EXPECT_EQ(el(u"myPoints").text(), "500");
    EXPECT_TRUE(f.records.record("HighScoreData").stored.empty());
    QStringList lines = f.log.lines;
    // Lines about ads are left out because they have nothing to do with saving and would make the
    // check depend on the ads.
    lines.removeIf([](const QString& l) { return l.startsWith(u"ads:"); });
    EXPECT_TRUE(lines.isEmpty()) << "the store logs its own failure, the board adds none";
    f.records.record("HighScoreData").failFlush = false;
    finish(2, piece("burger6oz"));
    // One successful write stores both pieces, the 500 that failed earlier and the new 100.
    EXPECT_EQ(f.records.record("HighScoreData").stored.at("totalpoints"), 600);
}

// A record that cannot be stored is said on screen once, with why; every
// later save and the app's exit try it again, and the line says when it is
// stored again.
TEST_F(ScoringTest, ARecordThatCannotBeStoredIsToldOnceTriedAgainAndToldWhenStored) {
    // Follows two records through failure and recovery. The total is tried at each change and the
    // counts at a cook's end, so they fail and recover at different times and the message has to
    // name the right ones.
    startOnBoard();
    fake::FakeRecord& total = f.records.record("HighScoreData");
    fake::FakeRecord& meat = f.records.record("MeatData");
    const Node& toast = el(u"toast_mc");
    // A hidden toast reads as an empty line, whatever text its field still holds, so an empty
    // result means that nothing is being said.
    const auto line = [&] {
        return toast.isVisible() ? el(u"toast_mc/toastText").text() : QString();
    };
    // Both records fail for the same reason, so one message can name both and give the reason
    // once.
    for (fake::FakeRecord* r : {&total, &meat}) {
        r->failFlush = true;
        r->failure = QStringLiteral("No space left on device");
    }
    place(1, piece("tbone"));
    place(2, piece("burger6oz"));
    tapPiece(2, piece("burger6oz"));
    finish(1, piece("tbone"));
    EXPECT_EQ(el(u"myPoints").text(), "500");
    EXPECT_EQ(line(), "Your points could not be saved (No space left on device); the app will "
                      "try again");
    // Waits until the toast has been shown and has faded. Only then does an empty line later prove
    // that no new message came up.
    time.advanceSeconds(Toast::kShownSeconds + Toast::kFadeSeconds + 0.1);
    EXPECT_EQ(line(), "");

    // The next change tries again and fails again: nothing new is said.
    board->scoring().addPoints(100);
    // The first try was at the T-bone and the second is this one. The fake counts failed flushes
    // too, which shows that the save was tried again and not skipped.
    EXPECT_EQ(total.flushes, 2);
    EXPECT_EQ(line(), "");

    // The cook's end: the counts fail too, and the line names both.
    finish(2, piece("burger6oz"));
    EXPECT_EQ(line(), "Your points and grill counts could not be saved (No space left on "
                      "device); the app will try again");
    time.advanceSeconds(Toast::kShownSeconds + Toast::kFadeSeconds + 0.1);

    // Room again: the next change of the total stores it, and says so; the
    // counts wait for the next cook's end, or the exit.
    total.failFlush = false;
    meat.failFlush = false;
    // Failed tries are included in this number, so the later checks compare with it instead of
    // with a fixed count.
    const int meatFlushes = meat.flushes;
    board->scoring().addPoints(100);
    // Nothing was lost over the failed saves: 500 for the T-bone, 100 for the burger and two
    // direct additions of 100 make 800.
    EXPECT_EQ(total.stored.at("totalpoints"), 800);
    EXPECT_EQ(line(), "Your points are saved again");
    // A change of the total must not write the counts, even though they are waiting to be saved
    // and could be stored by now.
    EXPECT_EQ(meat.flushes, meatFlushes);

    // At exit, a record still unsaved is tried once more; a stored one is left.
    const int totalFlushes = total.flushes;
    // Stands for the app closing. The counts go up by one flush and are stored, while the total,
    // which has nothing unsaved, is left alone.
    f.device.exiting();
    EXPECT_EQ(meat.flushes, meatFlushes + 1);
    EXPECT_EQ(meat.stored.at("steaktbones"), 1);
    EXPECT_EQ(meat.stored.at("burgers6oz"), 1);
    EXPECT_EQ(total.flushes, totalFlushes);
    EXPECT_EQ(line(), "Your grill counts are saved again");
}

TEST_F(ScoringTest, ThePointsIconStaysFortyEightUnitsLeftOfTheTotalAsItGrows) {
    startOnBoard();
    // The values run from one digit to ten, so the text's width changes a good deal. The icon's
    // distance is measured from the text itself and must stay the same each time.
    for (double total : {0.0, 9.0, 12345.0, 9876543210.0}) {
        board->scoring().currentPoints = total;
        board->scoring().savePoints();
        // The cast to a whole number matters for the largest value: QString::number of a double
        // would write it with an exponent, since it keeps only six digits.
        EXPECT_EQ(el(u"myPoints").text(), QString::number(qint64(total)));
        EXPECT_DOUBLE_EQ(el(u"pointsIcon_mc").x(), el(u"myPoints").x() - 48);
    }
    // With a wider text the left edge moves left, which the fixed distance alone would not show.
    EXPECT_LT(el(u"myPoints").x(), 1000) << "ten digits grow to the left";
}

// --- achievements ------------------------------------------------------------

TEST(AnimalText, ShortestDecimalCutToFourCharactersWithoutRounding) {
    // The cut falls after four characters, the decimal point included. 100 / 70 is 1.428… and
    // gives 1.42, 2 / 3 gives 0.66 and not 0.67, and 123.45 gives "123." with its point left at
    // the end. Shorter numbers are not padded: 1.5 stays 1.5.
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
    // Only full opacity counts as lit. A locked badge is still visible, only fainter, so
    // visibility would say nothing here.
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
    // Replaces all counters at once, so nothing is left from an earlier call, and then
    // recalculates without waiting for a cook to end. The counts pass through withTotals first, so
    // a test can name the cuts alone.
    void fill(LifetimeCounts c) {
        board->scoring().counts = withTotals(c);
        board->screens().achievements().calculateAchievements();
    }
};

// The fields must already show figures on a first start, before a single piece has been grilled.
TEST_F(AchievementsTest, AFirstStartShowsZerosAndNoBadgeHalfASecondIn) {
    start();
    time.advance(300);
    EXPECT_EQ(el(u"achievements_mc/tbone").text(), "0");
    EXPECT_EQ(el(u"achievements_mc/totalCows").text(), "0");
    EXPECT_EQ(el(u"achievements_mc/totalPigs").text(), "0");
    EXPECT_TRUE(litBadges().isEmpty());
}

// Works in three stages: the step from nine to ten pieces, badges that outlast the counts that
// earned them, and larger counts on a board whose badges were dimmed by hand.
TEST_F(AchievementsTest, BadgesLightAtTheirBoundariesAndStayLit) {
    start();
    LifetimeCounts c(testCatalogue());
    c[u"burgers6oz"] = 9;
    fill(c);
    EXPECT_TRUE(litBadges().isEmpty()) << "nine burgers earn nothing";
    // Nine small burgers and one large one make ten only if both sizes are counted together.
    c[u"burgers8oz"] = 1;
    fill(c);
    EXPECT_EQ(litBadges(), QList<int>({2, 5}))
        << "the tenth burger: ten pieces and the burger badge, not badge 1";

    // The burgers are gone from the counts, so badges 2 and 5 are no longer earned by them. They
    // must stay lit beside 1 and 8, which the three new pieces bring.
    c.clear();
    c[u"steakribeyes"] = 1;
    c[u"porkchopsbonein"] = 1;
    c[u"chickenboneless"] = 1;
    fill(c);
    EXPECT_EQ(litBadges(), QList<int>({1, 2, 5, 8})) << "earlier badges are never dimmed";

    start();
    board->scoring().counts.clear();
    // Lit badges are never dimmed by a calculation, so they are set back by hand here. Otherwise
    // the checks below could pass on badges lit earlier.
    for (int b = 1; b <= 12; ++b)
        el(QStringLiteral("achievements_mc/achievement%1_mc").arg(b)).setAlpha(0.3);
    c.clear();
    // These are exactly one animal of each kind: 5 / 5 chicken, 70 / 70 pork chops and 100 / 100
    // steaks.
    c[u"chickenbonein"] = 5;
    c[u"porkchopsboneless"] = 70;
    c[u"steaktopsirloins"] = 100;
    fill(c);
    EXPECT_TRUE(lit(12));
    EXPECT_FALSE(lit(9)) << "five chicken breasts, not fifty";
    EXPECT_TRUE(lit(10) && lit(11) && lit(6) && lit(4));
    EXPECT_FALSE(lit(7));
    EXPECT_EQ(el(u"achievements_mc/totalCows").text(), "1");
    EXPECT_EQ(el(u"achievements_mc/totalPigs").text(), "1");
    EXPECT_EQ(el(u"achievements_mc/totalChickens").text(), "1");

    // The hundred steaks so far were all top sirloin. One of each of the other four cuts completes
    // the set.
    c[u"steaktbones"] = c[u"steakstriploins"] = c[u"steakribeyes"] = c[u"steaktenderloins"] = 1;
    fill(c);
    EXPECT_TRUE(lit(7)) << "every cut once";
    // Together with the five bone-in pieces this makes exactly 50, so both options must count
    // towards badge 9.
    c[u"chickenboneless"] = 45;
    c[u"porkchopsbonein"] = 0;
    fill(c);
    EXPECT_TRUE(lit(9));
}

// A cow is 100 steaks, 300 six-ounce or 250 eight-ounce burgers, or any mix
// of them; a pig is 70 pork chops and a chicken 5 pieces, of either option.
TEST_F(AchievementsTest, WholeAnimalsCountEveryCutSizeAndOption) {
    start();
    // Each case gives its counts and the text expected for all three animals, so a share credited
    // to the wrong animal shows too. The mixed burgers are 150 / 300 + 125 / 250 = 1, and one
    // large burger is 1 / 250 = 0.004, which is cut to 0.00.
    const struct {
        const char* name;
        Counts counts;
        const char *cows, *pigs, *chickens;
    } cases[] = {
        {"steaks of every cut",
         {{"steaktbones", 10},
          {"steakstriploins", 20},
          {"steakribeyes", 30},
          {"steaktenderloins", 15},
          {"steaktopsirloins", 25}},
         "1",
         "0",
         "0"},
        {"six-ounce burgers", {{"burgers6oz", 300}}, "1", "0", "0"},
        {"eight-ounce burgers", {{"burgers8oz", 250}}, "1", "0", "0"},
        {"half a cow in each size", {{"burgers6oz", 150}, {"burgers8oz", 125}}, "1", "0", "0"},
        // 0.5 + 0.25 + 0.2
        {"steaks and burgers",
         {{"steakribeyes", 50}, {"burgers6oz", 75}, {"burgers8oz", 50}},
         "0.95",
         "0",
         "0"},
        {"one eight-ounce burger", {{"burgers8oz", 1}}, "0.00", "0", "0"},
        {"boneless pork chops", {{"porkchopsboneless", 70}}, "0", "1", "0"},
        {"bone-in pork chops", {{"porkchopsbonein", 70}}, "0", "1", "0"},
        {"both pork chops", {{"porkchopsboneless", 60}, {"porkchopsbonein", 40}}, "0", "1.42", "0"},
        {"boneless chicken", {{"chickenboneless", 5}}, "0", "0", "1"},
        {"both chicken", {{"chickenboneless", 3}, {"chickenbonein", 4}}, "0", "0", "1.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(countsOf(c.counts));
        EXPECT_EQ(el(u"achievements_mc/totalCows").text(), c.cows);
        EXPECT_EQ(el(u"achievements_mc/totalPigs").text(), c.pigs);
        EXPECT_EQ(el(u"achievements_mc/totalChickens").text(), c.chickens);
    }
}

TEST_F(AchievementsTest, EachCountShowsInItsOwnField) {
    start();
    // Every counter has a different number, so two swapped fields cannot go unnoticed. The total
    // consumption is the sum from 1 to 11, which is 66.
    fill(countsOf({{"steaktbones", 1},
                   {"steakstriploins", 2},
                   {"steakribeyes", 3},
                   {"steaktenderloins", 4},
                   {"steaktopsirloins", 5},
                   {"burgers6oz", 6},
                   {"burgers8oz", 7},
                   {"chickenboneless", 8},
                   {"chickenbonein", 9},
                   {"porkchopsboneless", 10},
                   {"porkchopsbonein", 11}}));
    const std::pair<const char*, const char*> fields[] = {
        {"tbone", "1"},           {"striploin", "2"},
        {"ribeye", "3"},          {"tenderloin", "4"},
        {"topsirloin", "5"},      {"burger6oz", "6"},
        {"burger8oz", "7"},       {"chickenboneless", "8"},
        {"chickenbonein", "9"},   {"porkchopboneless", "10"},
        {"porkchopbonein", "11"}, {"totalConsumption", "66"},
    };
    for (const auto& [field, text] : fields)
        EXPECT_EQ(el(QStringLiteral("achievements_mc/") + QLatin1String(field)).text(), text)
            << field;
}

// Cows count the steaks by their kind's counter and each burger size by its
// own share; the options of one kind with one share are added up first.
TEST_F(AchievementsTest, WholeAnimalsFollowTheSharesOfTheKindsAndPieces) {
    start();
    // Sets the counters without withTotals, so a kind's counter can differ from the sum of its
    // cuts. The result lists cows, chickens and pigs, in that order.
    const auto animals = [this](const Counts& c) {
        board->scoring().counts = countsOf(c);
        board->screens().achievements().calculateAchievements();
        QStringList out;
        for (const char16_t* field : {u"totalCows", u"totalChickens", u"totalPigs"})
            out << el(QStringLiteral("achievements_mc/") + QString::fromUtf16(field)).text();
        return out;
    };
    // Adding 1 / 5 and 2 / 5 separately leaves a rounding error in the last digits, so the pieces
    // are added first and divided once.
    EXPECT_EQ(animals({{"chickenboneless", 1}, {"chickenbonein", 2}}),
              QStringList({"0", "0.6", "0"}))
        << "3 / 5, not 1 / 5 + 2 / 5 (0.6000000000000001)";
    // The sum is 3 / 100 + 1 / 300 + 1 / 250, about 0.0373, which is cut to 0.03. The two burger
    // sizes have different shares and cannot be added up before dividing.
    EXPECT_EQ(animals({{"steaks", 3}, {"burgers6oz", 1}, {"burgers8oz", 1}}),
              QStringList({"0.03", "0", "0"}));
    EXPECT_EQ(animals({{"steaks", 150}, {"porkchopsboneless", 60}, {"porkchopsbonein", 40}}),
              QStringList({"1.5", "0", "1.42"}))
        << "the steak counter as stored, without its cuts";
}

TEST_F(AchievementsTest, TheScreenOpensAndClosesWithoutRecalculating) {
    start();
    time.advance(300);
    // Read after the start has had 300 ms, so that calculations made while starting are not blamed
    // on opening the screen.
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
    // Leaves the card fully in view after a cook worth 500 points, with an empty journal, so that
    // a test sees only what its own taps cause. Settings of the fakes must be made before this is
    // called.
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
    // With a game service present the scores button opens the service's leaderboard. Without one,
    // the app's own scores screen would come over the card and the next taps would not reach it.
    f.gameCenter.supported = true;
    cookOneTBone();
    tap(u"completeCard_mc/highScoresBTN");
    tap(u"completeCard_mc/photoBTN");
    tap(u"completeCard_mc/showAchievementsBTN");
    // The achievements screen covers the card, so it must have arrived, been closed and gone
    // before the share button can be tapped.
    time.settle();
    tap(u"achievements_mc/backBTN");
    time.settle();
    tap(u"completeCard_mc/shareBTN");
    // The list fixes the order across all buttons, and within each one the event comes before the
    // action, as with the leaderboard and the share sheet.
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
    // The address is not part of the fixed wording: it comes from the settings and must appear at
    // the end of the message.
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
    // Looks at every twentieth pixel in both directions, 30 × 30 = 900 in all. A blank picture
    // would give a single colour, so more than 20 show that something was drawn.
    for (int y = 0; y < 600; y += 20)
        for (int x = 0; x < 600; x += 20)
            colours.insert(sheet.image.pixel(x, y));
    EXPECT_GT(colours.size(), 20);

    // Only the text on the card is changed, not the score itself. That the message says 900 shows
    // that the points are read from the card at the moment of sharing.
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
    // Only the last two entries are looked at, because the cook itself has already sent events of
    // its own.
    EXPECT_EQ(f.tracker.pages.mid(f.tracker.pages.size() - 2),
              QStringList({"Social viewed from Complete Card", "Shared Score"}));
}

TEST_F(CompleteCardTest, AReleaseTwentyFiveUnitsOffDoesNothing) {
    cookOneTBone();
    const QRectF b = el(u"completeCard_mc/doneBTN").stageBounds();
    // The press lies 5 units inside the left edge, so a release at 30 is 25 units away and one at
    // 29.9 is 24.9 away. The limit itself already counts as too far.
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
    // Shows that the finished piece has left its first frame; without this the checks for frame 1
    // below would prove nothing.
    ASSERT_EQ(el(u"tbone3").currentFrame(), 4);
    time.advance(800); // half a second's wait, then under half of the slide
    // The tap has to come while the card is still moving, so the test stops here if the slide is
    // already over.
    ASSERT_GT(el(u"completeCard_mc").y(), 0);
    tap(u"completeCard_mc/doneBTN");
    time.settle();
    ASSERT_EQ(el(u"completeCard_mc").y(), 640);
    // Checked for every icon after all movement has ended, so a step left over from the end of the
    // cook cannot change a frame after the reset.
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
    // Each entry is tapped in turn and leads one menu further. An empty list stays in the first
    // menu.
    std::vector<QString> taps; // after the selector of position 4
    const char16_t* menu;      // the menu on screen when the cook ends
};

void PrintTo(const ChoiceAtEnd& c, std::ostream* os) {
    *os << c.name;
}

class CookEndsDuringAChoiceTest : public CookTest,
                                  public ::testing::WithParamInterface<ChoiceAtEnd> {};

// Leaves a menu open for position 4 while the only burger finishes, closes the card, and then
// makes a complete new choice at the same position.
TEST_P(CookEndsDuringAChoiceTest, DoneSendsTheMenuAwayAndTheNextChoiceWorks) {
    startOnBoard();
    place(1, piece("burger6oz"));
    tapPiece(1, piece("burger6oz"));
    runSide(1);
    tapPiece(1, piece("burger6oz"));
    // The burger is on its second side by now, so the cook ends while this choice is still open.
    menuTap(QStringLiteral("grillSelector4BTN"));
    for (const QString& t : GetParam().taps)
        menuTap(t);
    ASSERT_EQ(el(GetParam().menu).y(), 0);
    runSide(1); // the only piece is done: the cook ends
    time.settle();
    ASSERT_EQ(el(u"completeCard_mc").y(), 0);
    tap(u"completeCard_mc/doneBTN");
    time.settle();
    // All six menus are checked, not only the one that was open, because some cases have already
    // passed through others on the way.
    for (const char16_t* m :
         {u"chooseMeatMenu_mc", u"chooseSteakType_mc", u"chooseSteakDoneness_mc",
          u"chooseBurgerSize_mc", u"chooseChickenOption_mc", u"choosePorkChopOption_mc"})
        EXPECT_EQ(el(m).y(), -640) << QString::fromUtf16(m).toStdString();
    // The choice that was broken off must leave no icon behind, not even the cut already picked in
    // the last case, and every position must offer its selector again.
    for (int n = 1; n <= kGrillCount; ++n) {
        EXPECT_TRUE(board->view().nodes(n).selector->isVisible()) << n;
        for (Node* icon : board->view().nodes(n).icons)
            EXPECT_FALSE(icon->isVisible()) << icon->name().toStdString();
    }
    // A different cut from the T-bone picked earlier, so a choice left over would show. Without a
    // doneness button the piece is expected to be medium rare.
    place(4, piece("ribeye"));
    EXPECT_TRUE(el(u"ribeye4").isVisible());
    EXPECT_EQ(board->grill().slot(4).steakDoneness(), Doneness::MediumRare);
    tapPiece(4, piece("ribeye"));
    EXPECT_EQ(board->grill().slot(4).status(), PositionStatus::Cooking);
}

// The cases stop at the first menu, at a menu of options, and after a cut is chosen but before its
// doneness, when the position is only half filled.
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
    // Exact calls in their order, the kind's count first and the points last. An empty list means
    // that nothing may be reported.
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
    // The stored 40 plus 100 for the burger make 140, so the report must carry the lifetime total
    // and not the points of this cook.
    f.records.preload("HighScoreData", "totalpoints", 40);
    startOnBoard();
    place(2, piece("burger6oz"));
    // Drops what the start has written, so the check sees only the reports sent from the last
    // stretch of the cook.
    f.journal.entries.clear();
    finish(2, piece("burger6oz"));
    EXPECT_EQ(f.journal.entries.filter(QRegularExpression("^(gc.report|gpg.submit)")), c.expected);
}

// The platform's name and the service must both fit: on Linux nothing is sent although both
// services are supported and signed in. Android also needs the player to be signed in. Kinds with
// a count of zero are left out, so only burgers appear.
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

// Calls the leaderboard directly on the scoring, without a button, so neither events nor the own
// screen play a part in the result.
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
        // Each case gets its own fakes and its own board, so a journal entry or a sign-in cannot
        // carry over to the next platform.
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

// A badge's hint takes its numbers from the goals that earn it.
TEST(Badges, TheHintAndTheRuleComeFromOneEntry) {
    // A badge with one goal of three burgers, made for this test, so the check does not depend on
    // the wording or numbers of the real ones. The %1 in the hint stands for the first goal's
    // threshold.
    const Badge threeBurgers{false, {{Tally::KindPieces, MeatKind::Burger, 3}}, "Grill %1 burgers"};
    EXPECT_EQ(threeBurgers.howToEarn(), "Grill 3 burgers");
    // One burger of each size makes two, one short of the goal. The pair after it makes three, so
    // the goal counts the kind over both sizes.
    EXPECT_FALSE(threeBurgers.earnedBy(countsOf({{"burgers6oz", 1}, {"burgers8oz", 1}})));
    EXPECT_TRUE(threeBurgers.earnedBy(countsOf({{"burgers6oz", 1}, {"burgers8oz", 2}})));

    // Every threshold above 1 is written by its goal, none in the wording.
    for (size_t i = 0; i < AchievementsScreen::badges().size(); ++i) {
        // Badges are stored from 0 but numbered from 1 everywhere else, hence the i + 1 below.
        const Badge& badge = AchievementsScreen::badges()[i];
        SCOPED_TRACE(badge.hint);
        EXPECT_EQ(AchievementsScreen::howToEarn(int(i + 1)), badge.howToEarn());
        // Matches a digit unless a percent sign stands right before it, so %1 is allowed and a
        // number typed into the wording is not.
        EXPECT_FALSE(QString::fromLatin1(badge.hint).contains(QRegularExpression("(^|[^%])[0-9]")));
        // Goal g belongs to the placeholder %(g + 1). It must be there when the threshold is not 1
        // and must be missing when it is 1, since such a hint says it in words.
        for (size_t g = 0; g < badge.goals.size(); ++g)
            EXPECT_EQ(QString::fromLatin1(badge.hint).contains(u'%' + QString::number(g + 1)),
                      badge.goals[g].threshold != 1);
    }
}

TEST_F(ScoringTest, ATappedBadgeSaysHowItIsEarnedAndWhetherItIs) {
    start();
    tap(u"titleScreen_mc/showAchievementsBTN");
    time.settle();
    EXPECT_GE(el(u"achievements_mc/achievement7_mc").alpha(), 0.5) << "readable while locked";
    tap(u"achievements_mc/achievement7_mc");
    EXPECT_TRUE(el(u"toast_mc").isVisible());
    EXPECT_EQ(el(u"toast_mc/toastText").text(), "Grill every steak cut once");
    // The counters are set directly here, so the cut and its kind both have to be raised by hand
    // to look like one grilled steak.
    board->scoring().counts[u"steakribeyes"] = 1;
    board->scoring().counts[u"steaks"] = 1;
    board->screens().achievements().calculateAchievements();
    tap(u"achievements_mc/achievement1_mc");
    // An earned badge gives the same hint with an addition at the end, while the locked one above
    // shows the hint alone.
    EXPECT_EQ(el(u"toast_mc/toastText").text(),
              "Grill your first steak, pork chop or chicken: earned!");
    for (int badge = 1; badge <= 12; ++badge)
        EXPECT_FALSE(AchievementsScreen::howToEarn(badge).isEmpty()) << badge;
}

} // namespace
} // namespace ember::test
