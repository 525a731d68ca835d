#pragma once

#include "platform/Platform.h"
#include "screens/AppActions.h"

#include <QImage>
#include <QString>

#include <memory>

namespace ember {

// The four places the photo screen shares to: the share sheet (which saves
// the card on a desktop), the Facebook and Twitter composers and the image
// share for Instagram, each with the app's share message. A place that is
// not offered here is skipped with a debug-log line (the share sheet
// silently); what the composers report back goes to the debug log only.
class PhotoShares {
public:
    PhotoShares(Platform& platform, AppActions& app, const Settings& settings);
    ~PhotoShares();
    PhotoShares(const PhotoShares&) = delete;
    PhotoShares& operator=(const PhotoShares&) = delete;

    static QString messageFor(const Settings& settings);

    // The share sheet with the card; what it did is told to the user.
    void shareSheet(const QImage& card);
    void facebook(const QImage& card);
    void twitter(const QImage& card);
    // The photo itself, as it was taken.
    void instagram(const QImage& photo);

private:
    void compose(SocialShare::Network network, const QString& name, const QImage& card,
                 const QString& link);

    Platform& m_platform;
    AppActions& m_app;
    const Settings& m_settings;
    std::shared_ptr<char> m_life = std::make_shared<char>(0);
};

} // namespace ember
