// The overlay slides, their delays and end actions, the choice-menu stack and
// the home button.

#include "Harness.h"

#include "screens/Question.h"

#include "engine/Text.h"
#include "photos/PhotosScreen.h"
#include "screens/Toast.h"

#include <cmath>

namespace ember::test {
namespace {

using namespace values;

// One row of the slide table: calling op must carry the node at path overlay from y from to y to
// in the given seconds, after delay seconds of standing still. Positions are in stage pixels,
// where 0 is on screen, negative is above and positive is below.
struct MoveCase {
    const char* name;
    const char16_t* overlay;
    double from;
    double to;
    double seconds;
    double delay;
    // Takes the board as an argument because the rows are built when the suite is registered,
    // before a fixture has made a board to capture.
    std::function<void(GrillBoard&)> op;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MoveCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name << ": " << QString::fromUtf16(c.overlay).toStdString() << " from y " << c.from
        << " to " << c.to << " in " << c.seconds << " s";
    if (c.delay > 0)
        *os << " after " << c.delay << " s";
}

// Each row runs in a fixture of its own, so a slide left unfinished by one row can't disturb the
// next.
class ScreenMoveTest : public BoardTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ScreenMoveTest, SlidesFromItsPlaceToItsTargetWithTheExponentialEaseOut) {
    const MoveCase& c = GetParam();
    start();
    Node& overlay = el(c.overlay);
    // Puts the overlay at the row's starting place whatever start() left there; a remove row, for
    // example, needs it on screen at 0 although nothing has shown it yet.
    overlay.setY(c.from);
    const double x = overlay.x();
    c.op(*board);
    const double ms = c.seconds * 1000;
    if (c.delay > 0) {
        // Stops one millisecond short of the delay, so a slide that starts early is caught; for
        // the completion card that is 499 of 500 ms. The next millisecond uses up the delay, and
        // the times below count from the start of the movement.
        time.advance(c.delay * 1000 - 1);
        EXPECT_EQ(overlay.y(), c.from) << "waits for its delay";
        time.advance(1);
    }
    time.advance(ms / 2);
    // The curve is 1 - 2^(-10t), with t running from 0 to 1. At half time it has covered 1 - 2^-5
    // = 0.96875 of the way: a slide from 640 to 0 has moved 620 and stands at 20.
    EXPECT_NEAR(overlay.y(), c.from + (c.to - c.from) * (1 - std::pow(2.0, -5)), 1e-6);
    // A millisecond before the end the overlay must still be short of its target, and on the last
    // one exactly there. The exact comparison matters because the bare formula ends at 1 - 2^-10,
    // which would leave a 640 pixel slide more than half a pixel out.
    time.advance(ms / 2 - 1);
    EXPECT_NE(overlay.y(), c.to);
    time.advance(1);
    EXPECT_EQ(overlay.y(), c.to);
    EXPECT_EQ(overlay.x(), x) << "only y moves";
}

// Wraps a call on the board in a lambda without captures. The call is a single macro argument, so
// a comma in it must stand inside parentheses or the preprocessor splits it.
#define OP(call) [](GrillBoard& b) { b.call; }
// The overlay a row watches need not be the one its op names: going back from
// chooseSteakDoneness_mc is checked on chooseSteakType_mc, which comes in from 640 below, while a
// menu reached by show comes from -640 above. The first field also becomes the test's name, so it
// must be unique and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Overlays, ScreenMoveTest,
    ::testing::Values(
        MoveCase{"showTitleScreen", u"titleScreen_mc", 640, 0, 0.6, 0, OP(showTitleScreen())},
        MoveCase{"removeTitleScreen", u"titleScreen_mc", 0, 640, 0.6, 0,
                 OP(screens().removeTitleScreen())},
        MoveCase{"showAchievements", u"achievements_mc", -640, 0, 0.6, 0,
                 OP(screens().show(Screen::Achievements))},
        MoveCase{"removeAchievements", u"achievements_mc", 0, -640, 0.6, 0,
                 OP(screens().remove(Screen::Achievements))},
        MoveCase{"showPhotos", u"photos_mc", -760, 0, 0.6, 0, OP(screens().show(Screen::Photos))},
        MoveCase{"removePhotos", u"photos_mc", 0, -760, 0.6, 0,
                 OP(screens().remove(Screen::Photos))},
        MoveCase{"showTips", u"tips_mc", -640, 0, 0.6, 0, OP(screens().show(Screen::Tips))},
        MoveCase{"removeTips", u"tips_mc", 0, -640, 0.6, 0, OP(screens().remove(Screen::Tips))},
        MoveCase{"showHelp", u"help_mc", -640, 0, 0.6, 0, OP(screens().show(Screen::Help))},
        MoveCase{"removeHelp", u"help_mc", 0, -640, 0.6, 0, OP(screens().remove(Screen::Help))},
        MoveCase{"showCompleteCard", u"completeCard_mc", 640, 0, 0.6, 0.5, OP(showCompleteCard())},
        MoveCase{"removeCompleteCard", u"completeCard_mc", 0, 640, 0.6, 0,
                 OP(removeCompleteCard())},
        MoveCase{"showAdsForPoints", u"adsForPointsBanner_mc", -110, 0, 0.6, 0,
                 OP(ads().showAdsForPoints())},
        MoveCase{"removeAdsForPoints", u"adsForPointsBanner_mc", 0, -110, 0.6, 0,
                 OP(ads().removeAdsForPoints())},
        MoveCase{"showChooseMeatMenu", u"chooseMeatMenu_mc", -640, 0, 0.6, 0,
                 OP(menus().show(QStringLiteral("chooseMeatMenu_mc")))},
        MoveCase{"showSteakTypeMenu", u"chooseSteakType_mc", -640, 0, 0.6, 0,
                 OP(menus().show(QStringLiteral("chooseSteakType_mc")))},
        MoveCase{"showSteakDonenessMenu", u"chooseSteakDoneness_mc", -640, 0, 0.6, 0,
                 OP(menus().show(QStringLiteral("chooseSteakDoneness_mc")))},
        MoveCase{"showBurgerSizeMenu", u"chooseBurgerSize_mc", -640, 0, 0.6, 0,
                 OP(menus().show(QStringLiteral("chooseBurgerSize_mc")))},
        MoveCase{"showChickenOptionMenu", u"chooseChickenOption_mc", -640, 0, 0.6, 0,
                 OP(menus().show(QStringLiteral("chooseChickenOption_mc")))},
        MoveCase{"showPorkChopOptionMenu", u"choosePorkChopOption_mc", -640, 0, 0.6, 0,
                 OP(menus().show(QStringLiteral("choosePorkChopOption_mc")))},
        MoveCase{"removeSteakDonenessMenuUpBringsCutsFromBelow", u"chooseSteakType_mc", 640, 0, 0.6,
                 0, OP(menus().back(QStringLiteral("chooseSteakDoneness_mc")))},
        MoveCase{"removeBurgerSizeMenuUpBringsMeatFromBelow", u"chooseMeatMenu_mc", 640, 0, 0.6, 0,
                 OP(menus().back(QStringLiteral("chooseBurgerSize_mc")))},
        MoveCase{"removeTransitionPanel", u"transitionPanel_mc", 0, 642, 0.4, 0.2,
                 OP(screens().photos().removeTransitionPanel())},
        MoveCase{"showConsentDialog", u"photos_mc/consentDialog_mc", 642, 530, 0.4, 0,
                 OP(screens().photos().showConsentDialog())},
        MoveCase{"closeConsentDialog", u"photos_mc/consentDialog_mc", 530, 642, 0.4, 0,
                 OP(screens().photos().closeConsentDialog())}),
    [](const auto& param) { return std::string(param.param.name); });
