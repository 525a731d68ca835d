// The board's start-up: its order, its early ends per platform, the state it
// leaves and the records it loads.

#include "Harness.h"

#include "scoring/AchievementsScreen.h"

#include <cctype>

namespace ember::test {
namespace {

using namespace values;

// Adds nothing to BoardTest; it names this group and serves as the base of the parameterized
// fixture below. The tests set up the fakes in f before build() or start(), since the board asks
// the services what they support in both phases, and then compare the shared journal, the tracker
// and the scene.
class StartupTest : public BoardTest {};

// The fakes write to one journal, so comparing the whole list checks the order across services as
// well as the calls themselves. A step added, moved or dropped fails here until the list follows.
TEST_F(StartupTest, RunsItsStepsInOrderOnAnAndroidDeviceWithEverySupport) {
    f.device.manufacturerString = QStringLiteral("Android 14 (Pixel 8)");
    f.device.resolution = 2048;
    f.ads.supported = true;
    f.googlePlay.supported = true;
    build();
    EXPECT_EQ(f.journal.entries,
              QStringList({"share.isSupported", "share.create", "orientation.landscape",
                           "share.isSupported", "tracker.configure"}))
        << "building the board sets up its services and nothing else";
    // Emptied so that the next comparison holds the calls of start() alone, without those made by
    // build().
    f.journal.entries.clear();
    start();
    // The sounds are loaded and played before the platform is looked up, the App Opened event
    // comes after the lookup because it carries the platform's name, and both records are open
    // before the ads begin.
    const QStringList expected = {
        "sound.load Alarm",
        "sound.load Done",
        "sound.play Alarm loops=0 volume=0",
        "sound.play Done loops=0 volume=0",
        "device.manufacturer",
        "device.resolutionY",
        "device.runInBackground true",
        "display.scale fit",
        "display.smoothing off",
        "gpg.isSupported",
        "gpg.create",
        "event App Opened - (Android)",
        "device.onExiting",
        "device.onActivated",
        "record.open HighScoreData",
        "record.open MeatData",
        "ads.isSupported",
        "ads.init " + settings.adUnitIds.join(u','),
        "ads.setHandlers",
        "gpg.setHandlers",
    };
    EXPECT_EQ(f.journal.entries, expected);

    f.journal.entries.clear();
    // Steps of 999 ms and 1 ms pin the delay at exactly 1000 ms; the ten seconds after that would
    // expose a repeating timer.
    time.advance(999);
    EXPECT_TRUE(f.journal.with("gpg.signIn").isEmpty());
    time.advance(1);
    EXPECT_EQ(f.journal.with("gpg.signIn").size(), 1) << "sign-in one second after start-up";
    time.advance(10000);
    EXPECT_EQ(f.journal.with("gpg.signIn").size(), 1) << "and only once";

    board->shown();
    EXPECT_EQ(f.tracker.pages.count("App Opened - (Android)"), 1) << "start-up runs once";
}

// Rows are filled in by position, so a new or moved field must be matched in every row below; two
// swapped bools would still compile. The first five fields set up the fakes, the rest are
// expectations.
struct PlatformCase {
    const char* manufacturer;
    bool ads;
    bool gameCenter;
    bool gameCenterAvailable;
    // Doubles as an expectation: the service is to be created wherever it is supported, even on
    // the Linux row where no platform is detected.
    bool googlePlay;
    // Expected:
    const char* currentOS;
    bool androidTitle;
    bool gameCenterCreated;
    const char* signInCall; // "" when no sign-in call reaches a service
    // True on both Android rows with ads, including the one without Google Play, and false on the
    // Android row without ads, where start-up ends before this step.
    bool resultHandlers;
    int debugLines;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe a
// failing parameter; without it the struct would be printed as raw bytes.
void PrintTo(const PlatformCase& c, std::ostream* os) {
    *os << '"' << c.manufacturer << "\" with" << (c.ads ? " ads" : " no ads");
    if (c.gameCenter)
        *os << (c.gameCenterAvailable ? ", Game Center" : ", Game Center unavailable");
    if (c.googlePlay)
        *os << ", Google Play";
    *os << "; detected as " << (*c.currentOS ? c.currentOS : "neither iOS nor Android");
}

// WithParamInterface adds just the parameter, because StartupTest is already a test fixture;
// TestWithParam would bring in ::testing::Test a second time.
class StartupPlatformTest : public StartupTest,
                            public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(StartupPlatformTest, DetectsThePlatformAndEndsWhereItShould) {
    const PlatformCase& c = GetParam();
    f.device.manufacturerString = QString::fromUtf8(c.manufacturer);
    f.ads.supported = c.ads;
    f.gameCenter.supported = c.gameCenter;
    f.gameCenter.available = c.gameCenterAvailable;
    f.googlePlay.supported = c.googlePlay;
    build();
    // Read after build() and before start(), so these are the layout's own positions. On platforms
    // other than Android they must come back unchanged, which is why the later comparison is
    // exact.
    const double logoY = el(u"titleScreen_mc/logo_mc").y();
    const double startY = el(u"titleScreen_mc/startGrillingBTN").y();
    start();
    // Two seconds take the clock past the one-second sign-in delay, so an empty sign-in list below
    // means that none was scheduled, not that one was still pending.
    time.advanceSeconds(2);

    EXPECT_EQ(board->device().currentOS, QString::fromUtf8(c.currentOS));
    EXPECT_EQ(f.tracker.pages.front(), QStringLiteral("App Opened - (%1)").arg(c.currentOS));
    if (c.androidTitle) {
        EXPECT_DOUBLE_EQ(el(u"titleScreen_mc/logo_mc").y(), 84.55);
        EXPECT_DOUBLE_EQ(el(u"titleScreen_mc/startGrillingBTN").y(), 274.95);
    } else {
        EXPECT_EQ(el(u"titleScreen_mc/logo_mc").y(), logoY);
        EXPECT_EQ(el(u"titleScreen_mc/startGrillingBTN").y(), startY);
    }
    EXPECT_EQ(board->scoring().gameCenterCreated(), c.gameCenterCreated);
    EXPECT_EQ(board->scoring().googlePlayCreated(), c.googlePlay);
    EXPECT_EQ(f.journal.indexOf("ads.init " + settings.adUnitIds.join(u',')) >= 0, c.ads);
    EXPECT_EQ(f.ads.handlersSet, c.ads);
    // Both services' calls are joined into one list, so a row that expects one sign-in also fails
    // if the other service was asked as well.
    const QStringList signIns = f.journal.with("gc.authenticate") + f.journal.with("gpg.signIn");
    if (*c.signInCall)
        EXPECT_EQ(signIns, QStringList({c.signInCall}));
    else
        EXPECT_TRUE(signIns.isEmpty()) << signIns.join(u',').toStdString();
    EXPECT_EQ(f.googlePlay.handlersSet, c.resultHandlers);
    // One line is expected on the two iOS rows whose Game Center is unavailable or unsupported;
    // the other rows expect silence, so stray debug output fails too.
    EXPECT_EQ(f.log.lines.size(), c.debugLines) << f.log.lines.join(u'\n').toStdString();

    // Whatever the platform, the records are loaded and the board is ready.
    EXPECT_EQ(f.journal.with("record.open"),
              QStringList({"record.open HighScoreData", "record.open MeatData"}));
    EXPECT_EQ(el(u"myPoints").text(), "0");
}

// The last row holds both platform names, with Android first in the text, and still expects iOS.
// The iOS and Android rows without ads expect no sign-in although their game service is supported,
// which pins ads support as a condition for getting that far.
INSTANTIATE_TEST_SUITE_P(
    Platforms, StartupPlatformTest,
    ::testing::Values(
        // manufacturer, ads, GC, GC available, GPG | OS, android title, GC made, sign-in, handlers,
        // log lines
        PlatformCase{"iPhone iOS 17.2", true, true, true, false, "iOS", false, true,
                     "gc.authenticate", false, 0},
        PlatformCase{"iOS 17", true, true, false, false, "iOS", false, true, "gc.authenticate",
                     false, 1},
        PlatformCase{"iOS 17", true, false, true, false, "iOS", false, false, "", false, 1},
        PlatformCase{"iOS 17", false, true, true, false, "iOS", false, true, "", false, 0},
        PlatformCase{"Android 14", true, false, true, true, "Android", true, false, "gpg.signIn",
                     true, 0},
        PlatformCase{"Android 14", true, true, true, false, "Android", true, false, "", true, 0},
        PlatformCase{"Android 14", false, false, true, true, "Android", true, false, "", false, 0},
        PlatformCase{"Linux Debian 12", true, true, true, true, "", false, false, "", false, 0},
        PlatformCase{"Linux Debian 12", false, false, false, false, "", false, false, "", false, 0},
        PlatformCase{"Android on iOS bridge", true, true, true, false, "iOS", false, true,
                     "gc.authenticate", false, 0}),
    [](const auto& param) {
        // Named by what the case sets up, not by its place in the list, so that
        // a name stays the same when cases are added.
        const PlatformCase& c = param.param;
        // GoogleTest needs unique names made of letters, digits and underscores. Runs of other
        // characters shrink to one underscore: "iPhone iOS 17.2" becomes iPhone_iOS_17_2, and the
        // finished name is iPhone_iOS_17_2_ads_gameCenter.
        std::string name;
        for (const char* m = c.manufacturer; *m; ++m) {
            // std::isalnum is undefined for negative values, which a plain char can hold, hence
            // the cast.
            if (std::isalnum(static_cast<unsigned char>(*m)))
                name += *m;
            else if (!name.empty() && name.back() != '_')
                name += '_';
        }
        // Availability reaches the name only together with support, so two rows that differ in
        // availability alone, with Game Center unsupported, would collide.
        name += c.ads ? "_ads" : "_noAds";
        name +=
            c.gameCenter ? (c.gameCenterAvailable ? "_gameCenter" : "_gameCenterUnavailable") : "";
        name += c.googlePlay ? "_googlePlay" : "";
        return name;
    });

TEST_F(StartupTest, DrawsUnscaledOnlyAtAVerticalResolutionOf1136AndAlwaysWithoutSmoothing) {
    for (double res : {1136.0, 960.0, 1024.0, 2048.0, 640.0, 1135.0}) {
        // Each round gets its own fakes, so the mode and smoothing read below come from this board
        // and not from the round before. The board is declared after them and is therefore
        // destroyed first, while the platform it was built on still exists.
        Fakes fresh;
        fresh.device.resolution = res;
        GrillBoard b(fresh.platform, runtime, settings);
        b.shown();
        EXPECT_EQ(fresh.display.mode, res == 1136 ? ScaleMode::None : ScaleMode::FitAspect) << res;
        EXPECT_FALSE(fresh.display.smoothing) << res;
    }
}

TEST_F(StartupTest, WarmUpPlaysAreSilentAndLeavingTheTitleEndsThem) {
    start();
    fake::FakeSound& alarm = f.audio.sound("Alarm");
    fake::FakeSound& done = f.audio.sound("Done");
    // These must be ASSERTs: the lines below index plays[0], which would be out of range if
    // nothing had been played.
    ASSERT_EQ(alarm.plays.size(), 1u);
    ASSERT_EQ(done.plays.size(), 1u);
    EXPECT_EQ(alarm.plays[0]->loops, 0);
    EXPECT_EQ(alarm.audible() + done.audible(), 0);
    tap(u"titleScreen_mc/startGrillingBTN");
    // Both transforms are expected at 1 once the title is left, so the warm-up plays must have
    // stopped by then.
    EXPECT_EQ(board->grill().alerts().myTransform1, 1);
    EXPECT_EQ(board->grill().alerts().myTransform3, 1);
    EXPECT_FALSE(alarm.plays[0]->playing);
    EXPECT_FALSE(done.plays[0]->playing);
}

TEST_F(StartupTest, LeavesEveryPositionEmptyAndEveryButtonWired) {
    start();
    EXPECT_EQ(board->menus().grillSelected, 0);
    EXPECT_EQ(board->menus().currentMeatType, std::nullopt);
    EXPECT_FALSE(board->ads().adForPointsSeen);
    EXPECT_FALSE(board->ads().eligibleForAdPoints);
    EXPECT_EQ(board->scoring().pointsEarned, 0);
    // Positions count from 1, and the same number is part of the element and handler names checked
    // below.
    for (int n = 1; n <= kGrillCount; ++n) {
        const GrillSlot& s = board->grill().slot(n);
        SCOPED_TRACE(n);
        expectEmptySlot(s);
        EXPECT_EQ(s.cookingTime(), 120);
        EXPECT_FALSE(s.tempZoomed());

        const SlotNodes& e = board->view().nodes(n);
        EXPECT_TRUE(e.selector->isVisible());
        for (Node* hidden : {e.temp, e.cancel, e.plus10, e.banner, e.bannerText})
            EXPECT_FALSE(hidden->isVisible()) << hidden->name().toStdString();
        for (Node* icon : e.icons)
            EXPECT_FALSE(icon->isVisible()) << icon->name().toStdString();

        const QString d = QString::number(n);
        EXPECT_TRUE(
            e.selector->hasHandler(PointerEventType::Press, "fl_grillSelector" + d + "BTN1"));
        EXPECT_TRUE(
            e.selector->hasHandler(PointerEventType::Release, "fl_grillSelector" + d + "BTN2"));
        for (const PieceInfo& p : board->catalogue().pieces()) {
            // An icon is found by the piece's index, not by its place in the loop, so the order of
            // the icons must agree with the catalogue's indices.
            Node& icon = *e.icons[size_t(p.index)];
            EXPECT_TRUE(icon.hasHandler(PointerEventType::Press, "fl_" + p.icon + d + "BTN1"));
            EXPECT_TRUE(icon.hasHandler(PointerEventType::Release, "fl_" + p.icon + d + "BTN2"));
        }
        EXPECT_TRUE(e.plus10->hasHandler(PointerEventType::Release, "fl_plus10_" + d + "BTN2"));
        EXPECT_TRUE(e.cancel->hasHandler(PointerEventType::Release, "fl_cancel" + d + "BTN2"));
        EXPECT_TRUE(e.temp->hasHandler(PointerEventType::Release, "fl_grill" + d + "Temp2"));
    }
    EXPECT_TRUE(el(u"homeBTN").isVisible());
    EXPECT_TRUE(el(u"homeBTN").hasHandler(PointerEventType::Release, "fl_homeBTN2"));
    EXPECT_TRUE(el(u"myPoints").isVisible());
    EXPECT_TRUE(f.device.exiting && f.device.activated);
    EXPECT_EQ(f.device.accessibleName, "Emberlord grill board");

    // The title screen covers the board; every other overlay waits off screen.
    EXPECT_EQ(el(u"titleScreen_mc").y(), 0);
    for (const char16_t* overlay :
         {u"chooseMeatMenu_mc", u"chooseSteakType_mc", u"chooseSteakDoneness_mc",
          u"chooseBurgerSize_mc", u"chooseChickenOption_mc", u"choosePorkChopOption_mc",
          u"completeCard_mc", u"achievements_mc", u"photos_mc", u"tips_mc", u"help_mc",
          u"adsForPointsBanner_mc", u"transitionPanel_mc"})
        EXPECT_FALSE(onScreen(overlay)) << QString::fromUtf16(overlay).toStdString();
    // The dialog has its own resting place within the photo screen, so the overlay check above
    // says nothing about it.
    EXPECT_EQ(el(u"photos_mc/consentDialog_mc").y(), 642);
}

// The fake keeps the open record's values apart from what is stored. Two keys are preloaded, so
// the 16 values after loading include 14 zeros filled in, while the stored side must still hold 2.
TEST_F(StartupTest, LoadsTheStoredTotalAndCountersWithoutFlushingTheZerosOfAbsentKeys) {
    f.records.preload("HighScoreData", "totalpoints", 12345);
    f.records.preload("MeatData", "steaks", 3);
    f.records.preload("MeatData", "burgers8oz", 2);
    start();
    EXPECT_EQ(board->scoring().totalPoints, 12345);
    EXPECT_EQ(board->scoring().currentPoints, 12345);
    EXPECT_EQ(el(u"myPoints").text(), "12345");
    EXPECT_DOUBLE_EQ(el(u"pointsIcon_mc").x(), el(u"myPoints").x() - 48);
    EXPECT_EQ(board->scoring().counts[u"steaks"], 3);
    EXPECT_EQ(board->scoring().counts[u"steaktbones"], 0);
    EXPECT_EQ(board->scoring().counts[u"burgers8oz"], 2);
    const fake::FakeRecord& meat = *f.records.records.at("MeatData");
    EXPECT_EQ(meat.values.size(), 16u) << "absent keys are set to 0 in the open record";
    EXPECT_EQ(meat.values.at("porkchopsbonein"), 0);
    // The flush counts of both records are added up, so a single flush of either one makes the sum
    // differ from 0.
    EXPECT_EQ(meat.flushes + f.records.records.at("HighScoreData")->flushes, 0)
        << "nothing flushed at start-up";
    EXPECT_EQ(meat.stored.size(), 2u);
}

TEST_F(StartupTest, AValueThatIsNotAWholeNumberLoadsAsZeroWithADebugLine) {
    f.records.preload("HighScoreData", "totalpoints", -40);
    f.records.preload("MeatData", "steaks", 2.5);
    // NaN needs a case of its own because every ordered comparison with it is false: a check such
    // as "less than zero" would let it through. With -40 and 2.5 that makes three rejected values
    // and three debug lines; the absent keys add none.
    f.records.preload("MeatData", "chicken", std::nan(""));
    start();
    EXPECT_EQ(el(u"myPoints").text(), "0");
    EXPECT_EQ(board->scoring().counts[u"steaks"], 0);
    EXPECT_EQ(board->scoring().counts[u"chicken"], 0);
    EXPECT_EQ(f.log.lines.size(), 3) << f.log.lines.join(u'\n').toStdString();
}

TEST_F(StartupTest, SchedulesTheAchievementsFillAndReportsEveryKindOnIOS) {
    f.device.manufacturerString = QStringLiteral("iOS 17");
    f.gameCenter.supported = true;
    f.records.preload("MeatData", "burgers", 4);
    start();
    // Kinds with a count of 0 are reported too. Just the burgers were preloaded, so their entry
    // carries 4 and the other three carry 0.
    EXPECT_EQ(f.journal.with("gc.report"),
              QStringList({"gc.report ROZU001 0", "gc.report BKLB001 4", "gc.report CKLB001 0",
                           "gc.report PCLB001 0"}));
    EXPECT_EQ(board->screens().achievements().calculations(), 0);
    // 299 ms and then 1 ms pin the delay of the fill at exactly 300 ms after start-up.
    time.advance(299);
    EXPECT_EQ(board->screens().achievements().calculations(), 0);
    time.advance(1);
    EXPECT_EQ(board->screens().achievements().calculations(), 1);
}

TEST_F(StartupTest, AndroidReportsAtStartUpOnlyWhenAlreadySignedIn) {
    f.device.manufacturerString = QStringLiteral("Android 14");
    f.googlePlay.supported = true;
    start();
    EXPECT_TRUE(f.journal.with("gpg.submit").isEmpty());

    // The signed-in state has to be in place before start-up, so this half needs a second board
    // with its own fakes. The clock does not move in either half, which keeps the delayed sign-in
    // out of the result.
    Fakes signedIn;
    signedIn.device.manufacturerString = QStringLiteral("Android 14");
    signedIn.googlePlay.supported = true;
    signedIn.googlePlay.signedIn = true;
    GrillBoard b(signedIn.platform, runtime, settings);
    b.shown();
    EXPECT_EQ(signedIn.journal.with("gpg.submit").size(), 4);
    EXPECT_EQ(signedIn.journal.with("gpg.submit").front(),
              "gpg.submit " + settings.googleLeaderboardSteaks + " 0");
}

TEST_F(StartupTest, ExitAndActivationChangeNothing) {
    startOnBoard();
    // The dump is compared byte for byte, so a change to whatever it records of the scene fails
    // the test, without a list of elements to keep up to date.
    const QByteArray before = dumpSceneForTest();
    f.device.exiting();
    f.device.activated();
    EXPECT_EQ(dumpSceneForTest(), before);
}

} // namespace
} // namespace ember::test
