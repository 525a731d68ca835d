// The cook on the grill outlives the app: it is stored at every change and
// comes back at the next start where the clock says it is; a file that
// cannot be used is kept aside and the grill starts empty.

#include "CookHarness.h"

#include "grill/CookState.h"

namespace ember::test {
namespace {

using namespace values;

class CookStateTest : public CookTest {
protected:
    fake::FakeCookStateStore& stored() { return f.cookState; }
    fake::FakeRecord& totalRecord() { return f.records.record("HighScoreData"); }

    void begin() {
        m_startedAt = clock.nowMs();
        startOnBoard();
    }
    // The app stops at once (as a SIGKILL stops it: what a record did not
    // flush is lost) and starts again after closedMs of wall-clock time.
    void restart(double closedMs, bool leaveTitle = true) {
        const double ranMs = clock.nowMs() - m_startedAt;
        board.reset();
        pointer.reset();
        for (auto& [name, record] : f.records.records)
            record->values = record->stored;
        // A new process: the desktop knows of no cook until it is told.
        f.notices.cooking = false;
        f.history.clock = f.history.clock.addMSecs(qint64(ranMs / runtime.timeScale + closedMs));
        m_startedAt = clock.nowMs();
        for (const char* name : {"Alarm", "Done"})
            m_playsAtStart[QLatin1String(name)] = f.audio.sound(QLatin1String(name)).plays.size();
        start();
        if (leaveTitle) {
            tap(u"titleScreen_mc/startGrillingBTN");
            time.settle();
        }
    }
    // Playbacks of this run that are heard now: the fakes outlive a board.
    int audibleSinceRestart(const fake::FakeSound& sound) const {
        int n = 0;
        for (size_t k = m_playsAtStart.at(sound.name); k < sound.plays.size(); ++k)
            n += sound.plays[k]->playing && sound.plays[k]->volume > 0;
        return n;
    }
    double secondsLeft(int n) const {
        return (*board->grill().slot(n).endTime() - clock.nowMs()) / 1000.0;
    }
    CookState storedState() const {
        return *readCookState(*f.cookState.bytes, testCatalogue()).state;
    }

