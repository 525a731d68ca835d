#pragma once

#include "screens/AppActions.h"
#include "screens/Overlay.h"

namespace ember {

// The scrolling how-to page.
class HelpScreen final : public Overlay {
public:
    static constexpr double kPageTop = 162;
    HelpScreen(Node& node, AppActions& app);
    // Puts the page back at its top.
    void resetHowToPosition();
};

} // namespace ember
