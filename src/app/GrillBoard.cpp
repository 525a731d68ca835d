#include "app/GrillBoard.h"

#include "app/CookKeeper.h"
#include "app/Screens.h"
#include "engine/Layout.h"
#include "engine/Tween.h"
#include "grill/Alerts.h"
#include "grill/Grill.h"
#include "grill/GrillView.h"
#include "grill/KitchenView.h"
#include "grill/Values.h"
#include "menus/ChoiceMenus.h"
#include "photos/CompleteCard.h"
#include "photos/PhotosScreen.h"
#include "platform/Numbers.h"
#include "scoring/AchievementsScreen.h"
#include "scoring/CookHistory.h"
#include "scoring/Scoring.h"
#include "screens/Question.h"
#include "screens/Toast.h"
#include "services/AdsForPoints.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace ember {

// What the screens may ask of the app.
class GrillBoard::Actions final : public AppActions {
public:
    // Only the reference is stored here, so this object can be made before m_screens and m_scoring
    // exist. Its methods dereference those pointers, so none may be called until the board's
    // constructor has filled them.
    explicit Actions(GrillBoard& board) : b(board) {}
    void startGrilling() override { b.m_screens->removeTitleScreen(); }
    void showScreen(Screen s) override { b.m_screens->show(s); }
    void removeScreen(Screen s) override { b.m_screens->remove(s); }
    void showLeaderboard() override { b.m_scoring->showLeaderboard(); }
    void startCamera() override { b.m_screens->photos().startCamera(); }
    // Goes through the board and not straight to the screens, because ending a cook must also
    // clear the grill, the menus and the earned points.
    void endCook() override { b.removeCompleteCard(); }
    void sendEvent(const QString& text) override { b.m_platform.tracker.pageView(text); }
    void earnPoints(double points) override { b.m_scoring->addPoints(points); }
    void showMessage(const QString& text) override { b.m_screens->toast().show(text); }

private:
    GrillBoard& b;
};

// What a choice on the menus does: it lands on the grill.
class GrillBoard::Choices final : public ChoiceTarget {
public:
    explicit Choices(GrillBoard& board) : b(board) {}
    // A piece whose choice is complete is stored at once.
    void kindChosen(int n, MeatKind kind) override { b.m_grill->kindChosen(n, kind); }
    void cutChosen(int n, const PieceInfo& cut) override { b.m_grill->cutChosen(n, cut); }
    void donenessChosen(int n, Doneness d) override {
        b.m_grill->donenessChosen(n, d);
        b.saveCook();
    }
    void optionChosen(int n, const PieceInfo& p) override {
        b.m_grill->optionChosen(n, p);
        b.saveCook();
    }
    void choiceAbandoned(int selected) override {
        b.m_grill->choiceAbandoned(selected);
        b.saveCook();
    }

private:
    GrillBoard& b;
};

namespace {
QString catalogueFile(const Runtime& runtime) {
    return runtime.catalogueFile.isEmpty()
               ? QDir(runtime.layoutsDir).filePath(QStringLiteral("../catalogue.json"))
               : runtime.catalogueFile;
}

// Every position's piece as the cook history names it, with what it earned
// in this cook.
std::vector<CookRecord::Piece> cookPositions(const Grill& grill) {
    std::vector<CookRecord::Piece> positions;
    for (int n = 1; n <= kGrillCount; ++n)
        positions.push_back(
            {grill.captionFor(n, 0, Grill::Wording::Recorded), grill.slot(n).sessionPoints()});
    return positions;
}
} // namespace

