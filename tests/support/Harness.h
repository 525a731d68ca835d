#pragma once

// Shared test fixtures: virtual time, a board wired to fakes, and pointer helpers.

#include "app/GrillBoard.h"
#include "app/Screens.h"
#include "engine/Art.h"
#include "engine/Pointer.h"
#include "engine/SceneDump.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "fake/Fakes.h"
#include "grill/Grill.h"
#include "grill/GrillView.h"
#include "grill/Values.h"
#include "menus/ChoiceMenus.h"
#include "photos/CompleteCard.h"
#include "photos/PhotosScreen.h"
#include "scoring/AchievementsScreen.h"
#include "scoring/Scoring.h"
#include "services/AdsForPoints.h"

#include <gtest/gtest.h>

#include <ostream>

// Texts print as text in failure messages, not as arrays of code units.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace ember {

// Typed values print by their names, and a chosen piece by its option.
inline void PrintTo(MeatKind kind, std::ostream* os) {
    *os << valueName(kind).toStdString();
}
inline void PrintTo(Doneness doneness, std::ostream* os) {
    *os << valueName(doneness).toStdString();
}
inline void PrintTo(PositionStatus status, std::ostream* os) {
    *os << valueName(status).toStdString();
}
inline void PrintTo(const PieceInfo* piece, std::ostream* os) {
    *os << (piece ? piece->option : notSetName()).toStdString();
}

} // namespace ember

namespace ember::test {

inline QString assetsDir() {
    return QStringLiteral(EMBER_ASSETS_DIR);
}

// Drives a scheduler through virtual time, running every timer, call and
// frame at the moment it falls due.
class VirtualTime {
public:
    explicit VirtualTime(ManualClock& clock, Scheduler& scheduler)
        : m_clock(clock), m_scheduler(scheduler) {}

    // Moves the clock forward, running everything due on the way; at the end
    // a frame runs at the exact target time if frame work is pending.
    void advance(double ms) {
        const double target = m_clock.nowMs() + ms;
        for (;;) {
            const std::optional<double> due = m_scheduler.nextDueMs();
            if (!due || *due >= target)
                break;
            m_clock.set(std::max(*due, m_clock.nowMs()));
            m_scheduler.runDue();
        }
        m_clock.set(target);
        m_scheduler.runDue(true);
    }
    void advanceSeconds(double s) { advance(s * 1000); }
    // Runs until nothing is pending (timers aside) or the limit is reached.
    void settle(double limitMs = 5000) {
        for (double t = 0; t < limitMs && m_tweener && m_tweener->activeCount() > 0; t += 50)
            advance(50);
        advance(50);
    }
    void watch(const Tweener& t) { m_tweener = &t; }

private:
    ManualClock& m_clock;
    Scheduler& m_scheduler;
    const Tweener* m_tweener = nullptr;
};

using Fakes = fake::FakePlatform;

// Every field of a position holds its start value and its countdown is stopped.
inline void expectEmptySlot(const GrillSlot& s) {
    EXPECT_EQ(s.status(), PositionStatus::NotCooking);
    EXPECT_EQ(s.meatType(), std::nullopt);
    for (int side : {s.steakStatus(), s.burgerStatus(), s.chickenStatus(), s.porkchopStatus()})
        EXPECT_EQ(side, 0) << "NotStarted";
    for (const PieceInfo* opt : {s.steakType(), s.burgerSize(), s.chickenType(), s.porkchopType()})
        EXPECT_EQ(opt, nullptr);
    EXPECT_EQ(s.steakDoneness(), std::nullopt);
    EXPECT_EQ(s.sessionPoints(), 0);
    EXPECT_FALSE(s.countdownTimer.isRunning());
    EXPECT_EQ(s.countdownTimer.tickCount(), 0);
}

// What a board is built on: a manual clock, its scheduler and tweens, and the
// art and layouts of the assets folder. One place for it keeps every harness
// building its board the way the app does.
struct TestRuntime {
    ManualClock clock;
    Scheduler scheduler{clock};
    Tweener tweener{scheduler};
    ArtLibrary art{assetsDir() + QStringLiteral("/art")};
    Runtime runtime{scheduler, tweener, art, assetsDir() + QStringLiteral("/layouts")};
};

// A board on fakes and virtual time. The start-up runs in start(), so that a
// test can set up the fakes first.
class BoardTest : public ::testing::Test, protected TestRuntime {
protected:
    Fakes f;
    Settings settings;
    std::unique_ptr<GrillBoard> board;
    std::unique_ptr<PointerDispatcher> pointer;
    VirtualTime time{clock, scheduler};

    // A piece of the board's own catalogue, by its icon ("tbone").
    const PieceInfo* boardPiece(const char* icon) const {
        return board->catalogue().pieceByIcon(QLatin1String(icon));
    }

    void build() {
        board = std::make_unique<GrillBoard>(f.platform, runtime, settings);
        pointer = std::make_unique<PointerDispatcher>(board->root());
        time.watch(tweener);
    }
    void start() {
        if (!board)
            build();
        board->shown();
    }
    // Starts, then leaves the title screen the way a user does.
    void startOnBoard() {
        start();
        tap(u"titleScreen_mc/startGrillingBTN");
        time.settle();
    }

    Node& el(QStringView path) const { return board->element(path); }
    QByteArray dumpSceneForTest() const { return dumpScene(board->root(), 0, {}); }
    QPointF centreOf(QStringView path) const { return el(path).stageBounds().center(); }

    // A press and a release at the centre of the element, as a finger does.
    void tap(QStringView path) { tapAt(centreOf(path)); }
    void tapAt(QPointF p) {
        pointer->press(p);
        pointer->release(p);
    }
    // A press, moves a frame apart, and the release at the last point.
    void drag(QPointF from, const std::vector<QPointF>& through) {
        pointer->press(from);
        for (const QPointF p : through) {
            pointer->move(p);
            time.advance(Scheduler::kFrameIntervalMs);
        }
        pointer->release(through.empty() ? from : through.back());
    }
    // The × of position n as a user takes a piece off: a counting piece
    // asks first, and the user says Take off.
    void takeOff(int n) {
        tap(QStringLiteral("cancel%1BTN").arg(n));
        confirmIfAsked();
    }
    void confirmIfAsked() {
        if (el(u"question_mc").isVisible())
            tap(u"question_mc/card/confirmBTN");
    }
    // Whether the element is shown (through all its parents) and on screen.
    bool onScreen(QStringView path) const {
        const Node& n = el(path);
        return n.effectiveVisible() && n.stageBounds().intersects(QRectF(0, 0, 1136, 640));
    }
};

} // namespace ember::test
