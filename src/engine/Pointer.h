#pragma once

#include "engine/Node.h"

#include <QPointF>

#include <memory>
#include <vector>

namespace ember {

// Finds the topmost painted node under the pointer and hands press, release
// and pointer-out events to the nearest node, from there up, that has a
// handler for them.
class PointerDispatcher {
public:
    explicit PointerDispatcher(Node& root) : m_root(root) {}

    // Positions are in stage (design) units.
    void press(QPointF stagePos);
    void release(QPointF stagePos);
    void move(QPointF stagePos);

    // The topmost visible node whose own painting covers the point, or null.
    Node* hitTest(QPointF stagePos) const;
    // Whether a release at the point would reach a handler: a button is there.
    bool overButton(QPointF stagePos) const;

private:
    void deliver(PointerEventType type, QPointF stagePos, Node* target);
    void updateHover(QPointF stagePos, Node* target);

    Node& m_root;
    struct Hovered {
        Node* node;
        std::weak_ptr<const void> life;
    };
    std::vector<Hovered> m_hoverChain; // the hovered node and its ancestors
};

} // namespace ember
