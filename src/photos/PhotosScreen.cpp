#include "photos/PhotosScreen.h"

#include "app/GrillBoard.h"
#include "engine/Tween.h"

namespace ember {

PhotosScreen::PhotosScreen(GrillBoard& board, Node& node) : Overlay(board, node) {}

void PhotosScreen::startCamera() {
    m_board.debug(
        QStringLiteral("photos: the camera and photo screen are not part of this build yet"));
}

void PhotosScreen::removeTransitionPanel() {
    m_board.tweener().to(m_board.element(u"transitionPanel_mc"),
                         {{{Prop::Y, 642}}, 0.4, Ease::OutExpo, 0.2, {}});
}

void PhotosScreen::showConsentDialog() {
    Node& dialog = element(u"consentDialog_mc");
    dialog.setVisible(true);
    m_board.tweener().to(dialog, {{{Prop::Y, 530}}, 0.4, Ease::OutExpo, 0, {}});
}

void PhotosScreen::closeConsentDialog() {
    for (const char16_t* name : {u"donePhotoBTN", u"saveBTN", u"socialIcons_mc"})
        element(name).setVisible(true);
    m_board.tweener().to(element(u"consentDialog_mc"),
                         {{{Prop::Y, 642}}, 0.4, Ease::OutExpo, 0, {}});
}

} // namespace ember