// The grill's two displays: the board's own view and the kitchen view.
class GrillBoard::Displays final : public SlotDisplay {
public:
    Displays(SlotDisplay& board, SlotDisplay& kitchen) : m_all{&board, &kitchen} {}
    void show(int n, SlotPart part, bool shown) override {
        each([&](SlotDisplay& d) { d.show(n, part, shown); });
    }
    void showIcon(int n, int icon, bool shown) override {
        each([&](SlotDisplay& d) { d.showIcon(n, icon, shown); });
    }
    void setIconFrame(int n, int icon, int frame) override {
        each([&](SlotDisplay& d) { d.setIconFrame(n, icon, frame); });
    }
    void setBannerText(int n, const QString& text) override {
        each([&](SlotDisplay& d) { d.setBannerText(n, text); });
    }
    void setBannerTint(int n, const QColor& tint) override {
        each([&](SlotDisplay& d) { d.setBannerTint(n, tint); });
    }
    void setCaption(int n, const QString& text) override {
        each([&](SlotDisplay& d) { d.setCaption(n, text); });
    }
    void setGaugeFrame(int n, const QString& label) override {
        each([&](SlotDisplay& d) { d.setGaugeFrame(n, label); });
    }
    void zoomGauge(int n, bool enlarged) override {
        each([&](SlotDisplay& d) { d.zoomGauge(n, enlarged); });
    }
    void setIconTappable(int n, int icon, bool tappable) override {
        each([&](SlotDisplay& d) { d.setIconTappable(n, icon, tappable); });
    }

private:
    template <class Fn> void each(const Fn& fn) {
        for (SlotDisplay* d : m_all)
            fn(*d);
    }
    std::array<SlotDisplay*, 2> m_all;
};

GrillBoard::GrillBoard(Platform& platform, Runtime& runtime, Settings settings)
    : m_platform(platform), m_runtime(runtime), m_settings(std::move(settings)),
      m_scene(loadLayout(runtime.layoutsDir, QStringLiteral("board.json"), runtime.art)),
      m_catalogue(Catalogue::load(catalogueFile(runtime))) {
    m_myPoints = &element(u"myPoints");
    m_pointsIcon = &element(u"pointsIcon_mc");
    m_actions = std::make_unique<Actions>(*this);
    m_choices = std::make_unique<Choices>(*this);
    m_alerts = std::make_unique<Alerts>(platform.audio);
    m_view = std::make_unique<GrillView>(root(), m_catalogue, runtime.tweener, touch);
    m_kitchen = std::make_unique<KitchenView>(element(u"kitchenView_mc"));
    m_displays = std::make_unique<Displays>(*m_view, *m_kitchen);
    m_grill = std::make_unique<Grill>(m_catalogue, runtime.scheduler, *m_displays, *m_alerts);
    m_menus = std::make_unique<ChoiceMenus>(root(), m_catalogue, runtime.tweener, runtime.scheduler,
                                            *m_choices);
    m_scoring =
        std::make_unique<Scoring>(platform, m_settings, m_catalogue, m_device, runtime.scheduler);
    m_screens = std::make_unique<Screens>(root(), runtime, *m_actions, platform, m_settings,
                                          m_scoring->counts, m_scoring->totalPoints);
    m_ads = std::make_unique<AdsForPoints>(element(u"adsForPointsBanner_mc"), runtime.tweener,
                                           platform.ads, platform.log, *m_actions, m_device,
                                           m_settings);
    m_keeper = std::make_unique<CookKeeper>(platform.cookState, platform.log, m_catalogue);
    wire();

    m_platform.tracker.configure(m_settings.analyticsAccount, m_settings.analyticsMode);
    m_platform.device.setAccessibility(
        QCoreApplication::translate("GrillBoard", "Emberlord grill board"),
        QCoreApplication::translate("GrillBoard", "A grill timer with six grill positions"));
}

// Defined here because the header only forward-declares the parts, and unique_ptr needs the
// complete types to delete them. Members go in reverse order of declaration, so the grill is
// destroyed before the view and alerts it was given.
GrillBoard::~GrillBoard() = default;

