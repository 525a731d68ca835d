// The kitchen view: opened only from the board and left as it came, each
// position's card showing what the board's banner and caption show, and a
// tap on a time acting as a tap on the piece.

#include "CookHarness.h"

#include "app/Screens.h"
#include "engine/Text.h"
#include "grill/Grill.h"
#include "grill/KitchenView.h"
#include "scoring/Scoring.h"
#include "screens/Question.h"

#include <QFontMetricsF>

namespace ember::test {
namespace {

// Plays the kitchen view through a whole board on virtual time: pieces are placed on numbered
// positions, the view is toggled, and its cards are read back. The helpers look up a card's nodes
// by position, 1 to 6, so the tests can hold them against the same position's banner, caption and
// grill slot. The board's grill holds the cooking state, so a tap in the view is checked there and
// on the card's text.
class KitchenTest : public CookTest {
protected:
    Node& card(int n) const { return el(QStringLiteral("kitchenView_mc/kitchen%1_mc").arg(n)); }
    QString timeText(int n) const { return board->kitchen().time(n).text(); }
    QString pieceText(int n) const { return card(n).at(u"piece").text(); }
    bool open() const { return board->kitchen().isOpen(); }
};

TEST_F(KitchenTest, ItOpensOnlyFromTheBoardAndEscapeOrTheSameKeyLeavesIt) {
    start();
    EXPECT_FALSE(board->toggleKitchenView()) << "not from the title";
    EXPECT_FALSE(open());
    tap(u"titleScreen_mc/startGrillingBTN");
    time.settle();
    tap(u"grillSelector1BTN");
    time.settle();
    EXPECT_FALSE(board->toggleKitchenView()) << "not over a menu";
    tap(u"chooseMeatMenu_mc/backBTN");
    time.settle();

    // The toggle returns true for closing as well as for opening and false when it is refused, so
    // isOpen() is read to tell which of the two happened.
    ASSERT_TRUE(board->toggleKitchenView());
    EXPECT_TRUE(open());
    EXPECT_EQ(board->escapeTarget(), &board->kitchen().backButton());
    ASSERT_TRUE(board->toggleKitchenView());
    EXPECT_FALSE(open());
    EXPECT_EQ(board->escapeTarget(), &el(u"homeBTN"));

    // Not under a question, whose answer comes first.
    place(1, piece("burger6oz"));
    ASSERT_TRUE(board->toggleKitchenView());
    // Starts the burger, as the question is wanted while a piece is cooking. The callback given to
    // mayClose is empty because the effect of the answer is not under test.
    tap(u"kitchenView_mc/kitchen1_mc/time");
    ASSERT_TRUE(board->grill().slot(1).cooking());
    board->mayClose([] {});
    ASSERT_TRUE(el(u"question_mc").isVisible());
    EXPECT_FALSE(board->toggleKitchenView());
    EXPECT_TRUE(open());
    EXPECT_EQ(board->escapeTarget(), &board->screens().question().keepButton());
    tap(u"question_mc/card/keepBTN");
    ASSERT_TRUE(board->toggleKitchenView());
    EXPECT_FALSE(open());

    // The board's button, and the view's back button.
    tap(u"kitchenBTN");
    EXPECT_TRUE(open());
    tap(u"kitchenView_mc/backBTN");
    EXPECT_FALSE(open());
}

TEST_F(KitchenTest, EachCardShowsItsPositionsBannerAndCaptionAndAnEmptyOneOnlyItsNumber) {
    startOnBoard();
    place(2, piece("ribeye"), QStringLiteral("mediumBTN"));
    place(5, piece("ribeye"), QStringLiteral("mediumBTN"));
    ASSERT_TRUE(board->toggleKitchenView());
    // Only position 2 is started. Position 5 holds the same piece but waits at START, so one pass
    // of the loop compares a counting card, a waiting one and four empty ones.
    tapPiece(2, piece("ribeye"));
    time.advanceSeconds(3.5);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(card(n).at(u"badge/digit").text(), QString::number(n));
        const bool running = n == 2 || n == 5;
        EXPECT_EQ(board->kitchen().time(n).isVisible(), running);
        EXPECT_DOUBLE_EQ(card(n).alpha(), running ? 1.0 : KitchenView::kEmptyAlpha);
        if (!running)
            continue;
        EXPECT_EQ(timeText(n), bannerText(n));
        EXPECT_EQ(pieceText(n), el(QStringLiteral("grillCaption%1").arg(n)).text());
    }
    EXPECT_EQ(timeText(5), "START");
    EXPECT_TRUE(timeText(2).contains(u':')) << timeText(2).toStdString();
    EXPECT_FALSE(board->kitchen().time(2).tint()) << "counting: the app's cream";

