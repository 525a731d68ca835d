#pragma once

#include "app/Overlay.h"
#include "app/Platform.h"
#include "app/TapTracker.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "grill/GrillSlot.h"
#include "scoring/Counters.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ember {

class Tweener;
class TitleScreen;
class ChoiceMenu;
class CompleteCard;
class AchievementsScreen;
class PhotosScreen;
class TipsScreen;
class HelpScreen;
class AdsForPoints;

// The grill board: the six grill positions, the parent of every overlay
// screen and the owner of all app state. Built once; the start-up runs the
// first time the board is shown.
class GrillBoard {
public:
    GrillBoard(Platform& platform, Runtime& runtime, Settings settings);
    ~GrillBoard();
    GrillBoard(const GrillBoard&) = delete;
    GrillBoard& operator=(const GrillBoard&) = delete;

    // The board is on screen: the first call runs the start-up, later calls
    // do nothing.
    void shown();
    bool started() const { return m_started; }

    Scene& scene() { return m_scene; }
    Node& root() const { return m_scene.root(); }
    Node& element(QStringView path) const { return root().at(path); }
    Platform& platform() const { return m_platform; }
    Scheduler& scheduler() const { return m_runtime.scheduler; }
    Tweener& tweener() const { return m_runtime.tweener; }
    ArtLibrary& art() const { return m_runtime.art; }
    const Settings& settings() const { return m_settings; }
    void sendEvent(const QString& text) { m_platform.tracker.pageView(text); }
    void debug(const QString& line) { m_platform.log.write(line); }

    // Positions are numbered 1 to 6.
    GrillSlot& slot(int n) { return m_slots.at(n - 1); }
    const GrillSlot& slot(int n) const { return m_slots.at(n - 1); }
    const SlotNodes& slotNodes(int n) const { return m_slotNodes.at(n - 1); }

    // App lifecycle: neither changes anything.
    void onAppExit() {}
    void onAppEnter() {}

    // Emptying positions.
    void clearGrill(int n);
    void removeGrillSteak(int n);
    void resetGrills();
    void removeCompleteCard();

    // Screens and their slides.
    void showTitleScreen();
    void removeTitleScreen();
    void showAchievements();
    void removeAchievements();
    void showPhotos();
    void removePhotos();
    void showTips();
    void removeTips();
    void showHelp();
    void removeHelp();
    void resetHelpContent();
    void showCompleteCard();
    void showAdsForPoints();
    void removeAdsForPoints();
    void showChooseMeatMenu();
    void removeChooseMeatMenu();
    void removeChooseMeatMenuUp();
    void resetChooseMeatMenu();
    void showSteakTypeMenu();
    void removeSteakTypeMenu();
    void removeSteakTypeMenuUp();
    void resetSteakTypeMenu();
    void showSteakDonenessMenu();
    void removeSteakDonenessMenu();
    void removeSteakDonenessMenuUp();
    void resetSteakDonenessMenu();
    void showBurgerSizeMenu();
    void removeBurgerSizeMenu();
    void removeBurgerSizeMenuUp();
    void resetBurgerSizeMenu();
    void showChickenOptionMenu();
    void removeChickenOptionMenu();
    void removeChickenOptionMenuUp();
    void resetChickenOptionMenu();
    void showPorkChopOptionMenu();
    void removePorkChopOptionMenu();
    void removePorkChopOptionMenuUp();
    void resetPorkChopOptionMenu();

    // Cooking times: copy a row of the tables into the position's side times.
    void calculateSteakCookingTime(int n);
    void calculateBurgerCookingTime(int n);
    void calculateChickenCookingTime(int n);
    void calculatePorkChopCookingTime(int n);

    // Sides, countdowns and banners.
    void startGrilling(int n);
    void startTimer(int n);
    void updateTime(int n);
    void resetTimer(int n);
    void setGrillBannerGrey(int n);
    void setGrillBannerRed(int n);
    void setGrillBannerGreen(int n);
    // "m:ss" for a remaining time; whole minutes past the hour ("61:30").
    static QString countdownText(double remainingMs);
    void resetGrillTempZoom(int n);

    // Sounds: one alarm and one done playback for the whole board.
    void playAlarm();
    void stopAlarm();
    void playDone();
    void stopDone();
    void playSizzle() {}
    void stopSizzle() {}

    // Points.
    void calculateGrillPoints(int n);
    void checkAllCookingDone();
    void savePoints();
    void resetGrillPoints();
    // A bonus (a watched ad, a photo on the wall): raises the total and saves it.
    void addPoints(double points);

    // Records and points.
    void loadScore();
    void loadMeat();
    void saveMeat();
    void adjustPointsIcon();

