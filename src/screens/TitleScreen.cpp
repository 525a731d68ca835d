#include "screens/TitleScreen.h"

#include "app/GrillBoard.h"
#include "photos/PhotosScreen.h"

namespace ember {

TitleScreen::TitleScreen(GrillBoard& board, Node& node) : Overlay(board, node) {
    // Each button acts first and reports the visit after.
    tapButton(QStringLiteral("startGrillingBTN"), [this] { m_board.removeTitleScreen(); });
    tapButton(QStringLiteral("highScoresBTN"), [this] {
        m_board.showLeaderboard();
        m_board.sendEvent(QStringLiteral("Highscores Viewed from Home Screen"));
    });
    tapButton(QStringLiteral("showAchievementsBTN"), [this] {
        m_board.showAchievements();
        m_board.sendEvent(QStringLiteral("Achievements Viewed from Home Screen"));
    });
    tapButton(QStringLiteral("photoBTN"), [this] {
        m_board.photos().startCamera();
        m_board.sendEvent(QStringLiteral("Camera Viewed from Home Screen"));
    });
    tapButton(QStringLiteral("tipsBTN"), [this] {
        m_board.showTips();
        m_board.sendEvent(QStringLiteral("Tips Viewed from Home Screen"));
    });
    tapButton(QStringLiteral("helpBTN"), [this] {
        m_board.showHelp();
        m_board.sendEvent(QStringLiteral("Help Viewed from Home Screen"));
    });
    // The website button acts on any release over it.
    element(u"websiteBTN")
        .attach(PointerEventType::Release, QStringLiteral("fl_visitWebsiteBTN"),
                [this](const PointerEvent&) { fl_visitWebsiteBTN(); });
}

void TitleScreen::fl_visitWebsiteBTN() {
    m_board.sendEvent(QStringLiteral("Website Viewed from Home Screen"));
    m_board.platform().browser.open(m_board.settings().appWebAddress, QStringLiteral("_blank"));
}

} // namespace ember
