/*
 * Shows the points of a finished cook and turns the card's buttons into calls on the app. The
 * constructor finds the elements, wires the buttons and creates the share service where it is
 * supported. setPoints() fills both point texts, and postToSocial() renders the share card into
 * m_socialImage and then offers it to the share sheet.
 */
#include "photos/CompleteCard.h"

#include "engine/Renderer.h"

#include <QCoreApplication>

namespace ember {

// m_sharePoints is looked up inside m_shareCard, so the header must keep declaring m_shareCard
// before it.
CompleteCard::CompleteCard(Node& node, AppActions& app, SocialShare& share, DebugLog& log,
                           const Settings& settings, ArtLibrary& art)
    : Overlay(node), m_app(app), m_share(share), m_settings(settings), m_art(art),
      m_points(element(u"pointsEarned")), m_shareCard(element(u"shareScoreCard_mc")),
      m_sharePoints(m_shareCard.at(u"pointsEarned")) {
    // On this card the event always goes out before the action.
    tapButton(QStringLiteral("doneBTN"), [this] { m_app.endCook(); });
    tapButton(QStringLiteral("highScoresBTN"), [this] {
        m_app.sendEvent(QStringLiteral("Highscores viewed from Complete Card"));
        m_app.showLeaderboard();
    });
    tapButton(QStringLiteral("photoBTN"), [this] {
        m_app.sendEvent(QStringLiteral("Camera viewed from Complete Card"));
        m_app.startCamera();
    });
    tapButton(QStringLiteral("showAchievementsBTN"), [this] {
        m_app.sendEvent(QStringLiteral("Achievements viewed from Complete Card"));
        m_app.showScreen(Screen::Achievements);
    });
    tapButton(QStringLiteral("shareBTN"), [this] {
        m_app.sendEvent(QStringLiteral("Social viewed from Complete Card"));
        m_app.sendEvent(QStringLiteral("Shared Score"));
        postToSocial();
    });
    if (m_share.isSupported()) {
        m_share.create();
        // Remembered so that postToSocial() does not use a share service that was not created.
        m_shareCreated = true;
    } else {
        log.write(QStringLiteral("social sharing is not offered on this device"));
    }
}

void CompleteCard::setPoints(const QString& text) {
    m_points.setText(text);
    m_sharePoints.setText(text);
}

void CompleteCard::postToSocial() {
    const QString points = m_points.text();
    Node& card = m_shareCard;
    m_sharePoints.setText(points);
    // A fresh picture every time: the card at its own origin, cut at 600 x 600.
    Renderer renderer(m_art);
    // Rendered before the check below, so socialImage() is renewed even when no sheet can open.
    m_socialImage = renderer.renderNode(card, QTransform(), QSize(600, 600), std::nullopt,
                                        RenderQuality::Best, Qt::white);
    if (!m_shareCreated || !m_share.isShareSheetAvailable())
        return;
    // The two-argument arg() fills %1 and %2 in one pass, so a percent sign in the points is not
    // taken for a placeholder. A translation has to keep both markers.
    const QString said = m_share.shareSheet(
        {QCoreApplication::translate("PhotoShares", "Emberlord Points"),
         QCoreApplication::translate(
             "CompleteCard", "I just earned %1 points on my grill. Get the #EmberlordApp today! %2")
             .arg(points, m_settings.appWebAddress),
         false, m_socialImage, QPointF(800, 800)});
    // A text returned by the sheet is passed on to the user; an empty one means there is nothing
    // to show.
    if (!said.isEmpty())
        m_app.showMessage(said);
}

} // namespace ember