#undef OP

// Every menu of the stack leaves down (forward) or up (back) and is parked
// above once it has gone.
class MenuParkTest : public BoardTest, public ::testing::WithParamInterface<const char*> {};

// Leaving upwards ends at the parking place anyway, but leaving downwards ends below the screen,
// so there the jump to -640 is a separate step at the end of the move. Both directions run in one
// fixture, one after the other.
TEST_P(MenuParkTest, LeavesDownOrUpAndIsParkedAboveWhenItHasGone) {
    const QString name = QLatin1String(GetParam());
    start();
    Node& menu = el(name);
    for (bool forward : {true, false}) {
        // Puts the menu on screen by hand. The second pass needs this too, because the first has
        // just parked it at -640.
        menu.setY(0);
        if (forward)
            board->menus().forward(name);
        else
            board->menus().back(name);
        // The move lasts 600 ms. At 599 the menu must be neither parked nor at rest; the next
        // millisecond must both finish the move and park it, with no further frame in between.
        time.advance(599);
        EXPECT_NE(menu.y(), -640);
        EXPECT_EQ(tweener.isMoving(menu), true);
        time.advance(1);
        EXPECT_EQ(menu.y(), -640) << "parked above after leaving " << (forward ? "down" : "up");
        EXPECT_FALSE(tweener.isMoving(menu));
        time.settle(); // the menu a forward or back leads to
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuParkTest,
                         ::testing::Values("chooseMeatMenu_mc", "chooseSteakType_mc",
                                           "chooseSteakDoneness_mc", "chooseBurgerSize_mc",
                                           "chooseChickenOption_mc", "choosePorkChopOption_mc"),
                         [](const auto& param) { return std::string(param.param); });

class ScreensTest : public BoardTest {};

// The forward call takes the name of the menu being left; which menu follows the meat menu depends
// on currentMeatType, so that is set before the call.
TEST_F(ScreensTest, MeatMenuForwardShowsTheKindsMenuOneFrameLater) {
    const struct {
        MeatKind kind;
        const char16_t* next;
    } cases[] = {{MeatKind::Steak, u"chooseSteakType_mc"},
                 {MeatKind::Burger, u"chooseBurgerSize_mc"},
                 {MeatKind::Chicken, u"chooseChickenOption_mc"},
                 {MeatKind::PorkChop, u"choosePorkChopOption_mc"}};
    start();
    for (const auto& c : cases) {
        board->menus().currentMeatType = c.kind;
        board->menus().forward(QStringLiteral("chooseMeatMenu_mc"));
        EXPECT_FALSE(tweener.isMoving(el(c.next))) << "not in the same frame";
        // 17 ms is just over one frame at 60 frames a second, enough for the deferred start to
        // have happened.
        time.advance(17);
        EXPECT_TRUE(tweener.isMoving(el(c.next)));
        time.settle();
        EXPECT_EQ(el(c.next).y(), 0);
        // Parks the menu again by hand, so that it doesn't stay on screen while the next kind is
        // tried.
        el(c.next).setY(-640);
    }
}

// Reverses two moves in mid-flight: the meat menu on its way down and the cuts menu on its way in.
// The meat menu's first move was to end with parking at -640, and that ending has to be dropped
// when the menu is called back.
TEST_F(ScreensTest, ForwardToTheCutsAndStraightBackLeavesCutsParkedAndMeatOnScreen) {
    start();
    board->menus().show(QStringLiteral("chooseMeatMenu_mc"));
    time.settle();
    board->menus().currentMeatType = MeatKind::Steak;
    board->menus().forward(QStringLiteral("chooseMeatMenu_mc"));
    // 200 of the 600 ms, but well past the one frame after which the cuts menu starts, so both
    // menus are moving when back is called.
    time.advance(200); // the meat menu is still on its way down
    board->menus().back(QStringLiteral("chooseSteakType_mc"));
    time.settle();
    EXPECT_EQ(el(u"chooseMeatMenu_mc").y(), 0) << "the earlier move's park must not run";
    EXPECT_EQ(el(u"chooseSteakType_mc").y(), -640);
}

TEST_F(ScreensTest, CompletionCardSendsItsEventFirstAndResetsTheIconsWhenItHasArrived) {
    start();
    // Frame 2 is set on the icons of every grill position so that the reset to frame 1 can be
    // seen.
    for (int n = 1; n <= kGrillCount; ++n)
        for (Node* icon : board->view().nodes(n).icons)
            icon->gotoFrame(2);
    // A value the card's y is not expected to have, so the check below also fails if the event
    // never comes.
    double yAtEvent = -1;
    // Reads the card's place at the moment the event is sent. 640 means that the card was still
    // parked below the screen.
    f.tracker.onPageView = [&](const QString&) { yAtEvent = el(u"completeCard_mc").y(); };
    board->showCompleteCard();
    EXPECT_EQ(f.tracker.pages.back(), "Grilling Complete ()");
    EXPECT_EQ(yAtEvent, 640);
    // The card waits 500 ms and slides for 600, so 1099 is one millisecond before it arrives.
    // Until then the icons must keep their frame; one icon of position 4 stands for the rest.
    time.advance(1099);
    EXPECT_EQ(board->view().nodes(4).icons[0]->currentFrame(), 2);
    time.advance(1);
    EXPECT_EQ(el(u"completeCard_mc").y(), 0);
    for (int n = 1; n <= kGrillCount; ++n)
        for (Node* icon : board->view().nodes(n).icons)
            EXPECT_EQ(icon->currentFrame(), 1) << icon->name().toStdString();
}

// The page is a child of the help screen, so putting it back while the screen is still sliding out
// would show as a jump.
TEST_F(ScreensTest, HelpPageScrollsBackToTheTopOnlyOnceTheScreenHasLeft) {
    start();
    Node& page = el(u"help_mc/howToContent_mc");
    // Stands for a page scrolled far down; its resting place is x 72, y 162.
    page.setY(-2000);
    board->screens().show(Screen::Help);
    time.settle();
    board->screens().remove(Screen::Help);
    time.advance(599);
    EXPECT_EQ(page.y(), -2000);
    time.advance(1);
    EXPECT_EQ(page.y(), 162);
    EXPECT_EQ(page.x(), 72);
}

TEST_F(ScreensTest, AdsOfferSlidesInOncePerCookEvenAfterItWasSentAway) {
    start();
    board->ads().showAdsForPoints();
    // The flag is set by the call itself, before the slide has run, and it is what makes the
    // second call below do nothing.
    EXPECT_TRUE(board->ads().adForPointsSeen);
    time.settle();
    board->ads().removeAdsForPoints();
    time.settle();
    board->ads().showAdsForPoints();
    time.settle();
    // Still at its place above the screen: the second call in the same cook started no slide.
    EXPECT_EQ(el(u"adsForPointsBanner_mc").y(), -110);
    board->ads().adForPointsSeen = false; // what the end of a cook does
    board->ads().showAdsForPoints();
    time.settle();
    EXPECT_EQ(el(u"adsForPointsBanner_mc").y(), 0);
}

// An offer left unanswered stays up across cooks, so it must never hide
// something to read or tap: on the board it keeps to the top bar's free
// middle, and every other screen lies over it.
TEST_F(ScreensTest, AnUnansweredOfferHidesNothingOnTheBoardOrAnyScreen) {
    startOnBoard();
    board->ads().showAdsForPoints();
    time.settle();
    Node& offer = el(u"adsForPointsBanner_mc");
    // A hit test may return a part of the offer rather than the offer itself, so this climbs
    // through the parents. A null hit counts as outside.
    const auto inOffer = [&offer](const Node* n) {
        for (; n; n = n->parent())
            if (n == &offer)
                return true;
        return false;
    };
    const QRectF rect = offer.stageBounds();
    // These two must hold before the rest means anything: an offer still parked above the window
    // would overlap nothing, and the checks below would pass for no reason.
    ASSERT_EQ(offer.y(), 0);
    ASSERT_TRUE(QRectF(0, 0, 1136, 640).contains(rect));
    for (int n = 1; n <= kGrillCount; ++n) {
        const SlotNodes& e = board->view().nodes(n);
        for (const Node* c : {e.selector, e.banner, e.cancel, e.plus10, e.temp, e.icons[0]})
            EXPECT_FALSE(rect.intersects(c->stageBounds())) << c->name().toStdString();
    }
    // The total may grow to seven digits.
    el(u"myPoints").setText(QStringLiteral("8888888"));
    // The text was set straight on the node, so the icon is adjusted by hand before the bounds are
    // compared.
    board->adjustPointsIcon();
    for (const char16_t* c : {u"homeBTN", u"myPoints", u"pointsIcon_mc"})
        EXPECT_FALSE(rect.intersects(el(c).stageBounds())) << QString::fromUtf16(c).toStdString();

    using Show = std::function<void(GrillBoard&)>;
    // The lambda keeps the bare pointer, which is good for as long as it is given string literals,
    // as in the table below.
    auto menu = [](const char* name) -> Show {
        return [name](GrillBoard& b) { b.menus().show(QLatin1String(name)); };
    };
    auto overlay = [](Screen s) -> Show { return [s](GrillBoard& b) { b.screens().show(s); }; };
    const std::pair<const char16_t*, Show> screens[] = {
        {u"chooseMeatMenu_mc", menu("chooseMeatMenu_mc")},
        {u"chooseSteakType_mc", menu("chooseSteakType_mc")},
        {u"chooseSteakDoneness_mc", menu("chooseSteakDoneness_mc")},
        {u"chooseBurgerSize_mc", menu("chooseBurgerSize_mc")},
        {u"chooseChickenOption_mc", menu("chooseChickenOption_mc")},
        {u"choosePorkChopOption_mc", menu("choosePorkChopOption_mc")},
        {u"completeCard_mc", [](GrillBoard& b) { b.showCompleteCard(); }},
        {u"achievements_mc", overlay(Screen::Achievements)},
        {u"tips_mc", overlay(Screen::Tips)},
        {u"help_mc", overlay(Screen::Help)},
        {u"titleScreen_mc", [](GrillBoard& b) { b.showTitleScreen(); }},
    };
    for (const auto& [path, show] : screens) {
        Node& screen = el(path);
        // The screens wait on different sides, the menus above and the title below, so the place
        // is remembered rather than assumed.
        const double parked = screen.y();
        show(*board);
        time.settle();
        ASSERT_EQ(screen.y(), 0) << QString::fromUtf16(path).toStdString();
        // Probes the offer's area with a grid of points 8 pixels apart, starting 2 pixels inside
        // the edge so that rounding at the border plays no part.
        for (double y = rect.top() + 2; y < rect.bottom(); y += 8)
            for (double x = rect.left() + 2; x < rect.right(); x += 8) {
                // Stops at the first bad point; one wrong layer would otherwise report a failure
                // for each point of the grid.
                ASSERT_FALSE(inOffer(pointer->hitTest(QPointF(x, y))))
                    << "the offer is on top of " << QString::fromUtf16(path).toStdString() << " at "
                    << x << "," << y;
            }
        // Without this the screen would stay over the offer and cover it for the screens that
        // follow, and their checks would pass whatever their own layer.
        screen.setY(parked);
    }
    // A menu's back button answers with the offer up.
    board->menus().grillSelected = 2;
    board->menus().show(QStringLiteral("chooseMeatMenu_mc"));
    time.settle();
    // The tap goes through the pointer, so an offer lying over the button would take it and the
    // menu would stay at 0.
    tap(u"chooseMeatMenu_mc/backBTN");
    time.settle();
    EXPECT_EQ(el(u"chooseMeatMenu_mc").y(), -640);
}

TEST_F(ScreensTest, ConsentDialogIsMadeVisibleAndClosingShowsTheShareButtons) {
    start();
    PhotosScreen& photos = board->screens().photos();
    EXPECT_FALSE(el(u"photos_mc/consentDialog_mc").isVisible());
    // The dialog must be visible as soon as the call returns, since its slide into view starts
    // there.
    photos.showConsentDialog();
    EXPECT_TRUE(el(u"photos_mc/consentDialog_mc").isVisible());
    // No time passes after this call, so the buttons have to come back at once and not at the end
    // of the dialog's slide.
    photos.closeConsentDialog();
    for (const char16_t* b :
         {u"photos_mc/donePhotoBTN", u"photos_mc/saveBTN", u"photos_mc/socialIcons_mc"})
        EXPECT_TRUE(el(b).isVisible());
}

TEST_F(ScreensTest, HomeButtonBringsTheTitleBackOverTheBoardAndLeavesTheBoardAlone) {
    startOnBoard();
    EXPECT_EQ(el(u"titleScreen_mc").y(), 640);
    // Gives position 2 a state worth losing, a cook in progress with its timer running, before the
    // scene is recorded.
    board->grill().slot(2).markCooking();
    board->grill().slot(2).countdownTimer.start();
    const QByteArray boardBefore = dumpSceneForTest();
    tap(u"homeBTN");
    time.settle();
    EXPECT_EQ(el(u"titleScreen_mc").y(), 0);
    EXPECT_TRUE(board->grill().slot(2).countdownTimer.isRunning());
    EXPECT_EQ(board->grill().slot(2).status(), PositionStatus::Cooking);
    // Undoes by hand the one change that is expected. The two dumps can then be compared byte for
    // byte, and a difference points to something else the home button touched.
    el(u"titleScreen_mc").setY(640);
    EXPECT_EQ(dumpSceneForTest(), boardBefore) << "only the title screen moved";
}

} // namespace
} // namespace ember::test

