#pragma once

#include "app/Overlay.h"

namespace ember {

// The photo screen: takes, frames and shares a photo of the meal.
class PhotosScreen final : public Overlay {
public:
    PhotosScreen(GrillBoard& board, Node& node);

    // Opens the camera for a new photo.
    void startCamera();
    void removeTransitionPanel();
    void showConsentDialog();
    void closeConsentDialog();
};

} // namespace ember
