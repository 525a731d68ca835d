#pragma once

#include "app/Overlay.h"

namespace ember {

// The home screen: it covers the board at start and leads everywhere else.
class TitleScreen final : public Overlay {
public:
    TitleScreen(GrillBoard& board, Node& node);

    void fl_visitWebsiteBTN();
};

} // namespace ember
