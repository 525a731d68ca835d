// The tap rule: the strict per-axis tolerance, the shared trackers and the
// families' tolerances.

#include "CookHarness.h"

#include <cmath>

namespace ember::test {
namespace {

using namespace values;

// dx and dy are the offset of the release from the press, and the tolerance applies to each of
// them separately.
struct TapCase {
    double dx, dy, tolerance;
    bool acts;
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << "release " << c.dx << ", " << c.dy << " from the press with tolerance " << c.tolerance
        << (c.acts ? " acts" : " is ignored");
}

// Needs no board: the rule is tested on a bare TapTracker, apart from hit testing and the scene.
class TapRuleTest : public ::testing::TestWithParam<TapCase> {};

// The end point is expected to be recorded whether or not the release acts, while the press point
// stays put. Later tests rely on the second half, since several releases can be measured against
// one press.
TEST_P(TapRuleTest, ReleaseActsOnlyStrictlyWithinTheToleranceOnBothAxes) {
    const TapCase& c = GetParam();
    TapTracker t;
    t.press(QPointF(500, 300));
    EXPECT_EQ(t.release(QPointF(500 + c.dx, 300 + c.dy), c.tolerance), c.acts);
    EXPECT_EQ(t.endTouchX, 500 + c.dx);
    EXPECT_EQ(t.startTouchX, 500) << "a release never moves the press point";
}

// The offset 20, 20 lies about 28.3 from the press and still acts, because neither axis reaches
// 25. An offset of 25 is ignored at tolerance 25 but acts at 26, which shows the comparison is
// strict.
INSTANTIATE_TEST_SUITE_P(Tolerances, TapRuleTest,
                         ::testing::Values(TapCase{0, 0, 25, true}, TapCase{24.9, 0, 25, true},
                                           TapCase{-24.9, 0, 25, true}, TapCase{0, 24.9, 25, true},
                                           TapCase{0, -24.9, 25, true}, TapCase{25, 0, 25, false},
                                           TapCase{-25, 0, 25, false}, TapCase{0, 25, 25, false},
                                           TapCase{0, -25, 25, false},
                                           TapCase{20, 20, 25, true},  // a square, not a circle
                                           TapCase{24, -24, 25, true}, //
                                           TapCase{25, 0, 26, true},
                                           TapCase{26, 0, 26, false}, // cancel6BTN
                                           TapCase{34.9, 0, 35, true},
                                           TapCase{35, 0, 35, false}), // photo screen
                         [](const auto& param) {
                             const TapCase& c = param.param;
                             auto num = [](double v) {
                                 // Test names cannot hold a point or a minus sign, so values are
                                 // written in tenths: 24.9 gives 249 and -25 gives minus250.
                                 // Rounding comes before the conversion to int, which would
                                 // otherwise cut off a product that falls just short of a whole
                                 // number.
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
    // The release at (24, 24) further down has to lie within the button and also within 25 of the
    // origin on both axes. These checks make sure that the button's top left corner is close
    // enough for that.
    ASSERT_LT(home.left(), 24);
    ASSERT_LT(home.top(), 24);
    pointer->release(
        QPointF(home.left() + 30, home.top() + 30)); // over the button, far from (0, 0)
    time.settle();
    EXPECT_EQ(el(u"titleScreen_mc").y(), 640);
    pointer->release(QPointF(24, 24)); // no press was ever recorded on the board
    time.settle();
    EXPECT_EQ(el(u"titleScreen_mc").y(), 0);
}

TEST_F(TapBoardTest, ASlideOffTheButtonDoesNothingAndASecondReleaseUsesTheSamePress) {
    startOnBoard();
    const QPointF p = centreOf(u"grillSelector3BTN");
    pointer->press(p);
    // Exactly 25 on one axis, so it is ignored. The press stays recorded, and the release at 24,
    // -24 below is measured against it without a new press.
    pointer->release(p + QPointF(0, 25));
    EXPECT_TRUE(el(u"grillSelector3BTN").isVisible());
    EXPECT_EQ(board->menus().grillSelected, 0);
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
    // Each point lies 2 units inside its button and both share one x, so the vertical distance is
    // the gap plus 4. A gap under 20 keeps it under 24, within the tolerance of 25.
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
    // Reset so that the 1 expected below can come only from the second tap and not from the first.
    board->menus().grillSelected = 0;
    pointer->press(QPointF(568, 40)); // the top bar
    pointer->release(onSelector);
    EXPECT_EQ(board->menus().grillSelected, 1);
    // Still the x of the first press: the press on the top bar left the tracker alone.
    EXPECT_EQ(board->touch.startTouchX, onPlus10.x());
}

TEST_F(TapBoardTest, OverlaysKeepTheirOwnTrackersInTheirOwnMovingCoordinates) {
    start();
    const QPointF p = centreOf(u"titleScreen_mc/startGrillingBTN");
    pointer->press(p);
    // The finger's stage position is the same at press and release, but moving the screen by 25
    // shifts the point by 25 in the screen's own coordinates, which is just enough to be ignored.
    // The 20 used further down stays within the tolerance.
    el(u"titleScreen_mc").setY(25); // the screen slides under a finger that stays put
    pointer->release(p);
    time.settle();
    EXPECT_EQ(el(u"titleScreen_mc").y(), 25) << "25 units in the screen's own coordinates";
    el(u"titleScreen_mc").setY(0);

    pointer->press(p);
    el(u"titleScreen_mc").setY(20);
    pointer->release(p);
    time.settle();
    EXPECT_EQ(el(u"titleScreen_mc").y(), 640);
    EXPECT_EQ(board->touch.startTouchX, 0) << "the board's tracker was never touched";
}

// Each family's tolerance on its real buttons: a press just inside one end of
// the button and a release along its longer side, a tenth of a unit short of
// the tolerance (a tap) or exactly at it (nothing).
enum class Family { Grill, LastCancel, Overlay, Photo };

struct FamilyCase {
    const char* name;
    Family family;
    const char16_t* button;
    double by;
    bool acts;
};

void PrintTo(const FamilyCase& c, std::ostream* os) {
    *os << c.name;
}

class TapFamilyTest : public CookTest, public ::testing::WithParamInterface<FamilyCase> {
protected:
    // Brings the family's button on screen with its effect not yet visible, so that acted() starts
    // out false.
    void setUpFamily(Family family) {
        switch (family) {
        case Family::Grill:
        case Family::LastCancel:
            startOnBoard();
            // The cancel buttons need something to cancel, so positions 1 and 6 each get a burger;
            // the selectors of both sides are hidden until it is taken off.
            place(1, piece("burger6oz"));
            place(6, piece("burger6oz"));
            break;
        case Family::Overlay:
            start();
            time.settle();
            break;
        case Family::Photo:
            start();
            time.settle();
            tap(u"titleScreen_mc/photoBTN");
            time.advanceSeconds(0.5);
            // Two separate steps lead to the crop button: the camera hands over a file, and the
            // picture loader then finishes with the decoded image. The clock settles after each so
            // that the screen can follow.
            f.camera.deliver({QStringLiteral("/pictures/meal.jpg"), {}, true});
            time.settle();
            f.pictures.finish(QImage(800, 800, QImage::Format_ARGB32_Premultiplied));
            time.settle();
            break;
        }
    }
    // Whether the button did what it does on a tap.
    bool acted(const FamilyCase& c) const {
        // The result is read from the visible effect of a tap, not from the tracker, so the test
        // covers the wiring of the real buttons too.
        switch (c.family) {
        case Family::Grill:
            return el(u"grillSelector1BTN").isVisible(); // the burger was taken off
        case Family::LastCancel:
            return el(u"grillSelector6BTN").isVisible();
        case Family::Overlay:
            return el(u"titleScreen_mc").y() == 640;
        case Family::Photo:
            return board->screens().photos().state() == PhotoState::Consent;
        }
        return false;
    }
};

TEST_P(TapFamilyTest, AReleaseATenthShortOfTheFamilysToleranceTapsAndOneAtItDoesNot) {
    const FamilyCase c = GetParam();
    setUpFamily(c.family);
    Node& button = el(c.button);
    ASSERT_TRUE(onScreen(c.button));
    const QRectF r = button.stageBounds();
    // The slide follows the longer side and starts 1 unit inside the edge, so a slide of 35 needs
    // a side of more than 36 units to stay on the button.
    const bool wide = r.width() >= r.height();
    const QPointF from =
        wide ? QPointF(r.left() + 1, r.center().y()) : QPointF(r.center().x(), r.top() + 1);
    const QPointF to = from + (wide ? QPointF(c.by, 0) : QPointF(0, c.by));
    // The hit can be a child of the button, so the parents are climbed until the button or the
    // root's end is reached. Without this check a release that missed the button would pass for
    // one ignored by the tolerance.
    const Node* hit = pointer->hitTest(to);
    while (hit && hit != &button)
        hit = hit->parent();
    ASSERT_TRUE(hit) << "the release must land on the button itself";
    // If the effect were already there, a true result after the release would prove nothing.
    ASSERT_FALSE(acted(c));
    pointer->press(from);
    pointer->release(to);
    time.settle();
    EXPECT_EQ(acted(c), c.acts);
}

// cancel6BTN still acts at 25.9, where cancel1BTN already ignores 25. Each pair brackets its
// family's limit, so a changed tolerance fails at least one of the two.
INSTANTIATE_TEST_SUITE_P(
    Families, TapFamilyTest,
    ::testing::Values(
        FamilyCase{"cancel1Inside", Family::Grill, u"cancel1BTN", 24.9, true},
        FamilyCase{"cancel1AtTolerance", Family::Grill, u"cancel1BTN", 25, false},
        FamilyCase{"cancel6Inside", Family::LastCancel, u"cancel6BTN", 25.9, true},
        FamilyCase{"cancel6AtTolerance", Family::LastCancel, u"cancel6BTN", 26, false},
        FamilyCase{"titleInside", Family::Overlay, u"titleScreen_mc/startGrillingBTN", 24.9, true},
        FamilyCase{"titleAtTolerance", Family::Overlay, u"titleScreen_mc/startGrillingBTN", 25,
                   false},
        FamilyCase{"photoInside", Family::Photo, u"photos_mc/cropBTN", 34.9, true},
        FamilyCase{"photoAtTolerance", Family::Photo, u"photos_mc/cropBTN", 35, false}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace ember::test
