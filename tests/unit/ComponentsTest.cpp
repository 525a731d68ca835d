// The subsystems on their own: the grill's logic with no layout, art or
// window; a board built and destroyed again and again; the badges at their
// thresholds; and what a change of a node repaints.

#include "CookHarness.h"

#include "grill/Grill.h"

#include <set>

namespace ember::test {
namespace {

using namespace values;

// --- the grill without a scene ----------------------------------------------------

// Keeps what the grill shows, as plain values.
struct FakeSlotDisplay final : SlotDisplay {
    struct Look {
        std::set<SlotPart> shown;
        // untappable holds the negative: an icon is in it only after its taps were turned off, so
        // one the grill never mentioned counts as tappable.
        std::set<int> icons, untappable;
        std::map<int, int> frames;
        QString text, gauge, caption;
        QColor tint;
        bool zoomed = false;
    };
    std::array<Look, kGrillCount> looks;
    // Positions count from 1 and looks from 0, so position 2 is looks[1]. The array's at() throws
    // for a number outside 1 to kGrillCount, so a bad position fails the test instead of writing
    // elsewhere.
    Look& at(int n) { return looks.at(n - 1); }
    template <typename T> static void put(std::set<T>& set, T v, bool on) {
        if (on)
            set.insert(v);
        else
            set.erase(v);
    }

    void show(int n, SlotPart part, bool on) override { put(at(n).shown, part, on); }
    void showIcon(int n, int icon, bool on) override { put(at(n).icons, icon, on); }
    void setIconFrame(int n, int icon, int frame) override { at(n).frames[icon] = frame; }
    void setBannerText(int n, const QString& text) override { at(n).text = text; }
    void setBannerTint(int n, const QColor& tint) override { at(n).tint = tint; }
    void setCaption(int n, const QString& text) override { at(n).caption = text; }
    void setGaugeFrame(int n, const QString& label) override {
        // An empty label leaves the gauge as it was, so a test reads the last frame that was
        // named.
        if (!label.isEmpty())
            at(n).gauge = label;
    }
    void zoomGauge(int n, bool enlarged) override { at(n).zoomed = enlarged; }
    void setIconTappable(int n, int icon, bool on) override { put(at(n).untappable, icon, !on); }
};

class GrillLogicTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The scheduler needs the clock,
    // alerts the audio, and the grill the scheduler, display and alerts, so each must stay below
    // what it is given.
    ManualClock clock;
    Scheduler scheduler{clock};
    VirtualTime time{clock, scheduler};
    fake::Journal journal;
    fake::FakeAudio audio{journal};
    Alerts alerts{audio};
    FakeSlotDisplay display;
    Grill grill{testCatalogue(), scheduler, display, alerts};
    // Position numbers in the order of the calls. They are lists and not sets, so that a piece
    // reported done twice shows up as a second entry.
    std::vector<int> done, sideStarts;

