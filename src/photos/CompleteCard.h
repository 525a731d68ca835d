#pragma once

#include "app/Overlay.h"

#include <QImage>

namespace ember {

// The card that shows the points of a finished cook, with its way to the
// scores, the camera, the badges, sharing the score, and back to the grill.
class CompleteCard final : public Overlay {
public:
    CompleteCard(GrillBoard& board, Node& node);

    // Shares the score card as a picture with a message.
    void postToSocial();
    // The picture made by the last share.
    const QImage& socialImage() const { return m_socialImage; }

private:
    QImage m_socialImage;
    bool m_shareCreated = false;
};

} // namespace ember
