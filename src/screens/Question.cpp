/*
 * Puts a question on a card and runs the caller's action only if it is confirmed.
 */
#include "screens/Question.h"

namespace ember {

Question::Question(Node& node) : Overlay(node) {
    m_node.setVisible(false);
    // The card is hidden and m_onConfirm emptied before the action runs, so the action can ask a
    // further question without losing it.
    tapButton(QStringLiteral("card/confirmBTN"), [this] {
        dismiss();
        if (m_onConfirm)
            std::exchange(m_onConfirm, {})();
    });
    tapButton(QStringLiteral("card/keepBTN"), [this] {
        dismiss();
        m_onConfirm = {};
    });
}

void Question::ask(const QString& text, const QString& confirm, const QString& keep,
                   std::function<void()> onConfirm) {
    element(u"card/questionText").setText(text);
    element(u"card/confirmBTN/caption").setText(confirm);
    element(u"card/keepBTN/caption").setText(keep);
    m_onConfirm = std::move(onConfirm);
    m_node.setVisible(true);
}

void Question::dismiss() {
    m_node.setVisible(false);
}

} // namespace ember
