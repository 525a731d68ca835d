#pragma once

#include "platform/Platform.h"
#include "screens/AppActions.h"
#include "screens/Overlay.h"

#include <QImage>

namespace ember {

class ArtLibrary;

// The card that shows the points of a finished cook, with its way to the
// scores, the camera, the badges, sharing the score, and back to the grill.
class CompleteCard final : public Overlay {
public:
    CompleteCard(Node& node, AppActions& app, SocialShare& share, DebugLog& log,
                 const Settings& settings, ArtLibrary& art);

    // The cook's points, on the card and on the share picture.
    void setPoints(const QString& text);
    // Shares the score card as a picture with a message.
    void postToSocial();
    // The picture made by the last share.
    const QImage& socialImage() const { return m_socialImage; }

private:
    AppActions& m_app;
    SocialShare& m_share;
    const Settings& m_settings;
    ArtLibrary& m_art;
    Node& m_points;
    Node& m_shareCard;
    Node& m_sharePoints;
    QImage m_socialImage;
    bool m_shareCreated = false;
};

} // namespace ember
