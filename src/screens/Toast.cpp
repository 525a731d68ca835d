/*
 * Shows a line of text at full opacity, then has the tweener fade and hide it.
 */
#include "screens/Toast.h"

#include "engine/Tween.h"

namespace ember {

Toast::Toast(Node& node, Tweener& tweener) : Overlay(node), m_tweener(tweener) {
    m_node.setVisible(false);
}

void Toast::show(const QString& text) {
    element(u"toastText").setText(text);
    // An earlier fade leaves the alpha at 0, which would keep the new line invisible.
    m_node.setAlpha(1);
    m_node.setVisible(true);
    // Waits 3 s, fades for 0.5 s, then hides the node.
    m_tweener.to(m_node, {{{Prop::Alpha, 0}}, kFadeSeconds, Ease::Linear, kShownSeconds, [this] {
                              m_node.setVisible(false);
                          }});
}

} // namespace ember
