// The engine: easing, moves, the scheduler, handler sets and pointer dispatch.

#include "Harness.h"

#include "engine/Layout.h"
#include "engine/SceneDump.h"
#include "engine/Text.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>

namespace ember::test {
namespace {

TEST(Easing, ExponentialOutFollowsItsCurveAndLandsExactly) {
    // The formula gives exactly 0 at the start, since 2 to the power 0 is 1, so the f == 0 case
    // only spells out the curve's own value.
    for (double f : {0.0, 0.1, 0.25, 0.5, 0.9, 0.999})
        EXPECT_DOUBLE_EQ(easeValue(Ease::OutExpo, f), f == 0 ? 0 : 1 - std::pow(2.0, -10 * f)) << f;
    // At 1.0 the bare curve gives 1 - 2^-10, about 0.99902. A move over 640 would then stop 0.625
    // short, so the end of the curve has to be handled apart from its formula. The comparison is
    // exact for that reason.
    EXPECT_EQ(easeValue(Ease::OutExpo, 1.0), 1.0);
    // Never past the target on the way (Qt's own OutExpo overshoots).
    for (int i = 0; i <= 1000; ++i)
        EXPECT_LE(easeValue(Ease::OutExpo, i / 1000.0), 1.0);
    // Half way, 1 - 0.5^5 is 0.96875.
    EXPECT_DOUBLE_EQ(easeValue(Ease::OutQuint, 0.5), 1 - std::pow(0.5, 5));
}

// Members are built in the order they are declared and each takes a reference to earlier ones, so
// clock, scheduler, tweener and time must keep this order. The node comes last and is therefore
// destroyed first, while the tweener is still alive.
class TweenTest : public ::testing::Test {
protected:
    ManualClock clock;
    Scheduler scheduler{clock};
    Tweener tweener{scheduler};
    // Advancing this moves the clock and runs what falls due on the way, so no test waits in real
    // time. Calling clock.advance alone jumps without running anything, which is how the late
    // wake-ups further down are made.
    VirtualTime time{clock, scheduler};
    Node node{QStringLiteral("n")};
};

TEST_F(TweenTest, MoveFollowsTheCurveOverTimeAndEndsOnTarget) {
    node.setY(640);
    int ended = 0;
    // A move takes its target values, a duration in seconds, the curve, a delay in seconds and an
    // end action. The virtual time is in milliseconds, so 0.6 here ends after advance(600).
    tweener.to(node, {{{Prop::Y, 0}}, 0.6, Ease::OutExpo, 0, [&] { ++ended; }});
    time.advance(300);
    // 300 of 600 ms is a fraction of 0.5, which leaves 2^-5 of the way: 640 / 32 = 20.
    EXPECT_NEAR(node.y(), 640 * std::pow(2.0, -5), 1e-9);
    EXPECT_EQ(ended, 0);
    time.advance(299);
    // At 599 ms about 0.63 is still left, so a move that ended a frame or a millisecond early
    // would fail here.
    EXPECT_GT(node.y(), 0);
    time.advance(1);
    EXPECT_EQ(node.y(), 0);
    EXPECT_EQ(ended, 1);
    // Long after the end, the action must not run again and the move must have given up its frame
    // callback. Otherwise the scheduler would still name a next due time.
    time.advance(1000);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(scheduler.nextDueMs()) << "an idle engine asks for no frames";
}

TEST_F(TweenTest, DelayedMoveStartsFromWhereTheNodeIsWhenTheDelayEnds) {
    node.setY(640);
    tweener.to(node, {{{Prop::Y, 0}}, 0.6, Ease::OutExpo, 0.5, {}});
    time.advance(250);
    node.setY(600); // moved by someone else during the delay
    time.advance(250);
    // The delay ends at 500 ms with the move at fraction 0. The start value is read at this
    // moment; had it been taken when the move was requested, the node would jump back to 640.
    EXPECT_EQ(node.y(), 600);
    time.advance(300);
    // Half of the 600 ms has passed since the delay ended, so 600 / 32 = 18.75 is left.
    EXPECT_NEAR(node.y(), 600 * std::pow(2.0, -5), 1e-9);
    time.advance(300);
    EXPECT_EQ(node.y(), 0);
}

TEST_F(TweenTest, APostponedMoveGoesOnFromWhereItWasAndLandsThatMuchLater) {
    // A frame held up 80 ms (pictures drawn for the first time) is followed
    // by the frame the move would have shown 16 ms after it, not 96 ms.
    node.setY(640);
    Node later{QStringLiteral("later")};
    int ended = 0;
    tweener.to(node, {{{Prop::Y, 0}}, 0.6, Ease::OutExpo, 0, [&] { ++ended; }});
    // Still in its delay when the hold comes. Unheld it would run from 500 to 700 ms; postponed by
    // 80 it runs from 580 to 780.
    tweener.to(later, {{{Prop::X, 100}}, 0.2, Ease::OutExpo, 0.5, {}});
    time.advance(16);
    const double held = node.y();
    tweener.postpone(80);
    time.advance(80 + 16);
    // The clock stands at 16 + 96 = 112 ms, but 80 of those do not count, so the move is 32 ms in.
    // That leaves 640 * 2^(-0.533), about 442.
    EXPECT_NEAR(node.y(), 640 * std::pow(2.0, -10 * 32 / 600.0), 1e-9);
    EXPECT_LT(node.y(), held);
    // This brings the clock to 679 ms, one short of the postponed end at 600 + 80.
    time.advance(600 - 32 - 1);
    EXPECT_GT(node.y(), 0);
    EXPECT_EQ(ended, 0) << "still 1 ms to go";
    time.advance(1);
    EXPECT_EQ(node.y(), 0);
    EXPECT_EQ(ended, 1);
    time.advance(50); // 730 ms: unheld, the delayed move would be over at 700
    EXPECT_GT(later.x(), 0);
    EXPECT_LT(later.x(), 100) << "a delayed move is postponed as well";
    time.advance(50);
    EXPECT_EQ(later.x(), 100);
}

TEST_F(TweenTest, TheScenePreparedAtTheMovesEndsIsPutBackAsItWas) {
    node.setY(640);
    node.setX(10);
    int ended = 0;
    tweener.to(node, {{{Prop::Y, 0}}, 0.6, Ease::OutExpo, 0, [&] { ++ended; }});
    // This move names other properties than the first, so both stay active. At 100 ms it is still
    // in its 200 ms delay and has not touched x or alpha.
    tweener.to(node, {{{Prop::X, 50}, {Prop::Alpha, 0.5}}, 0.3, Ease::OutQuint, 0.2, {}});
    time.advance(100);
    const double y = node.y();
    std::vector<double> seen;
    // The callback sees every pending move at its target values, and the node gets its present
    // values back before atEnds returns. End actions are not run for this, because no move has
    // really ended.
    tweener.atEnds([&] { seen = {node.x(), node.y(), node.alpha()}; });
    EXPECT_EQ(seen, (std::vector<double>{50, 0, 0.5})) << "a delayed move's end as well";
    EXPECT_EQ(node.y(), y);
    EXPECT_EQ(node.x(), 10);
    EXPECT_EQ(node.alpha(), 1);
    EXPECT_EQ(ended, 0);
    // The clock reaches 700 ms, so the first move still ends at its own 600 ms: looking at the
    // ends neither finished nor restarted it.
    time.advance(600);
    EXPECT_EQ(node.y(), 0);
    EXPECT_EQ(ended, 1);
}

TEST_F(TweenTest, NewMoveOfTheSamePropertyReplacesTheRunningOneWithoutItsEndAction) {
    node.setY(0);
    bool firstEnded = false, secondEnded = false;
    tweener.to(node, {{{Prop::Y, 640}}, 0.6, Ease::OutExpo, 0, [&] { firstEnded = true; }});
    time.advance(200);
    // A third of the way through in time, y is already about 576.5. The replacing move has to
    // start from there, neither from 0 nor from the old target of 640.
    const double mid = node.y();
    tweener.to(node, {{{Prop::Y, -640}}, 0.6, Ease::OutExpo, 0, [&] { secondEnded = true; }});
    time.advance(300);
    // The new move is half way in time, so 31/32 of the distance from mid to -640 is done: about
    // -602.
    EXPECT_NEAR(node.y(), mid + (-640 - mid) * (1 - std::pow(2.0, -5)), 1e-9);
    // 900 ms after the first move began, its own end at 600 ms is well past. Had it survived, it
    // would have pulled y towards 640 and run its end action.
    time.advance(400);
    EXPECT_EQ(node.y(), -640);
    EXPECT_FALSE(firstEnded);
    EXPECT_TRUE(secondEnded);
}

TEST_F(TweenTest, MoveOfOtherPropertiesLeavesTheRunningMoveAlone) {
    bool ended = false;
    tweener.to(node,
               {{{Prop::X, 100}, {Prop::ScaleX, 2}}, 0.3, Ease::OutQuad, 0, [&] { ended = true; }});
    // Replacement goes by property, not by node: y is not among the running move's x and scaleX,
    // so that move keeps its targets and its end action.
    tweener.to(node, {{{Prop::Y, 50}}, 0.3, Ease::OutQuad, 0, {}});
    time.advance(400);
    EXPECT_EQ(node.x(), 100);
    EXPECT_EQ(node.scaleX(), 2);
    EXPECT_EQ(node.y(), 50);
    EXPECT_TRUE(ended);
}

TEST_F(TweenTest, EndActionMayStartANewMoveOfTheSameNode) {
    tweener.to(node, {{{Prop::Y, 100}}, 0.1, Ease::Linear, 0, [&] {
                          // This changes the tweener's moves from inside one of their end actions,
                          // on the same node and property. The new move must survive the clean-up
                          // of the one that is just ending.
                          tweener.to(node, {{{Prop::Y, 0}}, 0.1, Ease::Linear, 0, {}});
                      }});
    time.advance(150);
    // The first move ends near 100 ms and the second starts from y = 100, so at 150 ms roughly
    // half of it is still to go.
    EXPECT_GT(node.y(), 0);
    time.advance(200);
    EXPECT_EQ(node.y(), 0);
}

TEST(SchedulerTest, RepeatingTimerStartStopResetAndLateTicks) {
    ManualClock clock;
    Scheduler s(clock);
    VirtualTime time(clock, s);
    int ticks = 0;
    TimerHandle timer = s.createTimer(1000, [&] { ++ticks; });
    time.advance(5000);
    EXPECT_EQ(ticks, 0) << "created stopped";
    timer.start();
    time.advance(2999);
    // The ticks at 1000 and 2000 ms have run and the third is 1 ms away.
    EXPECT_EQ(ticks, 2);
    time.advance(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(timer.tickCount(), 3);
    timer.stop();
    time.advance(5000);
    EXPECT_EQ(ticks, 3);
    timer.start();
    EXPECT_EQ(timer.tickCount(), 3) << "stop keeps the count";
    // Unlike stop, reset also clears the count, and it leaves the timer stopped, so it has to be
    // started again below.
    timer.reset();
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.tickCount(), 0);

    // A late wake-up (the machine slept) fires once, not once per missed
    // tick, and the next tick is on the timer's own beat, not a whole
    // interval after the late one.
    timer.start();
    // The clock jumps past the beats at 1000, 2000, 3000 and 4000 ms after the start with nothing
    // run in between. The single runDue then gives one tick, and the next beat is at 5000, 500 ms
    // away.
    clock.advance(4500);
    s.runDue();
    EXPECT_EQ(ticks, 4);
    time.advance(499);
    EXPECT_EQ(ticks, 4);
    time.advance(1);
    EXPECT_EQ(ticks, 5);
    time.advance(1000);
    EXPECT_EQ(ticks, 6);
}

TEST(SchedulerTest, DelayedCallsRunOnceAtTheirTimeAndZeroRunsAtTheNextFrame) {
    ManualClock clock;
    Scheduler s(clock);
    VirtualTime time(clock, s);
    QStringList order;
    // The handles have to be kept, since destroying one cancels its call. The vector also grows
    // from inside a running call below, which may move the handles already in it.
    std::vector<CallHandle> calls;
    calls.push_back(s.callLater(1.0, [&] { order << "one second"; }));
    calls.push_back(s.callLater(0.3, [&] { order << "0.3 s"; }));
    calls.push_back(s.callLater(0, [&] {
        order << "next frame";
        // A zero delay asked for during a frame waits for the following frame. Running it in the
        // same one would let a call that renews itself loop without end.
        calls.push_back(s.callLater(0, [&] { order << "frame after"; }));
    }));
    EXPECT_TRUE(order.isEmpty()) << "nothing runs inside the call";
    // 20 ms is enough for two frames at about 16.7 ms apart, and well short of the call at 0.3 s.
    time.advance(20);
    EXPECT_EQ(order, QStringList({"next frame", "frame after"}));
    time.advance(1000);
    EXPECT_EQ(order, QStringList({"next frame", "frame after", "0.3 s", "one second"}));
    time.advance(5000);
    EXPECT_EQ(order.size(), 4);
    for (const CallHandle& c : calls)
        EXPECT_FALSE(c.active()) << "a call that has run is over";
}

TEST(SchedulerTest, FrameCallbacksRunOnEveryFrameWhileTheirHandleLives) {
    ManualClock clock;
    Scheduler s(clock);
    VirtualTime time(clock, s);
    int frames = 0;
    FrameHandle frame = s.addFrameCallback([&] { ++frames; });
    time.advance(1000);
    // The margin of two allows for where the first and last frames fall within the second.
    EXPECT_NEAR(frames, 60, 2);
    // Assigning an empty handle releases the old one, which removes the callback. The registration
    // count below shows that nothing is left behind in the scheduler.
    frame = FrameHandle();
    const int before = frames;
    time.advance(1000);
    EXPECT_EQ(frames, before);
    EXPECT_EQ(s.registrations(), 0);
}

// What the grill relies on: six positions started in the same millisecond
// alert in position order, a cancelled call never runs, nothing is early.
TEST(SchedulerContract, EqualDeadlinesRunInTheOrderTheyWereRegistered) {
    ManualClock clock;
    Scheduler s(clock);
    VirtualTime time(clock, s);
    QStringList order;
    std::vector<TimerHandle> timers;
    // The number is captured by value because the loop variable is gone when the timer fires.
    // Creating the timers in the order 1 to 6 is what registers them; starting them later does not
    // change their place.
    for (int n = 1; n <= 6; ++n)
        timers.push_back(s.createTimer(1000, [&, n] { order << QString::number(n); }));
    CallHandle call = s.callLater(1.0, [&] { order << "call"; });
    for (int n : {6, 3, 1, 5, 2, 4}) // started in another order, in one millisecond
        timers[n - 1].start();
    time.advance(999);
    EXPECT_TRUE(order.isEmpty()) << "nothing fires early";
    time.advance(1);
    EXPECT_EQ(order, QStringList({"1", "2", "3", "4", "5", "6", "call"}));
    // A late wake-up runs each due timer once, still in that order.
    order.clear();
    // From 1000 ms the clock jumps to 4500, past the beats at 2000, 3000 and 4000. Each timer
    // still runs once, and the call is missing because it ran its one time above.
    clock.advance(3500);
    s.runDue();
    EXPECT_EQ(order, QStringList({"1", "2", "3", "4", "5", "6"}));
}

TEST(SchedulerContract, WakeUpsALittleLateKeepSixtyFramesASecond) {
    ManualClock clock;
    Scheduler s(clock);
    int frames = 0;
    FrameHandle frame = s.addFrameCallback([&] { ++frames; });
    // Each wake-up comes 1.2 ms after the frame it was armed for, as a
    // timer with whole milliseconds and a busy machine deliver them.
    while (clock.nowMs() < 1000) {
        const std::optional<double> due = s.nextDueMs();
        ASSERT_TRUE(due);
        // The max keeps the clock from going backwards when the due time has already passed.
        clock.set(std::max(*due, clock.nowMs()) + 1.2);
        s.runDue();
    }
    // The lateness must not add up. If each frame were timed from the late wake-up, frames would
    // be about 17.9 ms apart and only some 56 would fit in the second, outside the margin of one.
    EXPECT_NEAR(frames, 60, 1);
}

TEST(SchedulerContract, ACancelledCallNeverRunsHoweverItIsCancelled) {
    ManualClock clock;
    Scheduler s(clock);
    VirtualTime time(clock, s);
    QStringList ran;
    CallHandle cancelled = s.callLater(0.5, [&] { ran << "cancelled"; });
    cancelled.cancel();
    {
        // Leaving the block destroys the handle, which cancels the call just as cancel() does.
        CallHandle dropped = s.callLater(0.5, [&] { ran << "dropped"; });
    }
    CallHandle replaced = s.callLater(0.5, [&] { ran << "replaced"; });
    // Assigning over a live handle cancels the call it held, so only the replacement runs, at 0.7
    // s.
    replaced = s.callLater(0.7, [&] { ran << "replacement"; });
    // Two calls due at once: the first cancels the second, which must not run.
    CallHandle second;
    // The first call captures the second's handle by reference, so that variable is declared
    // before and filled in after. Both are due in the same pass, so the scheduler has to check a
    // call again just before running it instead of relying on a list made at the start.
    CallHandle first = s.callLater(1.0, [&] {
        ran << "first";
        second.cancel();
    });
    second = s.callLater(1.0, [&] { ran << "second"; });
    // The same within one frame.
    CallHandle frameSecond;
    CallHandle frameFirst = s.callLater(0, [&] {
        ran << "frame first";
        frameSecond = CallHandle();
    });
    frameSecond = s.callLater(0, [&] { ran << "frame second"; });
    time.advance(2000);
    EXPECT_EQ(ran, QStringList({"frame first", "replacement", "first"}));
    // Calls that ran and calls that were cancelled must both leave the scheduler; a leftover
    // registration would show here.
    EXPECT_EQ(s.registrations(), 0);
}

TEST(SchedulerContract, ADestroyedTimerStopsForGoodAndHandlesMayOutliveTheScheduler) {
    ManualClock clock;
    // Declared outside the scheduler's block so that it outlives the scheduler.
    TimerHandle survivor;
    int ticks = 0;
    {
        Scheduler s(clock);
        VirtualTime time(clock, s);
        {
            TimerHandle timer = s.createTimer(100, [&] { ++ticks; });
            timer.start();
            time.advance(250);
        }
        // The timer ticked at 100 and 200 ms. Its handle is gone since 250 ms, so another second
        // adds nothing to the two ticks.
        time.advance(1000);
        EXPECT_EQ(ticks, 2);
        survivor = s.createTimer(100, [&] { ++ticks; });
        survivor.start();
        // Moving hands the running timer over without stopping it and leaves the source empty, but
        // still usable: asking it whether it runs simply gives false.
        TimerHandle moved = std::move(survivor);
        EXPECT_FALSE(survivor.isRunning());
        EXPECT_TRUE(moved.isRunning());
        survivor = std::move(moved);
    }
    EXPECT_FALSE(survivor.active());
    survivor.start(); // nothing behind it any more, and nothing breaks
    survivor.cancel();
}

TEST(TweenLifetime, AMoveOfANodeThatIsDestroyedIsDroppedWithItsEndAction) {
    ManualClock clock;
    Scheduler s(clock);
    Tweener tweener(s);
    VirtualTime time(clock, s);
    bool ended = false;
    auto node = std::make_unique<Node>(QStringLiteral("gone"));
    tweener.to(*node, {{{Prop::Y, 100}}, 0.6, Ease::OutExpo, 0, [&] { ended = true; }});
    time.advance(100);
    // The node goes away 100 ms into a 600 ms move. The tweener has to drop the move with it,
    // since a later frame would otherwise write to a destroyed node.
    node.reset();
    time.advance(1000);
    EXPECT_FALSE(ended);
    EXPECT_EQ(tweener.activeCount(), 0);
}

TEST(Handlers, AttachingTwiceKeepsOneAndDetachRemovesIt) {
    Node n;
    int calls = 0;
    n.attach(PointerEventType::Release, QStringLiteral("fl_x"),
             [&](const PointerEvent&) { ++calls; });
    // The name is the key within an event type. The second handler is ignored rather than taking
    // the first one's place, so one release counts 1 and not 100.
    n.attach(PointerEventType::Release, QStringLiteral("fl_x"),
             [&](const PointerEvent&) { calls += 100; });
    n.dispatch(PointerEvent{PointerEventType::Release, {}, nullptr, nullptr});
    EXPECT_EQ(calls, 1);
    n.detach(PointerEventType::Release, QStringLiteral("fl_x"));
    EXPECT_FALSE(n.hasHandlers(PointerEventType::Release));
    n.dispatch(PointerEvent{PointerEventType::Release, {}, nullptr, nullptr});
    EXPECT_EQ(calls, 1);
}

TEST(Handlers, AHandlerThatDetachesItselfDoesNotStopTheOthers) {
    Node n;
    QStringList ran;
    n.attach(PointerEventType::Press, QStringLiteral("a"), [&](const PointerEvent&) {
        ran << "a";
        // The handler set shrinks while it is being dispatched. The rest of the set must still be
        // reached this time, and only "b" is left for the second press.
        n.detach(PointerEventType::Press, QStringLiteral("a"));
    });
    n.attach(PointerEventType::Press, QStringLiteral("b"),
             [&](const PointerEvent&) { ran << "b"; });
    n.dispatch(PointerEvent{PointerEventType::Press, {}, nullptr, nullptr});
    n.dispatch(PointerEvent{PointerEventType::Press, {}, nullptr, nullptr});
    EXPECT_EQ(ran, QStringList({"a", "b", "b"}));
}

// A small scene: a panel with a button inside a moved, scaled group.
class DispatchTest : public ::testing::Test {
protected:
    ArtLibrary art{assetsDir() + QStringLiteral("/art")};
    std::unique_ptr<Node> root = std::make_unique<Node>(QStringLiteral("root"));
    // Plain pointers into the tree: root owns these nodes through addChild, so they are valid as
    // long as root is.
    Node* group = nullptr;
    Node* button = nullptr;
    Node* label = nullptr;
    Node* cover = nullptr;

