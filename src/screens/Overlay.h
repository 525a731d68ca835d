#pragma once

#include "engine/TapTracker.h"

namespace ember {

// A screen that lies on the board and slides on and off it. It is built once
// with the board and keeps its own tap tracker.
class Overlay {
public:
    explicit Overlay(Node& node) : m_node(node) {}
    virtual ~Overlay() = default;
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    Node& node() const { return m_node; }
    Node& element(QStringView path) const { return m_node.at(path); }

    // Attaches fl_<name>1 and fl_<name>2 to the element <name>
    // ("startGrillingBTN" gets fl_startGrillingBTN1 and 2).
    void tapButton(const QString& name, std::function<void()> action,
                   double tolerance = kTapTolerance) {
        TapButton{element(name), m_node, m_touch, tolerance}.attach(
            QStringLiteral("fl_") + name + u'1', QStringLiteral("fl_") + name + u'2',
            std::move(action));
    }

protected:
    Node& m_node;
    TapTracker m_touch;
};

} // namespace ember
