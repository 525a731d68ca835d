#pragma once

#include "screens/AppActions.h"
#include "screens/Overlay.h"

namespace ember {

// Grilling tips for each of the four meats.
class TipsScreen final : public Overlay {
public:
    TipsScreen(Node& node, AppActions& app);
};

} // namespace ember