namespace ember::test {
namespace {

class EscapeTest : public BoardTest {
protected:
    // Turns the node that Escape would press into its path, and a null result into the word
    // nothing, so a failed check prints a readable name.
    QString target() const {
        const Node* n = board->escapeTarget();
        return n ? n->path() : QStringLiteral("nothing");
    }
};

TEST_F(EscapeTest, EscapeNamesTheBackButtonOfTheScreenOnTopAndNothingWhereThereIsNone) {
    start();
    time.settle();
    EXPECT_EQ(target(), "nothing") << "the title has no back button";
    board->screens().show(Screen::Achievements);
    // Halfway through the 600 ms slide: the back button already exists in the scene, but Escape
    // must not reach it until the screen has arrived.
    time.advanceSeconds(0.3);
    EXPECT_EQ(target(), "nothing") << "a screen on its way in has none yet";
    time.settle();
    EXPECT_EQ(target(), "achievements_mc/backBTN");
    board->screens().remove(Screen::Achievements);
    // The title has to go as well, because while it covers the board there is no target, not even
    // the home button.
    board->screens().removeTitleScreen();
    time.settle();
    EXPECT_EQ(target(), "homeBTN");
    board->menus().begin(4);
    time.settle();
    EXPECT_EQ(target(), "chooseMeatMenu_mc/backBTN");
    board->screens().question().ask(QStringLiteral("Sure?"), QStringLiteral("Yes"),
                                    QStringLiteral("No"), [] {});
    // No time has passed since the question was asked: it takes Escape from the menu beneath it at
    // once, and offers the button that keeps things as they are, not the one that confirms.
    EXPECT_EQ(target(), "question_mc/card/keepBTN");
    tap(u"question_mc/card/keepBTN");
    EXPECT_FALSE(board->screens().question().isOpen());
    // The menu stayed open under the question, so Escape falls back to it.
    EXPECT_EQ(target(), "chooseMeatMenu_mc/backBTN");
}

TEST_F(EscapeTest, TheQuestionConfirmsOnlyOnItsButtonAndCatchesEveryTapMeantForTheBoard) {
    startOnBoard();
    int quits = 0;
    board->screens().question().ask(QStringLiteral("Sure?"), QStringLiteral("Yes"),
                                    QStringLiteral("No"), [&] { ++quits; });
    // On an uncovered board this tap would bring in the meat menu, so that menu staying parked
    // shows that the question caught the tap.
    tap(u"grillSelector2BTN");
    time.settle();
    EXPECT_EQ(el(u"chooseMeatMenu_mc").y(), -640) << "the board beneath took no tap";
    tap(u"question_mc/card/confirmBTN");
    // Counted rather than flagged, so that an action run twice would show.
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(board->screens().question().isOpen());
}

} // namespace
} // namespace ember::test