void GrillBoard::wire() {
    // From the end of a cook until its card is put away the board belongs
    // to the cook that has ended: a piece started in the half second before
    // the card slides in would cook under it and end the cook again.
    m_grill->tapsBlocked = [this] { return m_menus->choosing() || m_cookOver; };
    m_grill->onSelectorTapped = [this](int n) { m_menus->begin(n); };
    CookNotices& notices = m_platform.notices;
    m_grill->onPositionEmptied = [this, &notices](int) {
        m_menus->forgetChoice();
        notices.cookingChanged(m_grill->anyCooking());
        saveCook();
    };
    m_grill->onSideStarted = [this, &notices](int) {
        m_ads->showAdsForPoints();
        notices.cookingChanged(true);
        saveCook();
    };
    m_grill->onSideEnded = [this, &notices](int n, bool done) {
        notices.sideEnded(n, m_grill->captionFor(n), done);
        if (!done)
            saveCook();
    };
    m_grill->onTimeAdded = [this](int) { saveCook(); };
    m_grill->confirmTakeOff = [this](int n, std::function<void()> takeOff) {
        const PieceInfo* piece = m_grill->placedPiece(n);
        if (!piece) {
            takeOff();
            return;
        }
        m_asked = Asked::TakeOff;
        m_screens->question().ask(
            QCoreApplication::translate("GrillBoard", "Take the %1 off? It will not score.")
                .arg(m_catalogue.nameInSentence(*piece)),
            QCoreApplication::translate("GrillBoard", "Take off"),
            QCoreApplication::translate("GrillBoard", "Keep"), std::move(takeOff));
    };
    m_grill->onPieceDone = [this, &notices](int n) {
        calculateGrillPoints(n);
        m_cookHasDone = true;
        notices.cookingChanged(m_grill->anyCooking());
        checkAllCookingDone();
    };
    // Taking off the last piece on the heat ends a cook that has a finished
    // piece in the same way as the last DONE does: otherwise no card would
    // ever show the cook's points, and its counters and its history line
    // would be lost when the app ends. A cook of only cancelled pieces has
    // nothing to end.
    m_grill->onTakenOff = [this](int) {
        if (m_cookHasDone)
            checkAllCookingDone();
    };
    m_scoring->onTotalShown = [this](double total) {
        m_myPoints->setText(wholeNumberText(total));
        adjustPointsIcon();
    };
    m_scoring->onPointsSaved = [this] { m_grill->resetGrillPoints(); };
    m_scoring->refillAchievements = [this] { m_screens->achievements().calculateAchievements(); };
    m_scoring->tellUser = [this](const QString& line) { m_screens->toast().show(line); };
    m_scoring->showLocalScores = [this] { m_screens->show(Screen::Scores); };
    m_screens->onTitleLeft = [this] { m_alerts->titleLeft(); };
    m_keeper->tellUser = [this](const QString& line) { m_screens->toast().show(line); };
}

QString GrillBoard::spokenPieceName(const QString& icon) const {
    const PieceInfo* p = m_catalogue.pieceByIcon(icon);
    if (!p)
        return {};
    if (p->kind == MeatKind::Steak)
        return Catalogue::shown(p->caption);
    // "Boneless chicken", "Bone-In pork chop": the option, then the kind as a
    // sentence names it. A language that names the kind first ("el pollo sin
    // hueso") has the option inside its sentence, where its label's capital
    // goes; a noun's own capital further in ("ohne Knochen") stays.
    const QString pattern =
        QCoreApplication::translate("GrillBoard", "%1 %2", "option, then the kind");
    QString option = Catalogue::shown(p->caption);
    if (!pattern.startsWith(QLatin1String("%1")) && !option.isEmpty())
        option[0] = option[0].toLower();
    return pattern.arg(option, m_catalogue.nameInSentence(*p));
}

bool GrillBoard::callsToAct(const QString& bannerText) {
    // Asked at every tick of every banner: a countdown, made of nothing but
    // digits, a colon and perhaps a minus, is no word in any language, and
    // is told without looking the words up in the translations.
    const bool countdown =
        !bannerText.isEmpty() && std::all_of(bannerText.cbegin(), bannerText.cend(), [](QChar c) {
            return c.isDigit() || c == u':' || c == u'-';
        });
    return !countdown && (bannerText == values::flip() || bannerText == values::done());
}

