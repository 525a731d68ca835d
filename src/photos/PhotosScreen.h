#pragma once

#include "platform/Services.h"
#include "screens/Overlay.h"

namespace ember {

class Tweener;

// The photo screen: takes, frames and shares a photo of the meal.
class PhotosScreen final : public Overlay {
public:
    PhotosScreen(Node& node, Node& transitionPanel, Tweener& tweener, DebugLog& log);

    // Opens the camera for a new photo.
    void startCamera();
    void removeTransitionPanel();
    void showConsentDialog();
    void closeConsentDialog();

private:
    Node& m_transitionPanel;
    Tweener& m_tweener;
    DebugLog& m_log;
};

} // namespace ember
