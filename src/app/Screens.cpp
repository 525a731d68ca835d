/*
 * Builds the overlay screens on nodes of the board and moves them on and off by tweening their y.
 * show, remove and the calls for the completion card all end in slide. Where a screen stands is
 * kept nowhere but in its node: backButtonOnTop and pageOnTop read visibility and y back from it,
 * so a screen counts as open only while it rests at 0.
 */
#include "app/Screens.h"

#include "engine/Tween.h"
#include "photos/CompleteCard.h"
#include "photos/PhotosScreen.h"
#include "scoring/AchievementsScreen.h"
#include "scoring/ScoresScreen.h"
#include "screens/HelpScreen.h"
#include "screens/Question.h"
#include "screens/TipsScreen.h"
#include "screens/TitleScreen.h"
#include "screens/Toast.h"

namespace ember {

namespace {
constexpr double kSlide = 0.6; // seconds
constexpr double kBelow = 640;
constexpr double kAbove = -640;
constexpr double kPhotosAway = -760; // the photo screen is taller than the board
} // namespace

// The tweener and the app actions are kept as references, so both must outlive this object.
Screens::Screens(Node& board, Runtime& runtime, AppActions& app, Platform& platform,
                 const Settings& settings, const LifetimeCounts& counts,
                 const double& lifetimePoints)
    : m_tweener(runtime.tweener), m_app(app) {
    Tweener& tweener = runtime.tweener;
    Scheduler& scheduler = runtime.scheduler;
    ArtLibrary& art = runtime.art;
    m_title =
        std::make_unique<TitleScreen>(board.at(u"titleScreen_mc"), app, platform.browser, settings);
    m_card = std::make_unique<CompleteCard>(board.at(u"completeCard_mc"), app, platform.share,
                                            platform.log, settings, art);
    m_achievements =
        std::make_unique<AchievementsScreen>(board.at(u"achievements_mc"), app, counts);
    m_photos =
        std::make_unique<PhotosScreen>(board.at(u"photos_mc"), board.at(u"transitionPanel_mc"),
                                       tweener, scheduler, art, app, platform, settings);
    m_tips = std::make_unique<TipsScreen>(board.at(u"tips_mc"), app);
    m_help = std::make_unique<HelpScreen>(board.at(u"help_mc"), app, tweener, scheduler);
    m_question = std::make_unique<Question>(board.at(u"question_mc"));
    m_toast = std::make_unique<Toast>(board.at(u"toast_mc"), tweener);
    // The photo screen's buttons fill the bottom of the window; a share's
    // line there sits above them, where the one who pressed Share looks.
    std::vector<const Node*> photoButtons;
    for (const QStringView button :
         {u"photos_mc/takePhotoBTN", u"photos_mc/cropBTN", u"photos_mc/saveBTN",
          u"photos_mc/socialIcons_mc", u"photos_mc/donePhotoBTN", u"photos_mc/consentDialog_mc"})
        photoButtons.push_back(&board.at(button));
    // The toast gets pointers to nodes of the board, looked up once here.
    m_toast->keepClearOf(std::move(photoButtons));
    m_scores = std::make_unique<ScoresScreen>(board.at(u"scores_mc"), app, tweener, scheduler,
                                              platform.history, lifetimePoints);
}

// Defaulted here and not in the header, which only forward-declares the screens: unique_ptr needs
// the complete types to delete them.
Screens::~Screens() = default;

// The title and the completion card are not searched, so with only those on the stage the result
// is null.
Node* Screens::backButtonOnTop() const {
    // Topmost first, as the board lays them out.
    for (const Overlay* o : std::initializer_list<const Overlay*>{
             m_photos.get(), m_help.get(), m_tips.get(), m_scores.get(), m_achievements.get()}) {
        const Node& n = o->node();
        // The comparison is exact: a screen at y = -3 near the end of its slide is passed over,
        // and the next one in the list is tried.
        if (n.isVisible() && n.y() == 0) {
            Node& back = o->element(u"backBTN");
            // The first screen at rest ends the search even if its button is hidden; going on
            // would return the button of a screen covered by it.
            return back.effectiveVisible() ? &back : nullptr;
        }
    }
    return nullptr;
}

PageScroll* Screens::pageOnTop() const {
    // Keep this order the same as in backButtonOnTop, or the two could disagree about which screen
    // is on top.
    for (const Overlay* o : std::initializer_list<const Overlay*>{
             m_photos.get(), m_help.get(), m_tips.get(), m_scores.get(), m_achievements.get()}) {
        const Node& n = o->node();
        if (!n.isVisible() || n.y() != 0)
            continue;
        if (o == m_help.get())
            return &m_help->page();
        if (o == m_scores.get())
            return &m_scores->page();
        // A screen without a page still covers those below it, so their pages must not be offered
        // for scrolling.
        return nullptr;
    }
    return nullptr;
}

Node& Screens::node(Screen screen) const {
    switch (screen) {
    case Screen::Title:
        return m_title->node();
    case Screen::Achievements:
        return m_achievements->node();
    case Screen::Photos:
        return m_photos->node();
    case Screen::Tips:
        return m_tips->node();
    case Screen::Help:
        return m_help->node();
    case Screen::Scores:
        return m_scores->node();
    }
    return m_title->node();
}

void Screens::slide(Node& overlay, double toY, double delay, std::function<void()> onEnd) {
    m_tweener.to(overlay, {{{Prop::Y, toY}}, kSlide, Ease::OutExpo, delay, std::move(onEnd)});
}

void Screens::show(Screen screen) {
    if (screen == Screen::Scores)
        m_scores->refresh();
    slide(node(screen), 0);
}

void Screens::remove(Screen screen) {
    switch (screen) {
    case Screen::Title:
        removeTitleScreen();
        return;
    case Screen::Photos:
        slide(node(screen), kPhotosAway);
        return;
    // The callback captures this, so this object must still exist when the slide ends.
    case Screen::Help:
        // The page goes back to its top only once the screen has left.
        slide(node(screen), kAbove, 0, [this] { m_help->resetHowToPosition(); });
        return;
    case Screen::Achievements:
    case Screen::Tips:
    case Screen::Scores:
        slide(node(screen), kAbove);
        return;
    }
}

void Screens::removeTitleScreen() {
    slide(node(Screen::Title), kBelow);
    // Runs as soon as the slide is started, not when it ends. The test is needed because calling
    // an empty std::function throws.
    if (onTitleLeft)
        onTitleLeft();
}

void Screens::showCompleteCard(const QString& currentOS, std::function<void()> arrived) {
    // The event goes out at once, ahead of the delayed slide; for an OS name "X" it reads
    // "Grilling Complete (X)".
    m_app.sendEvent(QStringLiteral("Grilling Complete (") + currentOS + u')');
    slide(m_card->node(), 0, 0.5, std::move(arrived));
}

void Screens::removeCompleteCard() {
    slide(m_card->node(), kBelow);
}

} // namespace ember
