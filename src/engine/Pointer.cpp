/*
 * Turns stage positions into events on the node tree. Press, release and move each store the
 * position on the scene, hit-test, then refresh the hover chain, so Out handlers run before the
 * press or release that caused them. Delivery stops at one node, and the scene's release listeners
 * come last.
 */
#include "engine/Pointer.h"

#include <algorithm>

namespace ember {

namespace {

// Depth-first search; parent maps the parent's coordinates to the stage and grows by one local
// transform per level.
Node* hitIn(Node& node, const QTransform& parent, QPointF stagePos) {
    if (!node.isVisible())
        return nullptr;
    const QTransform t = node.localTransform() * parent;
    const QRectF b = node.bounds();
    if (b.isEmpty())
        return nullptr;
    bool invertible = false;
    const QTransform inv = t.inverted(&invertible);
    if (!invertible)
        return nullptr;
    const QPointF local = inv.map(stagePos);
    // The bounds include visible children, so a miss here skips the whole subtree.
    if (!b.contains(local) || (node.clip() && !node.clip()->contains(local)))
        return nullptr;
    // Children are painted over the node's own content, the last one on top.
    const auto& kids = node.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Node* hit = hitIn(**it, t, stagePos))
            return hit;
    // Bounds also span gaps: with children at 0..10 and 90..100, a point at 50 hits only if the
    // node's own content covers it.
    if (node.hitEnabled() && node.contentBounds().contains(local))
        return &node;
    return nullptr;
}

std::vector<Node*> chainOf(Node* node) {
    std::vector<Node*> chain;
    for (Node* n = node; n; n = n->parent())
        chain.push_back(n);
    return chain;
}

} // namespace

Node* PointerDispatcher::hitTest(QPointF stagePos) const {
    const QTransform above = m_root.parent() ? m_root.parent()->stageTransform() : QTransform();
    return hitIn(m_root, above, stagePos);
}

void PointerDispatcher::deliver(PointerEventType type, QPointF stagePos, Node* target) {
    // The nearest node with a handler takes the event; its ancestors do not hear it.
    for (Node* n = target; n; n = n->parent()) {
        if (n->hasHandlers(type)) {
            PointerEvent e;
            e.type = type;
            e.stagePos = stagePos;
            e.target = target;
            n->dispatch(e);
            return;
        }
    }
}

void PointerDispatcher::updateHover(QPointF stagePos, Node* target) {
    std::vector<Node*> chain = chainOf(target);
    // Every node that the pointer has left hears of it, innermost first; a
    // node taken out of the scene since is gone and hears nothing.
    const std::vector<Hovered> left = std::move(m_hoverChain);
    m_hoverChain.clear();
    // The new chain is stored before any Out handler runs, with life tokens to detect nodes
    // destroyed by the next update.
    for (Node* n : chain)
        m_hoverChain.push_back({n, n->lifeToken()});
    for (const Hovered& h : left) {
        if (h.life.expired())
            continue;
        Node* n = h.node;
        // Shared ancestors were not left: going from A/B to A/C, only B can get Out.
        if (std::find(chain.begin(), chain.end(), n) == chain.end() &&
            n->hasHandlers(PointerEventType::Out)) {
            PointerEvent e;
            e.type = PointerEventType::Out;
            e.stagePos = stagePos;
            e.target = n;
            n->dispatch(e);
        }
    }
}

void PointerDispatcher::press(QPointF stagePos) {
    if (Scene* s = m_root.scene())
        s->setPointer(stagePos);
    Node* target = hitTest(stagePos);
    updateHover(stagePos, target);
    deliver(PointerEventType::Press, stagePos, target);
}

void PointerDispatcher::release(QPointF stagePos) {
    Scene* s = m_root.scene();
    // Must precede released(), since listeners such as PageScroll read the position back from the
    // scene.
    if (s)
        s->setPointer(stagePos);
    Node* target = hitTest(stagePos);
    updateHover(stagePos, target);
    deliver(PointerEventType::Release, stagePos, target);
    if (s)
        s->released(stagePos);
}

void PointerDispatcher::move(QPointF stagePos) {
    if (Scene* s = m_root.scene())
        s->setPointer(stagePos);
    updateHover(stagePos, hitTest(stagePos));
}

bool PointerDispatcher::overButton(QPointF stagePos) const {
    // Follows the same upward path as deliver(), without running handlers.
    for (const Node* n = hitTest(stagePos); n; n = n->parent())
        if (n->hasHandlers(PointerEventType::Release))
            return true;
    return false;
}

} // namespace ember
