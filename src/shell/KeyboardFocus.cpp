#include "shell/KeyboardFocus.h"

#include "engine/Node.h"
#include "shell/BoardWindow.h"
#include "shell/SceneAccessibility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ember {

namespace {

struct Placed {
    Node* node;
    QRectF rect;
};

// Reading order: rows from the top, each from the left. An item starts a
// new row when its middle lies below the first item of the row.
template <class Item> void sortReading(std::vector<Item>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.rect.top() < b.rect.top(); });
    std::vector<Item> out;
    out.reserve(items.size());
    auto start = items.begin();
    while (start != items.end()) {
        auto end = std::next(start);
        while (end != items.end() && end->rect.center().y() < start->rect.bottom())
            ++end;
        std::vector<Item> row(start, end);
        std::stable_sort(row.begin(), row.end(), [](const Item& a, const Item& b) {
            return a.rect.left() < b.rect.left();
        });
        out.insert(out.end(), row.begin(), row.end());
        start = end;
    }
    items = std::move(out);
}

// What a position's control is, the same for every position: its name
// without the position's digit, and "piece" for any piece and for the
// selector an empty position has in its place.
QString controlKind(const Node& node, int position) {
    const QString& name = node.name();
    const QString digit = QString::number(position);
    for (const char* head : {"plus10_", "cancel", "grill"}) {
        const QString h = QString::fromLatin1(head);
        if (name.startsWith(h) && name.mid(h.size(), 1) == digit)
            return h + name.mid(h.size() + 1);
    }
    return QStringLiteral("piece");
}

// The neighbouring position that way on the board's two rows of three; 0
// past an edge.
int neighbour(int position, KeyboardFocus::Move move) {
    const int col = (position - 1) % 3, row = (position - 1) / 3;
    switch (move) {
    case KeyboardFocus::Move::Left:
        return col > 0 ? position - 1 : 0;
    case KeyboardFocus::Move::Right:
        return col < 2 ? position + 1 : 0;
    case KeyboardFocus::Move::Up:
        return row > 0 ? position - 3 : 0;
    case KeyboardFocus::Move::Down:
        return row < 1 ? position + 3 : 0;
    default:
        return 0;
    }
}

// How far the other button lies that way from the focused one (its middle
// past the focused one's, the distance across counted twice); none when it
// does not lie that way.
std::optional<double> distanceThatWay(const QRectF& from, const QRectF& to,
                                      KeyboardFocus::Move move) {
    const QPointF d = to.center() - from.center();
    double along = 0, across = 0;
    switch (move) {
    case KeyboardFocus::Move::Left:
        along = -d.x(), across = d.y();
        break;
    case KeyboardFocus::Move::Right:
        along = d.x(), across = d.y();
        break;
    case KeyboardFocus::Move::Up:
        along = -d.y(), across = d.x();
        break;
    case KeyboardFocus::Move::Down:
        along = d.y(), across = d.x();
        break;
    default:
        return std::nullopt;
    }
    if (along < 1)
        return std::nullopt;
    return along + 2 * std::abs(across);
}

} // namespace

KeyboardFocus::KeyboardFocus(Node& root, Click click) : m_root(root), m_click(std::move(click)) {}

KeyboardFocus::~KeyboardFocus() = default;

const Node* KeyboardFocus::layerOf(const Node& node) const {
    const Node* top = &node;
    while (top->parent() && top->parent() != &m_root)
        top = top->parent();
    if (top == &m_root || top->parent() != &m_root)
        return &m_root;
    // Only what covers the whole stage is a screen of its own; a banner in
    // the top bar belongs to the board.
    const QRectF b = top->bounds();
    const bool covers =
        b.width() >= BoardWindow::kDesignWidth && b.height() >= BoardWindow::kDesignHeight;
    return covers ? top : &m_root;
}

std::vector<Node*> KeyboardFocus::focusable() const {
    std::vector<Placed> buttons;
    for (const ExposedElement& e : exposedElements(m_root))
        if (e.role == ElementRole::Button && e.pressable)
            buttons.push_back({e.node, e.stageRect});
    if (buttons.empty())
        return {};
    // The layer painted last is on top; only its buttons take the focus.
    const Node* top = layerOf(*buttons.back().node);
    std::erase_if(buttons, [&](const Placed& b) { return layerOf(*b.node) != top; });
    // A position's controls stay together: the positions are read as blocks
    // of their own, in reading order with the other buttons.
    struct Block {
        int position;
        std::vector<Placed> items;
        QRectF rect;
    };
    std::vector<Block> blocks;
    for (const Placed& b : buttons) {
        const int position = top == &m_root ? positionOfControl(*b.node) : 0;
        auto it = std::find_if(blocks.begin(), blocks.end(), [&](const Block& k) {
            return position != 0 && k.position == position;
        });
        if (it == blocks.end()) {
            blocks.push_back({position, {b}, b.rect});
        } else {
            it->items.push_back(b);
            it->rect |= b.rect;
        }
    }
    for (Block& k : blocks)
        sortReading(k.items);
    sortReading(blocks);
    std::vector<Node*> out;
    out.reserve(buttons.size());
    for (const Block& k : blocks)
        for (const Placed& p : k.items)
            out.push_back(p.node);
    return out;
}

