#pragma once

#include "platform/Platform.h"
#include "screens/AppActions.h"

#include <functional>
#include <memory>

namespace ember {

class ArtLibrary;
class PageScroll;
class Node;
class Tweener;
class Scheduler;
class TitleScreen;
class CompleteCard;
class AchievementsScreen;
class PhotosScreen;
class TipsScreen;
class HelpScreen;
class Question;
class Toast;
class ScoresScreen;
struct LifetimeCounts;

// The overlay screens over the board and their slides: on screen at y = 0,
// away above (-640) or below (640), 0.6 s with an exponential ease-out.
class Screens {
public:
    Screens(Node& board, Runtime& runtime, AppActions& app, Platform& platform,
            const Settings& settings, const LifetimeCounts& counts, const double& lifetimePoints);
    ~Screens();

    TitleScreen& title() const { return *m_title; }
    CompleteCard& completeCard() const { return *m_card; }
    AchievementsScreen& achievements() const { return *m_achievements; }
    PhotosScreen& photos() const { return *m_photos; }
    HelpScreen& help() const { return *m_help; }
    TipsScreen& tips() const { return *m_tips; }
    Question& question() const { return *m_question; }
    Toast& toast() const { return *m_toast; }
    ScoresScreen& scores() const { return *m_scores; }
    // The back button of the overlay screen on top, when one is fully on
    // the stage (a screen on its way in or out has none).
    Node* backButtonOnTop() const;
    // The scrolling page of the screen on top, when one is fully on the
    // stage and has one (the help page, the scores list).
    PageScroll* pageOnTop() const;

    void show(Screen screen);
    void remove(Screen screen);
    // The title leaves below; the hook runs with it (the alerts come on).
    void removeTitleScreen();
    std::function<void()> onTitleLeft;

    // The card comes half a second after the cook's end; arrived runs when it
    // is on screen.
    void showCompleteCard(const QString& currentOS, std::function<void()> arrived);
    void removeCompleteCard();

private:
    Node& node(Screen screen) const;
    void slide(Node& overlay, double toY, double delay = 0, std::function<void()> onEnd = {});

    Tweener& m_tweener;
    AppActions& m_app;
    std::unique_ptr<TitleScreen> m_title;
    std::unique_ptr<CompleteCard> m_card;
    std::unique_ptr<AchievementsScreen> m_achievements;
    std::unique_ptr<PhotosScreen> m_photos;
    std::unique_ptr<TipsScreen> m_tips;
    std::unique_ptr<HelpScreen> m_help;
    std::unique_ptr<Question> m_question;
    std::unique_ptr<Toast> m_toast;
    std::unique_ptr<ScoresScreen> m_scores;
};

} // namespace ember
