// The tap rule: the strict per-axis tolerance, the shared trackers and the
// families' tolerances.

#include "Harness.h"

#include <cmath>

namespace ember::test {
namespace {

using namespace values;

// dx and dy are the release's distance from the press on each axis, in the same units as the
// tolerance; acts is the answer expected from release().
struct TapCase {
    double dx, dy, tolerance;
    bool acts;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TapCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << "release " << c.dx << ", " << c.dy << " from the press with tolerance " << c.tolerance
        << (c.acts ? " acts" : " is ignored");
}

class TapRuleTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapRuleTest, ReleaseActsOnlyStrictlyWithinTheToleranceOnBothAxes) {
    const TapCase& c = GetParam();
    TapTracker t;
    // The press lies well away from (0, 0), so a tracker that lost it and compared with the origin
    // would fail every case that should act.
    t.press(QPointF(500, 300));
    EXPECT_EQ(t.release(QPointF(500 + c.dx, 300 + c.dy), c.tolerance), c.acts);
    // The release point is stored whatever the answer was, since the check runs for ignored
    // releases too.
    EXPECT_EQ(t.endTouchX, 500 + c.dx);
    EXPECT_EQ(t.startTouchX, 500) << "a release never moves the press point";
}

// Cases sit in pairs around each limit: with tolerance 25 an offset of 24.9 acts and exactly 25
// does not, while the same 25 acts once the tolerance is 26.
INSTANTIATE_TEST_SUITE_P(Tolerances, TapRuleTest,
                         ::testing::Values(TapCase{0, 0, 25, true}, TapCase{24.9, 0, 25, true},
                                           TapCase{-24.9, 0, 25, true}, TapCase{0, 24.9, 25, true},
                                           TapCase{25, 0, 25, false}, TapCase{-25, 0, 25, false},
                                           TapCase{0, 25, 25, false}, TapCase{0, -25, 25, false},
                                           TapCase{20, 20, 25, true},  // a square, not a circle
                                           TapCase{24, -24, 25, true}, //
                                           TapCase{25, 0, 26, true},
                                           TapCase{26, 0, 26, false}, // cancel6BTN
                                           TapCase{34.9, 0, 35, true},
                                           TapCase{35, 0, 35, false}), // photo screen
                         [](const auto& param) {
                             const TapCase& c = param.param;
                             // Test names may hold only letters, digits and underscores, so values
                             // are written in tenths and the sign as a word: -24.9 becomes
                             // minus249 and a tolerance of 25 becomes 250.
                             auto num = [](double v) {
                                 std::string s = std::to_string(int(std::round(v * 10)));
                                 return s[0] == '-' ? "minus" + s.substr(1) : s;
                             };
                             return "dx" + num(c.dx) + "_dy" + num(c.dy) + "_tolerance" +
                                    num(c.tolerance) + (c.acts ? "_acts" : "_ignored");
                         });

class TapBoardTest : public BoardTest {};

TEST_F(TapBoardTest, FirstReleaseOnTheBoardIsTestedAgainstTheOrigin) {
    startOnBoard();
    const QRectF home = el(u"homeBTN").stageBounds();
    // With the button's left and top edges below 24, the point (24, 24) used further down lies
    // past its top left corner.
    ASSERT_LT(home.left(), 24);
    ASSERT_LT(home.top(), 24);
    pointer->release(
        QPointF(home.left() + 30, home.top() + 30)); // over the button, far from (0, 0)
    time.settle();
    EXPECT_EQ(el(u"titleScreen_mc").y(), 640);
    // With no press recorded the tracker still holds (0, 0), and 24 on both axes is within the
    // tolerance, so home acts and brings the title back to 0.
    pointer->release(QPointF(24, 24)); // no press was ever recorded on the board
    time.settle();
    EXPECT_EQ(el(u"titleScreen_mc").y(), 0);
}

TEST_F(TapBoardTest, ASlideOffTheButtonDoesNothingAndASecondReleaseUsesTheSamePress) {
    startOnBoard();
    const QPointF p = centreOf(u"grillSelector3BTN");
    pointer->press(p);
    pointer->release(p + QPointF(0, 25));
    EXPECT_TRUE(el(u"grillSelector3BTN").isVisible());
    EXPECT_EQ(board->menus().grillSelected, 0);
    // The ignored release left the press point in place, so this one is measured from p as well:
    // 24 and -24 are both inside the tolerance.
    pointer->release(p + QPointF(24, -24));
    EXPECT_FALSE(el(u"grillSelector3BTN").isVisible());
    EXPECT_EQ(board->menus().grillSelected, 3);
}

TEST_F(TapBoardTest, BoardButtonsShareOneTrackerSoAPressOnOneCanTapAnother) {
    startOnBoard();
    Node& plus10 = el(u"plus10_1BTN");
    plus10.setVisible(true); // as while a side counts down
    const QRectF sel = el(u"grillSelector1BTN").stageBounds();
    const QRectF btn = plus10.stageBounds();
    // The two points below sit 2 units inside their buttons, so they are less than 20 + 2 + 2 = 24
    // apart vertically. Both use the same x, which leaves the other axis at 0.
    ASSERT_LT(btn.top() - sel.bottom(), 20);
    const QPointF onPlus10(btn.center().x(), btn.top() + 2);
    const QPointF onSelector(btn.center().x(), sel.bottom() - 2);
    pointer->press(onPlus10);
    pointer->release(onSelector);
    EXPECT_EQ(board->menus().grillSelected, 1) << "the selector acted on the +10 button's press";

    // A press on the plain board records nothing: the next release is tested
    // against the last recorded press, however old.
    board->menus().back(QStringLiteral("chooseMeatMenu_mc")); // the choice is given up
    time.settle();
    ASSERT_TRUE(board->view().nodes(1).selector->isVisible());
    // Cleared so that the 1 expected below can only come from the next release.
    board->menus().grillSelected = 0;
    pointer->press(QPointF(568, 40)); // the top bar
    pointer->release(onSelector);
    EXPECT_EQ(board->menus().grillSelected, 1);
    EXPECT_EQ(board->touch.startTouchX, onPlus10.x());
}

TEST_F(TapBoardTest, OverlaysKeepTheirOwnTrackersInTheirOwnMovingCoordinates) {
    start();
    const QPointF p = centreOf(u"titleScreen_mc/startGrillingBTN");
    pointer->press(p);
    // The finger's y within the screen drops by 25 although its place on the stage is unchanged,
    // and 25 is not strictly inside the tolerance.
    el(u"titleScreen_mc").setY(25); // the screen slides under a finger that stays put
    pointer->release(p);
    time.settle();
    EXPECT_EQ(el(u"titleScreen_mc").y(), 25) << "25 units in the screen's own coordinates";
    // p was measured with the screen at 0, so the screen goes back before the next press.
    el(u"titleScreen_mc").setY(0);

    pointer->press(p);
    el(u"titleScreen_mc").setY(20);
    pointer->release(p);
    time.settle();
    EXPECT_EQ(el(u"titleScreen_mc").y(), 640);
    EXPECT_EQ(board->touch.startTouchX, 0) << "the board's tracker was never touched";
}

} // namespace
} // namespace ember::test