Node* KeyboardFocus::focused() const {
    return m_focus.get();
}

void KeyboardFocus::setFocus(Node* node, Chosen chosen) {
    m_provisional = chosen == Chosen::InPassing;
    if (node == focused())
        return;
    m_focus = node ? Weak{node, node->lifeToken()} : Weak{};
    if (node && chosen == Chosen::Kept)
        m_lastIn[layerOf(*node)] = m_focus;
    if (m_onChanged)
        m_onChanged(node);
}

Node* KeyboardFocus::remembered(const std::vector<Node*>& buttons) const {
    if (buttons.empty())
        return nullptr;
    const auto it = m_lastIn.find(layerOf(*buttons.front()));
    const Node* last = it == m_lastIn.end() ? nullptr : it->second.get();
    if (!last)
        return nullptr;
    if (std::find(buttons.begin(), buttons.end(), last) != buttons.end())
        return const_cast<Node*>(last);
    // Gone from its position (a piece placed where the selector was): the
    // piece there, else the position's first control.
    const int position = positionOfControl(*last);
    if (!position)
        return nullptr;
    Node* first = nullptr;
    for (Node* b : buttons) {
        if (positionOfControl(*b) != position)
            continue;
        if (controlKind(*b, position) == u"piece")
            return b;
        if (!first)
            first = b;
    }
    return first;
}

Node* KeyboardFocus::firstOf(const std::vector<Node*>& buttons, bool last) const {
    if (buttons.empty())
        return nullptr;
    if (Node* d = m_default ? m_default() : nullptr)
        if (std::find(buttons.begin(), buttons.end(), d) != buttons.end())
            return d;
    return last ? buttons.back() : buttons.front();
}

bool KeyboardFocus::move(Move move) {
    const std::vector<Node*> buttons = focusable();
    m_ringShown = true;
    if (buttons.empty())
        return false;
    Node* current = focused();
    const auto at = std::find(buttons.begin(), buttons.end(), current);
    if (at == buttons.end()) {
        // Nothing focused on this screen yet: the button it had last, or
        // the first (the last, going back).
        Node* start = remembered(buttons);
        if (!start)
            start = firstOf(buttons, move == Move::Previous);
        setFocus(start, Chosen::Kept);
        return true;
    }
    if (move == Move::Next || move == Move::Previous) {
        const auto index = std::distance(buttons.begin(), at);
        const auto count = qsizetype(buttons.size());
        const auto step = move == Move::Next ? 1 : count - 1;
        setFocus(buttons[size_t((index + step) % count)], Chosen::Kept);
        return true;
    }
    Node* next = layerOf(*current) == &m_root ? towardsPosition(*current, move, buttons) : nullptr;
    if (!next)
        next = nearestThatWay(*current, move, buttons);
    if (next)
        setFocus(next, Chosen::Kept);
    return true;
}

Node* KeyboardFocus::towardsPosition(const Node& current, Move move,
                                     const std::vector<Node*>& buttons) {
    // From a position's control to the neighbouring position: the same
    // control there, else that position's first.
    const int position = positionOfControl(current);
    const int next = position ? neighbour(position, move) : 0;
    if (!next)
        return nullptr;
    const QString kind = controlKind(current, position);
    Node* first = nullptr;
    for (Node* b : buttons) {
        if (positionOfControl(*b) != next)
            continue;
        if (controlKind(*b, next) == kind)
            return b;
        if (!first)
            first = b;
    }
    return first;
}

Node* KeyboardFocus::nearestThatWay(const Node& current, Move move,
                                    const std::vector<Node*>& buttons) {
    const QRectF from = current.stageBounds();
    Node* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    for (Node* b : buttons) {
        if (b == &current)
            continue;
        const std::optional<double> d = distanceThatWay(from, b->stageBounds(), move);
        if (d && *d < bestDistance) {
            bestDistance = *d;
            best = b;
        }
    }
    return best;
}

bool KeyboardFocus::press() {
    Node* node = focused();
    if (!node)
        return false;
    const std::optional<QPointF> at = pressPointOf(m_root, *node);
    if (!at)
        return false;
    m_ringShown = true;
    m_click(*at);
    return true;
}

void KeyboardFocus::pointerPressed() {
    m_ringShown = false;
}

void KeyboardFocus::sceneChanged() {
    if (!m_ringShown)
        return;
    const std::vector<Node*> buttons = focusable();
    Node* current = focused();
    const bool reachable =
        current && std::find(buttons.begin(), buttons.end(), current) != buttons.end();
    if (reachable && !m_provisional)
        return;
    // The focused button went, or another screen came over it: the focus
    // goes to the button the screen on top had last. While that one is out
    // of reach (the screen over it still leaving), the first button holds
    // the focus in passing, without being remembered.
    if (Node* last = remembered(buttons)) {
        setFocus(last, Chosen::Kept);
        return;
    }
    if (reachable)
        return;
    setFocus(firstOf(buttons, false), Chosen::InPassing);
}

std::optional<QRectF> KeyboardFocus::ringArea() const {
    if (!ringShown())
        return std::nullopt;
    for (const ExposedElement& e : exposedElements(m_root))
        if (e.node == focused())
            return e.stageRect;
    return std::nullopt;
}

} // namespace ember
