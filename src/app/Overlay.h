#pragma once

#include "app/TapTracker.h"

namespace ember {

class GrillBoard;

// A screen that lies on the board and slides on and off it. It is built once
// with the board, keeps its own tap tracker and calls the board by name.
class Overlay {
public:
    Overlay(GrillBoard& board, Node& node) : m_board(board), m_node(node) {}
    virtual ~Overlay() = default;
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    Node& node() const { return m_node; }
    Node& element(QStringView path) const { return m_node.at(path); }

protected:
    // Attaches fl_<name>1 and fl_<name>2 to the element <name> (the button's
    // name less nothing: "startGrillingBTN" gets fl_startGrillingBTN1/2).
    void tapButton(const QString& name, std::function<void()> action,
                   double tolerance = kTapTolerance) {
        TapButton{element(name), m_node, m_touch, tolerance}.attach(
            QStringLiteral("fl_") + name + u'1', QStringLiteral("fl_") + name + u'2',
            std::move(action));
    }

    GrillBoard& m_board;
    Node& m_node;
    TapTracker m_touch;
};

} // namespace ember