    double m_startedAt = 0;
    std::map<QString, size_t> m_playsAtStart;
};

// A cook of three positions: a burger counting its first side (362 s), a
// chicken at FLIP, a pork chop placed; the app is killed and comes back.
TEST_F(CookStateTest, ACookOfThreePositionsComesBackWhereTheClockSaysItIs) {
    begin();
    place(1, piece("burger6oz"));
    place(2, piece("chickenboneless"));
    place(3, piece("porkchopbonein"));
    tapPiece(2, piece("chickenboneless"));
    runSide(2);
    ASSERT_EQ(bannerText(2), Flip);
    tapPiece(1, piece("burger6oz"));
    time.advanceSeconds(100);
    const int stores = int(stored().stores.size());
    time.advanceSeconds(20);
    EXPECT_EQ(int(stored().stores.size()), stores) << "a tick stores nothing";

    restart(60 * 1000.0, false);
    // Under the title, as if the app had run on: 362 - 120 - 60 s are left.
    EXPECT_NEAR(secondsLeft(1), 182, 0.01);
    EXPECT_EQ(bannerText(1), "3:02");
    EXPECT_TRUE(board->grill().slot(1).countdownTimer.isRunning());
    EXPECT_EQ(bannerText(2), Flip);
    EXPECT_EQ(bannerText(3), Start);
    EXPECT_EQ(board->grill().slot(3).status(), PositionStatus::NotCooking);
    EXPECT_EQ(board->grill().slot(2).chickenStatus(), 1);
    EXPECT_EQ(board->grill().slot(2).chickenType(), boardPiece("chickenboneless"));
    EXPECT_EQ(board->view().nodes(1).caption->text(), "Burger · 6 oz\nside 1 of 2");
    EXPECT_TRUE(f.notices.cooking) << "the screen is kept awake as for a live cook";
    EXPECT_EQ(audibleSinceRestart(alarm()), 0) << "nothing rings under the title";

    tap(u"titleScreen_mc/startGrillingBTN");
    time.settle();
    EXPECT_TRUE(audibleSinceRestart(alarm()) > 0)
        << "the FLIP that waited rings once the title is left";
    // The rest goes on as it would have: the flip, the countdown to FLIP.
    tapPiece(2, piece("chickenboneless"));
    EXPECT_FALSE(audibleSinceRestart(alarm()) > 0);
    runSide(1);
    EXPECT_EQ(bannerText(1), Flip);
    EXPECT_TRUE(audibleSinceRestart(alarm()) > 0);
}

TEST_F(CookStateTest, ASideThatRanOutWhileClosedComesBackAtFlipAndRingsOnceTheTitleIsLeft) {
    begin();
    place(4, piece("burger8oz"));
    tapPiece(4, piece("burger8oz"));
    restart(600 * 1000.0, false);
    EXPECT_EQ(bannerText(4), Flip);
    EXPECT_FALSE(board->grill().slot(4).countdownTimer.isRunning());
    EXPECT_FALSE(audibleSinceRestart(alarm()) > 0);
    EXPECT_TRUE(f.journal.indexOf(QStringLiteral("notice 4 Burger · 8 oz flip")) >= 0);
    tap(u"titleScreen_mc/startGrillingBTN");
    time.settle();
    EXPECT_TRUE(audibleSinceRestart(alarm()) > 0);
    EXPECT_EQ(storedState().positions.at(0).banner, BannerState::Flip);
}

// Whatever stops the app around the DONE of the last side, the piece is
// scored once: the cook is stored as scored before the total is, and a
// total whose store was lost is made up to what the cook was scored into.
TEST_F(CookStateTest, ALastSideThatRanOutIsDoneAndScoredOnceWhateverStoppedTheApp) {
    const double burger = piece("burger6oz").info->points;
    struct Case {
        const char* what;
        bool totalStoreLost; // the app died after the cook's store, before the total's
        bool diedAfterTotal; // the app died right after the total's store
        double closedMs;     // the side ran out while closed (or before the kill)
    };
    for (const Case c : {Case{"ran out while closed", false, false, 400 * 1000.0},
                         Case{"killed between the two stores", true, false, 0},
                         Case{"killed right after the total's store", false, true, 0}}) {
        SCOPED_TRACE(c.what);
        f.records.preload(QStringLiteral("HighScoreData"), QStringLiteral("totalpoints"), 1000);
        f.history.cooks.clear();
        begin();
        // A rare ribeye (122, 122, 32, 32 s) is done while a 6 oz burger
        // (362 s a side) counts its first side, which then runs out.
        place(1, piece("burger6oz"));
        place(2, piece("ribeye"), QStringLiteral("rareBTN"));
        tapPiece(1, piece("burger6oz"));
        finish(2, piece("ribeye"));
        ASSERT_EQ(bannerText(2), Done);
        runSide(1);
        tapPiece(1, piece("burger6oz"));
        if (c.totalStoreLost) {
            // The cook's store is the last thing the app does: the total's
            // flush is lost with it.
            stored().storesLeft = 1;
            totalRecord().failFlush = true;
            const auto meatBefore = f.records.record("MeatData").stored;
            runSide(1);
            // What the fake app did after that never happened.
            f.records.record("MeatData").stored = meatBefore;
            f.history.cooks.clear();
            ASSERT_EQ(bannerText(1), Done);
            ASSERT_EQ(storedState().positions.at(0).banner, BannerState::Done);
            totalRecord().failFlush = false;
            stored().storesLeft = -1;
        }
        if (c.diedAfterTotal) {
            const auto meatBefore = f.records.record("MeatData").stored;
            totalRecord().afterFlush = [this] { stored().storesLeft = 0; };
            runSide(1);
            totalRecord().afterFlush = nullptr;
            f.records.record("MeatData").stored = meatBefore;
            f.history.cooks.clear();
            stored().storesLeft = -1;
        }
        restart(c.closedMs, false);
        const double ribeye = piece("ribeye").info->points;
        EXPECT_EQ(totalRecord().stored.at("totalpoints"), 1000 + ribeye + burger);
        EXPECT_EQ(board->scoring().totalPoints, 1000 + ribeye + burger);
        EXPECT_EQ(bannerText(1), Done);
        EXPECT_EQ(bannerText(2), Done);
        ASSERT_EQ(f.history.cooks.size(), 1u);
        EXPECT_EQ(f.history.cooks[0].points, ribeye + burger);
        EXPECT_EQ(f.records.record("MeatData").stored.at("burgers"), 1);
        EXPECT_EQ(f.records.record("MeatData").stored.at("steakribeyes"), 1);
        EXPECT_TRUE(storedState().positions.empty()) << "the cook is over";
        const size_t chimes = done().plays.size();
        EXPECT_EQ(audibleSinceRestart(done()), 0) << "nothing chimes under the title";
        tap(u"titleScreen_mc/startGrillingBTN");
        time.settle();
        EXPECT_EQ(el(u"completeCard_mc").y(), 0) << "the card of the cook that ended";
        if (c.closedMs > 0) {
            EXPECT_EQ(done().plays.size(), chimes + 1);
            EXPECT_TRUE(done().plays.back()->playing && done().plays.back()->volume == 1)
                << "the DONE that came while closed chimes once the title is left";
        }
        EXPECT_EQ(el(u"completeCard_mc/pointsEarned").text(), QString::number(ribeye + burger));

        // A second start finds nothing left to score.
        restart(1000);
        EXPECT_EQ(totalRecord().stored.at("totalpoints"), 1000 + ribeye + burger);
        EXPECT_EQ(f.history.cooks.size(), 1u);
        board.reset();
        f.cookState.bytes.reset();
        f.records.records.clear();
    }
}

TEST_F(CookStateTest, TheTimeThatPassedWhileClosedCountsAsManyTimesAsTheClockRunsFaster) {
    runtime.timeScale = 10;
    begin();
    place(1, piece("burger6oz"));
    tapPiece(1, piece("burger6oz"));
    time.advanceSeconds(100);    // 10 s of wall-clock time
    restart(20 * 1000.0, false); // 200 s on the app clock
    EXPECT_NEAR(secondsLeft(1), 62, 0.01);
}

TEST_F(CookStateTest, AClockThatWentBackCountsOnFromTheStoredMomentAndSaysSo) {
    begin();
    place(1, piece("burger6oz"));
    tapPiece(1, piece("burger6oz"));
    time.advanceSeconds(100);
    const qsizetype lines = f.log.lines.size();
    restart(-3600 * 1000.0, false);
    // Counted on from the last store, the side's start: no time is known to
    // have passed since.
    EXPECT_NEAR(secondsLeft(1), 362, 0.01);
    ASSERT_EQ(f.log.lines.size(), lines + 1);
    EXPECT_TRUE(f.log.lines.back().contains(u"earlier")) << f.log.lines.back().toStdString();
}

TEST_F(CookStateTest, EveryChangeARestartNeedsIsStoredAndNothingElse) {
    begin();
    EXPECT_TRUE(stored().stores.empty()) << "an empty grill at start stores nothing";
    place(1, piece("tbone"));
    ASSERT_EQ(stored().stores.size(), 1u);
    EXPECT_EQ(storedState().positions.at(0).banner, BannerState::Start);
    EXPECT_EQ(storedState().positions.at(0).doneness, Doneness::MediumRare);
    tapPiece(1, piece("tbone"));
    EXPECT_EQ(storedState().positions.at(0).banner, BannerState::Counting);
    const double end = *storedState().positions.at(0).endsAt;
    tap(u"plus10_1BTN");
    EXPECT_EQ(*storedState().positions.at(0).endsAt, end + 10000) << "+10";
    runSide(1);
    EXPECT_EQ(storedState().positions.at(0).banner, BannerState::Flip);
    tapPiece(1, piece("tbone"));
    EXPECT_EQ(storedState().positions.at(0).side, 2);
    takeOff(1);
    EXPECT_TRUE(storedState().positions.empty());
}

TEST_F(CookStateTest, AFailedStoreTellsTheUserOnceAndAgainWhenItWorks) {
    begin();
    stored().failStore = true;
    place(1, piece("burger6oz"));
    EXPECT_EQ(el(u"toast_mc/toastText").text(),
              "The cook could not be saved (No space left on device); it is kept on screen");
    stored().failStore = false;
    tapPiece(1, piece("burger6oz"));
    EXPECT_EQ(el(u"toast_mc/toastText").text(), "The cook is saved again");
}

// --- files that cannot be used ----------------------------------------------

QByteArray goodState() {
    return QByteArrayLiteral(R"({"version":1,"savedAt":1717266600000,"pointsTotal":0,
        "adOffered":false,"adBonusOwed":false,"positions":[{"position":2,"meat":"Burger",
        "option":"6oz","banner":"counting","side":1,"sideTimes":[362,362,null,null],
        "cookingTime":362,"endsAt":1717266700000,"points":0}]})");
}

QByteArray with(const char* from, const char* to) {
    return goodState().replace(from, to);
}

TEST_F(CookStateTest, AFileThatCannotBeUsedIsLoggedOnceKeptAsideAndTheGrillStartsEmpty) {
    ASSERT_TRUE(readCookState(goodState(), testCatalogue()).state) << "the table's base is good";
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"cut short", goodState().left(goodState().size() / 2)},
        {"garbage", QByteArrayLiteral("\x89PNG\r\n\x1a\n\0\0garbage")},
        {"empty", QByteArray()},
        {"a list", QByteArrayLiteral("[1,2,3]")},
        {"a newer version", with(R"("version":1)", R"("version":2)")},
        {"no version", with(R"("version":1,)", "")},
        {"position 7", with(R"("position":2)", R"("position":7)")},
        {"position 0", with(R"("position":2)", R"("position":0)")},
        {"a meat the catalogue lacks", with(R"("Burger")", R"("Lamb")")},
        {"an option the catalogue lacks", with(R"("6oz")", R"("12oz")")},
        {"an option of another kind", with(R"("6oz")", R"("bonein")")},
        {"a steak without doneness",
         with(R"("Burger")", R"("Steak")").replace(R"("6oz")", R"("tbone")")},
        {"a side the burger lacks", with(R"("side":1)", R"("side":3)")},
        {"FLIP after the last side", with(R"("counting","side":1)", R"("FLIP","side":2)")},
        {"an unknown banner", with(R"("counting")", R"("SIZZLE")")},
        {"no end while counting", with(R"(,"endsAt":1717266700000)", "")},
        {"an end far in the future", with("1717266700000", "1817266700000")},
        {"an end far in the past", with("1717266700000", "1617266700000")},
        {"a points total below zero", with(R"("pointsTotal":0)", R"("pointsTotal":-5)")},
        {"a text for a number", with(R"("cookingTime":362)", R"("cookingTime":"362")")},
        {"seven positions", with(R"("positions":[)", R"("positions":[1,2,3,4,5,6,)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(readCookState(c.bytes, testCatalogue()).state);
        f.records.preload(QStringLiteral("HighScoreData"), QStringLiteral("totalpoints"), 700);
        f.log.lines.clear();
        stored().keptAside.clear();
        stored().bytes = c.bytes;
        begin();
        ASSERT_EQ(f.log.lines.size(), 1) << f.log.lines.join(u'\n').toStdString();
        EXPECT_TRUE(f.log.lines[0].startsWith(u"cook state ")) << f.log.lines[0].toStdString();
        EXPECT_TRUE(f.log.lines[0].contains(u"kept aside")) << f.log.lines[0].toStdString();
        ASSERT_EQ(stored().keptAside.size(), 1u);
        EXPECT_EQ(stored().keptAside[0], c.bytes);
        for (int n = 1; n <= kGrillCount; ++n)
            expectEmptySlot(board->grill().slot(n));
        EXPECT_EQ(board->scoring().totalPoints, 700) << "nothing else is lost";
        board.reset();
    }
}

TEST_F(CookStateTest, AFileTheStoreCannotReadIsKeptAsideToo) {
    stored().unreadable = QStringLiteral("is a FIFO");
    begin();
    ASSERT_EQ(f.log.lines.size(), 1);
    EXPECT_EQ(
        f.log.lines[0],
        "cook state is a FIFO; kept aside as cook-state.json.bad, and the grill starts empty");
}

TEST_F(CookStateTest, WhatIsWrittenReadsBackAsItself) {
    CookState state;
    state.savedAt = 1717266600000;
    state.pointsTotal = 12345;
    state.adOffered = true;
    SavedPosition steak;
    steak.position = 6;
    steak.piece = testCatalogue().pieceByIcon(QStringLiteral("ribeye"));
    steak.doneness = Doneness::Rare;
    steak.banner = BannerState::Done;
    steak.side = 4;
    steak.sideTimes = {122, 122, 32, 32};
    steak.cookingTime = 32;
    steak.points = 400;
    SavedPosition chop;
    chop.position = 1;
    chop.piece = testCatalogue().pieceByIcon(QStringLiteral("porkchopboneless"));
    chop.banner = BannerState::Counting;
    chop.side = 3;
    chop.endsAt = 1717266630000;
    state.positions = {steak, chop};
    const CookStateRead read = readCookState(writeCookState(state), testCatalogue());
    ASSERT_TRUE(read.state) << read.problem.toStdString();
    EXPECT_EQ(*read.state, state);
}

} // namespace
} // namespace ember::test
