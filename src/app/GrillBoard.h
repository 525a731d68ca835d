#pragma once

#include "catalogue/Catalogue.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/TapTracker.h"
#include "platform/Platform.h"

#include <memory>

namespace ember {

class Alerts;
class AdsForPoints;
class CookKeeper;
struct CookState;
class ChoiceMenus;
class Grill;
class GrillView;
class KitchenView;
class PageScroll;
class Scoring;
class Screens;

// The root of the app: loads the scene and the catalogue, builds the grill,
// the menus, scoring, the screens and the ad offer, wires the few events that
// pass between them (a piece is done, a cook has ended, the title was left),
// and runs the start-up the first time the board is shown.
class GrillBoard {
public:
    GrillBoard(Platform& platform, Runtime& runtime, Settings settings);
    ~GrillBoard();
    GrillBoard(const GrillBoard&) = delete;
    GrillBoard& operator=(const GrillBoard&) = delete;

    // The board is on screen: the first call runs the start-up.
    void shown();
    bool started() const { return m_started; }

    Scene& scene() { return m_scene; }
    Node& root() const { return m_scene.root(); }
    Node& element(QStringView path) const { return root().at(path); }
    const Catalogue& catalogue() const { return m_catalogue; }
    const DeviceInfo& device() const { return m_device; }

    Grill& grill() const { return *m_grill; }
    GrillView& view() const { return *m_view; }
    ChoiceMenus& menus() const { return *m_menus; }
    Scoring& scoring() const { return *m_scoring; }
    Screens& screens() const { return *m_screens; }
    AdsForPoints& ads() const { return *m_ads; }

    // The operations the events lead to.
    void showTitleScreen();
    // Scores the piece just finished on position n: its counters and event,
    // its points on the position and on the lifetime total.
    void calculateGrillPoints(int n);
    void checkAllCookingDone();
    void showCompleteCard();
    void removeCompleteCard();
    void adjustPointsIcon();
    // What Escape presses: the back button of the screen on top, Keep
    // cooking on the quit question, the home button on the board; nothing
    // on the title and the completion card.
    Node* escapeTarget() const;
    // What a screen reader calls the piece an icon shows, by the catalogue's
    // caption with its kind where the caption alone does not say it ("6 oz
    // burger", "Boneless chicken"); empty for an icon that is no piece.
    QString spokenPieceName(const QString& icon) const;
    // Whether a banner's text calls the user to the grill: FLIP or DONE.
    static bool callsToAct(const QString& bannerText);
    // A picture was given to the app from outside (dropped on the window):
    // the camera takes it if it is waiting for one.
    void pictureOffered();
    // Asked when the app is to close: true when it may close now; mid-cook
    // it asks first, over whatever is up, and quitAnyway runs if the user
    // says so.
    bool mayClose(std::function<void()> quitAnyway);
    // What the wheel and the scrolling keys move: the page of the screen on
    // top, when it has one and nothing is asked over it.
    PageScroll* pageOnTop() const;
    // The kitchen view opens from the board when nothing is over it and
    // closes again; false when it does neither.
    bool toggleKitchenView();
    // The button the keyboard's focus starts on where there is a safe one:
    // the question's Keep (null: none).
    Node* keyboardDefault() const;
    KitchenView& kitchen() const { return *m_kitchen; }

    // The cook as it is stored: every position with a piece on it, the ad
    // offer, and the points total its finished pieces are counted in
    // (pointsTotal; the lifetime total when not given). Ends are on the app
    // clock.
    CookState cookState(std::optional<double> pointsTotal = std::nullopt) const;
    // Stores the cook if it changed since it was last stored.
    void saveCook(std::optional<double> pointsTotal = std::nullopt);

    TapTracker touch; // the one tracker of every button on the board itself
    static constexpr double kKitchenButtonX = 872; // the kitchen button's own place

private:
    class Actions;
    class Choices;
    class Displays;
    // Something is over the open kitchen view: the card or a screen.
    bool onTopOfKitchen() const;
    void startUp();
    void wire();
    // Puts back the cook the last run stored, under the title screen.
    void restoreCook();

    Platform& m_platform;
    Runtime& m_runtime;
    Settings m_settings;
    Scene m_scene;
    Catalogue m_catalogue;
    DeviceInfo m_device;
    bool m_started = false;
    // A piece has finished since the last cook ended.
    bool m_cookHasDone = false;
    // The cook has ended and its card is up: nothing is left to store.
    bool m_cookOver = false;
    // What the question asks while it is up.
    enum class Asked { TakeOff, Quit };
    Asked m_asked = Asked::TakeOff;
    Node* m_myPoints = nullptr;
    Node* m_pointsIcon = nullptr;
    std::unique_ptr<Actions> m_actions;
    std::unique_ptr<Choices> m_choices;
    std::unique_ptr<Alerts> m_alerts;
    std::unique_ptr<GrillView> m_view;
    std::unique_ptr<KitchenView> m_kitchen;
    std::unique_ptr<Displays> m_displays;
    std::unique_ptr<Grill> m_grill;
    std::unique_ptr<ChoiceMenus> m_menus;
    std::unique_ptr<Scoring> m_scoring;
    std::unique_ptr<Screens> m_screens;
    std::unique_ptr<AdsForPoints> m_ads;
    std::unique_ptr<CookKeeper> m_keeper;
    CallHandle m_signInCall;
};

} // namespace ember