    void SetUp() override {
        group = &root->addChild(std::make_unique<Node>(QStringLiteral("group")));
        // A point (x, y) in the group lies at (100 + 2x, 50 + 2y) on the stage. The 200 x 60
        // button therefore covers 100 to 500 across and 50 to 170 down, and the 50 x 20 label its
        // top left corner up to (200, 90).
        group->setPos(100, 50);
        group->setScaleX(2);
        group->setScaleY(2);
        button = &group->addChild(std::make_unique<Node>(QStringLiteral("button")));
        button->setFrames({{QString(), art.get(QStringLiteral("ui/pill.svg"))}}); // 200 x 60
        label = &button->addChild(std::make_unique<Node>(QStringLiteral("label")));
        label->setTextField({}, QRectF(0, 0, 50, 20), QStringLiteral("Go"));
        // Added last, so it is painted over the group. It is parked far away at first so that it
        // gets in the way only in the test that moves it.
        cover = &root->addChild(std::make_unique<Node>(QStringLiteral("cover")));
        cover->setFrames({{QString(), art.get(QStringLiteral("ui/pill.svg"))}});
        cover->setPos(1000, 1000);
    }
};

TEST_F(DispatchTest, EventGoesToTheNearestNodeWithAHandlerWithOwnerCoordinates) {
    PointerDispatcher d(*root);
    QPointF seen;
    Node* target = nullptr;
    button->attach(PointerEventType::Press, QStringLiteral("p"), [&](const PointerEvent& e) {
        // The position is asked for in the group's coordinates: (110 - 100) / 2 and (60 - 50) / 2
        // give (5, 5). The target is the node that was hit, which may be a descendant of the one
        // holding the handler.
        seen = e.posIn(*group);
        target = e.target;
    });
    d.press(QPointF(110, 60)); // on the label, inside the button
    EXPECT_EQ(target, label);
    EXPECT_EQ(seen, QPointF(5, 5));
    target = nullptr;
    // In the button's coordinates this is (150, 40): within its 200 x 60 but outside the label's
    // 50 x 20.
    d.press(QPointF(100 + 2 * 150, 50 + 2 * 40)); // on the button, off the label
    EXPECT_EQ(target, button);
    target = nullptr;
    // In the button's coordinates x is 250, past its width of 200, so no handler runs and target
    // stays null.
    d.press(QPointF(100 + 2 * 250, 60)); // beside the button
    EXPECT_EQ(target, nullptr);
}

TEST_F(DispatchTest, TopmostPaintedNodeWinsAndHiddenOrPassThroughNodesDoNot) {
    PointerDispatcher d(*root);
    cover->setPos(100, 50); // now lies over the button
    bool pressed = false;
    button->attach(PointerEventType::Press, QStringLiteral("p"),
                   [&](const PointerEvent&) { pressed = true; });
    d.press(QPointF(150, 60));
    // The cover has no handler, yet the press does not fall through to the button beneath. The
    // search for a handler goes up from the node that was hit, not down to what it hides.
    EXPECT_FALSE(pressed) << "the cover is painted on top";
    cover->setHitEnabled(false);
    d.press(QPointF(150, 60));
    EXPECT_TRUE(pressed);
    pressed = false;
    // Takes hits again, so that the next press passes because of visibility alone.
    cover->setHitEnabled(true);
    cover->setVisible(false);
    d.press(QPointF(150, 60));
    EXPECT_TRUE(pressed);
}

TEST_F(DispatchTest, PointerOutReachesANodeTheFingerLeaves) {
    PointerDispatcher d(*root);
    int outs = 0;
    button->attach(PointerEventType::Out, QStringLiteral("o"),
                   [&](const PointerEvent&) { ++outs; });
    // In the button's coordinates the press is at (25, 5), and the move after it stays within the
    // button.
    d.press(QPointF(150, 60));
    d.move(QPointF(160, 70));
    EXPECT_EQ(outs, 0) << "moving on the button, or onto its label, is not leaving it";
    d.move(QPointF(800, 800));
    EXPECT_EQ(outs, 1);
    // The pointer is already off the button, so moving on outside it must not report leaving a
    // second time.
    d.move(QPointF(900, 900));
    EXPECT_EQ(outs, 1);
}

TEST_F(DispatchTest, AClippedGroupNeitherTakesThePointerNorPaintsOutsideItsBox) {
    PointerDispatcher d(*root);
    bool pressed = false;
    button->attach(PointerEventType::Press, QStringLiteral("p"),
                   [&](const PointerEvent&) { pressed = true; });
    // The group is at (100, 50) at scale 2; the button spans its first 200 x 60.
    group->setClip(QRectF(0, 0, 50, 40));
    // In the group's coordinates x is 100: within the button's 200 but past the clip's 50. The
    // press at 20 below is inside both.
    d.press(QPointF(100 + 2 * 100, 60)); // on the button, outside the box
    EXPECT_FALSE(pressed);
    d.press(QPointF(100 + 2 * 20, 60));
    EXPECT_TRUE(pressed);
    // The clip also cuts the bounds: the right edge is at 200, where the unclipped button would
    // reach 500.
    EXPECT_EQ(group->stageBounds().right(), 100 + 2 * 50);
}

TEST(TextField, ALineBreakMakesTwoLinesAlsoWhereBothWouldFitOnOne) {
    const QFont font = fontFor(TextStyle{});
    const QString text = QStringLiteral("Burger · 8 oz\nside 1 of 2");
    for (const double width : {200.0, 2000.0}) {
        EXPECT_FALSE(prepareText(font, text, width, Qt::AlignLeft).oneLine) << width;
        EXPECT_EQ(textExtent(font, text, width).lines, 2) << width;
    }
    // The same first line without a break does count as one line, so the results above come from
    // the break and not from the width.
    EXPECT_TRUE(prepareText(font, QStringLiteral("Burger · 8 oz"), 2000, Qt::AlignLeft).oneLine);
}

TEST(TextField, RightAnchoredFieldGrowsToTheLeft) {
    Node n;
    TextStyle style;
    style.size = 36;
    style.bold = true;
    style.autoSize = AutoSize::Right;
    n.setPos(1012, 12);
    n.setTextField(style, QRectF(0, 0, 100, 56), QStringLiteral("0"));
    // Taken after the field is set up, because setting its text may already have moved x. From
    // here on x and the width may change, but their sum may not.
    const double right = n.x() + n.textBox().width();
    n.setText(QStringLiteral("123456"));
    EXPECT_DOUBLE_EQ(n.x() + n.textBox().width(), right);
    EXPECT_LT(n.x(), 1000);
    // Shrinking has to move x back to the right by as much as the width loses.
    n.setText(QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(n.x() + n.textBox().width(), right);
}

TEST(Layout, MissingOrBrokenFilesStopWithTheFileNamed) {
    QTemporaryDir dir;
    ArtLibrary art(dir.path());
    // Gives back the error's text, or a text that names no file, so a load that wrongly succeeds
    // fails the searches below. An exception of another type is not caught and fails the test as
    // well.
    auto message = [&](const QString& file) -> std::string {
        try {
            loadLayout(dir.path(), file, art);
        } catch (const AssetError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_NE(message("nothere.json").find("nothere.json"), std::string::npos);

    QFile bad(dir.filePath("bad.json"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{ not json");
    bad.close();
    EXPECT_NE(message("bad.json").find("bad.json"), std::string::npos);

    // The layout itself can be read here; the picture it refers to does not exist. The message has
    // to name the picture, as the layout's name alone would not show what is missing.
    QFile usesArt(dir.filePath("art.json"));
    ASSERT_TRUE(usesArt.open(QIODevice::WriteOnly));
    usesArt.write(R"({"name": "a", "art": "gone/picture.svg"})");
    usesArt.close();
    EXPECT_NE(message("art.json").find("gone/picture.svg"), std::string::npos);

    // This picture exists but its content is no SVG, so checking for the file's presence is not
    // enough to find it.
    QFile notSvg(dir.filePath("junk.svg"));
    ASSERT_TRUE(notSvg.open(QIODevice::WriteOnly));
    notSvg.write("\x89PNG garbage");
    notSvg.close();
    QFile usesJunk(dir.filePath("junk.json"));
    ASSERT_TRUE(usesJunk.open(QIODevice::WriteOnly));
    usesJunk.write(R"({"name": "a", "art": "junk.svg"})");
    usesJunk.close();
    EXPECT_NE(message("junk.json").find("junk.svg"), std::string::npos);
}

TEST(SceneDump, EntriesCarryPathVisibilityRectFrameTextTintAndAlpha) {
    ArtLibrary art(assetsDir() + QStringLiteral("/art"));
    auto root = std::make_unique<Node>(QStringLiteral("board"));
    Node& panel = root->addChild(std::make_unique<Node>(QStringLiteral("panel_mc")));
    panel.setPos(10, 20);
    panel.setVisible(false);
    Node& text = panel.addChild(std::make_unique<Node>(QStringLiteral("caption")));
    text.setPos(5, 5);
    text.setTextField({}, QRectF(0, 0, 40, 10), QStringLiteral("FLIP"));
    text.setTint(QColor(0xff, 0, 0));
    Node& gauge = root->addChild(std::make_unique<Node>(QStringLiteral("gauge")));
    gauge.setFrames({{QStringLiteral("High"), art.get(QStringLiteral("ui/tabs.svg#tab1"))},
                     {QStringLiteral("Low"), art.get(QStringLiteral("ui/tabs.svg#tab2"))}});
    gauge.gotoFrame(u"Low");
    gauge.setAlpha(0.5);

    // The last argument is the window's scale and its x and y offsets.
    const QJsonObject doc = QJsonDocument::fromJson(dumpScene(*root, 1234, {2, 10, 20})).object();
    EXPECT_EQ(doc["time"].toDouble(), 1234);
    EXPECT_EQ(doc["window"].toObject()["scale"].toDouble(), 2);
    EXPECT_EQ(doc["window"].toObject()["offsetY"].toDouble(), 20);
    const QJsonArray nodes = doc["nodes"].toArray();
    // The root is not listed itself and does not appear in the paths. A parent comes before its
    // children, so the order is the panel, its caption, then the gauge.
    ASSERT_EQ(nodes.size(), 3);
    const QJsonObject caption = nodes[1].toObject();
    EXPECT_EQ(caption["path"].toString(), "panel_mc/caption");
    EXPECT_FALSE(caption["visible"].toBool()) << "hidden through its parent";
    // x is the node's own position within its parent, while rect is on the stage: 10 + 5 and 20 +
    // 5 give (15, 25). The window's scale of 2 does not enter into it.
    EXPECT_EQ(caption["x"].toDouble(), 5);
    EXPECT_EQ(caption["rect"].toArray(), QJsonArray({15, 25, 40, 10}));
    EXPECT_EQ(caption["text"].toString(), "FLIP");
    EXPECT_EQ(caption["tint"].toString(), "#FF0000");
    EXPECT_TRUE(caption["frame"].isNull());
    const QJsonObject g = nodes[2].toObject();
    // Frames are numbered from 1, so "Low", the second, is 2. Values a node does not have, such as
    // the caption's frame or the gauge's text, are written as null.
    EXPECT_EQ(g["frame"].toInt(), 2);
    EXPECT_EQ(g["label"].toString(), "Low");
    EXPECT_TRUE(g["tint"].isNull());
    EXPECT_TRUE(g["text"].isNull());
    EXPECT_EQ(g["alpha"].toDouble(), 0.5);
}

// Whether each text fits its box, for texts in many sizes: measured as the
// renderer lays them out, and without laying out anything on the event
// thread, whose fonts the dump must leave as they were (each size held
// there keeps Qt sweeping its font cache on a timer while the app idles).
TEST(SceneDump, TellsWhetherEachTextFitsItsBoxWithoutLayingOutOnTheEventThread) {
    struct Case {
        const char* text;
        double size;
        QSizeF box;
        bool fits;
    };
    // Every case has a font size of its own, so no font made for one case can serve another.
    const Case cases[] = {
        {"FLIP", 20, {200, 40}, true},
        {"FLIP", 21, {40, 10}, false},                 // too tall
        {"FLIP", 22, {20, 40}, false},                 // too wide for one word
        {"a caption that wraps", 13, {70, 200}, true}, // three lines, room for them
        {"a caption that wraps", 16, {70, 20}, false}, // the lines, too tall
        {"two\nlines", 18, {200, 60}, true},           // a line break is two lines
        {"two\nlines", 19, {200, 24}, false},
        {"12:34", 24, {200, 40}, true}, // a countdown
        {"12:34", 26, {20, 40}, false},
    };
    auto root = std::make_unique<Node>(QStringLiteral("board"));
    for (const Case& c : cases) {
        Node& n = root->addChild(std::make_unique<Node>(QStringLiteral("t")));
        TextStyle style;
        style.size = c.size;
        style.bold = true;
        n.setTextField(style, QRectF(QPointF(0, 0), c.box), QString::fromUtf8(c.text));
    }
    // This field adjusts its own width to the text, so its 5 x 5 box is not a limit that the text
    // could fail to fit.
    TextStyle grows;
    grows.autoSize = AutoSize::Left;
    root->addChild(std::make_unique<Node>(QStringLiteral("grows")))
        .setTextField(grows, QRectF(0, 0, 5, 5), QStringLiteral("wider than its box"));

    // Texts prepared earlier would let the dump measure without a new layout, and the count below
    // would then prove nothing.
    forgetPreparedTexts();
    const int layouts = textLayoutsMade();
    const QJsonArray nodes =
        QJsonDocument::fromJson(dumpScene(*root, 0, {})).object()["nodes"].toArray();
    // Compared before the loop, because fitsBox there measures on this thread and could raise the
    // count itself.
    EXPECT_EQ(textLayoutsMade(), layouts) << "laid out on the event thread";
    ASSERT_EQ(nodes.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const QJsonValue fits = nodes[qsizetype(i)].toObject()["textFits"];
        ASSERT_TRUE(fits.isBool()) << c.text;
        EXPECT_EQ(fits.toBool(), c.fits) << c.text << " at " << c.size;
        // The nodes were added in the order of the cases and the root is not in the dump, so one
        // index serves the case, its entry and its node.
        const Node& n = *root->children()[i];
        // The dump's answer is also held against a measurement made here with the same font, so
        // the two ways of measuring cannot drift apart unnoticed.
        EXPECT_EQ(fits.toBool(), fitsBox(fontFor(n.textStyle()), n.text(), c.box))
            << c.text << " at " << c.size << ": not as the event thread measures it";
    }
    EXPECT_TRUE(nodes.last().toObject()["textFits"].isNull()) << "a field that grows fits";
}

} // namespace
} // namespace ember::test
