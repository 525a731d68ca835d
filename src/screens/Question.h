#pragma once

#include "screens/Overlay.h"

#include <functional>

namespace ember {

// A question with a way on and a way back, over the dimmed board: "Quit?
// The cook will wait, …" before the app closes mid-cook, "Take the ribeye
// off? It will not score." before a counting piece is taken off. The way
// back (or Escape) leaves everything as it was; the dim takes every tap
// meant for what lies beneath while the question is up.
class Question final : public Overlay {
public:
    explicit Question(Node& node);

    void ask(const QString& text, const QString& confirm, const QString& keep,
             std::function<void()> onConfirm);
    void dismiss();
    bool isOpen() const { return m_node.isVisible(); }
    Node& keepButton() const { return element(u"card/keepBTN"); }

private:
    std::function<void()> m_onConfirm;
};

} // namespace ember
