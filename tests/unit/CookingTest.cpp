// Grilling: cooking times, sides, countdowns, banners, +10, cancel, sounds and
// the heat gauge, driven through the real buttons in virtual time.

#include "CookHarness.h"

#include <cmath>

namespace ember::test {
namespace {

using namespace values;

// Expected banner tints: grey while a side counts down, red when the piece waits to be flipped,
// green when it is done.
const QColor kGrey(0x66, 0x66, 0x66), kRed(0xFF, 0, 0), kGreen(0, 0xCC, 0);

// --- cooking times ---------------------------------------------------------

// Every row of the catalogue, chosen through the menus: the first tap copies
// it into the position and the side counts down for exactly that long.
struct TimeRow {
    // Borrowed from the list that allPieces() hands out, so that list has to outlive the
    // registered tests.
    const Piece* piece;
    QString donenessBtn; // steaks only
    // Seconds per side, first side at index 0. Two entries mean that sides 3 and 4 must stay
    // without a time.
    std::vector<double> sides;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// in failure messages. It must therefore stay in the same namespace as TimeRow.
void PrintTo(const TimeRow& r, std::ostream* os) {
    *os << r.piece->icon.toStdString() << ' ' << r.donenessBtn.toStdString();
}

class CookingTimeTest : public CookTest, public ::testing::WithParamInterface<TimeRow> {};

TEST_P(CookingTimeTest, FirstTapCopiesTheRowAndTheSideLastsThatLong) {
    const TimeRow& r = GetParam();
    startOnBoard();
    const int n = 3;
    place(n, *r.piece, r.donenessBtn);
    tapPiece(n, *r.piece);
    const GrillSlot& s = board->grill().slot(n);
    // Checks all four side fields whatever the length of the row. For {542, 542}, sides 1 and 2
    // must equal 542 and sides 3 and 4 must hold no value, which tells "no such side" apart from a
    // time of zero.
    for (int k = 1; k <= 4; ++k) {
        if (k <= int(r.sides.size()))
            EXPECT_EQ(s.cookingTimeSide(k), r.sides[k - 1]) << "side " << k;
        else
            EXPECT_FALSE(s.cookingTimeSide(k).has_value()) << "a two-sided row leaves side " << k;
    }
    EXPECT_EQ(s.cookingTime(), int(r.sides[0]));
    // Stops with exactly one second left: a 542 s side is advanced by 541,000 ms. The banner then
    // keeps 0:01 for the next 999 ms and changes on the very last millisecond, so a side that ends
    // a tick early or late fails here.
    time.advance(r.sides[0] * 1000 - 1000);
    EXPECT_EQ(bannerText(n), "0:01");
    time.advance(999);
    EXPECT_EQ(bannerText(n), "0:01");
    time.advance(1);
    EXPECT_EQ(bannerText(n), Flip);
}

// Builds the parameter list from the catalogue itself: one row for a piece that is not a steak,
// and one row per doneness for each steak. A piece or doneness added to the catalogue is covered
// without a change here.
std::vector<TimeRow> allRows() {
    std::vector<TimeRow> rows;
    for (const Piece& p : allPieces()) {
        if (p.info->kind != MeatKind::Steak) {
            rows.push_back({&p, QString(), p.info->times});
            continue;
        }
        // A steak's times depend on its doneness, so the button to tap and the times to expect are
        // taken from the same doneness entry and cannot drift apart.
        for (const DonenessInfo& d : testCatalogue().doneness())
            rows.push_back({&p, d.button, p.info->timesByDoneness.at(d.value)});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, CookingTimeTest, ::testing::ValuesIn(allRows()), [](const auto& param) {
        // GoogleTest needs unique names made of letters, digits and underscores. A steak gives a
        // name such as tbone_rareBTN; other pieces have an empty button name and end in the
        // underscore, as in burger8oz_.
        return (param.param.piece->icon + u'_' + param.param.donenessBtn).toStdString();
    });

// The catalogue holds what the kitchen tables say: a few rows checked by hand.
TEST(CatalogueRows, HoldTheKitchenTimesAndPoints) {
    const Catalogue& c = testCatalogue();
    // These numbers are typed in by hand on purpose. The parameterised test above takes both its
    // input and its expectation from the catalogue, so a wrong time there would pass it; only
    // independent values can show the mistake.
    const struct {
        const char* icon;
        std::optional<Doneness> doneness;
        std::vector<double> sides;
        double points;
    } rows[] = {
        {"tbone", Doneness::MediumRare, {120, 120, 240, 240}, 500},
        {"tenderloin", Doneness::WellDone, {122, 122, 422, 422}, 600},
        {"striploin", Doneness::Rare, {122, 122, 32, 32}, 400},
        {"topsirloin", Doneness::Medium, {122, 122, 167, 167}, 300},
        {"burger8oz", std::nullopt, {542, 542}, 100},
        {"chickenbonein", std::nullopt, {62, 1802}, 200},
        {"porkchopboneless", std::nullopt, {122, 122, 182, 182}, 200},
    };
    for (const auto& r : rows) {
        const PieceInfo* p = c.pieceByIcon(QLatin1String(r.icon));
        // Has to be an ASSERT, because the next lines dereference the pointer.
        ASSERT_TRUE(p) << r.icon;
        EXPECT_EQ(p->sideTimes(r.doneness), r.sides) << r.icon;
        EXPECT_EQ(p->points, r.points) << r.icon;
    }
    // These totals change when a piece is added to the catalogue, and so does the table of names
    // in the take-off question test, which has to list as many pieces.
    EXPECT_EQ(c.pieces().size(), 11u);
    EXPECT_EQ(c.piecesOf(MeatKind::Steak).size(), 5u);
}

TEST_F(CookTest, ALookupWithNoMatchingRowKeepsTheOldTimesAndNoValueCountsAsZero) {
    startOnBoard();
    // Position 1: a steak without a doneness matches no row and keeps no time.
    place(1, piece("tbone"));
    // The menus give the steak a doneness, so it is removed here, after placing and before the
    // first tap. That tap is what looks up the times, and it now finds no row to copy.
    board->grill().slot(1).dropDoneness();
    tapPiece(1, piece("tbone"));
    EXPECT_FALSE(board->grill().slot(1).cookingTimeSide(1).has_value());

    // Position 2: a pork chop, cancelled, then a burger: sides 3 and 4 stay.
    place(2, piece("porkchopbonein"));
    // The tap matters: the times are copied at the first tap and not when the piece is placed, so
    // without it there would be no old times to keep.
    tapPiece(2, piece("porkchopbonein"));
    takeOff(2);
    place(2, piece("burger6oz"));
    tapPiece(2, piece("burger6oz"));
    // Cancelling leaves the copied times in the slot, and a two-sided row writes sides 1 and 2 and
    // no more. So side 1 becomes the burger's 362 while sides 3 and 4 keep the pork chop's 242.
    // Code that reads a side's time must go by the current piece's number of sides, not by whether
    // a value is present.
    const GrillSlot& s = board->grill().slot(2);
    EXPECT_EQ(s.cookingTimeSide(1), 362);
    EXPECT_EQ(s.cookingTimeSide(3), 242);
    EXPECT_EQ(s.cookingTimeSide(4), 242);
}

TEST_F(CookTest, ASideWithNoTimeEndsAtTheFirstTick) {
    startOnBoard();
    place(1, piece("tbone"));
    board->grill().slot(1).dropDoneness(); // as if no doneness had been chosen
    tapPiece(1, piece("tbone"));
    EXPECT_EQ(board->grill().slot(1).cookingTime(), 0);
    // A time of zero does not end the side inside the tap. The end is noticed by the countdown's
    // tick, which first comes after 1,000 ms, so the banner is still blank at 999 ms.
    time.advance(999);
    EXPECT_EQ(bannerText(1), "");
    time.advance(1);
    EXPECT_EQ(bannerText(1), Flip);
}

// --- a whole cook of every piece on every position ----------------------------

struct CookCase {
    int position;
    const Piece* piece;
};

void PrintTo(const CookCase& c, std::ostream* os) {
    *os << c.piece->icon.toStdString() << " on position " << c.position;
}

class WholeCookTest : public CookTest, public ::testing::WithParamInterface<CookCase> {};

// Follows one piece through its sides. A tap starts a side, the countdown ends it, and the state
// in between is checked on the slot, the nodes and the sounds. The last side differs from the
// others: it ends in Done, hides the gauge and returns the slot to NotCooking, whereas between
// sides the slot stays Cooking although nothing is counting.
TEST_P(WholeCookTest, FromTheFirstTapToDone) {
    const int n = GetParam().position;
    const Piece& p = *GetParam().piece;
    startOnBoard();
    place(n, p);
    const SlotNodes& e = board->view().nodes(n);
    EXPECT_EQ(bannerText(n), Start);
    EXPECT_TRUE(e.cancel->isVisible());
    EXPECT_FALSE(e.plus10->isVisible());
    EXPECT_TRUE(e.temp->isVisible());
    EXPECT_EQ(icon(n, p).currentFrame(), 1);

    for (int side = 1; side <= p.sides; ++side) {
        SCOPED_TRACE(side);
        tapPiece(n, p);
        EXPECT_EQ(board->grill().slot(n).status(), PositionStatus::Cooking);
        EXPECT_EQ(banner(n).tint(), kGrey);
        EXPECT_EQ(bannerText(n), "") << "blank until the first tick";
        EXPECT_TRUE(e.plus10->isVisible() && e.cancel->isVisible());
        // Frame 1 serves both the piece just placed and its first side, so the picture first
        // changes when side 2 starts.
        EXPECT_EQ(icon(n, p).currentFrame(), side);
        // Sides count from 1 and the gauge list from 0, so side 1 reads gauges[0].
        EXPECT_EQ(e.temp->currentLabel(), p.info->gauges[side - 1]);

        // A tap while counting does nothing.
        const double end = *board->grill().slot(n).endTime();
        // The end time is compared instead of the banner, because a restarted countdown would show
        // in the text only at the next tick.
        tapPiece(n, p);
        EXPECT_EQ(*board->grill().slot(n).endTime(), end);

        const int seconds = board->grill().slot(n).cookingTime();
        lateTickAfter(1000);
        // The harness delivers this tick 3 ms late, hence the -3. For a 122 s side, 121,000 - 3 =
        // 120,997 ms are left, which is cut down to 120 whole seconds and shown as 2:00.
        EXPECT_EQ(bannerText(n), Grill::countdownText((seconds - 1) * 1000.0 - 3));
        runSide(n);
        EXPECT_FALSE(e.plus10->isVisible() || e.cancel->isVisible());
        if (side < p.sides) {
            EXPECT_EQ(bannerText(n), Flip);
            EXPECT_EQ(banner(n).tint(), kRed);
            EXPECT_TRUE(e.temp->isVisible());
            EXPECT_EQ(board->grill().slot(n).status(), PositionStatus::Cooking);
            EXPECT_TRUE(alarm().plays.back()->playing);
        } else {
            EXPECT_EQ(bannerText(n), Done);
            EXPECT_EQ(banner(n).tint(), kGreen);
            EXPECT_FALSE(e.temp->isVisible());
            EXPECT_EQ(board->grill().slot(n).status(), PositionStatus::NotCooking);
            EXPECT_EQ(done().plays.size(), 2u) << "the warm-up and this one";
        }
    }
    // A done piece answers no more taps.
    const int status = board->grill().slot(n).sideStatus(p.info->kind);
    tapPiece(n, p);
    tapPiece(n, p);
    EXPECT_EQ(bannerText(n), Done);
    EXPECT_FALSE(e.selector->isVisible());
    EXPECT_EQ(board->grill().slot(n).sideStatus(p.info->kind), status);
}

// Crosses the six positions with the whole piece list, giving 66 cases for 11 pieces. The cases
// store addresses of the list's elements, so the list must not be copied or rebuilt while the
// tests run.
std::vector<CookCase> everyPieceEverywhere() {
    std::vector<CookCase> cases;
    for (int n = 1; n <= 6; ++n)
        for (const Piece& p : allPieces())
            cases.push_back({n, &p});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Grill, WholeCookTest, ::testing::ValuesIn(everyPieceEverywhere()),
                         [](const auto& param) {
                             // Icon and position together make the name unique, as in tbone1.
                             return param.param.piece->icon.toStdString() +
                                    std::to_string(param.param.position);
                         });

// --- countdown -----------------------------------------------------------------

TEST_F(CookTest, A122SecondSideShowsTwoMinutesFirstAndNeverZero) {
    startOnBoard();
    place(1, piece("tbone"), "blueRareBTN"); // 122 s first side
    tapPiece(1, piece("tbone"));
    QStringList seen;
    // 125 ticks are more than the 122 s side needs, so the flip is sure to be among the texts
    // collected. After it the banner no longer changes and the extra ticks add nothing to the
    // list.
    for (int tick = 1; tick <= 125; ++tick) {
        // Keeps every tick 3 ms behind its second without letting the delay add up: the first
        // comes at 1,003 ms, and 997 ms plus 3 ms later the next comes at 2,003 ms. Tick 120
        // leaves 1,997 ms and shows 0:01; tick 121 leaves 997 ms, less than a second, and ends the
        // side instead of showing 0:00.
        lateTickAfter(tick == 1 ? 1000 : 997);
        if (seen.isEmpty() || seen.back() != bannerText(1))
            seen << bannerText(1);
    }
    EXPECT_EQ(seen.front(), "2:00");
    EXPECT_FALSE(seen.contains("0:00"));
    EXPECT_EQ(seen.back(), Flip);
    EXPECT_EQ(seen[seen.size() - 2], "0:01");
}

// The text drops the fraction of a second and does not round: 9,999 ms gives 0:09. Minutes do not
// roll over into hours, so 3,690 s is 61:30.
TEST(CountdownText, MinutesAndTwoDigitSeconds) {
    EXPECT_EQ(Grill::countdownText(125000), "2:05");
    EXPECT_EQ(Grill::countdownText(9999), "0:09");
    EXPECT_EQ(Grill::countdownText(1800000), "30:00");
    EXPECT_EQ(Grill::countdownText(1000), "0:01");
    EXPECT_EQ(Grill::countdownText(3690000), "61:30") << "an hour or more shows whole minutes";
    // The formatter itself does give 0:00. It stays off the banners because a tick with less than
    // a second left ends the side before any text is made.
    EXPECT_EQ(Grill::countdownText(999), "0:00");
    EXPECT_EQ(Grill::countdownText(6'000'000), "100:00");
}

TEST_F(CookTest, ATickExactlyOnTimeWithOneSecondLeftShowsItAndTheNextEndsTheSide) {
    startOnBoard();
    place(2, piece("chickenbonein")); // 62 s first side
    tapPiece(2, piece("chickenbonein"));
    // 62 - 61 leaves exactly 1,000 ms, the edge of the rule: a full second is still shown, and
    // anything below it ends the side.
    time.advance(61000);
    EXPECT_EQ(bannerText(2), "0:01");
    time.advance(1000);
    EXPECT_EQ(bannerText(2), Flip);
}

TEST_F(CookTest, ALateTickEndsTheSideAndTimeIsNeverCountedByTicks) {
    startOnBoard();
    place(4, piece("burger6oz")); // 362 s
    tapPiece(4, piece("burger6oz"));
    time.advance(10000);
    EXPECT_EQ(bannerText(4), "5:52");
    // The machine sleeps for ten minutes; one late tick arrives.
    clock.advance(600000);
    scheduler.runDue();
    // The time left is worked out from the clock and the stored end time. A countdown that took
    // one second off per tick would show 5:51 here instead of the flip.
    EXPECT_EQ(bannerText(4), Flip);
    EXPECT_EQ(banner(4).tint(), kRed);
}

TEST_F(CookTest, AfterAWakeUpSecondsLateTheCountdownKeepsItsSecondsAndFlipsOnTime) {
    startOnBoard();
    place(2, piece("chickenbonein")); // 62 s first side
    tapPiece(2, piece("chickenbonein"));
    time.advance(10000);
    // The process is stopped for four and a half seconds; one late tick.
    clock.advance(4500);
    scheduler.runDue();
    // 62,000 - 14,500 leaves 47,500 ms, cut down to 47 s. The late tick is half a second off the
    // side's own seconds, so a timer that simply waited another 1,000 ms from here would stay half
    // a second off until the end.
    EXPECT_EQ(bannerText(2), "0:47");
    // Each later change comes on the side's own second, not a whole second
    // after the late tick.
    time.advance(1499);
    EXPECT_EQ(bannerText(2), "0:47") << "47 s and a millisecond left";
    time.advance(1);
    EXPECT_EQ(bannerText(2), "0:46");
    // One millisecond of the side is left, yet 0:01 still stands: the last tick came with a full
    // second to go and the next is due at the end itself.
    time.advance(45999);
    EXPECT_EQ(bannerText(2), "0:01");
    time.advance(1);
    EXPECT_EQ(bannerText(2), Flip) << "the flip on the millisecond the side ends";
}

TEST_F(CookTest, SidesOfAnHourOrMoreEndOnlyWhenLessThanASecondIsLeft) {
    startOnBoard();
    place(5, piece("chickenbonein"));
    tapPiece(5, piece("chickenbonein"));
    runSide(5);
    tapPiece(5, piece("chickenbonein")); // 1802 s second side
    // No time has to pass between the taps, and their effect adds up: 200 x 10 s on top of 1,802
    // s.
    for (int i = 0; i < 200; ++i)
        tap(u"plus10_5BTN"); // +2000 s: 3802 s in all
    time.advance(1000);
    // 3,802 - 1 = 3,801 s, which is 63 minutes and 21 seconds.
    EXPECT_EQ(bannerText(5), "63:21");
    // Takes another 201 s off, down to exactly 3,600 s. An end test that looked only at the
    // minutes and seconds of a clock time would read zero at this point and end the side an hour
    // early.
    time.advance(3801000 - 3600000); // an hour is left
    EXPECT_EQ(bannerText(5), "60:00");
    EXPECT_EQ(board->grill().slot(5).status(), PositionStatus::Cooking);
    time.advance(3600000 - 1000);
    EXPECT_EQ(bannerText(5), "0:01");
    time.advance(1000);
    EXPECT_EQ(bannerText(5), Done);
}

// --- +10 and cancel -------------------------------------------------------------

TEST_F(CookTest, PlusTenTapsAddUpAndShowAtTheNextTick) {
    startOnBoard();
    place(6, piece("ribeye"), "rareBTN"); // 122 s
    tapPiece(6, piece("ribeye"));
    time.advance(5000);
    EXPECT_EQ(bannerText(6), "1:57");
    for (int i = 0; i < 3; ++i)
        tap(u"plus10_6BTN");
    EXPECT_EQ(bannerText(6), "1:57") << "not redrawn at the tap";
    time.advance(1000);
    // 122 + 30 - 6 = 146 s. The taps moved the end time at once, and the banner catches up at its
    // next tick.
    EXPECT_EQ(bannerText(6), "2:26");
    // The slot's cooking time is the length taken from the catalogue; +10 changes the end time of
    // the running side and leaves this value alone.
    EXPECT_EQ(board->grill().slot(6).cookingTime(), 122) << "only the running side is longer";
    const QPointF p = centreOf(u"plus10_6BTN");
    pointer->press(p);
    // Press and release lie 25 units apart, so this does not count as a tap. The banner confirms
    // it: 2:26 becomes 2:25, and not 2:35.
    pointer->release(p + QPointF(25, 0));
    time.advance(1000);
    EXPECT_EQ(bannerText(6), "2:25") << "a slide off the button adds nothing";
}

TEST_F(CookTest, TheCrossAsksBeforeACountingPieceGoesAndKeepLeavesItsCountdownExact) {
    startOnBoard();
    const Piece& ribeye = piece("ribeye");
    place(2, ribeye);
    tap(u"cancel2BTN");
    EXPECT_FALSE(el(u"question_mc").isVisible()) << "a piece not yet on the heat goes at once";
    EXPECT_TRUE(board->view().nodes(2).selector->isVisible());

    place(2, ribeye);
    tapPiece(2, ribeye);
    // Kept to compare after Keep. Answering the question must neither pause nor restart the side,
    // although five seconds pass while it is up.
    const double end = *board->grill().slot(2).endTime();
    time.advance(10000);
    tap(u"cancel2BTN");
    ASSERT_TRUE(el(u"question_mc").isVisible());
    EXPECT_EQ(el(u"question_mc/card/questionText").text(),
              "Take the ribeye off? It will not score.");
    EXPECT_EQ(el(u"question_mc/card/confirmBTN/caption").text(), "Take off");
    EXPECT_EQ(el(u"question_mc/card/keepBTN/caption").text(), "Keep");
    time.advance(5000);
    tap(u"question_mc/card/keepBTN");
    EXPECT_FALSE(el(u"question_mc").isVisible());
    EXPECT_EQ(*board->grill().slot(2).endTime(), end) << "the side counts on as it was";
    EXPECT_TRUE(board->grill().slot(2).countdownTimer.isRunning());

    // The side runs out while the question is up: Take off then does nothing.
    tap(u"cancel2BTN");
    runSide(2);
    EXPECT_EQ(bannerText(2), "FLIP");
    // The answer was meant for a side that was still counting. That side has ended since, so the
    // piece stays on and waits for its flip, and the tap below can start side 2.
    tap(u"question_mc/card/confirmBTN");
    EXPECT_EQ(bannerText(2), "FLIP");
    EXPECT_FALSE(board->view().nodes(2).selector->isVisible());

    tapPiece(2, ribeye);
    takeOff(2);
    EXPECT_TRUE(board->view().nodes(2).selector->isVisible());
    EXPECT_EQ(board->scoring().currentPoints, 0);
}

TEST_F(CookTest, TheTakeOffQuestionNamesEveryPieceAsASentenceDoes) {
    startOnBoard();
    // The question names a steak by its cut but the other meats by their kind, so both burgers
    // read "burger" and the bone is not mentioned. Names are in lower case inside the sentence,
    // except for the capital in T-bone.
    const struct {
        const char* icon;
        const char* name;
    } cases[] = {{"tbone", "T-bone"},
                 {"striploin", "striploin"},
                 {"ribeye", "ribeye"},
                 {"tenderloin", "tenderloin"},
                 {"topsirloin", "top sirloin"},
                 {"burger6oz", "burger"},
                 {"burger8oz", "burger"},
                 {"chickenboneless", "chicken"},
                 {"chickenbonein", "chicken"},
                 {"porkchopboneless", "pork chop"},
                 {"porkchopbonein", "pork chop"}};
    // Makes the test fail when the catalogue gains a piece that has no name in this table.
    ASSERT_EQ(std::size(cases), allPieces().size());
    for (const auto& c : cases) {
        place(4, piece(c.icon));
        tapPiece(4, piece(c.icon));
        tap(u"cancel4BTN");
        EXPECT_EQ(el(u"question_mc/card/questionText").text(),
                  QStringLiteral("Take the %1 off? It will not score.").arg(QLatin1String(c.name)));
        tap(u"question_mc/card/confirmBTN");
        // An ASSERT, since the next round places its piece through this selector and would fail in
        // confusing ways if the position were still taken.
        ASSERT_TRUE(el(u"grillSelector4BTN").isVisible()) << c.icon;
    }
}

TEST_F(CookTest, CancelDuringAnySideLeavesACleanPositionForTheNextPiece) {
    startOnBoard();
    // Side 0 cancels a piece that was placed but not yet tapped; 1 to 4 cancel while that side is
    // counting.
    for (int side = 0; side <= 4; ++side) {
        SCOPED_TRACE(side);
        const Piece& steak = piece("tbone");
        place(3, steak);
        for (int k = 1; k <= side; ++k) {
            // Before each tap but the first, the running side has to end, because a tap on a
            // counting piece is ignored. For side = 2 the order is tap, run out, tap, which leaves
            // side 2 counting.
            if (k > 1)
                runSide(3);
            tapPiece(3, steak);
        }
        takeOff(3);
        const GrillSlot& s = board->grill().slot(3);
        const SlotNodes& e = board->view().nodes(3);
        EXPECT_TRUE(e.selector->isVisible());
        EXPECT_EQ(s.status(), PositionStatus::NotCooking);
        EXPECT_EQ(s.steakStatus(), 0);
        EXPECT_EQ(s.meatType(), std::nullopt);
        EXPECT_EQ(s.steakType(), nullptr);
        // Zero means that no position is selected. A number left over here would let the option
        // buttons act on a position nobody chose.
        EXPECT_EQ(board->menus().grillSelected, 0);
        for (Node* n : {e.cancel, e.plus10, e.banner, e.bannerText, e.temp})
            EXPECT_FALSE(n->isVisible());
        for (Node* icon : e.icons) {
            EXPECT_FALSE(icon->isVisible());
            EXPECT_EQ(icon->currentFrame(), 1);
        }
        EXPECT_FALSE(s.countdownTimer.isRunning());
        // Fifty minutes of virtual time, so that a timer left running after the cancel would fire
        // and bring the banner back.
        time.advance(3000000);
        EXPECT_FALSE(e.bannerText->isVisible());

        // The next piece starts at side 1 on its raw picture and answers its first tap.
        const Piece& chop = piece("porkchopboneless");
        place(3, chop);
        EXPECT_EQ(icon(3, chop).currentFrame(), 1);
        tapPiece(3, chop);
        // The side counters start afresh although the steak may have been cancelled on side 4: the
        // chop's first tap gives side 1 and its 122 s.
        EXPECT_EQ(s.porkchopStatus(), 1);
        EXPECT_EQ(s.cookingTime(), 122);
        takeOff(3);
    }
}

TEST_F(CookTest, CancelNeverScoresNorStopsASoundAndOnlyPositionSixAllowsTwentySixUnits) {
    startOnBoard();
    // Both burgers have 542 s sides, so they are still counting when the chicken on position 1
    // flips after 62 s. That leaves an alarm ringing while they are cancelled.
    for (int n : {2, 6}) {
        place(n, piece("burger8oz"));
        tapPiece(n, piece("burger8oz"));
    }
    place(1, piece("chickenbonein"));
    tapPiece(1, piece("chickenbonein"));
    runSide(1); // FLIP: the alarm rings
    ASSERT_TRUE(alarm().plays.back()->playing);
    for (int n : {2, 6}) {
        // Both points on the 40-unit button, 25.5 units apart.
        const QRectF b = el(QStringLiteral("cancel%1BTN").arg(n)).stageBounds();
        // From left + 6 to left + 31.5 both ends stay inside the button, so the distance alone
        // decides whether this is a tap. At 25.5 units position 2 refuses it and position 6
        // accepts it.
        pointer->press(QPointF(b.left() + 6, b.center().y()));
        pointer->release(QPointF(b.left() + 31.5, b.center().y()));
        // The question comes up for position 6 and not for position 2, where nothing was tapped,
        // so the confirmation has to be optional.
        confirmIfAsked();
    }
    EXPECT_FALSE(board->view().nodes(2).selector->isVisible()) << "25.5 is too far for position 2";
    EXPECT_TRUE(board->view().nodes(6).selector->isVisible()) << "but within 26 for position 6";
    EXPECT_TRUE(alarm().plays.back()->playing);
    EXPECT_EQ(board->scoring().currentPoints, 0);
}

// --- sounds ----------------------------------------------------------------------

TEST_F(CookTest, OneAlarmForTheBoardRestartedByEachFlipAndStoppedByAnySideStart) {
    startOnBoard();
    const Piece& burger = piece("burger6oz");      // 362 s a side
    const Piece& chicken = piece("chickenbonein"); // 62 s first side
    place(1, burger);
    place(2, burger);
    place(3, chicken);
    ASSERT_EQ(alarm().plays.size(), 1u) << "the silent warm-up";
    tapPiece(1, burger);
    time.advance(1000);
    // Starts one second after position 1, so with 362 s each the two burgers flip at 362 s and 363
    // s.
    tapPiece(2, burger);
    time.advance(361000); // position 1 runs out
    EXPECT_EQ(bannerText(1), Flip);
    EXPECT_EQ(bannerText(2), "0:01");
    ASSERT_EQ(alarm().plays.size(), 2u);
    EXPECT_EQ(alarm().plays[1]->loops, 999);
    EXPECT_EQ(alarm().plays[1]->volume, 1);
    time.advance(1000); // position 2 flips a second later
    // The list keeps each start of the sound, the silent one at index 0 included. The second flip
    // adds a new entry and stops the previous one, so one alarm is heard however many pieces wait.
    ASSERT_EQ(alarm().plays.size(), 3u);
    EXPECT_FALSE(alarm().plays[1]->playing) << "restarted from the beginning, not doubled";
    EXPECT_EQ(alarm().audible(), 1);

    // Position 1 starts its second side at 363 s and will be done at 725 s.
    tapPiece(1, burger); // flipping position 1 silences it, though 2 still waits
    EXPECT_EQ(alarm().audible(), 0);
    EXPECT_EQ(bannerText(2), Flip);

    // Timed so that two events fall a second apart: the chicken starts at 363 + 299 = 662 s and
    // flips at 724 s, just before position 1 is done at 725 s. The done sound has its own channel
    // and must not cut off the alarm.
    time.advance(299000);
    tapPiece(3, chicken);
    time.advance(62000); // position 3 flips: the alarm rings again...
    EXPECT_EQ(alarm().audible(), 1);
    time.advance(1000); // ...and position 1 is done meanwhile: both sound
    EXPECT_EQ(bannerText(1), Done);
    EXPECT_EQ(done().audible(), 1);
    EXPECT_EQ(alarm().audible(), 1);
    EXPECT_EQ(done().plays.back()->loops, 0);
}

TEST_F(CookTest, GoingHomeAndStartingAgainSilencesTheAlarmAndKeepsTheBanners) {
    startOnBoard();
    place(1, piece("chickenbonein"));
    tapPiece(1, piece("chickenbonein"));
    runSide(1);
    ASSERT_EQ(alarm().audible(), 1);
    tap(u"homeBTN");
    time.settle();
    EXPECT_EQ(alarm().audible(), 1) << "rings on under the title";
    // Starting from the title silences the alarm but does not answer it: the piece still waits for
    // its flip and its banner must say so.
    tap(u"titleScreen_mc/startGrillingBTN");
    EXPECT_EQ(alarm().audible(), 0);
    EXPECT_EQ(bannerText(1), Flip);
}

// --- six positions ------------------------------------------------------------------

TEST_F(CookTest, SixPositionsCookSideBySideWithoutTouchingEachOther) {
    startOnBoard();
    const char* icons[] = {"tbone",          "burger8oz", "chickenboneless",
                           "porkchopbonein", "ribeye",    "chickenbonein"};
    for (int n = 1; n <= 6; ++n)
        place(n, piece(icons[n - 1]));
    for (int n = 1; n <= 6; ++n) {
        tapPiece(n, piece(icons[n - 1]));
        // Starts seven seconds apart give each position a different time left, so a banner fed
        // from a neighbour's countdown would show the wrong text. The first position has run for
        // 42 s by the end, less than the shortest first side here.
        time.advance(7000);
    }
    // Each banner counts its own side from its own start.
    for (int n = 1; n <= 6; ++n) {
        const GrillSlot& s = board->grill().slot(n);
        // The starts lie whole seconds back, so each side's latest tick falls on this very moment
        // and the expected text can be worked out from the clock without allowing for a delay.
        EXPECT_EQ(bannerText(n), Grill::countdownText(*s.endTime() - clock.nowMs())) << n;
    }
    takeOff(2);
    tap(u"grill4Temp");
    for (int n : {1, 3, 5, 6}) {
        EXPECT_EQ(board->grill().slot(n).status(), PositionStatus::Cooking);
        EXPECT_TRUE(board->grill().slot(n).countdownTimer.isRunning());
        EXPECT_FALSE(board->grill().slot(n).tempZoomed());
    }
    EXPECT_TRUE(board->grill().slot(4).tempZoomed());
    // Run everything out: each piece ends DONE on its own position.
    for (int i = 0; i < 40; ++i) {
        time.advance(60000);
        for (int n : {1, 3, 4, 5, 6})
            if (bannerText(n) == Flip)
                tapPiece(n, piece(icons[n - 1]));
    }
    for (int n : {1, 3, 4, 5, 6})
        EXPECT_EQ(bannerText(n), Done) << n;
    EXPECT_TRUE(board->view().nodes(2).selector->isVisible());
}

// --- heat gauge ----------------------------------------------------------------------

TEST_F(CookTest, GaugeZoomsToItsEnlargedPlaceAndBackAndASideStartShrinksIt) {
    startOnBoard();
    place(5, piece("porkchopboneless"));
    Node& gauge = el(u"grill5Temp");
    tap(u"grill5Temp");
    EXPECT_TRUE(board->grill().slot(5).tempZoomed());
    // Half of the 300 ms move, so the scale must lie strictly between its two ends; a gauge that
    // jumped would fail here.
    time.advance(150);
    EXPECT_GT(gauge.scaleX(), 1);
    EXPECT_LT(gauge.scaleX(), 2);
    time.advance(150);
    EXPECT_EQ(gauge.x(), -316);
    EXPECT_EQ(gauge.y(), -25);
    EXPECT_EQ(gauge.scaleX(), 2);
    EXPECT_TRUE(QRectF(0, 0, 1136, 640).contains(gauge.stageBounds()))
        << "enlarged, it stays on screen";
    tap(u"grill5Temp");
    // Interrupts the shrinking move after 100 ms. The older move must not go on and pull the gauge
    // back, which is why the final place is checked after a full 300 ms.
    time.advance(100);
    tap(u"grill5Temp"); // a toggle mid-move: the latest move wins
    time.advance(300);
    EXPECT_EQ(gauge.x(), -316);
    EXPECT_EQ(gauge.scaleY(), 2);

    // Clears the zoom flag at once while the gauge itself still needs its 300 ms to travel back.
    tapPiece(5, piece("porkchopboneless")); // a side start puts it back
    EXPECT_FALSE(board->grill().slot(5).tempZoomed());
    time.advance(300);
    EXPECT_EQ(gauge.x(), 53.95);
    EXPECT_EQ(gauge.y(), 232);
    EXPECT_EQ(gauge.scaleX(), 1);

    const QPointF p = centreOf(u"grill5Temp");
    pointer->press(p);
    pointer->release(p + QPointF(0, 25));
    EXPECT_FALSE(board->grill().slot(5).tempZoomed()) << "25 units is not a tap";
}

TEST_F(CookTest, EveryGaugeShowsNearItsPositionAndOnScreenWhenEnlarged) {
    startOnBoard();
    for (int n = 1; n <= 6; ++n) {
        // Shown by hand, as the positions are empty and a gauge normally appears with a piece.
        Node& gauge = *board->view().nodes(n).temp;
        gauge.setVisible(true);
        // The area around the position is its selector widened by 100 units to the left and right
        // and by 80 above and below.
        const QRectF cell = el(QStringLiteral("grillSelector%1BTN").arg(n))
                                .stageBounds()
                                .adjusted(-100, -80, 100, 80);
        EXPECT_TRUE(cell.contains(gauge.stageBounds())) << n;
        // Sets the starting state explicitly, so that the tap that follows enlarges the gauge and
        // does not shrink it.
        board->grill().slot(n).setZoomed(false);
        tap(QStringLiteral("grill%1Temp").arg(n));
    }
    time.advance(300);
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(QRectF(0, 0, 1136, 640).contains(board->view().nodes(n).temp->stageBounds()))
            << n;
}

TEST_F(CookTest, EnlargedGaugesCoverNoControlAndATapOnThePieceStillStartsIt) {
    startOnBoard();
    const char* icons[] = {"tbone",  "burger8oz",      "chickenbonein", "porkchopboneless",
                           "ribeye", "chickenboneless"};
    for (int n = 1; n <= 6; ++n)
        place(n, piece(icons[n - 1]));
    for (int n = 1; n <= 6; ++n)
        tap(QStringLiteral("grill%1Temp").arg(n));
    time.settle();
    // Everything a user reads or taps on the board, with +10 shown as it is
    // while a side counts down.
    std::vector<const Node*> controls = {&el(u"homeBTN"), &el(u"myPoints"), &el(u"pointsIcon_mc")};
    for (int m = 1; m <= 6; ++m) {
        const SlotNodes& e = board->view().nodes(m);
        controls.insert(controls.end(),
                        {e.banner, e.cancel, e.plus10, e.caption, &icon(m, piece(icons[m - 1]))});
    }
    // The offer is checked 110 units below the place where its node stands now.
    const QRectF offer = el(u"adsForPointsBanner_mc").stageBounds().translated(0, 110);
    for (int n = 1; n <= 6; ++n) {
        const QRectF g = board->view().nodes(n).temp->stageBounds();
        EXPECT_EQ(board->view().nodes(n).temp->scaleX(), 2);
        EXPECT_TRUE(QRectF(0, 0, 1136, 640).contains(g)) << n;
        EXPECT_FALSE(g.intersects(offer)) << n << " is under the ad offer";
        for (const Node* c : controls)
            EXPECT_FALSE(g.intersects(c->stageBounds()))
                << "gauge " << n << " covers " << c->name().toStdString();
        // Starting at n + 1 compares each pair of gauges once and keeps a gauge from being tested
        // against itself.
        for (int m = n + 1; m <= 6; ++m)
            EXPECT_FALSE(g.intersects(board->view().nodes(m).temp->stageBounds())) << n << m;
    }
    for (int n = 1; n <= 6; ++n) {
        // The tap goes to the middle of the board through real hit testing, so an enlarged gauge
        // lying over a piece would take it and the side would not start.
        tapPiece(n, piece(icons[n - 1]));
        EXPECT_EQ(board->grill().slot(n).status(), PositionStatus::Cooking) << n;
    }
}

// --- menus ------------------------------------------------------------------------------

TEST_F(CookTest, ChoosingACutThenBackingOutThreeTimesLeavesOnlyTheSelector) {
    startOnBoard();
    menuTap(QStringLiteral("grillSelector2BTN"));
    menuTap(QStringLiteral("chooseMeatMenu_mc/steakBTN"));
    menuTap(QStringLiteral("chooseSteakType_mc/tboneBTN"));
    // The cut is put on the position as soon as it is chosen, before the doneness. Backing out
    // therefore has something to undo, which the checks further down rely on.
    EXPECT_TRUE(el(u"tbone2").isVisible());
    EXPECT_EQ(bannerText(2), Start);
    menuTap(QStringLiteral("chooseSteakDoneness_mc/backBTN"));
    // A menu in use rests at y = 0, and one that is put away at -640, a full screen height above.
    EXPECT_EQ(el(u"chooseSteakType_mc").y(), 0);
    EXPECT_EQ(el(u"chooseSteakDoneness_mc").y(), -640);
    menuTap(QStringLiteral("chooseSteakType_mc/backBTN"));
    menuTap(QStringLiteral("chooseMeatMenu_mc/backBTN"));
    EXPECT_TRUE(el(u"grillSelector2BTN").isVisible());
    EXPECT_FALSE(el(u"tbone2").isVisible());
    EXPECT_FALSE(banner(2).isVisible());
    for (const char16_t* m :
         {u"chooseMeatMenu_mc", u"chooseSteakType_mc", u"chooseSteakDoneness_mc"})
        EXPECT_EQ(el(m).y(), -640);
}

TEST_F(CookTest, ChangingTheCutLeavesOnlyTheNewCutOnThePosition) {
    startOnBoard();
    menuTap(QStringLiteral("grillSelector1BTN"));
    menuTap(QStringLiteral("chooseMeatMenu_mc/steakBTN"));
    menuTap(QStringLiteral("chooseSteakType_mc/tboneBTN"));
    menuTap(QStringLiteral("chooseSteakDoneness_mc/backBTN"));
    menuTap(QStringLiteral("chooseSteakType_mc/ribeyeBTN"));
    menuTap(QStringLiteral("chooseSteakDoneness_mc/rareBTN"));
    int shown = 0;
    // Adds up the visible pictures of the position, each true counting as 1. A first cut left
    // showing underneath the new one would make it 2.
    for (Node* icon : board->view().nodes(1).icons)
        shown += icon->isVisible();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(el(u"ribeye1").isVisible());
    // Compared by address, so the expected entry has to come from the board's own catalogue.
    EXPECT_EQ(board->grill().slot(1).steakType(), boardPiece("ribeye"));
    EXPECT_EQ(board->grill().slot(1).steakDoneness(), Doneness::Rare);
    EXPECT_EQ(board->grill().slot(1).meatType(), MeatKind::Steak);
}

TEST_F(CookTest, AnAbandonedCutThenAnAbandonedBurgerLeavesAnEmptyPosition) {
    startOnBoard();
    menuTap(QStringLiteral("grillSelector4BTN"));
    menuTap(QStringLiteral("chooseMeatMenu_mc/steakBTN"));
    menuTap(QStringLiteral("chooseSteakType_mc/topsirloinBTN"));
    menuTap(QStringLiteral("chooseSteakDoneness_mc/backBTN"));
    menuTap(QStringLiteral("chooseSteakType_mc/backBTN"));
    menuTap(QStringLiteral("chooseMeatMenu_mc/burgerBTN"));
    menuTap(QStringLiteral("chooseBurgerSize_mc/backBTN"));
    menuTap(QStringLiteral("chooseMeatMenu_mc/backBTN"));
    const SlotNodes& e = board->view().nodes(4);
    EXPECT_TRUE(e.selector->isVisible());
    for (Node* icon : e.icons)
        EXPECT_FALSE(icon->isVisible()) << icon->name().toStdString();
    EXPECT_FALSE(e.banner->isVisible());
    const GrillSlot& s = board->grill().slot(4);
    // Each kind of meat has its own field, and a choice given up in one menu must not linger while
    // another kind is picked.
    for (const PieceInfo* opt : {s.steakType(), s.burgerSize(), s.chickenType(), s.porkchopType()})
        EXPECT_EQ(opt, nullptr);
    EXPECT_EQ(s.steakDoneness(), std::nullopt);
    // And the next piece there behaves as on a fresh position.
    place(4, piece("chickenboneless"));
    tapPiece(4, piece("chickenboneless"));
    EXPECT_EQ(s.cookingTime(), 422);
}

TEST_F(CookTest, ABoneInPieceKeepsTheGaugeFrameItLastShowedUntilItsFirstSide) {
    startOnBoard();
    place(3, piece("tbone"));
    tapPiece(3, piece("tbone"));
    runSide(3);
    tapPiece(3, piece("tbone"));
    runSide(3);
    tapPiece(3, piece("tbone")); // side 3: "Low"
    // Taking the piece off hides the gauge but leaves its label as it was. That is why the chop
    // comes up with the steak's Low and gets its own High at its first side.
    takeOff(3);
    place(3, piece("porkchopbonein"));
    EXPECT_EQ(el(u"grill3Temp").currentLabel(), Low);
    tapPiece(3, piece("porkchopbonein"));
    EXPECT_EQ(el(u"grill3Temp").currentLabel(), High);
}

TEST_F(CookTest, BackingOutOfTheMeatMenuLeavesPlacedCookingAndDonePiecesAlone) {
    startOnBoard();
    place(1, piece("burger6oz")); // placed
    place(2, piece("chickenbonein"));
    tapPiece(2, piece("chickenbonein")); // cooking
    // Opens and leaves the menu for an empty position. The clean-up on the way out must touch
    // position 5 and none of the others.
    menuTap(QStringLiteral("grillSelector5BTN"));
    menuTap(QStringLiteral("chooseMeatMenu_mc/backBTN"));
    EXPECT_TRUE(el(u"burger6oz1").isVisible());
    EXPECT_EQ(board->grill().slot(1).burgerSize(), boardPiece("burger6oz"));
    EXPECT_EQ(board->grill().slot(2).status(), PositionStatus::Cooking);
    EXPECT_EQ(bannerText(1), Start);
    EXPECT_TRUE(el(u"chickenbonein2").isVisible());
}

// While the meat menu slides in, the lower row stays uncovered for a moment.
TEST_F(CookTest, BoardTapsDuringAChoiceNeitherStealNorBreakIt) {
    startOnBoard();
    place(5, piece("burger8oz"));
    // A plain tap and a 50 ms wait, so the menu is caught while it is still moving.
    tap(u"grillSelector1BTN");
    time.advance(50);
    // Together these two checks prove that the next tap does reach the second selector. Without
    // them the test could pass merely because the menu covered it.
    ASSERT_LT(el(u"chooseMeatMenu_mc").stageBounds().bottom(), centreOf(u"grillSelector4BTN").y());
    ASSERT_TRUE(pointer->hitTest(centreOf(u"grillSelector4BTN")));
    tap(u"grillSelector4BTN");
    takeOff(5);
    tap(u"grill5Temp");
    tap(u"burger8oz5");
    EXPECT_TRUE(board->view().nodes(4).selector->isVisible()) << "the second selector stays";
    EXPECT_EQ(board->grill().slot(5).burgerSize(), boardPiece("burger8oz"))
        << "the cancel did not clear the choice";
    EXPECT_EQ(board->grill().slot(5).status(), PositionStatus::NotCooking);
    EXPECT_FALSE(board->grill().slot(5).tempZoomed());
    time.settle();
    // The choice still belongs to position 1, so the chicken must land there although selector 4
    // was tapped in between.
    menuTap(QStringLiteral("chooseMeatMenu_mc/chickenBTN"));
    menuTap(QStringLiteral("chooseChickenOption_mc/chickenBonelessBTN"));
    EXPECT_TRUE(el(u"chickenboneless1").isVisible());
    EXPECT_EQ(board->grill().slot(1).chickenType(), boardPiece("chickenboneless"));
    // The choice is over: the board answers again, position 4 included.
    tapPiece(1, piece("chickenboneless"));
    EXPECT_EQ(board->grill().slot(1).status(), PositionStatus::Cooking);
    place(4, piece("porkchopbonein"));
    EXPECT_TRUE(el(u"porkchopbonein4").isVisible());
    // The same cancel that was ignored during the choice works now, which shows that the board was
    // held back for a time and not left locked.
    takeOff(5);
    EXPECT_FALSE(el(u"burger8oz5").isVisible());
}

TEST_F(CookTest, BackingOutOfAChoiceGivesTheBoardItsTapsBack) {
    startOnBoard();
    menuTap(QStringLiteral("grillSelector2BTN"));
    menuTap(QStringLiteral("chooseMeatMenu_mc/steakBTN"));
    menuTap(QStringLiteral("chooseSteakType_mc/backBTN"));
    menuTap(QStringLiteral("chooseMeatMenu_mc/backBTN"));
    menuTap(QStringLiteral("grillSelector6BTN"));
    EXPECT_FALSE(board->view().nodes(6).selector->isVisible());
    // The selection moved from 2 to 6, so backing out has released the first choice completely.
    EXPECT_EQ(board->menus().grillSelected, 6);
}

TEST_F(CookTest, OptionButtonsDoNothingWithoutASelectedPositionButMeatButtonsStillLeadOn) {
    startOnBoard();
    // Opens the menu directly, without a selector, so no position is selected.
    board->menus().show(QStringLiteral("chooseMeatMenu_mc"));
    time.settle();
    menuTap(QStringLiteral("chooseMeatMenu_mc/burgerBTN"));
    EXPECT_EQ(board->menus().currentMeatType, MeatKind::Burger);
    EXPECT_EQ(el(u"chooseBurgerSize_mc").y(), 0);
    menuTap(QStringLiteral("chooseBurgerSize_mc/burger8ozBTN"));
    EXPECT_EQ(el(u"chooseBurgerSize_mc").y(), 0) << "nothing at all happens";
    // Checks the six positions, because a missing selection must not fall back on one of them.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(board->grill().slot(n).burgerSize(), nullptr);
}

} // namespace
} // namespace ember::test
