#pragma once

#include "app/Overlay.h"

namespace ember {

// The scrolling how-to page.
class HelpScreen final : public Overlay {
public:
    static constexpr double kPageTop = 162;
    HelpScreen(GrillBoard& board, Node& node);
    // Puts the page back at its top.
    void resetHowToPosition();
};

} // namespace ember
