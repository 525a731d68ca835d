// The overlay slides, their delays and end actions, the choice-menu stack and
// the home button.

#include "Harness.h"

#include "photos/PhotosScreen.h"

#include <cmath>

namespace ember::test {
namespace {

using namespace values;

struct MoveCase {
    const char* name;
    const char16_t* overlay;
    double from;
    double to;
    double seconds;
    double delay;
    std::function<void(GrillBoard&)> op;
};

class ScreenMoveTest : public BoardTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ScreenMoveTest, SlidesFromItsPlaceToItsTargetWithTheExponentialEaseOut) {
    const MoveCase& c = GetParam();
    start();
    Node& overlay = el(c.overlay);
    overlay.setY(c.from);
    const double x = overlay.x();
    c.op(*board);
    const double ms = c.seconds * 1000;
    if (c.delay > 0) {
        time.advance(c.delay * 1000 - 1);
        EXPECT_EQ(overlay.y(), c.from) << "waits for its delay";
        time.advance(1);
    }
    time.advance(ms / 2);
    EXPECT_NEAR(overlay.y(), c.from + (c.to - c.from) * (1 - std::pow(2.0, -5)), 1e-6);
    time.advance(ms / 2 - 1);
    EXPECT_NE(overlay.y(), c.to);
    time.advance(1);
    EXPECT_EQ(overlay.y(), c.to);
    EXPECT_EQ(overlay.x(), x) << "only y moves";
}

#define OP(call) [](GrillBoard& b) { b.call; }
INSTANTIATE_TEST_SUITE_P(
    Overlays, ScreenMoveTest,
    ::testing::Values(
        MoveCase{"showTitleScreen", u"titleScreen_mc", 640, 0, 0.6, 0, OP(showTitleScreen())},
        MoveCase{"removeTitleScreen", u"titleScreen_mc", 0, 640, 0.6, 0, OP(removeTitleScreen())},
        MoveCase{"showAchievements", u"achievements_mc", -640, 0, 0.6, 0, OP(showAchievements())},
        MoveCase{"removeAchievements", u"achievements_mc", 0, -640, 0.6, 0,
                 OP(removeAchievements())},
        MoveCase{"showPhotos", u"photos_mc", -760, 0, 0.6, 0, OP(showPhotos())},
        MoveCase{"removePhotos", u"photos_mc", 0, -760, 0.6, 0, OP(removePhotos())},
        MoveCase{"showTips", u"tips_mc", -640, 0, 0.6, 0, OP(showTips())},
        MoveCase{"removeTips", u"tips_mc", 0, -640, 0.6, 0, OP(removeTips())},
        MoveCase{"showHelp", u"help_mc", -640, 0, 0.6, 0, OP(showHelp())},
        MoveCase{"removeHelp", u"help_mc", 0, -640, 0.6, 0, OP(removeHelp())},
        MoveCase{"showCompleteCard", u"completeCard_mc", 640, 0, 0.6, 0.5, OP(showCompleteCard())},
        MoveCase{"removeCompleteCard", u"completeCard_mc", 0, 640, 0.6, 0,
                 OP(removeCompleteCard())},
        MoveCase{"showAdsForPoints", u"adsForPointsBanner_mc", -110, 0, 0.6, 0,
                 OP(showAdsForPoints())},
        MoveCase{"removeAdsForPoints", u"adsForPointsBanner_mc", 0, -110, 0.6, 0,
                 OP(removeAdsForPoints())},
        MoveCase{"showChooseMeatMenu", u"chooseMeatMenu_mc", -640, 0, 0.6, 0,
                 OP(showChooseMeatMenu())},
        MoveCase{"showSteakTypeMenu", u"chooseSteakType_mc", -640, 0, 0.6, 0,
                 OP(showSteakTypeMenu())},
        MoveCase{"showSteakDonenessMenu", u"chooseSteakDoneness_mc", -640, 0, 0.6, 0,
                 OP(showSteakDonenessMenu())},
        MoveCase{"showBurgerSizeMenu", u"chooseBurgerSize_mc", -640, 0, 0.6, 0,
                 OP(showBurgerSizeMenu())},
        MoveCase{"showChickenOptionMenu", u"chooseChickenOption_mc", -640, 0, 0.6, 0,
                 OP(showChickenOptionMenu())},
        MoveCase{"showPorkChopOptionMenu", u"choosePorkChopOption_mc", -640, 0, 0.6, 0,
                 OP(showPorkChopOptionMenu())},
        MoveCase{"removeSteakDonenessMenuUpBringsCutsFromBelow", u"chooseSteakType_mc", 640, 0, 0.6,
                 0, OP(removeSteakDonenessMenuUp())},
        MoveCase{"removeBurgerSizeMenuUpBringsMeatFromBelow", u"chooseMeatMenu_mc", 640, 0, 0.6, 0,
                 OP(removeBurgerSizeMenuUp())},
        MoveCase{"removeTransitionPanel", u"transitionPanel_mc", 0, 642, 0.4, 0.2,
                 OP(photos().removeTransitionPanel())},
        MoveCase{"showConsentDialog", u"photos_mc/consentDialog_mc", 642, 530, 0.4, 0,
                 OP(photos().showConsentDialog())},
        MoveCase{"closeConsentDialog", u"photos_mc/consentDialog_mc", 530, 642, 0.4, 0,
                 OP(photos().closeConsentDialog())}),
    [](const auto& param) { return std::string(param.param.name); });
#undef OP

// Menus: (remove forward, remove up) and the reset each runs when it has gone.
struct MenuCase {
    const char16_t* menu;
    void (GrillBoard::*forward)();
    void (GrillBoard::*up)();
};

class MenuParkTest : public BoardTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuParkTest, LeavesDownOrUpAndIsParkedAboveWhenItHasGone) {
    const MenuCase& c = GetParam();
    start();
    Node& menu = el(c.menu);
    for (auto op : {c.forward, c.up}) {
        menu.setY(0);
        (board.get()->*op)();
        const double target = op == c.forward ? 640 : -640;
        time.advance(599);
        EXPECT_NE(menu.y(), -640);
        EXPECT_EQ(tweener.isMoving(menu), true);
        time.advance(1);
        EXPECT_EQ(menu.y(), -640) << "parked above after leaving towards " << target;
        EXPECT_FALSE(tweener.isMoving(menu));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuParkTest,
    ::testing::Values(MenuCase{u"chooseMeatMenu_mc", &GrillBoard::removeChooseMeatMenu,
                               &GrillBoard::removeChooseMeatMenuUp},
                      MenuCase{u"chooseSteakType_mc", &GrillBoard::removeSteakTypeMenu,
                               &GrillBoard::removeSteakTypeMenuUp},
                      MenuCase{u"chooseSteakDoneness_mc", &GrillBoard::removeSteakDonenessMenu,
                               &GrillBoard::removeSteakDonenessMenuUp},
                      MenuCase{u"chooseBurgerSize_mc", &GrillBoard::removeBurgerSizeMenu,
                               &GrillBoard::removeBurgerSizeMenuUp},
                      MenuCase{u"chooseChickenOption_mc", &GrillBoard::removeChickenOptionMenu,
                               &GrillBoard::removeChickenOptionMenuUp},
                      MenuCase{u"choosePorkChopOption_mc", &GrillBoard::removePorkChopOptionMenu,
                               &GrillBoard::removePorkChopOptionMenuUp}));

class ScreensTest : public BoardTest {};

TEST_F(ScreensTest, MeatMenuForwardShowsTheKindsMenuOneFrameLater) {
    const struct {
        const QString& kind;
        const char16_t* next;
    } cases[] = {{Steak, u"chooseSteakType_mc"},
                 {Burger, u"chooseBurgerSize_mc"},
                 {Chicken, u"chooseChickenOption_mc"},
                 {PorkChop, u"choosePorkChopOption_mc"}};
    start();
    for (const auto& c : cases) {
        board->currentMeatType = c.kind;
        board->removeChooseMeatMenu();
        EXPECT_FALSE(tweener.isMoving(el(c.next))) << "not in the same frame";
        time.advance(17);
        EXPECT_TRUE(tweener.isMoving(el(c.next)));
        time.settle();
        EXPECT_EQ(el(c.next).y(), 0);
        el(c.next).setY(-640);
    }
}

TEST_F(ScreensTest, ForwardToTheCutsAndStraightBackLeavesCutsParkedAndMeatOnScreen) {
    start();
    board->showChooseMeatMenu();
    time.settle();
    board->currentMeatType = Steak;
    board->removeChooseMeatMenu();
    time.advance(200); // the meat menu is still on its way down
    board->removeSteakTypeMenuUp();
    time.settle();
    EXPECT_EQ(el(u"chooseMeatMenu_mc").y(), 0) << "the earlier move's park must not run";
    EXPECT_EQ(el(u"chooseSteakType_mc").y(), -640);
}

TEST_F(ScreensTest, CompletionCardSendsItsEventFirstAndResetsTheIconsWhenItHasArrived) {
    start();
    for (int n = 1; n <= kGrillCount; ++n)
        for (Node* icon : board->slotNodes(n).icons)
            icon->gotoFrame(2);
    double yAtEvent = -1;
    f.tracker.onPageView = [&](const QString&) { yAtEvent = el(u"completeCard_mc").y(); };
    board->showCompleteCard();
    EXPECT_EQ(f.tracker.pages.back(), "Grilling Complete ()");
    EXPECT_EQ(yAtEvent, 640);
    time.advance(1099);
    EXPECT_EQ(board->slotNodes(4).icons[0]->currentFrame(), 2);
    time.advance(1);
    EXPECT_EQ(el(u"completeCard_mc").y(), 0);
    for (int n = 1; n <= kGrillCount; ++n)
        for (Node* icon : board->slotNodes(n).icons)
            EXPECT_EQ(icon->currentFrame(), 1) << icon->name().toStdString();
}

TEST_F(ScreensTest, HelpPageScrollsBackToTheTopOnlyOnceTheScreenHasLeft) {
    start();
    Node& page = el(u"help_mc/howToContent_mc");
    page.setY(-2000);
    board->showHelp();
    time.settle();
    board->removeHelp();
    time.advance(599);
    EXPECT_EQ(page.y(), -2000);
    time.advance(1);
    EXPECT_EQ(page.y(), 162);
    EXPECT_EQ(page.x(), 72);
}

TEST_F(ScreensTest, AdsOfferSlidesInOncePerCookEvenAfterItWasSentAway) {
    start();
    board->showAdsForPoints();
    EXPECT_EQ(board->adForPointsSeen, True);
    time.settle();
    board->removeAdsForPoints();
    time.settle();
    board->showAdsForPoints();
    time.settle();
    EXPECT_EQ(el(u"adsForPointsBanner_mc").y(), -110);
    board->adForPointsSeen = False; // what the end of a cook does
    board->showAdsForPoints();
    time.settle();
    EXPECT_EQ(el(u"adsForPointsBanner_mc").y(), 0);
}

// An offer left unanswered stays up across cooks, so it must never hide
// something to read or tap: on the board it keeps to the top bar's free
// middle, and every other screen lies over it.
TEST_F(ScreensTest, AnUnansweredOfferHidesNothingOnTheBoardOrAnyScreen) {
    startOnBoard();
    board->showAdsForPoints();
    time.settle();
    Node& offer = el(u"adsForPointsBanner_mc");
    const auto inOffer = [&offer](const Node* n) {
        for (; n; n = n->parent())
            if (n == &offer)
                return true;
        return false;
    };
    const QRectF rect = offer.stageBounds();
    ASSERT_EQ(offer.y(), 0);
    ASSERT_TRUE(QRectF(0, 0, 1136, 640).contains(rect));
    for (int n = 1; n <= kGrillCount; ++n) {
        const SlotNodes& e = board->slotNodes(n);
        for (const Node* c : {e.selector, e.banner, e.cancel, e.plus10, e.temp, e.icons[0]})
            EXPECT_FALSE(rect.intersects(c->stageBounds())) << c->name().toStdString();
    }
    // The total may grow to seven digits.
    el(u"myPoints").setText(QStringLiteral("8888888"));
    board->adjustPointsIcon();
    for (const char16_t* c : {u"homeBTN", u"myPoints", u"pointsIcon_mc"})
        EXPECT_FALSE(rect.intersects(el(c).stageBounds())) << QString::fromUtf16(c).toStdString();

    const std::pair<const char16_t*, void (GrillBoard::*)()> screens[] = {
        {u"chooseMeatMenu_mc", &GrillBoard::showChooseMeatMenu},
        {u"chooseSteakType_mc", &GrillBoard::showSteakTypeMenu},
        {u"chooseSteakDoneness_mc", &GrillBoard::showSteakDonenessMenu},
        {u"chooseBurgerSize_mc", &GrillBoard::showBurgerSizeMenu},
        {u"chooseChickenOption_mc", &GrillBoard::showChickenOptionMenu},
        {u"choosePorkChopOption_mc", &GrillBoard::showPorkChopOptionMenu},
        {u"completeCard_mc", &GrillBoard::showCompleteCard},
        {u"achievements_mc", &GrillBoard::showAchievements},
        {u"tips_mc", &GrillBoard::showTips},
        {u"help_mc", &GrillBoard::showHelp},
        {u"titleScreen_mc", &GrillBoard::showTitleScreen},
    };
    for (const auto& [path, show] : screens) {
        Node& screen = el(path);
        const double parked = screen.y();
        (board.get()->*show)();
        time.settle();
        ASSERT_EQ(screen.y(), 0) << QString::fromUtf16(path).toStdString();
        for (double y = rect.top() + 2; y < rect.bottom(); y += 8)
            for (double x = rect.left() + 2; x < rect.right(); x += 8) {
                ASSERT_FALSE(inOffer(pointer->hitTest(QPointF(x, y))))
                    << "the offer is on top of " << QString::fromUtf16(path).toStdString() << " at "
                    << x << "," << y;
            }
        screen.setY(parked);
    }
    // A menu's back button answers with the offer up.
    board->grillSelected = 2;
    board->showChooseMeatMenu();
    time.settle();
    tap(u"chooseMeatMenu_mc/backBTN");
    time.settle();
    EXPECT_EQ(el(u"chooseMeatMenu_mc").y(), -640);
}

TEST_F(ScreensTest, ConsentDialogIsMadeVisibleAndClosingShowsTheShareButtons) {
    start();
    PhotosScreen& photos = board->photos();
    EXPECT_FALSE(el(u"photos_mc/consentDialog_mc").isVisible());
    photos.showConsentDialog();
    EXPECT_TRUE(el(u"photos_mc/consentDialog_mc").isVisible());
    photos.closeConsentDialog();
    for (const char16_t* b :
         {u"photos_mc/donePhotoBTN", u"photos_mc/saveBTN", u"photos_mc/socialIcons_mc"})
        EXPECT_TRUE(el(b).isVisible());
}

TEST_F(ScreensTest, HomeButtonBringsTheTitleBackOverTheBoardAndLeavesTheBoardAlone) {
    startOnBoard();
    EXPECT_EQ(el(u"titleScreen_mc").y(), 640);
    board->slot(2).status = Cooking;
    board->slot(2).countdownTimer.start();
    const QByteArray boardBefore = dumpSceneForTest();
    tap(u"homeBTN");
    time.settle();
    EXPECT_EQ(el(u"titleScreen_mc").y(), 0);
    EXPECT_TRUE(board->slot(2).countdownTimer.isRunning());
    EXPECT_EQ(board->slot(2).status, Cooking);
    el(u"titleScreen_mc").setY(640);
    EXPECT_EQ(dumpSceneForTest(), boardBefore) << "only the title screen moved";
}

} // namespace
} // namespace ember::test
