#pragma once

#include "app/Overlay.h"

namespace ember {

// Grilling tips for each of the four meats.
class TipsScreen final : public Overlay {
public:
    TipsScreen(GrillBoard& board, Node& node);
};

} // namespace ember
