#include "app/GrillBoard.h"

#include "engine/Layout.h"
#include "engine/Tween.h"
#include "grill/ChoiceMenu.h"
#include "photos/CompleteCard.h"
#include "photos/PhotosScreen.h"
#include "scoring/AchievementsScreen.h"
#include "screens/HelpScreen.h"
#include "screens/TipsScreen.h"
#include "screens/TitleScreen.h"
#include "services/AdsForPoints.h"

namespace ember {

using namespace values;

namespace {

QString indexed(const char* head, int n, const char* tail = "") {
    return QLatin1String(head) + QString::number(n) + QLatin1String(tail);
}

} // namespace

GrillBoard::GrillBoard(Platform& platform, Runtime& runtime, Settings settings)
    : m_platform(platform), m_runtime(runtime), m_settings(std::move(settings)),
      m_scene(loadLayout(runtime.layoutsDir, QStringLiteral("board.json"), runtime.art)) {
    bindSlotNodes();
    m_myPoints = &element(u"myPoints");
    m_pointsIcon = &element(u"pointsIcon_mc");

    // Every overlay is built now, with the board, and attaches its own buttons.
    m_title = std::make_unique<TitleScreen>(*this, element(u"titleScreen_mc"));
    m_meatMenu = std::make_unique<ChoiceMenu>(*this, element(u"chooseMeatMenu_mc"));
    m_steakTypeMenu = std::make_unique<ChoiceMenu>(*this, element(u"chooseSteakType_mc"));
    m_donenessMenu = std::make_unique<ChoiceMenu>(*this, element(u"chooseSteakDoneness_mc"));
    m_burgerMenu = std::make_unique<ChoiceMenu>(*this, element(u"chooseBurgerSize_mc"));
    m_chickenMenu = std::make_unique<ChoiceMenu>(*this, element(u"chooseChickenOption_mc"));
    m_porkChopMenu = std::make_unique<ChoiceMenu>(*this, element(u"choosePorkChopOption_mc"));
    m_completeCard = std::make_unique<CompleteCard>(*this, element(u"completeCard_mc"));
    m_achievements = std::make_unique<AchievementsScreen>(*this, element(u"achievements_mc"));
    m_photos = std::make_unique<PhotosScreen>(*this, element(u"photos_mc"));
    m_tips = std::make_unique<TipsScreen>(*this, element(u"tips_mc"));
    m_help = std::make_unique<HelpScreen>(*this, element(u"help_mc"));
    m_ads = std::make_unique<AdsForPoints>(*this, element(u"adsForPointsBanner_mc"));
    wireChoiceMenus();

    m_platform.tracker.configure(m_settings.analyticsAccount, m_settings.analyticsMode);
    m_platform.device.setAccessibility(QStringLiteral("Emberlord grill board"),
                                       QStringLiteral("A grill timer with six grill positions"));
}

GrillBoard::~GrillBoard() = default;

void GrillBoard::shown() {
    if (m_started)
        return;
    m_started = true;
    startUp();
}

void GrillBoard::bindSlotNodes() {
    for (int n = 1; n <= kGrillCount; ++n) {
        SlotNodes& s = m_slotNodes[n - 1];
        s.selector = &element(indexed("grillSelector", n, "BTN"));
        for (size_t i = 0; i < MeatIcons.size(); ++i)
            s.icons[i] = &element(MeatIcons[i] + QString::number(n));
        s.banner = &element(indexed("grill", n, "Banner_mc"));
        s.bannerText = &element(indexed("grillBannerText", n));
        s.temp = &element(indexed("grill", n, "Temp"));
        s.plus10 = &element(indexed("plus10_", n, "BTN"));
        s.cancel = &element(indexed("cancel", n, "BTN"));
    }
}

void GrillBoard::startUp() {
    // Warm up both sounds silently, so that the first real alert plays at once.
    myTransform1 = 0;
    myTransform3 = 0;
    alarmSound = m_platform.audio.load(QStringLiteral("Alarm"));
    doneSound = m_platform.audio.load(QStringLiteral("Done"));
    myChannel1 = alarmSound->play(0, myTransform1);
    myChannel3 = doneSound->play(0, myTransform3);

    currentOS.clear();
    deviceOS = m_platform.device.manufacturer();
    resolutionY = m_platform.device.resolutionY();

    m_platform.device.setRunInBackground(true);

    m_platform.display.setScaleMode(resolutionY == 1136 ? ScaleMode::None : ScaleMode::FitAspect);
    m_platform.display.setSmoothing(false);

    if (deviceOS.contains(u"Android"))
        currentOS = QStringLiteral("Android");
    if (deviceOS.contains(u"iOS"))
        currentOS = QStringLiteral("iOS");

    if (currentOS == u"Android") {
        element(u"titleScreen_mc/logo_mc").setY(84.55);
        element(u"titleScreen_mc/startGrillingBTN").setY(274.95);
    }

    if (m_platform.googlePlay.isSupported()) {
        m_platform.googlePlay.create();
        m_googlePlayCreated = true;
    }
    if (currentOS == u"iOS") {
        if (!m_platform.gameCenter.isSupported()) {
            debug(QStringLiteral("Game Center is not supported on this device"));
        } else {
            m_platform.gameCenter.create();
            m_gameCenterCreated = true;
            if (!m_platform.gameCenter.isAvailable())
                debug(QStringLiteral("Game Center is not available on this device"));
        }
    }

    touch = TapTracker{};

    m_myPoints->setText(QStringLiteral("0"));

    adForPointsSeen = False;
    eligibleForAdPoints = False;

    counts = LifetimeCounts{};

    for (int n = 1; n <= kGrillCount; ++n) {
        GrillSlot& s = slot(n);
        s.sessionPoints = 0;
        s.points = 0;
        s.clearChoice();
    }
    grillSelected = 0;
    currentMeatType = NotSet;

    for (const SlotNodes& s : m_slotNodes) {
        s.temp->setVisible(false);
        s.cancel->setVisible(false);
        s.plus10->setVisible(false);
        for (Node* icon : s.icons)
            icon->setVisible(false);
        s.banner->setVisible(false);
        s.bannerText->setVisible(false);
    }

    sendEvent(QStringLiteral("App Opened - (") + currentOS + u')');

    // Home button, grill selectors and meat icons.
    TapButton{element(u"homeBTN"), root(), touch}.attach(QStringLiteral("fl_homeBTN1"),
                                                         QStringLiteral("fl_homeBTN2"),
                                                         [this] { showTitleScreen(); });
    for (int n = 1; n <= kGrillCount; ++n) {
        TapButton{*slotNodes(n).selector, root(), touch}.attach(
            indexed("fl_grillSelector", n, "BTN1"), indexed("fl_grillSelector", n, "BTN2"),
            [this, n] {
                if (m_choosing)
                    return;
                m_choosing = true;
                slotNodes(n).selector->setVisible(false);
                grillSelected = n;
                showChooseMeatMenu();
            });
    }
    for (int n = 1; n <= kGrillCount; ++n) {
        for (int i = 0; i < int(MeatIcons.size()); ++i) {
            Node& icon = *slotNodes(n).icons[i];
            icon.attach(PointerEventType::Press,
                        QStringLiteral("fl_") + MeatIcons[i] + QString::number(n) + "BTN1",
                        TapButton{icon, root(), touch}.pressHandler());
        }
        attachIconReleases(n);
    }

    myColorTransform = QColor();
    for (int n = 1; n <= kGrillCount; ++n) {
        slot(n).cookingTime = 120;
        slot(n).countdownTimer = scheduler().createTimer(1000, [this, n] { updateTime(n); });
    }
    pointsEarned = 0;

    for (int n = 1; n <= kGrillCount; ++n)
        TapButton{*slotNodes(n).plus10, root(), touch}.attach(indexed("fl_plus10_", n, "BTN1"),
                                                              indexed("fl_plus10_", n, "BTN2"),
                                                              [this, n] { plus10Tapped(n); });
    for (int n = 1; n <= kGrillCount; ++n) {
        const double tolerance = n == 6 ? kLastCancelTolerance : kTapTolerance;
        TapButton{*slotNodes(n).cancel, root(), touch, tolerance}.attach(
            indexed("fl_cancel", n, "BTN1"), indexed("fl_cancel", n, "BTN2"),
            [this, n] { cancelTapped(n); });
    }

    m_platform.device.onExiting([this] { onAppExit(); });
    m_platform.device.onActivated([this] { onAppEnter(); });

    for (int n = 1; n <= kGrillCount; ++n) {
        slot(n).tempZoomed = False;
        TapButton{*slotNodes(n).temp, root(), touch}.attach(indexed("fl_grill", n, "Temp1"),
                                                            indexed("fl_grill", n, "Temp2"),
                                                            [this, n] { tempTapped(n); });
    }

    currentPoints = 0;
    totalPoints = 0;

    soTotal = &m_platform.records.open(QStringLiteral("HighScoreData"));
    loadScore();
    soMeat = &m_platform.records.open(QStringLiteral("MeatData"));
    loadMeat();

    if (!m_platform.ads.isSupported())
        return;
    m_platform.ads.init(m_settings.adUnitIds);
    m_platform.ads.setHandlers({
        [this] { debug(QStringLiteral("ads: no advertisement could be had")); },
        [this] { debug(QStringLiteral("ads: an advertisement arrived")); },
        [this] { sendEvent(QStringLiteral("AdMob Shown (") + currentOS + u')'); },
        [this] { debug(QStringLiteral("ads: advertisement screen closed")); },
        [this] { debug(QStringLiteral("ads: the user left the app through an advertisement")); },
    });

    m_signInCall = scheduler().callLater(1.0, [this] { signInGameServices(); });

    if (currentOS != u"Android")
        return;
    m_platform.googlePlay.setHandlers({
        [this] { debug(QStringLiteral("Google Play Games: signed in")); },
        [this] { debug(QStringLiteral("Google Play Games: sign-in failed")); },
        [this] { debug(QStringLiteral("Google Play Games: signed out")); },
        [this] { debug(QStringLiteral("Google Play Games: score submitted")); },
        [this] { debug(QStringLiteral("Google Play Games: score submission failed")); },
    });
}

QString GrillBoard::iconReleaseId(int n, int icon) {
    return QStringLiteral("fl_") + MeatIcons[icon] + QString::number(n) + QStringLiteral("BTN2");
}

void GrillBoard::attachIconRelease(int n, int icon) {
    Node& node = *slotNodes(n).icons[icon];
    node.attach(PointerEventType::Release, iconReleaseId(n, icon),
                TapButton{node, root(), touch}.releaseHandler(
                    [this, n, icon] { meatIconTapped(n, icon); }));
}

void GrillBoard::attachIconReleases(int n) {
    for (int i = 0; i < int(MeatIcons.size()); ++i)
        attachIconRelease(n, i);
}

void GrillBoard::clearGrill(int n) {
    const SlotNodes& s = slotNodes(n);
    s.banner->setVisible(false);
    s.bannerText->setVisible(false);
    s.bannerText->setText(QString());
    removeGrillSteak(n);
    slot(n).steakDoneness = NotSet;
    for (int i = SteakIconCount; i < int(MeatIcons.size()); ++i)
        s.icons[i]->setVisible(false);
}

void GrillBoard::removeGrillSteak(int n) {
    for (int i = 0; i < SteakIconCount; ++i)
        slotNodes(n).icons[i]->setVisible(false);
}

void GrillBoard::resetGrills() {
    for (const SlotNodes& s : m_slotNodes)
        for (Node* icon : s.icons)
            icon->gotoFrame(1);
}

void GrillBoard::emptyPosition(int n) {
    const SlotNodes& s = slotNodes(n);
    s.cancel->setVisible(false);
    s.selector->setVisible(true);
    slot(n).clearChoice();
    grillSelected = 0;
    currentMeatType = NotSet;
    s.plus10->setVisible(false);
    for (Node* icon : s.icons)
        icon->setVisible(false);
    s.banner->setVisible(false);
    s.bannerText->setVisible(false);
    s.temp->setVisible(false);
}

void GrillBoard::removeCompleteCard() {
    // The card's arrival also puts the icons on their first frames, but a
    // Done tapped while it is still sliding in takes that move over, and the
    // next raw piece must not show a grilled picture.
    resetGrills();
    dismissChoiceMenus();
    for (int n = 1; n <= kGrillCount; ++n)
        clearGrill(n);
    pointsEarned = 0;
    for (GrillSlot& s : m_slots)
        s.sessionPoints = 0;
    for (int n = 1; n <= kGrillCount; ++n)
        emptyPosition(n);
    for (int n = 1; n <= kGrillCount; ++n)
        resetTimer(n);
    for (int n = 1; n <= kGrillCount; ++n)
        attachIconReleases(n);
    for (const SlotNodes& s : m_slotNodes)
        s.banner->setTint(QColor(0x66, 0x66, 0x66));
    slide(element(u"completeCard_mc"), 640, 0.6);
}

} // namespace ember