    // Game services.
    void signInGameServices();
    void gameCenterAuthenticate();
    void reportPoints();
    void showLeaderboard();

    // Overlays.
    TitleScreen& titleScreen() const { return *m_title; }
    PhotosScreen& photos() const { return *m_photos; }
    HelpScreen& help() const { return *m_help; }
    AchievementsScreen& achievements() const { return *m_achievements; }
    CompleteCard& completeCard() const { return *m_completeCard; }

    // App state, named as the rest of the app knows it.
    QString deviceOS;
    QString currentOS;
    double resolutionY = 0;
    int grillSelected = 0;
    QString currentMeatType = values::NotSet;
    double currentPoints = 0;
    double totalPoints = 0;
    double pointsEarned = 0;
    LifetimeCounts counts;
    QString adForPointsSeen = values::False;
    QString eligibleForAdPoints = values::False;
    std::shared_ptr<Sound> alarmSound, doneSound;
    std::shared_ptr<Playback> myChannel1, myChannel3;
    double myTransform1 = 0, myTransform3 = 0; // volumes of the two playbacks
    QColor myColorTransform;
    Record* soTotal = nullptr;
    Record* soMeat = nullptr;
    TapTracker touch; // the one tracker of every button on the board itself

    bool gameCenterCreated() const { return m_gameCenterCreated; }
    bool googlePlayCreated() const { return m_googlePlayCreated; }

private:
    void startUp();
    void bindSlotNodes();
    void attachBoardButtons();
    void attachIconRelease(int n, int icon);
    void attachIconReleases(int n);
    // Takes the piece and its controls off position n and shows its selector;
    // the record goes back to its start values (the cancel and the reset
    // after a cook share it).
    void emptyPosition(int n);
    static QString iconReleaseId(int n, int icon);
    void writeSideTimes(int n, const std::optional<std::vector<double>>& times);
    void zoomTemp(int n, bool enlarged);
    void reportKindCounts(bool onlyAboveZero);

    // The choice menus.
    void wireChoiceMenus();
    void chooseMeat(const QString& kind);
    void chooseCut(int cut);
    void chooseDoneness(const QString& doneness);
    void showStartBanner(int n);

    // Menu moves shared by the six menus.
    void menuForward(Node& menu, void (GrillBoard::*reset)());
    void menuBack(Node& menu, void (GrillBoard::*reset)());
    void menuIn(Node& menu, void (GrillBoard::*reset)());
    void menuUpFromBelow(Node& menu, void (GrillBoard::*reset)());
    // Sends every menu that is coming in or on screen back up and ends the
    // choice (the reset after a cook).
    void dismissChoiceMenus();
    void slide(Node& overlay, double toY, double seconds, double delay = 0,
               std::function<void()> onEnd = {});

    // Cooking controls; their behaviour lives with the cooking engine.
    void meatIconTapped(int n, int icon);
    void plus10Tapped(int n);
    void cancelTapped(int n);
    void tempTapped(int n);

    Platform& m_platform;
    Runtime& m_runtime;
    Settings m_settings;
    Scene m_scene;
    bool m_started = false;
    bool m_gameCenterCreated = false;
    bool m_googlePlayCreated = false;
    std::array<GrillSlot, kGrillCount> m_slots;
    std::array<SlotNodes, kGrillCount> m_slotNodes;
    Node* m_myPoints = nullptr;
    // The choice menus whose last move brought them in, with the operation
    // that parks each once it has gone.
    std::map<Node*, void (GrillBoard::*)()> m_openMenus;
    // From a selector tap until the piece is placed or the choice is given
    // up: the board's own buttons ignore taps meanwhile, so that a second
    // selector (or a cancel that clears the choice) cannot leave a position
    // or a menu without an owner while the menu is still sliding in.
    bool m_choosing = false;
    CallHandle m_nextMenuCall, m_signInCall, m_refillCall;
    Node* m_pointsIcon = nullptr;

    std::unique_ptr<TitleScreen> m_title;
    std::unique_ptr<ChoiceMenu> m_meatMenu, m_steakTypeMenu, m_donenessMenu, m_burgerMenu,
        m_chickenMenu, m_porkChopMenu;
    std::unique_ptr<CompleteCard> m_completeCard;
    std::unique_ptr<AchievementsScreen> m_achievements;
    std::unique_ptr<PhotosScreen> m_photos;
    std::unique_ptr<TipsScreen> m_tips;
    std::unique_ptr<HelpScreen> m_help;
    std::unique_ptr<AdsForPoints> m_ads;
};

} // namespace ember