    runSide(2);
    EXPECT_EQ(timeText(2), "FLIP");
    EXPECT_EQ(board->kitchen().time(2).tint(), el(u"grill2Banner_mc").tint());
    // Taken off on the board, the position is empty again.
    ASSERT_TRUE(board->toggleKitchenView());
    // Taken off while the view is closed, so the card can be right only if the view shows the
    // grill's present state when it opens again.
    takeOff(5);
    time.settle();
    ASSERT_TRUE(board->toggleKitchenView());
    EXPECT_FALSE(board->kitchen().time(5).isVisible());
    EXPECT_DOUBLE_EQ(card(5).alpha(), KitchenView::kEmptyAlpha);
}

TEST_F(KitchenTest, SixCountdownsShapeNoTextOnTheBoardOrInTheViewOpenOrClosed) {
    startOnBoard();
    for (int n = 1; n <= 6; ++n) {
        place(n, piece("burger8oz"));
        tapPiece(n, piece("burger8oz"));
        time.settle();
        // An offer banner may come up after a start; it is declined, or it would lie over the
        // board when the next piece is placed.
        if (onScreen(u"adsForPointsBanner_mc/noBTN")) {
            tap(u"adsForPointsBanner_mc/noBTN");
            time.settle();
        }
    }
    // The first seconds meet each font's digits; from then on a countdown
    // is made of them.
    time.advanceSeconds(3);
    for (const bool viewOpen : {false, true}) {
        SCOPED_TRACE(viewOpen ? "the view open" : "the view closed");
        if (viewOpen) {
            ASSERT_TRUE(board->toggleKitchenView());
            time.settle();
            time.advanceSeconds(1);
        }
        const int shapings = textShapings();
        // A minute takes the seconds through all their sixty values. The count of shapings is read
        // after the view has opened and run for a second, so the work of opening is not counted,
        // and the colon check rules out a countdown that has stopped.
        time.advanceSeconds(60);
        EXPECT_TRUE(timeText(3).contains(u':')) << "still counting";
        EXPECT_EQ(textShapings(), shapings);
    }
}

TEST_F(KitchenTest, ATapOnATimeActsAsATapOnThePiece) {
    startOnBoard();
    place(3, piece("burger6oz"));
    ASSERT_TRUE(board->toggleKitchenView());
    tap(u"kitchenView_mc/kitchen3_mc/time");
    EXPECT_TRUE(board->grill().slot(3).cooking()) << "START: the first side starts";
    time.settle();
    // The slot's end time tells whether a tap had an effect: unchanged while the side is counting,
    // replaced once the tap at FLIP starts the next side.
    const std::optional<double> firstEnd = board->grill().slot(3).endTime();
    tap(u"kitchenView_mc/kitchen3_mc/time");
    EXPECT_EQ(board->grill().slot(3).endTime(), firstEnd) << "counting: nothing happens";
    runSide(3);
    ASSERT_EQ(timeText(3), "FLIP");
    tap(u"kitchenView_mc/kitchen3_mc/time");
    time.advanceSeconds(1);
    EXPECT_TRUE(timeText(3).contains(u':')) << "FLIP: the next side counts";
    EXPECT_NE(board->grill().slot(3).endTime(), firstEnd);
    EXPECT_FALSE(alarm().plays.back()->playing) << "and the alarm stops";
}

TEST_F(KitchenTest, ItsButtonStaysClearOfTheTotalHoweverLong) {
    startOnBoard();
    const Node& button = el(u"kitchenBTN");
    for (const double total : {0.0, 99999.0, 123456.0, 98765432.0}) {
        SCOPED_TRACE(total);
        // addPoints takes a difference, so the present total is subtracted first: going from 99999
        // to 123456 adds 23457.
        board->scoring().addPoints(total - board->scoring().totalPoints);
        time.settle();
        EXPECT_LE(button.x(), GrillBoard::kKitchenButtonX);
        EXPECT_LT(button.stageBounds().right(), el(u"pointsIcon_mc").stageBounds().left());
        EXPECT_LT(button.stageBounds().right(), el(u"myPoints").stageBounds().left());
    }
}

TEST_F(KitchenTest, ItsDigitsAreAtLeastATenthOfTheWindowsHeight) {
    start();
    const Node& shown = board->kitchen().time(1);
    // The tight rectangle measures the digits' ink; the font's line height would count blank space
    // above and below it and pass too easily. A tenth of 640 is 64 units.
    const double digits = QFontMetricsF(fontFor(shown.textStyle()))
                              .tightBoundingRect(QStringLiteral("0123456789"))
                              .height();
    // The window shows the stage's 640 units from top to bottom.
    EXPECT_GE(digits / 640, 0.10) << digits;
}

} // namespace
} // namespace ember::test
