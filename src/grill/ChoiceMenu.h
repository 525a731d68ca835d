#pragma once

#include "app/Overlay.h"

namespace ember {

// One of the six menus that ask what goes on the selected grill position.
class ChoiceMenu final : public Overlay {
public:
    ChoiceMenu(GrillBoard& board, Node& node) : Overlay(board, node) {}
};

} // namespace ember
