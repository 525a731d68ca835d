/*
 * Hides the question when built; ask() stores the quit action and shows it, and either button
 * hides it again.
 */
#include "screens/QuitQuestion.h"

namespace ember {

QuitQuestion::QuitQuestion(Node& node) : Overlay(node) {
    m_node.setVisible(false);
    tapButton(QStringLiteral("card/quitBTN"), [this] {
        dismiss();
        // Emptied as it is run, so one ask() leads to one quit at most.
        if (m_quit)
            std::exchange(m_quit, {})();
    });
    tapButton(QStringLiteral("card/keepCookingBTN"), [this] { dismiss(); });
}

void QuitQuestion::ask(std::function<void()> quit) {
    m_quit = std::move(quit);
    m_node.setVisible(true);
}

void QuitQuestion::dismiss() {
    m_node.setVisible(false);
}

} // namespace ember
