#include "photos/CompleteCard.h"

#include "app/GrillBoard.h"
#include "engine/Renderer.h"
#include "photos/PhotosScreen.h"

namespace ember {

CompleteCard::CompleteCard(GrillBoard& board, Node& node) : Overlay(board, node) {
    // On this card the event always goes out before the action.
    tapButton(QStringLiteral("doneBTN"), [this] { m_board.removeCompleteCard(); });
    tapButton(QStringLiteral("highScoresBTN"), [this] {
        m_board.sendEvent(QStringLiteral("Highscores viewed from Complete Card"));
        m_board.showLeaderboard();
    });
    tapButton(QStringLiteral("photoBTN"), [this] {
        m_board.sendEvent(QStringLiteral("Camera viewed from Complete Card"));
        m_board.photos().startCamera();
    });
    tapButton(QStringLiteral("showAchievementsBTN"), [this] {
        m_board.sendEvent(QStringLiteral("Achievements viewed from Complete Card"));
        m_board.showAchievements();
    });
    tapButton(QStringLiteral("shareBTN"), [this] {
        m_board.sendEvent(QStringLiteral("Social viewed from Complete Card"));
        m_board.sendEvent(QStringLiteral("Shared Score"));
        postToSocial();
    });
    SocialShare& share = m_board.platform().share;
    if (share.isSupported()) {
        share.create();
        m_shareCreated = true;
    } else {
        m_board.debug(QStringLiteral("social sharing is not offered on this device"));
    }
}

void CompleteCard::postToSocial() {
    const QString points = element(u"pointsEarned").text();
    Node& card = element(u"shareScoreCard_mc");
    card.at(u"pointsEarned").setText(points);
    // A fresh picture every time: the card at its own origin, cut at 600 x 600.
    Renderer renderer(m_board.art());
    m_socialImage = renderer.renderNode(card, QTransform(), QSize(600, 600), std::nullopt,
                                        RenderQuality::Best, Qt::white);
    if (!m_shareCreated)
        return;
    SocialShare& share = m_board.platform().share;
    if (!share.isShareSheetAvailable())
        return;
    share.shareSheet({QStringLiteral("Emberlord Points"),
                      QStringLiteral("I just earned ") + points +
                          QStringLiteral(" points on my grill. Get the #EmberlordApp today! ") +
                          m_board.settings().appWebAddress,
                      false, m_socialImage, QPointF(800, 800)});
}

} // namespace ember