void GrillBoard::pictureOffered() {
    m_screens->photos().pictureOffered();
}

bool GrillBoard::mayClose(std::function<void()> quitAnyway) {
    if (!m_started || !m_grill->anyCooking())
        return true;
    // A close is answered whatever is up. The quit question takes the place
    // of a take-off question, whose piece then stays on as Keep would leave
    // it; a second close while the quit question is up leaves it as it is.
    Question& question = m_screens->question();
    if (question.isOpen() && m_asked == Asked::Quit)
        return false;
    m_asked = Asked::Quit;
    question.ask(
        QCoreApplication::translate(
            "GrillBoard", "Quit? The cook will wait, but its alarms stay silent till you return."),
        QCoreApplication::translate("GrillBoard", "Quit"),
        QCoreApplication::translate("GrillBoard", "Keep cooking"), std::move(quitAnyway));
    return false;
}

Node* GrillBoard::escapeTarget() const {
    if (m_screens->question().isOpen())
        return &m_screens->question().keepButton();
    if (m_kitchen->isOpen() && !onTopOfKitchen())
        return &m_kitchen->backButton();
    if (Node* back = m_screens->backButtonOnTop())
        return back;
    const auto onStage = [](const Node& n) { return n.isVisible() && n.y() == 0; };
    if (onStage(element(u"titleScreen_mc")) || onStage(element(u"completeCard_mc")))
        return nullptr;
    for (const auto& child : root().children())
        if (child->name().startsWith(u"choose") && onStage(*child))
            return child->find(u"backBTN");
    return &element(u"homeBTN");
}

bool GrillBoard::onTopOfKitchen() const {
    // What can come over the kitchen view: the menus (never while it is
    // open), the card and the screens.
    for (const auto& child : root().children())
        if (child->isVisible() && child->y() == 0 && child->name() != u"kitchenView_mc" &&
            (child->name().startsWith(u"choose") || child->name() == u"completeCard_mc" ||
             child->name() == u"titleScreen_mc"))
            return true;
    return m_screens->backButtonOnTop() != nullptr;
}

Node* GrillBoard::keyboardDefault() const {
    return m_screens->question().isOpen() ? &m_screens->question().keepButton() : nullptr;
}

bool GrillBoard::toggleKitchenView() {
    // A question waits for its answer.
    if (m_screens->question().isOpen())
        return false;
    if (m_kitchen->isOpen()) {
        if (onTopOfKitchen())
            return false;
        m_kitchen->setOpen(false);
        return true;
    }
    // Only from the board itself, with nothing over it.
    if (escapeTarget() != &element(u"homeBTN"))
        return false;
    m_kitchen->setOpen(true);
    return true;
}

PageScroll* GrillBoard::pageOnTop() const {
    // The question holds the keys and the wheel while it is up.
    return m_screens->question().isOpen() ? nullptr : m_screens->pageOnTop();
}

void GrillBoard::shown() {
    if (m_started)
        return;
    // Set before startUp() runs, so that a further call to shown() from within it returns at once.
    m_started = true;
    startUp();
}

