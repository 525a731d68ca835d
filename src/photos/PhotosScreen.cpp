#include "photos/PhotosScreen.h"

#include "engine/Tween.h"

namespace ember {

PhotosScreen::PhotosScreen(Node& node, Node& transitionPanel, Tweener& tweener, DebugLog& log)
    : Overlay(node), m_transitionPanel(transitionPanel), m_tweener(tweener), m_log(log) {}

void PhotosScreen::startCamera() {
    m_log.write(
        QStringLiteral("photos: the camera and photo screen are not part of this build yet"));
}

void PhotosScreen::removeTransitionPanel() {
    m_tweener.to(m_transitionPanel, {{{Prop::Y, 642}}, 0.4, Ease::OutExpo, 0.2, {}});
}

void PhotosScreen::showConsentDialog() {
    Node& dialog = element(u"consentDialog_mc");
    dialog.setVisible(true);
    m_tweener.to(dialog, {{{Prop::Y, 530}}, 0.4, Ease::OutExpo, 0, {}});
}

void PhotosScreen::closeConsentDialog() {
    for (const char16_t* name : {u"donePhotoBTN", u"saveBTN", u"socialIcons_mc"})
        element(name).setVisible(true);
    m_tweener.to(element(u"consentDialog_mc"), {{{Prop::Y, 642}}, 0.4, Ease::OutExpo, 0, {}});
}

} // namespace ember
