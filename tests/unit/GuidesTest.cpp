// The tips screen's tabs and the help page's drag, fling and glide, its wheel and keys.

#include "Harness.h"

#include "app/GrillBoard.h"
#include "app/Screens.h"
#include "engine/Flick.h"
#include "scoring/ScoresScreen.h"
#include "screens/HelpScreen.h"
#include "screens/TipsScreen.h"

namespace ember::test {
namespace {

// --- tips --------------------------------------------------------------------

class TipsTest : public BoardTest {
protected:
    void openTips() {
        tap(u"titleScreen_mc/tipsBTN");
        time.settle();
    }
    // The panel shown, and the strip's marked tab, as one string.
    QString shown() const {
        QStringList visible;
        for (const auto& t : TipsScreen::kTabs)
            if (el(QStringLiteral("tips_mc/") + QString::fromUtf16(t.panel)).isVisible())
                visible << QString::fromUtf16(t.panel);
        return visible.join(u',') +
               QStringLiteral(" tab %1").arg(el(u"tips_mc/meatNav_mc").currentFrame());
    }
};

TEST_F(TipsTest, EachTabShowsItsPanelAloneAndTheChoiceOutlastsTheVisit) {
    start();
    openTips();
    EXPECT_EQ(shown(), "steakTips_mc tab 1");
    const QStringList pages = f.tracker.pages;

    tap(u"tips_mc/burgersBTN");
    EXPECT_EQ(shown(), "burgerTips_mc tab 2");
    tap(u"tips_mc/porkChopsBTN");
    EXPECT_EQ(shown(), "porkChopTips_mc tab 4");
    tap(u"tips_mc/porkChopsBTN");
    EXPECT_EQ(shown(), "porkChopTips_mc tab 4") << "the meat shown already changes nothing";
    tap(u"tips_mc/chickenBTN");
    EXPECT_EQ(shown(), "chickenTips_mc tab 3");

    // A touch that slides 25 units or more is no tap.
    const QPointF steak = centreOf(u"tips_mc/steakBTN");
    pointer->press(steak);
    pointer->release(steak + QPointF(25, 0));
    EXPECT_EQ(shown(), "chickenTips_mc tab 3");

    tap(u"tips_mc/backBTN");
    time.settle();
    EXPECT_EQ(el(u"tips_mc").y(), -640);
    openTips();
    EXPECT_EQ(shown(), "chickenTips_mc tab 3") << "the last meat chosen, on the next visit";
    EXPECT_EQ(f.tracker.pages.mid(pages.size()), QStringList{"Tips Viewed from Home Screen"})
        << "the screen sends nothing of its own";
}

// --- the glide ---------------------------------------------------------------

struct Glide {
    const char* name;
    double start, velocity;
    double end;        // where it stops
    double minSeconds; // its time, at least ...
    double maxSeconds; // ... and at most
    bool overshoots;
};

void PrintTo(const Glide& g, std::ostream* os) {
    *os << g.name;
}

class GlideTest : public ::testing::TestWithParam<Glide> {};

TEST_P(GlideTest, StopsWhereItsSpeedTakesItWithinTheBoundsInItsTime) {
    const Glide g = GetParam();
    const FlickPlan plan = planFlick(g.start, {g.velocity, -3575, 162, 100, 0.3, 10, 0.2});
    EXPECT_NEAR(plan.end, g.end, 1e-9);
    EXPECT_GE(plan.seconds, g.minSeconds - 1e-9);
    EXPECT_LE(plan.seconds, g.maxSeconds + 1e-9);
    EXPECT_EQ(plan.overshoots, g.overshoots);
    if (plan.overshoots) {
        // Past the bound, then back in the time left, at most 0.2 s more
        // than reaching it.
        EXPECT_GT(std::abs(plan.turnAt - g.start), std::abs(plan.end - g.start));
        EXPECT_LT(plan.turnSeconds + plan.backSeconds, plan.seconds + 1e-9);
        // The way back starts when less than half a unit of the way out is left.
        const double left =
            std::pow(1 - plan.turnSeconds / plan.firstSeconds, 5) * std::abs(plan.turnAt - g.start);
        EXPECT_NEAR(left, 0.5, 1e-6);
    }
}

// Free of the bounds a fling of v glides v/100 s (0.3 to 10) and covers
// v * t / 5, the distance of a quintic ease-out that starts at v.
INSTANTIATE_TEST_SUITE_P(
    Flings, GlideTest,
    ::testing::Values(
        Glide{"restingInside", -1000, 0, -1000, 0.3, 0.3, false},
        Glide{"gentleUp", -1000, -200, -1000 - 200 * 2.0 / 5, 2, 2, false},
        Glide{"shortestTime", -1000, -10, -1000 - 10 * 0.3 / 5, 0.3, 0.3, false},
        Glide{"longestTime", -3500, 1500, -3500 + 1500 * 10.0 / 5, 10, 10, false},
        // 662 units to the top at 3000 a second: 5 * 662 / 3000 s, then 0.2 s past and back.
        Glide{"hardIntoTheTop", -500, 3000, 162, 1.1033, 1.3034, true},
        Glide{"hardIntoTheEnd", -3000, -4000, -3575, 0.7187, 0.9188, true},
        // 5 units past the end: only the 0.08 s it has to spare.
        Glide{"barelyPastTheEnd", -3400, -300, -3575, 2.99, 3.01, true},
        Glide{"draggedPastTheTopStill", 400, 0, 162, 0.3, 0.3, false},
        Glide{"draggedPastTheTopAndFlungDown", 400, 2000, 162, 0.3, 0.3, false},
        Glide{"draggedPastTheEndFlungBack", -3800, 500, -3575, 2.25, 2.25, false}),
    [](const auto& param) { return std::string(param.param.name); });

// How far past the bound a glide runs and when: the speed left over at the
// bound carries it on for half the spare time (at most 0.2 s), covering
// speed * spare / 10 on the ease's start, and the other half brings it back.
struct Overshoot {
    const char* name;
    double start, velocity;
    double turnAt;
    double firstSeconds, backSeconds, seconds;
};

void PrintTo(const Overshoot& o, std::ostream* os) {
    *os << o.name;
}

class OvershootTest : public ::testing::TestWithParam<Overshoot> {};

TEST_P(OvershootTest, RunsPastTheBoundByWhatTheLeftoverSpeedCarriesInHalfTheSpareTime) {
    const Overshoot o = GetParam();
    const FlickPlan plan = planFlick(o.start, {o.velocity, -3575, 162, 100, 0.3, 10, 0.2});
    ASSERT_TRUE(plan.overshoots);
    EXPECT_NEAR(plan.turnAt, o.turnAt, 1e-6);
    EXPECT_NEAR(plan.firstSeconds, o.firstSeconds, 1e-6);
    EXPECT_NEAR(plan.backSeconds, o.backSeconds, 1e-6);
    EXPECT_NEAR(plan.seconds, o.seconds, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Flings, OvershootTest,
    ::testing::Values(
        // 662 units to the top at 3000 a second take 1.1033 s of the 10 s
        // glide: 0.2 s to spare, 3000 * 0.2 / 10 units past.
        Overshoot{"hardIntoTheTop", -500, 3000, 162 + 60, 1.1033333 + 0.1, 0.1, 1.3033333},
        Overshoot{"hardIntoTheEnd", -3000, -4000, -3575 - 80, 0.71875 + 0.1, 0.1, 0.91875},
        // 175 units at 300 a second take 2.9167 s of the 3 s glide.
        Overshoot{"barelyPastTheEnd", -3400, -300, -3575 - 2.5, 2.9583333, 0.0416667, 3}),
    [](const auto& param) { return std::string(param.param.name); });

// --- the page ------------------------------------------------------------------

class HelpTest : public BoardTest {
protected:
    Node& page() const { return el(u"help_mc/howToContent_mc"); }
    void openHelp() {
        start();
        tap(u"titleScreen_mc/helpBTN");
        time.settle();
    }
    double at() const { return page().y(); }
};

TEST_F(HelpTest, APressThatStaysWithin40UnitsNeverMovesThePage) {
    openHelp();
    const QPointF p(568, 400);
    drag(p, {p + QPointF(0, 20), p + QPointF(0, -39), p + QPointF(0, 39)});
    time.settle();
    EXPECT_EQ(at(), 162);
    EXPECT_EQ(page().x(), 72);
}

TEST_F(HelpTest, TheDragKeepsItsGripFromWhereItBeganAndASlowReleaseStaysPut) {
    openHelp();
    const QPointF p(568, 450);
    pointer->press(p);
    for (double dy : {-10.0, -30.0, -45.0}) {
        pointer->move(p + QPointF(0, dy));
        time.advance(Scheduler::kFrameIntervalMs);
    }
    EXPECT_TRUE(board->screens().help().dragging());
    EXPECT_EQ(at(), 162) << "no jump when the drag begins";
    for (double dy : {-100.0, -200.0, -300.0}) {
        pointer->move(p + QPointF(0, dy));
        time.advance(Scheduler::kFrameIntervalMs);
    }
    EXPECT_DOUBLE_EQ(at(), 162 - (300 - 45));
    // Held still for a while: the last two samples are the same place.
    time.advance(200);
    pointer->release(p + QPointF(0, -300));
    EXPECT_FALSE(board->screens().help().dragging());
    time.settle();
    EXPECT_DOUBLE_EQ(at(), 162 - 255);
}

TEST_F(HelpTest, AFlingGlidesOnAndAHardOneStopsAtTheEndAPressStopsItAtOnce) {
    openHelp();
    const QPointF p(568, 500);
    // 60 units a frame upwards: 3600 units a second.
    std::vector<QPointF> moves;
    for (int k = 1; k <= 6; ++k)
        moves.push_back(p - QPointF(0, 60 * k));
    drag(p, moves);
    const FlickPlan& plan = board->screens().help().lastFlick();
    EXPECT_LT(plan.end, at() - 500) << "it glides on";
    time.advanceSeconds(0.2);
    const double gliding = at();
    EXPECT_LT(gliding, 162 - 300);
    pointer->press(QPointF(568, 300));
    time.advanceSeconds(0.5);
    EXPECT_EQ(at(), gliding) << "a press stops the glide where it is";
    pointer->release(QPointF(568, 300));
    time.settle(12000);

    // Flung hard towards the end from near it: it stops exactly there.
    page().setY(-3000);
    drag(p, moves);
    const double glide = board->screens().help().lastFlick().seconds;
    EXPECT_LE(glide, 10.2);
    time.advanceSeconds(glide + 0.1);
    EXPECT_EQ(at(), -3575);
}

TEST_F(HelpTest, AHardFlingRunsPastTheTopByItsOvershootAndComesBackToRestOnIt) {
    openHelp();
    page().setY(-1500);
    const QPointF p(568, 200);
    // 60 units a frame downwards: 3600 units a second, far more than the
    // 1662 units to the top need, so 0.2 s are to spare.
    std::vector<QPointF> moves;
    for (int k = 1; k <= 6; ++k)
        moves.push_back(p + QPointF(0, 60 * k));
    drag(p, moves);
    const FlickPlan plan = board->screens().help().lastFlick();
    ASSERT_TRUE(plan.overshoots);
    EXPECT_NEAR(plan.turnAt, 162 + 3600 * 0.2 / 10, 1e-6);
    double highest = at();
    for (double t = 0; t < plan.seconds + 0.1; t += Scheduler::kFrameIntervalMs / 1000) {
        time.advance(Scheduler::kFrameIntervalMs);
        highest = std::max(highest, at());
    }
    // It turns back when less than half a unit of the way out is left.
    EXPECT_GT(highest, plan.turnAt - 1);
    EXPECT_LE(highest, plan.turnAt);
    EXPECT_EQ(at(), 162);
}

TEST_F(HelpTest, APageDraggedPastItsTopGoesBackAndTheNextVisitStartsAtTheTop) {
    openHelp();
    const QPointF p(568, 200);
    drag(p, {p + QPointF(0, 50), p + QPointF(0, 150), p + QPointF(0, 250)});
    time.advance(300);
    EXPECT_EQ(at(), 162);

    drag(p + QPointF(0, 300), {p + QPointF(0, 240), p, p - QPointF(0, 100)});
    time.settle(12000);
    ASSERT_LT(at(), 162);
    tap(u"help_mc/backBTN");
    time.advanceSeconds(0.3);
    EXPECT_LT(at(), 162) << "the page keeps its place while the screen leaves";
    time.settle();
    EXPECT_EQ(el(u"help_mc").y(), -640);
    EXPECT_EQ(at(), 162);
}

TEST_F(HelpTest, TheWheelAndTheKeysScrollItSmoothlyWithinItsBounds) {
    openHelp();
    PageScroll* scroll = board->pageOnTop();
    ASSERT_EQ(scroll, &board->screens().help().page());
    using Step = PageScroll::Step;
    const double pageStep = (HelpScreen::kViewBottom - HelpScreen::kPageTop) * 0.875;
    // Each from where the last left the page.
    const struct {
        const char* what;
        std::function<void()> act;
        double rest;
    } cases[] = {
        {"a notch towards the user", [&] { scroll->wheel(-1); }, 162 - 100},
        {"a touch pad's part of a notch", [&] { scroll->wheel(-0.25); }, 162 - 125},
        {"Down", [&] { scroll->step(Step::LineDown); }, 162 - 165},
        {"Up", [&] { scroll->step(Step::LineUp); }, 162 - 125},
        {"Page Down", [&] { scroll->step(Step::PageDown); }, 162 - 125 - pageStep},
        {"Page Up", [&] { scroll->step(Step::PageUp); }, 162 - 125},
        {"three notches away, past the top", [&] { scroll->wheel(3); }, 162},
        {"End", [&] { scroll->step(Step::End); }, -3575},
        {"Page Down at the end", [&] { scroll->step(Step::PageDown); }, -3575},
        {"Home", [&] { scroll->step(Step::Top); }, 162},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double from = at();
        c.act();
        if (from != c.rest) {
            time.advanceSeconds(PageScroll::kStepSeconds / 2);
            EXPECT_GT(std::abs(at() - from), 0) << "it glides";
            EXPECT_GT(std::abs(at() - c.rest), 0) << "in a short ease, not at once";
        }
        time.advanceSeconds(PageScroll::kStepSeconds);
        EXPECT_DOUBLE_EQ(at(), c.rest);
        EXPECT_EQ(page().x(), 72);
    }
    // Notches that come before the last has ended add up from its end.
    scroll->wheel(-1);
    time.advanceSeconds(0.05);
    scroll->wheel(-1);
    time.settle();
    EXPECT_DOUBLE_EQ(at(), 162 - 200);
}

TEST_F(HelpTest, ATouchPadMovesThePageWithTheFingersAndItGlidesOnWhenTheyLift) {
    openHelp();
    PageScroll& scroll = board->screens().help().page();
    for (int k = 0; k < 6; ++k) {
        scroll.pan(-30, false);
        EXPECT_DOUBLE_EQ(at(), 162 - 30 * (k + 1)) << "at once, as far as the fingers";
        time.advance(Scheduler::kFrameIntervalMs);
    }
    scroll.pan(0, true);
    time.settle(12000);
    EXPECT_LT(at(), 162 - 180 - 100) << "it glides on";
    EXPECT_GE(at(), -3575);
    // Pushed past the top, it stops there; lifted after a pause, it stays.
    scroll.pan(5000, false);
    EXPECT_EQ(at(), 162);
    scroll.pan(-50, false);
    time.advance(300);
    scroll.pan(0, true);
    time.settle();
    EXPECT_EQ(at(), 112);
}

TEST_F(HelpTest, OnlyTheHelpPageAndTheScoresListOnTopTakeTheWheelAndTheKeys) {
    start();
    EXPECT_EQ(board->pageOnTop(), nullptr) << "the title";
    tap(u"titleScreen_mc/highScoresBTN");
    time.settle();
    EXPECT_EQ(board->pageOnTop(), &board->screens().scores().page());
    tap(u"scores_mc/backBTN");
    tap(u"titleScreen_mc/tipsBTN");
    time.settle();
    EXPECT_EQ(board->pageOnTop(), nullptr) << "the tips";
    tap(u"tips_mc/backBTN");
    tap(u"titleScreen_mc/helpBTN");
    time.advanceSeconds(0.3);
    EXPECT_EQ(board->pageOnTop(), nullptr) << "a screen on its way in";
    time.settle();
    EXPECT_EQ(board->pageOnTop(), &board->screens().help().page());
}

} // namespace
} // namespace ember::test