void GrillBoard::startUp() {
    // Warm up both sounds silently, so that the first real alert plays at once.
    m_alerts->warmUp();

    m_device.currentOS.clear();
    m_device.deviceOS = m_platform.device.manufacturer();
    m_device.resolutionY = m_platform.device.resolutionY();
    m_platform.device.setRunInBackground(true);
    m_platform.display.setScaleMode(m_device.resolutionY == 1136 ? ScaleMode::None
                                                                 : ScaleMode::FitAspect);
    m_platform.display.setSmoothing(false);
    if (m_device.deviceOS.contains(u"Android"))
        m_device.currentOS = QStringLiteral("Android");
    if (m_device.deviceOS.contains(u"iOS"))
        m_device.currentOS = QStringLiteral("iOS");
    if (m_device.currentOS == u"Android") {
        element(u"titleScreen_mc/logo_mc").setY(84.55);
        element(u"titleScreen_mc/startGrillingBTN").setY(274.95);
    }
    m_scoring->createGameServices();

    touch = TapTracker{};
    m_myPoints->setText(QStringLiteral("0"));
    m_ads->startAfresh();
    m_scoring->startAfresh();
    m_grill->startUp();
    m_menus->forgetChoice();

    m_platform.tracker.pageView(QStringLiteral("App Opened - (") + m_device.currentOS + u')');

    TapButton{element(u"homeBTN"), root(), touch}.attach(QStringLiteral("fl_homeBTN1"),
                                                         QStringLiteral("fl_homeBTN2"),
                                                         [this] { showTitleScreen(); });
    m_view->attach(*m_grill);
    TapButton{element(u"kitchenBTN"), root(), touch}.attach(QStringLiteral("fl_kitchenBTN1"),
                                                            QStringLiteral("fl_kitchenBTN2"),
                                                            [this] { toggleKitchenView(); });
    m_kitchen->attach(*m_grill);
    // At the app's exit a record that could not be stored is tried once more;
    // activation changes nothing.
    m_platform.device.onExiting([this] { m_scoring->storeUnsaved(); });
    m_platform.device.onActivated([] {});

    m_scoring->openRecords();
    restoreCook();

    if (!m_ads->init(m_settings.adUnitIds))
        return;
    m_signInCall = m_runtime.scheduler.callLater(1.0, [this] { m_scoring->signInGameServices(); });
    if (m_device.currentOS != u"Android")
        return;
    DebugLog& log = m_platform.log;
    m_platform.googlePlay.setHandlers({
        [&log] { log.write(QStringLiteral("Google Play Games: signed in")); },
        [&log] { log.write(QStringLiteral("Google Play Games: sign-in failed")); },
        [&log] { log.write(QStringLiteral("Google Play Games: signed out")); },
        [&log] { log.write(QStringLiteral("Google Play Games: score submitted")); },
        [&log] { log.write(QStringLiteral("Google Play Games: score submission failed")); },
    });
}

void GrillBoard::showTitleScreen() {
    m_runtime.tweener.to(element(u"titleScreen_mc"), {{{Prop::Y, 0}}, 0.6, Ease::OutExpo, 0, {}});
}

void GrillBoard::calculateGrillPoints(int n) {
    GrillSlot& s = m_grill->slot(n);
    s.score(m_scoring->countFinishedPiece(s.chosenPiece()));
    // The cook is stored as scored, with the total the points are going
    // into, before that total is: whatever stops the app in between, the
    // next start finds the piece scored, and a total below the stored one
    // is made up to it there (restoreCook). Stored the other way round, a
    // crash in between would score the piece a second time.
    saveCook(m_scoring->currentPoints + s.points());
    m_scoring->addPoints(s.points());
}

CookState GrillBoard::cookState(std::optional<double> pointsTotal) const {
    CookState state;
    state.pointsTotal = pointsTotal.value_or(m_scoring->currentPoints);
    state.adOffered = m_ads->adForPointsSeen;
    state.adBonusOwed = m_ads->eligibleForAdPoints;
    if (m_cookOver)
        return state;
    for (int n = 1; n <= kGrillCount; ++n)
        if (std::optional<SavedPosition> p = m_grill->saved(n))
            state.positions.push_back(*p);
    return state;
}

void GrillBoard::saveCook(std::optional<double> pointsTotal) {
    if (m_started)
        m_keeper->save(cookState(pointsTotal), m_runtime.scheduler.nowMs());
}

