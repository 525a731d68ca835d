/*
 * Builds the app's share message and hands it, with a picture, to the platform's sharing targets.
 * The two network composers meet in compose(), which checks that the network is offered and logs
 * how the composer ended; the other two targets are called directly. The message is built anew for
 * each share from settings held by reference, so a changed web address shows in the next share,
 * and those settings must outlive this object.
 */
#include "photos/PhotoShares.h"

#include <QCoreApplication>

namespace ember {

PhotoShares::PhotoShares(Platform& platform, AppActions& app, const Settings& settings)
    : m_platform(platform), m_app(app), m_settings(settings) {}

PhotoShares::~PhotoShares() = default;

QString PhotoShares::messageFor(const Settings& settings) {
    return QCoreApplication::translate(
               "PhotoShares",
               "Get #EmberlordApp to start sharing and competing from your grill. %1")
        .arg(settings.appWebAddress);
}

void PhotoShares::shareSheet(const QImage& card) {
    SocialShare& share = m_platform.share;
    if (!share.isSupported() || !share.isShareSheetAvailable())
        return;
    const QString said =
        share.shareSheet({QCoreApplication::translate("PhotoShares", "Emberlord Points"),
                          messageFor(m_settings), false, card, QPointF(800, 800)});
    if (!said.isEmpty())
        m_app.showMessage(said);
}

void PhotoShares::facebook(const QImage& card) {
    compose(SocialShare::Network::Facebook, QStringLiteral("Facebook"), card, {});
}

// The message already contains the web address; here it is passed as the link as well, while the
// Facebook call leaves the link empty.
void PhotoShares::twitter(const QImage& card) {
    compose(SocialShare::Network::Twitter, QStringLiteral("Twitter"), card,
            m_settings.appWebAddress);
}

void PhotoShares::compose(SocialShare::Network network, const QString& name, const QImage& card,
                          const QString& link) {
    SocialShare& share = m_platform.share;
    if (!share.isNetworkAvailable(network)) {
        m_platform.log.write(QStringLiteral("photos: %1 is not available here").arg(name));
        return;
    }
    // The answer can come after this object is gone, so the callback holds m_life weakly and tests
    // it before it reaches m_platform through this. The name is captured by value because the
    // caller's string is a temporary.
    share.compose(network, {messageFor(m_settings), card, link},
                  [this, name, life = std::weak_ptr<char>(m_life)](bool posted) {
                      if (life.expired())
                          return;
                      m_platform.log.write(posted
                                               ? QStringLiteral("photos: posted on %1").arg(name)
                                               : QStringLiteral("photos: %1 cancelled").arg(name));
                  });
}

void PhotoShares::instagram(const QImage& photo) {
    const QString message = messageFor(m_settings);
    if (!m_platform.share.shareToInstagram(photo, message, message, QString()))
        m_platform.log.write(QStringLiteral("photos: Instagram is not available here"));
}

} // namespace ember
