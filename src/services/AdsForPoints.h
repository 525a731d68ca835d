#pragma once

#include "app/Overlay.h"

namespace ember {

// The once-per-cook offer of bonus points for watching an advertisement.
class AdsForPoints final : public Overlay {
public:
    AdsForPoints(GrillBoard& board, Node& node);
};

} // namespace ember