void GrillBoard::restoreCook() {
    std::optional<CookState> state =
        m_keeper->restore(double(m_platform.history.now().toMSecsSinceEpoch()),
                          m_runtime.scheduler.nowMs(), m_runtime.timeScale);
    if (!state)
        return;
    // A piece scored into a total whose store a crash cut short: the total
    // is made up to what the cook was scored into.
    if (state->pointsTotal > m_scoring->currentPoints) {
        m_platform.log.write(
            QStringLiteral("points total %1 is below the %2 the stored cook was scored into; "
                           "made up to it")
                .arg(wholeNumberText(m_scoring->currentPoints),
                     wholeNumberText(state->pointsTotal)));
        m_scoring->addPoints(state->pointsTotal - m_scoring->currentPoints);
    }
    m_ads->adForPointsSeen = state->adOffered;
    m_ads->eligibleForAdPoints = state->adBonusOwed;
    if (state->positions.empty())
        return;
    m_alerts->holdUntilTitleLeft();
    // Every position is back before any side is ended, so that the first
    // piece found done does not end a cook whose other pieces still cook.
    for (const SavedPosition& p : state->positions) {
        m_grill->restore(p);
        if (p.banner == BannerState::Done) {
            // Its counts are stored at the end of the cook, which has not
            // come yet: they are counted again (its points are in the total).
            m_scoring->counts.kind(p.piece->kind) += 1;
            m_scoring->counts.piece(*p.piece) += 1;
            m_cookHasDone = true;
        }
        if (p.banner == BannerState::Flip)
            m_alerts->playAlarm();
    }
    m_platform.notices.cookingChanged(m_grill->anyCooking());
    // Sides that ran out while the app was closed end now, in the order they
    // ran out: FLIP, or DONE and scored as at any other end.
    std::vector<const SavedPosition*> counting;
    for (const SavedPosition& p : state->positions)
        if (p.banner == BannerState::Counting)
            counting.push_back(&p);
    std::stable_sort(
        counting.begin(), counting.end(),
        [](const SavedPosition* a, const SavedPosition* b) { return *a->endsAt < *b->endsAt; });
    for (const SavedPosition* p : counting)
        m_grill->updateTime(p->position);
    // A cook whose last piece was done before the app stopped ends now.
    if (m_cookHasDone && !m_grill->anyCooking() && !m_cookOver)
        checkAllCookingDone();
    saveCook();
}

void GrillBoard::checkAllCookingDone() {
    if (m_grill->anyCooking())
        return;
    m_cookHasDone = false;
    // A question still up is about a cook that is over: a piece to take off
    // that is done now, or a running cook to quit. It goes, so that the card
    // is seen, and a close from now on quits at once.
    m_screens->question().dismiss();
    m_ads->rearm();
    // The cook is over before its history line and its counts are stored:
    // a crash in between loses them rather than ending the cook twice.
    m_cookOver = true;
    saveCook();
    // The positions still hold the finished pieces; Done clears them.
    const CookRecord cook = finishedCook(cookPositions(*m_grill), m_platform.history.now());
    m_screens->completeCard().setPoints(wholeNumberText(m_scoring->cookEnded(cook.points)));
    m_platform.history.append(cook);
    showCompleteCard();
    m_scoring->saveMeat();
    m_scoring->reportPoints();
}

void GrillBoard::showCompleteCard() {
    m_screens->showCompleteCard(m_device.currentOS, [this] { m_grill->resetGrills(); });
}

void GrillBoard::removeCompleteCard() {
    // The card's arrival also puts the icons on their first frames, but a
    // Done tapped while it is still sliding in takes that move over, and the
    // next raw piece must not show a grilled picture.
    m_grill->resetGrills();
    m_menus->dismiss();
    m_grill->clearAfterCook();
    m_scoring->pointsEarned = 0;
    m_cookOver = false;
    m_screens->removeCompleteCard();
}

void GrillBoard::adjustPointsIcon() {
    m_pointsIcon->setX(m_myPoints->x() - 48);
    // The kitchen view's button keeps its place left of the total until a
    // total of six digits and more needs the room: then it goes along.
    Node& kitchen = element(u"kitchenBTN");
    kitchen.setX(std::min(kKitchenButtonX, m_pointsIcon->x() - kitchen.bounds().width() - 8));
}

} // namespace ember