namespace ember::test {
namespace {

TEST_F(ScreensTest, WhatAShareDidShowsForThreeSecondsThenFadesAndANewLineStartsAgain) {
    f.share.sheetAnswer = QStringLiteral("Saved to Pictures/Emberlord · message copied");
    startOnBoard();
    board->showCompleteCard();
    time.settle();
    tap(u"completeCard_mc/shareBTN");
    const Node& toast = el(u"toast_mc");
    EXPECT_TRUE(toast.isVisible());
    EXPECT_EQ(el(u"toast_mc/toastText").text(), f.share.sheetAnswer);
    time.advanceSeconds(2.9);
    EXPECT_EQ(toast.alpha(), 1);
    f.share.sheetAnswer = QStringLiteral("Could not save to Pictures/Emberlord (disk full)");
    // This tap comes 2.9 seconds into the first line's time. After another 2.9 seconds the first
    // line would be 5.8 seconds old, so full alpha shows that the count started afresh.
    tap(u"completeCard_mc/shareBTN");
    time.advanceSeconds(2.9);
    EXPECT_EQ(toast.alpha(), 1) << "the second line has its own three seconds";
    EXPECT_EQ(el(u"toast_mc/toastText").text(), f.share.sheetAnswer);
    // Now 3.6 seconds after the second tap: three seconds of showing, and 0.6 in which the fade
    // must have ended and hidden the toast.
    time.advanceSeconds(0.7);
    EXPECT_FALSE(toast.isVisible());

    // A platform that shows its own sheet says nothing here.
    f.share.sheetAnswer.clear();
    tap(u"completeCard_mc/shareBTN");
    EXPECT_FALSE(toast.isVisible());
}

// The line is at the bottom of the window, clear of the buttons there, and
// whatever it says is drawn within its box: on one line, on two, or cut short.
TEST_F(ScreensTest, WhatAShareDidShowsAtTheBottomClearOfTheButtonsAndFitsItsBox) {
    startOnBoard();
    board->showCompleteCard();
    time.settle();
    const Node& toast = el(u"toast_mc");
    const Node& text = el(u"toast_mc/toastText");
    // Measures with the node's own font and its box less the gutter on both sides. It captures by
    // reference and so judges whatever text is shown when it is called.
    const auto fits = [&] {
        const QRectF box = text.textBox().adjusted(kTextGutter, 0, -kTextGutter, 0);
        return fitsBox(fontFor(text.textStyle()), text.text(), box.size());
    };
    const QRectF window(0, 0, 1136, 640);
    // The frame follows the length of the text: 1 for a single line, 2 for two lines, and 2 again
    // for a text too long even for that, which is cut. The longest must stay last, because the
    // checks after the loop read what it left on the toast.
    const struct {
        const char* said;
        int frame;
    } lines[] = {
        {"Saved to ~/Bilder/Emberlord · message copied", 1},
        {"Could not save to ~/Bilder/Emberlord (No space left on device) · picture copied "
         "instead",
         2},
        {"Could not save to /media/someone/a disk with a long name/Pictures/and a folder "
         "inside/Emberlord (Read-only file system) · picture copied instead",
         2},
    };
    for (const auto& line : lines) {
        f.share.sheetAnswer = QString::fromUtf8(line.said);
        tap(u"completeCard_mc/shareBTN");
        SCOPED_TRACE(line.said);
        EXPECT_EQ(toast.currentFrame(), line.frame);
        EXPECT_TRUE(fits());
        const QRectF at = toast.stageBounds();
        EXPECT_TRUE(window.contains(at));
        // The window is 640 high, so the toast's lower edge must lie within its last 20 pixels.
        EXPECT_GT(at.bottom(), 620) << "at the bottom of the window";
        for (const char* button :
             {"completeCard_mc/shareBTN", "completeCard_mc/doneBTN", "completeCard_mc/photoBTN"})
            EXPECT_FALSE(at.intersects(el(QString::fromUtf8(button)).stageBounds())) << button;
    }
    EXPECT_TRUE(text.text().endsWith(u"…")) << "the longest is cut short";
    // The cut must take the end of the text and leave the start, which says what went wrong.
    EXPECT_TRUE(text.text().startsWith(u"Could not save to /media/someone/"));

    // Over the photo screen, above its share buttons.
    tap(u"completeCard_mc/photoBTN");
    time.advanceSeconds(1);
    // The test plays the camera and then the picture loader, handing over a plain 800 by 600
    // image, to bring the photo screen to the stage where its crop button can be used.
    f.camera.deliver({QStringLiteral("/pictures/meal.jpg"), {}, true});
    time.settle();
    QImage meal(800, 600, QImage::Format_RGB32);
    meal.fill(Qt::darkRed);
    ASSERT_TRUE(f.pictures.finish(meal));
    time.settle();
    tap(u"photos_mc/cropBTN");
    time.settle();
    pointer->press(centreOf(u"photos_mc/consentDialog_mc/noBTN"));
    time.settle();
    // The two-line text makes the toast use its second frame here.
    f.share.sheetAnswer = QString::fromUtf8(lines[1].said);
    tap(u"photos_mc/saveBTN");
    ASSERT_TRUE(toast.isVisible());
    const QRectF at = toast.stageBounds();
    // On this screen the buttons are at the bottom, so the toast has to move up. It must clear the
    // save button by at least kClearance, while the check after this one keeps it from going
    // higher than 420.
    EXPECT_LE(at.bottom(), el(u"photos_mc/saveBTN").stageBounds().top() - Toast::kClearance);
    EXPECT_GT(at.top(), 420) << "still near the bottom";
}

} // namespace
} // namespace ember::test
