#include "services/AdsForPoints.h"

#include "app/GrillBoard.h"

namespace ember {

AdsForPoints::AdsForPoints(GrillBoard& board, Node& node) : Overlay(board, node) {
    // Both buttons act on any release over them.
    element(u"yesBTN").attach(PointerEventType::Release, QStringLiteral("fl_yes"),
                              [this](const PointerEvent&) { m_board.removeAdsForPoints(); });
    element(u"noBTN").attach(PointerEventType::Release, QStringLiteral("fl_no"),
                             [this](const PointerEvent&) { m_board.removeAdsForPoints(); });
}

} // namespace ember