    void SetUp() override {
        grill.onPieceDone = [this](int n) { done.push_back(n); };
        grill.onSideStarted = [this](int n) { sideStarts.push_back(n); };
        alerts.warmUp();
        alerts.titleLeft();
        grill.startUp();
    }
    // Makes the choices that put a piece on position n without starting it: the kind and then one
    // option, or for a steak the kind, the cut and a doneness of MediumRare. A tap on the piece is
    // still needed to start its first side.
    void place(int n, const char* icon) {
        const PieceInfo& p = *piece(icon).info;
        grill.kindChosen(n, p.kind);
        if (p.kind == MeatKind::Steak) {
            grill.cutChosen(n, p);
            grill.donenessChosen(n, Doneness::MediumRare);
        } else {
            grill.optionChosen(n, p);
        }
    }
    // Advances to one millisecond past the end of the running side: with an end of 62000 and a
    // clock at 1000 it advances by 61001. endTime() must hold a value, so call this only while the
    // side is counting.
    void runOut(int n) { time.advance(*grill.slot(n).endTime() - clock.nowMs() + 1); }
};

TEST_F(GrillLogicTest, APieceWalksThroughItsSidesToDoneWithNoSceneAtAll) {
    place(2, "chickenbonein");
    const int icon = piece("chickenbonein").info->index;
    EXPECT_EQ(display.at(2).icons, std::set<int>{icon});
    EXPECT_EQ(display.at(2).text, Start);
    grill.pieceTapped(2, icon);
    EXPECT_EQ(grill.slot(2).status(), PositionStatus::Cooking);
    EXPECT_EQ(grill.slot(2).chickenStatus(), 1);
    EXPECT_EQ(display.at(2).gauge, High);
    EXPECT_TRUE(display.at(2).untappable.count(icon)) << "a counting piece ignores taps";
    EXPECT_EQ(sideStarts, std::vector<int>{2});
    time.advance(1000);
    EXPECT_EQ(display.at(2).text, "1:01");
    // The end of a side that is not the last: the banner asks for a flip, the alarm rings, and the
    // icon takes taps again because the next side waits for one.
    runOut(2);
    EXPECT_EQ(display.at(2).text, Flip);
    EXPECT_TRUE(audio.sound("Alarm").plays.back()->playing);
    EXPECT_TRUE(display.at(2).untappable.empty());

    grill.pieceTapped(2, icon);
    EXPECT_FALSE(audio.sound("Alarm").plays.back()->playing) << "a side start stops the alarm";
    EXPECT_EQ(display.at(2).frames[icon], 2);
    EXPECT_EQ(display.at(2).gauge, Low);
    runOut(2);
    EXPECT_EQ(display.at(2).text, Done);
    EXPECT_EQ(grill.slot(2).status(), PositionStatus::NotCooking);
    // Equality with a list of one shows that the piece was reported once over both sides, with no
    // extra report at the flip.
    EXPECT_EQ(done, std::vector<int>{2});
    EXPECT_FALSE(grill.anyCooking());
}

TEST_F(GrillLogicTest, TapsWaitWhileAChoiceIsUnderWayAndCancelEmptiesThePosition) {
    place(5, "burger6oz");
    const int icon = piece("burger6oz").info->index;
    bool choosing = true;
    // Captures choosing by reference, so setting it to false below changes the answer without a
    // new callback. While it is true, both the tap and the cancel must leave the burger in place
    // and uncooked.
    grill.tapsBlocked = [&] { return choosing; };
    grill.pieceTapped(5, icon);
    grill.cancelTapped(5);
    EXPECT_EQ(grill.slot(5).burgerSize(), piece("burger6oz").info);
    EXPECT_EQ(grill.slot(5).status(), PositionStatus::NotCooking);
    choosing = false;
    grill.pieceTapped(5, icon);
    EXPECT_EQ(grill.slot(5).status(), PositionStatus::Cooking);
    grill.cancelTapped(5);
    EXPECT_EQ(grill.slot(5).status(), PositionStatus::NotCooking);
    EXPECT_TRUE(display.at(5).icons.empty());
    EXPECT_TRUE(display.at(5).shown.count(SlotPart::Selector));
    EXPECT_FALSE(grill.slot(5).countdownTimer.isRunning());
    time.advance(10 * 60 * 1000);
    EXPECT_TRUE(done.empty()) << "a cancelled piece never scores";
}

// --- a board's lifetime ------------------------------------------------------------

TEST(BoardLifetime, ABoardBuiltAndDestroyedLeavesNothingBehindOnTheRuntime) {
    ManualClock clock;
    Scheduler scheduler(clock);
    Tweener tweener(scheduler);
    ArtLibrary art(assetsDir() + QStringLiteral("/art"));
    // Shared by all three rounds, while the fakes and the board are new in each, so whatever a
    // board leaves registered is still here to be counted.
    Runtime runtime{scheduler, tweener, art, assetsDir() + QStringLiteral("/layouts")};
    VirtualTime time(clock, scheduler);
    for (int round = 0; round < 3; ++round) {
        Fakes f;
        {
            // The inner scope destroys the pointer and the board before the checks below, with f
            // and the runtime still alive.
            GrillBoard board(f.platform, runtime, Settings{});
            board.shown(); // the refill and the sign-in are now due later
            PointerDispatcher pointer(board.root());
            auto tap = [&](QStringView path) {
                const QPointF p = board.element(path).stageBounds().center();
                pointer.press(p);
                pointer.release(p);
            };
            tap(u"titleScreen_mc/startGrillingBTN");
            time.advance(700);
            tap(u"grillSelector1BTN");
            time.advance(700);
            tap(u"chooseMeatMenu_mc/burgerBTN"); // the next menu is a frame away
            // Started directly, so that the board is destroyed with a countdown running as well as
            // a menu on its way.
            board.grill().slot(2).countdownTimer.start();
        }
        // Checked before time moves on, because the advance below could run a leftover one-shot
        // task and so hide it.
        EXPECT_EQ(scheduler.registrations(), 0) << "round " << round;
        EXPECT_EQ(tweener.activeCount(), 0) << "round " << round;
        time.advance(60 * 1000); // nothing of the board may run now
    }
}

// --- badges at their thresholds ------------------------------------------------------

struct BadgeCase {
    const char* name;
    int badge;
    Counts below; // one short
    Counts at;    // just enough
};

void PrintTo(const BadgeCase& c, std::ostream* os) {
    *os << c.name;
}

Counts counts(Counts values) {
    return values;
}

// Each row gives counts one piece short of a badge, then just enough. In tenBurgers, 5 + 4 = 9
// stays dim and 5 + 5 = 10 lights, so both sizes must be added up. firstSteakChopOrChicken shows
// that burgers do not count towards badge 1. Badge 12 needs 5 chickens, 70 pork chops and 100
// steaks at once, so it has three rows, each short in a different one.
const BadgeCase kBadges[] = {
    {"firstSteakChopOrChicken", 1, counts({{"burgers6oz", 5}}), counts({{"porkchopsbonein", 1}})},
    {"tenPieces", 2, counts({{"burgers6oz", 9}}), counts({{"burgers6oz", 10}})},
    {"twentyPieces", 3, counts({{"burgers8oz", 19}}), counts({{"burgers8oz", 20}})},
    {"fiftyPieces", 4, counts({{"burgers8oz", 49}}), counts({{"burgers8oz", 50}})},
    {"tenBurgers", 5, counts({{"burgers6oz", 5}, {"burgers8oz", 4}}),
     counts({{"burgers6oz", 5}, {"burgers8oz", 5}})},
    {"twentyPorkChops", 6, counts({{"porkchopsboneless", 19}}),
     counts({{"porkchopsboneless", 20}})},
    {"everyCut", 7,
     counts({{"steaktbones", 1},
             {"steakstriploins", 1},
             {"steakribeyes", 1},
             {"steaktenderloins", 1}}),
     counts({{"steaktbones", 1},
             {"steakstriploins", 1},
             {"steakribeyes", 1},
             {"steaktenderloins", 1},
             {"steaktopsirloins", 1}})},
    {"steakChopAndChicken", 8, counts({{"steakribeyes", 1}, {"porkchopsbonein", 1}}),
     counts({{"steakribeyes", 1}, {"porkchopsbonein", 1}, {"chickenboneless", 1}})},
    {"fiftyChicken", 9, counts({{"chickenboneless", 49}}),
     counts({{"chickenboneless", 49}, {"chickenbonein", 1}})},
    {"seventyPorkChops", 10, counts({{"porkchopsbonein", 69}}), counts({{"porkchopsbonein", 70}})},
    {"hundredSteaks", 11, counts({{"steaktbones", 99}}),
     counts({{"steaktbones", 99}, {"steakribeyes", 1}})},
    {"wholeFarmShortOfSteak", 12,
     counts({{"chickenbonein", 5}, {"porkchopsboneless", 70}, {"steaktbones", 99}}),
     counts({{"chickenbonein", 5}, {"porkchopsboneless", 70}, {"steaktbones", 100}})},
    {"wholeFarmShortOfChicken", 12,
     counts({{"chickenbonein", 4}, {"porkchopsboneless", 70}, {"steaktbones", 100}}),
     counts({{"chickenbonein", 5}, {"porkchopsboneless", 70}, {"steaktbones", 100}})},
    {"wholeFarmShortOfPork", 12,
     counts({{"chickenbonein", 5}, {"porkchopsboneless", 69}, {"steaktbones", 100}}),
     counts({{"chickenbonein", 5}, {"porkchopsboneless", 70}, {"steaktbones", 100}})},
};

class BadgeThresholdTest : public BoardTest, public ::testing::WithParamInterface<BadgeCase> {
protected:
    // The counts are replaced and not added to, so one call does not build on another.
    // calculateAchievements has to run after the new counts are in and before alpha is read. Only
    // full alpha counts as lit.
    bool litWith(const Counts& c) {
        board->scoring().counts = withTotals(countsOf(c));
        board->screens().achievements().calculateAchievements();
        return el(QStringLiteral("achievements_mc/achievement%1_mc").arg(GetParam().badge))
                   .alpha() == 1;
    }
};

TEST_P(BadgeThresholdTest, OneShortStaysDimAndJustEnoughLightsIt) {
    start();
    EXPECT_FALSE(litWith(GetParam().below));
    EXPECT_TRUE(litWith(GetParam().at));
}

INSTANTIATE_TEST_SUITE_P(Badges, BadgeThresholdTest, ::testing::ValuesIn(kBadges),
                         [](const auto& p) { return std::string(p.param.name); });

// --- repaints -----------------------------------------------------------------------

// A change repaints where the node was and where it is now, nothing else.
struct RepaintCase {
    const char* name;
    // The test applies this twice and expects no repaint the second time, so it must set a fixed
    // value. A relative change, such as moving by 10, would repaint again and fail.
    std::function<void(Node&)> change;
    bool moves;
};

void PrintTo(const RepaintCase& c, std::ostream* os) {
    *os << c.name;
}

class RepaintTest : public ::testing::TestWithParam<RepaintCase> {
protected:
    ArtLibrary art{assetsDir() + QStringLiteral("/art")};
};

TEST_P(RepaintTest, RepaintsTheOldAndTheNewAreaOnly) {
    auto rootNode = std::make_unique<Node>(QStringLiteral("root"));
    // Stands well away from (100, 100) and (400, 300), the two positions the node takes, so a
    // repaint that touches it has spread too far.
    Node& bystander = rootNode->addChild(std::make_unique<Node>(QStringLiteral("bystander")));
    bystander.setFrames({{QString(), art.get(QStringLiteral("board/cancel.svg"))}});
    bystander.setPos(900, 500);
    Node& node = rootNode->addChild(std::make_unique<Node>(QStringLiteral("gauge")));
    node.setFrames({{QStringLiteral("High"), art.get(QStringLiteral("board/gauge.svg#high"))},
                    {QStringLiteral("Low"), art.get(QStringLiteral("board/gauge.svg#low"))}});
    node.setTextField(TextStyle{}, QRectF(0, 0, 64, 30), QStringLiteral("1:00"));
    node.setPos(100, 100);
    Scene scene(std::move(rootNode));
    // Throws away any damage from building the scene. takeDamage also empties the list, so what it
    // returns later comes from the change alone.
    scene.takeDamage();

    const QRectF before = node.stageBounds();
    GetParam().change(node);
    const QRectF after = node.stageBounds();
    const std::vector<QRectF> damage = scene.takeDamage();
    ASSERT_FALSE(damage.empty()) << "the change is repainted";
    QRectF covered;
    for (const QRectF& r : damage) {
        // QRectF's |= gives the bounding rectangle of both, so covered may include ground between
        // the repainted areas. It shows that enough was repainted; the checks on each r show that
        // it was not too much.
        covered |= r;
        // Each rectangle must lie wholly within the old or the new bounds, with 2 units to spare
        // on every side. For the move, one rectangle stretched over both places would fit neither
        // and fail.
        const bool inOld = before.adjusted(-2, -2, 2, 2).contains(r);
        const bool inNew = after.adjusted(-2, -2, 2, 2).contains(r);
        EXPECT_TRUE(inOld || inNew) << "a repaint beyond the node's areas";
        EXPECT_FALSE(r.intersects(bystander.stageBounds()));
    }
    // When the old and new bounds do not overlap, the new one must be covered; when they do, the
    // old one. Changes marked as moves must cover both, which is checked next.
    EXPECT_TRUE(covered.contains(before.intersected(after).isEmpty() ? after : before));
    if (GetParam().moves) {
        EXPECT_TRUE(covered.contains(before)) << "the old place is repainted";
        EXPECT_TRUE(covered.contains(after)) << "the new place is repainted";
    }
    // The same value again repaints nothing.
    GetParam().change(node);
    EXPECT_TRUE(scene.takeDamage().empty());
}

// The last field is true where the node's bounds on the stage change. Scale counts as a move
// because doubling the width changes the bounds, though the position stays.
INSTANTIATE_TEST_SUITE_P(
    Changes, RepaintTest,
    ::testing::Values(
        RepaintCase{"tint", [](Node& n) { n.setTint(QColor(Qt::red)); }, false},
        RepaintCase{"text", [](Node& n) { n.setText(QStringLiteral("0:59")); }, false},
        RepaintCase{"frame", [](Node& n) { n.gotoFrame(QStringView(u"Low")); }, false},
        RepaintCase{"alpha", [](Node& n) { n.setAlpha(0.5); }, false},
        RepaintCase{"move", [](Node& n) { n.setPos(400, 300); }, true},
        RepaintCase{"scale", [](Node& n) { n.setScaleX(2); }, true}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace ember::test

namespace ember::test {
namespace {

// The desktop shows the pointing hand where a click would act.
TEST_F(BoardTest, ThePointerIsOverAButtonOnlyWhereAClickWouldAct) {
    startOnBoard();
    EXPECT_TRUE(pointer->overButton(centreOf(u"grillSelector3BTN")));
    EXPECT_TRUE(pointer->overButton(centreOf(u"homeBTN")));
    EXPECT_FALSE(pointer->overButton(QPointF(568, 40))) << "the top bar answers nothing";
    EXPECT_FALSE(pointer->overButton(centreOf(u"myPoints")));
}

} // namespace
} // namespace ember::test

namespace ember::test {
namespace {

// Six pieces on the grill look alike; each says what it is and which side
// cooks, and its START banner starts it like the piece itself.
struct CaptionCase {
    const char* icon;
    // Holds UTF-8 because of the middle dot, so comparisons go through QString::fromUtf8.
    const char* caption;
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.icon;
}

class CaptionTest : public CookTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionTest, SaysWhatThePieceIsAndTheBannerStartsItsSides) {
    const Piece& p = piece(GetParam().icon);
    startOnBoard();
    place(2, p);
    Node& caption = el(u"grillCaption2");
    EXPECT_TRUE(caption.effectiveVisible());
    EXPECT_EQ(caption.text(), QString::fromUtf8(GetParam().caption));
    tap(u"grill2Banner_mc");
    EXPECT_EQ(board->grill().slot(2).status(), PositionStatus::Cooking)
        << "the START banner starts the side";
    EXPECT_EQ(caption.text(), QString::fromUtf8(GetParam().caption) +
                                  QStringLiteral("\nside 1 of %1").arg(p.sides));
    const double end = *board->grill().slot(2).endTime();
    tap(u"grill2Banner_mc");
    EXPECT_EQ(*board->grill().slot(2).endTime(), end) << "a counting piece's banner does nothing";
    runSide(2);
    tap(u"grill2Banner_mc"); // FLIP: the banner flips it
    EXPECT_TRUE(caption.text().endsWith(QStringLiteral("side 2 of %1").arg(p.sides)));
    // Side 1 has run and side 2 is cooking here, so the loop begins with 2. A piece of 4 sides
    // would run 2, 3 and 4 with a tap after 2 and after 3; one of 2 sides runs once with no tap.
    // No tap follows the last side, whose banner reads Done.
    for (int side = 2; side <= p.sides; ++side) {
        runSide(2);
        if (side < p.sides)
            tap(u"grill2Banner_mc");
    }
    EXPECT_EQ(bannerText(2), Done);
    EXPECT_TRUE(caption.text().endsWith(QStringLiteral("\ndone")));
    time.settle(); // the completion card comes in
    tap(u"completeCard_mc/doneBTN");
    time.settle();
    EXPECT_FALSE(caption.effectiveVisible()) << "an empty position has no caption";
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, CaptionTest,
                         ::testing::Values(CaptionCase{"tbone", "T-Bone · Medium Rare"},
                                           CaptionCase{"striploin", "Striploin · Medium Rare"},
                                           CaptionCase{"ribeye", "Ribeye · Medium Rare"},
                                           CaptionCase{"tenderloin", "Tenderloin · Medium Rare"},
                                           CaptionCase{"topsirloin", "Top Sirloin · Medium Rare"},
                                           CaptionCase{"burger6oz", "Burger · 6 oz"},
                                           CaptionCase{"burger8oz", "Burger · 8 oz"},
                                           CaptionCase{"chickenboneless", "Chicken · Boneless"},
                                           CaptionCase{"chickenbonein", "Chicken · Bone-In"},
                                           CaptionCase{"porkchopboneless", "Pork Chop · Boneless"},
                                           CaptionCase{"porkchopbonein", "Pork Chop · Bone-In"}),
                         [](const auto& p) { return std::string(p.param.icon); });

} // namespace
} // namespace ember::test

namespace ember::test {
namespace {

TEST_F(CookTest, EveryMenuOfAChoiceNamesThePositionItFills) {
    startOnBoard();
    menuTap(QStringLiteral("grillSelector4BTN"));
    EXPECT_EQ(el(u"chooseMeatMenu_mc/menuPosition").text(), "For grill position 4");
    menuTap(QStringLiteral("chooseMeatMenu_mc/steakBTN"));
    menuTap(QStringLiteral("chooseSteakType_mc/ribeyeBTN"));
    EXPECT_EQ(el(u"chooseSteakDoneness_mc/menuPosition").text(), "For grill position 4");
    menuTap(QStringLiteral("chooseSteakDoneness_mc/rareBTN"));
    // The choice for position 4 is complete once the doneness is picked, so a new one can start.
    // The meat menu that said 4 must now say 1, which catches a text that is set only the first
    // time.
    menuTap(QStringLiteral("grillSelector1BTN"));
    EXPECT_EQ(el(u"chooseMeatMenu_mc/menuPosition").text(), "For grill position 1");
}

} // namespace
} // namespace ember::test
