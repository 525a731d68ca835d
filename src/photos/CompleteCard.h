#pragma once

#include "app/Overlay.h"

namespace ember {

// The card that shows the points of a finished cook.
class CompleteCard final : public Overlay {
public:
    CompleteCard(GrillBoard& board, Node& node) : Overlay(board, node) {}
};

} // namespace ember
