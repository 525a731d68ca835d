// The bonus offer's answers and the ad network's events, and one walk through
// the whole app with every usage event it sends, in order.

#include "CookHarness.h"

namespace ember::test {
namespace {

// Brings the bonus offer onto the board and answers it. The network's part is played by calling
// the handlers stored in the fake, so each test decides when an advertisement opens and closes.
class AdsTest : public CookTest {
protected:
    void offerUp() {
        startOnBoard();
        place(1, piece("burger6oz"));
        tapPiece(1, piece("burger6oz"));
        time.settle();
        // The banner rests at y 0 when shown and at -110 when away. A failed ASSERT leaves only
        // this helper, not the calling test, so errors after this one may just follow from it.
        ASSERT_EQ(el(u"adsForPointsBanner_mc").y(), 0);
        // Drops what starting and cooking have recorded, so the tests can compare complete lists
        // that begin with the offer.
        f.tracker.pages.clear();
        f.journal.entries.clear();
    }
    void release(QStringView button) {
        pointer->release(centreOf(QStringLiteral("adsForPointsBanner_mc/") + button.toString()));
        time.settle();
    }
    double total() const { return board->scoring().currentPoints; }
};

TEST_F(AdsTest, YesRequestsTheAdvertisementAndItsClosingPaysTheBonusOnce) {
    // Set before offerUp(), which starts the app: support and manufacturer are to be in place when
    // the app asks for them.
    f.ads.supported = true;
    f.device.manufacturerString = QStringLiteral("iOS 17.2");
    settings.interstitialUnitIds = {QStringLiteral("unit-a"), QStringLiteral("unit-b")};
    offerUp();
    // The checks measure the gain against this value, so they don't depend on points the cook has
    // earned so far.
    const double before = total();
    release(u"yesBTN"); // any release over it, no press needed
    EXPECT_EQ(el(u"adsForPointsBanner_mc").y(), -110);
    // One request carries both unit ids, joined by a comma, and asks for showing at once.
    EXPECT_EQ(f.journal.with("ads.request"), QStringList{"ads.request unit-a,unit-b show"});
    EXPECT_EQ(f.tracker.pages, QStringList{"Watched Ad for Points"});
    // The request must go out before the event is counted. Both entries are known to exist from
    // the two checks above, so a -1 from indexOf() can't make this pass.
    EXPECT_EQ(f.journal.indexOf("ads.request unit-a,unit-b show") <
                  f.journal.indexOf("event Watched Ad for Points"),
              true);

    // Opening and closing the advertisement add one event each, and the total is checked after the
    // closing. With 40 points before, it must be 140.
    f.ads.handlers.onScreenPresented();
    f.ads.handlers.onScreenDismissed();
    EXPECT_EQ(total(), before + 100);
    // Reads stored and not values, so the bonus must have been flushed and not just set in memory.
    EXPECT_EQ(f.records.record("HighScoreData").stored["totalpoints"], before + 100);
    EXPECT_EQ(f.tracker.pages, (QStringList{"Watched Ad for Points", "AdMob Shown (iOS)",
                                            "Ad Bonus Points Awarded (iOS)"}));
    // A later closing without a new yes pays nothing.
    f.ads.handlers.onScreenDismissed();
    EXPECT_EQ(total(), before + 100);
    EXPECT_EQ(f.tracker.pages.size(), 3);
}

TEST_F(AdsTest, ARefusedRequestKeepsTheBonusOwedUntilAnAdvertisementIsClosed) {
    f.ads.supported = true;
    // The fake journals the request but returns false, as a network does that is still busy with
    // an earlier advertisement.
    f.ads.refuses = true;
    offerUp();
    const double before = total();
    release(u"yesBTN");
    EXPECT_EQ(f.log.lines.filter("refused").size(), 1);
    // The refusal is logged and pays nothing yet, but the yes isn't forgotten: the next closing
    // reported by the network pays the 100 points.
    EXPECT_EQ(total(), before);
    f.ads.handlers.onScreenDismissed();
    EXPECT_EQ(total(), before + 100);
}

TEST_F(AdsTest, NoSendsTheOfferAwayWithItsEventAndWithoutANetworkYesEarnsNothing) {
    offerUp(); // the fakes' network is not supported: as on the desktop
    release(u"noBTN");
    EXPECT_EQ(el(u"adsForPointsBanner_mc").y(), -110);
    EXPECT_EQ(f.tracker.pages, QStringList{"Declined to Watch Ad for Points"});
    EXPECT_TRUE(f.journal.with("ads.request").isEmpty());

    const double before = total();
    // Puts the banner back by hand, so yes can be tried in the same session without cooking up to
    // a new offer.
    el(u"adsForPointsBanner_mc").setY(0);
    release(u"yesBTN");
    EXPECT_EQ(f.tracker.pages.last(), "Watched Ad for Points");
    // Without a supported network the app registers no handlers, so there is nothing that could
    // report a closing. The yes event is sent all the same, and a minute later the total is
    // unchanged.
    EXPECT_FALSE(f.ads.handlersSet);
    time.advanceSeconds(60);
    EXPECT_EQ(total(), before);
}

// --- every event of a session ----------------------------------------------

class EventWalkTest : public CookTest {
protected:
    // For title buttons whose screen has a backBTN directly under it. Settling after both taps
    // lets each transition end before the next element is looked up and tapped.
    void openAndBack(QStringView button, QStringView screen) {
        tap(QStringLiteral("titleScreen_mc/") + button.toString());
        time.settle();
        tap(screen.toString() + QStringLiteral("/backBTN"));
        time.settle();
    }
    void photo(QStringView button) {
        tap(button);
        // The camera has to be launched by now, since deliver() calls the handlers that launch()
        // stored.
        time.advanceSeconds(0.5);
        f.camera.deliver({QStringLiteral("/pictures/meal.jpg"), {}, true});
        time.settle();
        QImage picture(1600, 1200, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::darkRed);
        // The file named in the promise is never opened. The fake reader waits until this call
        // gives it the painted 1600 by 1200 picture. Cropping then leads to the consent question,
        // which the two callers answer differently.
        f.pictures.finish(picture);
        tap(u"photos_mc/cropBTN");
        time.settle();
    }
};

// One long session instead of many small cases, because the order of events across screens is what
// is checked. A step moved or added here usually changes the list at the end.
TEST_F(EventWalkTest, AWholeSessionSendsEveryEventInTheOrderOfItsActions) {
    f.ads.supported = true;
    f.device.manufacturerString = QStringLiteral("Android 14");
    // The address of the wall for this session; the reply further down names the same host.
    settings.photoWallHost = QStringLiteral("wall.test");
    start();
    time.settle();

    // The title's buttons; with no game service Scores opens the app's own.
    tap(u"titleScreen_mc/highScoresBTN");
    time.settle();
    tap(u"scores_mc/backBTN");
    time.settle();
    openAndBack(u"showAchievementsBTN", u"achievements_mc");
    openAndBack(u"tipsBTN", u"tips_mc");
    openAndBack(u"helpBTN", u"help_mc");
    pointer->release(centreOf(u"titleScreen_mc/websiteBTN"));
    // A photo from the title, posted on the wall and shared everywhere.
    photo(u"titleScreen_mc/photoBTN");
    pointer->press(centreOf(u"photos_mc/consentDialog_mc/yesBTN"));
    // Gives the app time to send the upload. answer() does nothing when no request is waiting, so
    // answering too early would leave the post without a reply.
    time.advanceSeconds(1);
    f.http.answer(fake::FakeHttp::ok("base=wall.test/gallery/photos&filename=a.jpg"));
    time.settle();
    for (const char16_t* b :
         {u"photos_mc/saveBTN", u"photos_mc/socialIcons_mc/facebookBTN",
          u"photos_mc/socialIcons_mc/twitterBTN", u"photos_mc/socialIcons_mc/instagramBTN"})
        tap(b);
    tap(u"photos_mc/donePhotoBTN");
    time.settle();

    // A cook of a T-bone and two burgers, with the bonus watched.
    tap(u"titleScreen_mc/startGrillingBTN");
    time.settle();
    // The t-bone is tapped on through four sides, the burgers need fewer, so the t-bone is the
    // last piece on the grill.
    place(1, piece("tbone"));
    place(2, piece("burger8oz"));
    place(3, piece("burger6oz"));
    tapPiece(1, piece("tbone"));
    time.settle();
    pointer->release(centreOf(u"adsForPointsBanner_mc/yesBTN"));
    f.ads.handlers.onScreenPresented();
    f.ads.handlers.onScreenDismissed();
    tapPiece(2, piece("burger8oz"));
    tapPiece(3, piece("burger6oz"));
    // Position 3 is finished before position 2, which is why the 6oz burger comes before the 8oz
    // one in the expected list.
    finish(3, piece("burger6oz")); // the burger's first side runs on
    finish(2, piece("burger8oz"));
    // Each round lets the current side end and taps the piece on to side 2, 3 and 4. The run after
    // the loop ends the fourth side, which needs no further tap.
    for (int side = 2; side <= 4; ++side) {
        runSide(1);
        tapPiece(1, piece("tbone"));
    }
    runSide(1);
    time.settle();
    ASSERT_EQ(el(u"completeCard_mc").y(), 0);

    // The card's buttons, a photo from there that is not posted, and done.
    tap(u"completeCard_mc/highScoresBTN");
    time.settle();
    tap(u"scores_mc/backBTN");
    time.settle();
    tap(u"completeCard_mc/showAchievementsBTN");
    time.settle();
    tap(u"achievements_mc/backBTN");
    time.settle();
    tap(u"completeCard_mc/shareBTN");
    photo(u"completeCard_mc/photoBTN");
    // Refusing consent is why the second "Photo Taken" has no "Photo Shared to" event after it.
    pointer->press(centreOf(u"photos_mc/consentDialog_mc/noBTN"));
    time.settle();
    tap(u"photos_mc/backBTN");
    time.settle();
    tap(u"completeCard_mc/doneBTN");
    time.settle();
    // The next cook's offer, declined.
    place(4, piece("chickenboneless"));
    tapPiece(4, piece("chickenboneless"));
    time.settle();
    pointer->release(centreOf(u"adsForPointsBanner_mc/noBTN"));

    // Compares the complete list, so an extra, missing or repeated event fails as surely as a
    // wrong order.
    EXPECT_EQ(f.tracker.pages, (QStringList{
                                   "App Opened - (Android)",
                                   "Highscores Viewed from Home Screen",
                                   "Achievements Viewed from Home Screen",
                                   "Tips Viewed from Home Screen",
                                   "Help Viewed from Home Screen",
                                   "Website Viewed from Home Screen",
                                   "Camera Viewed from Home Screen",
                                   "Photo Taken",
                                   "Photo Shared to Vedir Udov",
                                   "Posted to Social",
                                   "Photo Shared on Facebook",
                                   "Photo Shared on Twitter",
                                   "Photo Shared on Instagram",
                                   "Watched Ad for Points",
                                   "AdMob Shown (Android)",
                                   "Ad Bonus Points Awarded (Android)",
                                   "6oz Burger Grilled",
                                   "8oz Burger Grilled",
                                   "T-Bone Grilled",
                                   "Grilling Complete (Android)",
                                   "Highscores viewed from Complete Card",
                                   "Achievements viewed from Complete Card",
                                   "Social viewed from Complete Card",
                                   "Shared Score",
                                   "Camera viewed from Complete Card",
                                   "Photo Taken",
                                   "Declined to Watch Ad for Points",
                               }));
}

} // namespace
} // namespace ember::test
