/*
 * Connects the buttons of the home screen to AppActions and keeps no state beyond the references
 * it was given. Starting to grill sends no event from here; the other buttons pair their action
 * with one. The handlers use those references at the time of the press, so the app, browser and
 * settings must outlive this screen.
 */
#include "screens/TitleScreen.h"

namespace ember {

TitleScreen::TitleScreen(Node& node, AppActions& app, Browser& browser, const Settings& settings)
    : Overlay(node), m_app(app), m_browser(browser), m_settings(settings) {
    // Each button acts first and reports the visit after.
    tapButton(QStringLiteral("startGrillingBTN"), [this] { m_app.startGrilling(); });
    tapButton(QStringLiteral("highScoresBTN"), [this] {
        m_app.showLeaderboard();
        m_app.sendEvent(QStringLiteral("Highscores Viewed from Home Screen"));
    });
    tapButton(QStringLiteral("showAchievementsBTN"), [this] {
        m_app.showScreen(Screen::Achievements);
        m_app.sendEvent(QStringLiteral("Achievements Viewed from Home Screen"));
    });
    tapButton(QStringLiteral("photoBTN"), [this] {
        m_app.startCamera();
        m_app.sendEvent(QStringLiteral("Camera Viewed from Home Screen"));
    });
    tapButton(QStringLiteral("tipsBTN"), [this] {
        m_app.showScreen(Screen::Tips);
        m_app.sendEvent(QStringLiteral("Tips Viewed from Home Screen"));
    });
    tapButton(QStringLiteral("helpBTN"), [this] {
        m_app.showScreen(Screen::Help);
        m_app.sendEvent(QStringLiteral("Help Viewed from Home Screen"));
    });
    // The website button acts on any release over it.
    element(u"websiteBTN")
        .attach(PointerEventType::Release, QStringLiteral("fl_visitWebsiteBTN"),
                [this](const PointerEvent&) { fl_visitWebsiteBTN(); });
}

// The event goes out before the browser is asked to open the page, the reverse of the tap buttons'
// order. The address is read from the settings at each press.
void TitleScreen::fl_visitWebsiteBTN() {
    m_app.sendEvent(QStringLiteral("Website Viewed from Home Screen"));
    m_browser.open(m_settings.appWebAddress, QStringLiteral("_blank"));
}

} // namespace ember
