/*
 * Offers the painted scene to screen readers as a flat list of buttons and texts under the window.
 * A walk over the node tree picks the elements that show, and each gets an interface that reads
 * its name, rectangle and state from its node when asked. The tree's shared state maps nodes to
 * these interfaces and keeps the window's current children. A scene change only marks that list as
 * stale; the next query or a short timer rebuilds it and announces what came and went. A press
 * goes back into the scene as a click at a point where the button can be hit. The window must be
 * registered before Qt asks for its interface, and the window and the scene root must outlive the
 * tree.
 */
#include "shell/SceneAccessibility.h"

#include "app/GrillBoard.h"
#include "engine/Node.h"
#include "engine/Pointer.h"
#include "shell/BoardWindow.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>

namespace ember {

namespace {

// visibleRect() cuts to this area, so an element wholly off the stage has an empty rectangle and
// is not exposed.
const QRectF kStage(0, 0, BoardWindow::kDesignWidth, BoardWindow::kDesignHeight);
// Below this opacity nothing of an element shows.
constexpr double kShownAlpha = 0.01;
// While a screen reader listens, the tree follows the scene this long after a change.
constexpr int kRefreshDelayMs = 250;

// --- names ---------------------------------------------------------------

// The position (1 to 6) in a name made of head, one digit and tail; 0 when
// the name is not of that form.
int positionIn(const QString& name, const char* head, const char* tail) {
    // The exact length keeps similar names apart. With head "grill" and tail "Temp", "grill3Temp"
    // has 5 + 1 + 4 = 10 characters and its digit at index 5.
    const qsizetype h = qsizetype(std::strlen(head)), t = qsizetype(std::strlen(tail));
    if (name.size() != h + 1 + t || !name.startsWith(QLatin1String(head)) ||
        !name.endsWith(QLatin1String(tail)))
        return 0;
    // Compared as characters, so 0, 7 to 9 and the digits of other scripts give 0, the same answer
    // as a name that does not match.
    const QChar d = name.at(h);
    return d >= u'1' && d <= u'6' ? d.digitValue() : 0;
}

// Head and tail are matched by positionIn(). The name is only marked for translation here and is
// translated when accessibleName() uses it.
struct PositionName {
    const char* head;
    const char* tail;
    const char* name; // %1: the position
};
// The controls of the six positions.
constexpr PositionName kPositionNames[] = {
    {"grillSelector", "BTN", QT_TRANSLATE_NOOP("accessibility", "Add meat, position %1")},
    {"plus10_", "BTN", QT_TRANSLATE_NOOP("accessibility", "+10 seconds, position %1")},
    {"cancel", "BTN", QT_TRANSLATE_NOOP("accessibility", "Take off, position %1")},
    {"grill", "Temp", QT_TRANSLATE_NOOP("accessibility", "Heat gauge, position %1")},
};

// The element's name must match in full. The words serve as the whole name, or as the label before
// a number when the element shows one.
struct FixedName {
    const char* element;
    const char* name;
};
// Elements whose picture says what they do and that have no text of their own.
constexpr FixedName kFixedNames[] = {
    {"startGrillingBTN", QT_TRANSLATE_NOOP("accessibility", "Start grilling")},
    {"websiteBTN", QT_TRANSLATE_NOOP("accessibility", "Visit our website")},
    {"homeBTN", QT_TRANSLATE_NOOP("accessibility", "Home")},
    {"kitchenBTN", QT_TRANSLATE_NOOP("accessibility", "Kitchen view")},
    {"backBTN", QT_TRANSLATE_NOOP("accessibility", "Back")},
    {"shareBTN", QT_TRANSLATE_NOOP("accessibility", "Share score")},
    {"doneBTN", QT_TRANSLATE_NOOP("accessibility", "Done")},
    {"myPoints", QT_TRANSLATE_NOOP("accessibility", "Points")}, // the total, a text: "Points: 1250"
};

// Translated at each call, so the words follow the translator installed at that time. An empty
// result means that the table has no entry.
QString fixedName(const QString& element) {
    for (const FixedName& f : kFixedNames)
        if (element == QLatin1String(f.element))
            return QCoreApplication::translate("accessibility", f.name);
    return {};
}

// One line of words: a line break reads as a pause where no punctuation ends
// the line, and so do the captions' middle dots.
QString readable(const QString& text) {
    // "Well done!\nTake it off" becomes "Well done! Take it off", and "Rare\nTurn it" becomes
    // "Rare, Turn it".
    QString out;
    for (const QString& raw : text.split(u'\n')) {
        // Spaces are collapsed first, so a middle dot between words has the single space on each
        // side that the replacement looks for.
        QString line = raw.simplified();
        line.replace(QStringLiteral(" · "), QStringLiteral(", "));
        if (line.isEmpty())
            continue;
        // Empty lines were skipped above, so out.back() is the last character of a real line and
        // no separator is doubled.
        if (!out.isEmpty())
            out += QLatin1String(QStringLiteral(".,:;!?").contains(out.back()) ? " " : ", ");
        out += line;
    }
    return out;
}

// "keepCookingBTN" -> "Keep cooking", "achievement3_mc" -> "Achievement 3".
QString humanized(QString name) {
    // At most one suffix is cut, and only when something is left: a name that is just "BTN" keeps
    // it.
    for (const char* suffix : {"BTN", "Btn", "_mc"}) {
        if (name.endsWith(QLatin1String(suffix)) && name.size() > qsizetype(std::strlen(suffix))) {
            name.chop(qsizetype(std::strlen(suffix)));
            break;
        }
    }
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == u'_') {
            out += u' ';
            continue;
        }
        // A space goes before a capital that follows a small letter and between letters and
        // digits. A run of capitals stays together: "myBBQ" gives "my bbq", then "My bbq".
        if (i > 0) {
            const QChar p = name.at(i - 1);
            if ((c.isUpper() && p.isLower()) || (c.isDigit() && p.isLetter()) ||
                (c.isLetter() && p.isDigit()))
                out += u' ';
        }
        out += c.toLower();
    }
    // Removes the edge and double spaces that underscores leave, so that the capital below falls
    // on a character of the first word.
    out = out.simplified();
    if (!out.isEmpty())
        out[0] = out.at(0).toUpper();
    return out;
}

// The callback may be unset. An empty result means "not a piece", and the callers then go on to
// their next rule.
QString pieceName(const QString& icon, const SceneWords& words) {
    return words.pieceName ? words.pieceName(icon) : QString();
}

// Only a direct child named "caption" counts, and a hidden one gives nothing, so that words nobody
// sees are not read out.
QString captionOf(const Node& node) {
    const Node* caption = node.child(u"caption");
    if (!caption || !caption->hasTextField() || !caption->effectiveVisible())
        return {};
    return readable(caption->text());
}

// Empty both for a node without a text field and for one whose text is blank; the walk exposes
// neither as a text.
QString ownText(const Node& node) {
    return node.hasTextField() ? readable(node.text()) : QString();
}

// The whole text must parse, in the C locale: "1250" and "-3.5" are numbers, "0:45" and "12 s" are
// not.
bool isNumber(const QString& text) {
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

// A banner's own text node, beside it on the board.
const Node* bannerTextOf(const Node& banner, int position) {
    // Banner 3 looks for its sibling "grillBannerText3". The result is null when the banner has no
    // parent or no such sibling.
    return banner.parent()
               ? banner.parent()->child(QStringLiteral("grillBannerText%1").arg(position))
               : nullptr;
}

// The walk leaves these texts out because the banner's own name already contains them; otherwise
// they would be read twice.
bool isBannerText(const Node& node) {
    return positionIn(node.name(), "grillBannerText", "") != 0;
}

// --- what is exposed ---------------------------------------------------------

double effectiveAlpha(const Node& node) {
    // Opacity multiplies down the tree: a node at 0.5 under a parent at 0.01 shows at 0.005, which
    // is below kShownAlpha.
    double a = 1;
    for (const Node* n = &node; n; n = n->parent())
        a *= n->alpha();
    return a;
}

// The area of the node on the stage that its own and its ancestors' clips let show.
QRectF visibleRect(const Node& node) {
    // Each clip is in its own node's coordinates and is mapped to the stage before it cuts. Under
    // a rotation mapRect() gives the bounding box, so the result can be larger than what shows.
    QRectF r = node.stageBounds() & kStage;
    for (const Node* n = &node; n && !r.isEmpty(); n = n->parent())
        if (n->clip())
            r &= n->stageTransform().mapRect(*n->clip());
    return r;
}

// The nearest node from the hit one up that a release there would act on.
Node* releaseTarget(const PointerDispatcher& pointer, QPointF at) {
    // A hit on a caption inside a button climbs to the button. Where buttons are nested the inner
    // one takes the point, so it does not count for the outer one.
    for (Node* n = pointer.hitTest(at); n; n = n->parent())
        if (n->hasHandlers(PointerEventType::Release))
            return n;
    return nullptr;
}

// A point of the button where a click acts on it: the middle of its own
// picture, of the whole of it, or of one of its children; none when it is
// covered there.
std::optional<QPointF> pressPoint(const PointerDispatcher& pointer, const Node& node,
                                  const QRectF& visible) {
    // The order is the preference: the button's own picture, then its whole visible area, then
    // each visible child, which helps when the middle of the whole falls into a gap between
    // children.
    std::vector<QRectF> areas;
    const QRectF own = node.stageTransform().mapRect(node.contentBounds()) & visible;
    if (!own.isEmpty())
        areas.push_back(own);
    areas.push_back(visible);
    for (const auto& child : node.children())
        if (child->isVisible())
            areas.push_back(visibleRect(*child));
    // Only the centres are tried. A button that is free just at its edge counts as covered, and so
    // does one whose centres all belong to another button.
    for (const QRectF& a : areas)
        if (!a.isEmpty() && releaseTarget(pointer, a.center()) == &node)
            return a.center();
    return std::nullopt;
}

// The node itself counts. A text inside a button is not exposed on its own, since it would appear
// as a second element beside the button.
bool isInsideButton(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (n->hasHandlers(PointerEventType::Release))
            return true;
    return false;
}

// A node counts as its own ancestor, and a null node has none. dropCoveredTexts() needs the first,
// so that a text hit at its own middle is not taken as covered.
bool isAncestorOf(const Node& ancestor, const Node* node) {
    for (; node; node = node->parent())
        if (node == &ancestor)
            return true;
    return false;
}

// visit() fills the numbering and the list in one pass, and dropCoveredTexts() may run only after
// it has finished. The list stays in painting order, which childAt() relies on to find the topmost
// element.
struct Walk {
    const PointerDispatcher& pointer;
    std::unordered_map<const Node*, int> order; // painting order of the visible nodes
    std::vector<ExposedElement> out;

    // An invisible node ends the descent, so nothing below it is numbered or exposed.
    void visit(Node& node) {
        if (!node.isVisible())
            return;
        // Numbered before its children, which are painted over it. Nodes too transparent to expose
        // get a number too, so that a hit on one can still be placed in the order.
        order.emplace(&node, int(order.size()));
        if (effectiveAlpha(node) >= kShownAlpha) {
            // The handler is asked for first: a text that reacts to a release is a button, not a
            // text.
            if (node.hasHandlers(PointerEventType::Release))
                button(node);
            else if (!ownText(node).isEmpty() && !isBannerText(node) && !isInsideButton(node))
                text(node);
        }
        for (const auto& child : node.children())
            visit(*child);
    }
    // A button that cannot be clicked at any of its test points is left out altogether, so a
    // screen laid over the board hides the controls beneath it.
    void button(Node& node) {
        const QRectF visible = visibleRect(node);
        if (visible.isEmpty() || !pressPoint(pointer, node, visible))
            return;
        // A banner reads as a text but can be pressed. The last field marks it pressable, which
        // also exempts it from dropCoveredTexts(): its press point has already shown that it is
        // reachable.
        const bool banner = positionIn(node.name(), "grill", "Banner_mc") != 0;
        out.push_back({&node, banner ? ElementRole::Text : ElementRole::Button, visible, true});
    }
    void text(Node& node) {
        const QRectF visible = visibleRect(node);
        if (visible.isEmpty())
            return;
        // Whether something covers it is decided once the whole tree has been
        // numbered: what lies over it comes later.
        out.push_back({&node, ElementRole::Text, visible, false});
    }
    // Drops the texts that something painted later covers at their middle.
    void dropCoveredTexts() {
        std::erase_if(out, [this](const ExposedElement& e) {
            if (e.role != ElementRole::Text || e.pressable)
                return false;
            const Node* hit = pointer.hitTest(e.stageRect.center());
            // No hit means that nothing lies over the text, and a hit on the text itself or on a
            // node inside it is no cover.
            if (!hit || isAncestorOf(*e.node, hit))
                return false;
            // If the text has number 12, a hit on a panel numbered 30 drops it, while a hit on a
            // background numbered 3 lies beneath and keeps it. The text's own number is there
            // because visit() numbers a node before it lists it.
            const auto over = order.find(hit);
            return over != order.end() && over->second > order.at(e.node);
        });
    }
};

} // namespace

// The first rule that matches gives the name. Names tied to a position come first, then the
// caption, the element's own text, the fixed names and the pieces, and last the element's name
// split into words.
QString accessibleName(const Node& node, const SceneWords& words) {
    const QString& name = node.name();
    // The position comes from the banner's name and the words from its sibling text: "Flip it"
    // beside banner 2 gives "Position 2: Flip it". The words are put in last, so a "%1" in them is
    // not taken for a placeholder.
    if (const int p = positionIn(name, "grill", "Banner_mc")) {
        const Node* text = bannerTextOf(node, p);
        const QString t = text ? readable(text->text()) : QString();
        return t.isEmpty()
                   ? QCoreApplication::translate("accessibility", "Position %1").arg(p)
                   : QCoreApplication::translate("accessibility", "Position %1: %2").arg(p).arg(t);
    }
    if (const int p = positionIn(name, "grillCaption", "")) {
        const QString t = ownText(node);
        return t.isEmpty()
                   ? QCoreApplication::translate("accessibility", "Position %1").arg(p)
                   : QCoreApplication::translate("accessibility", "Position %1, %2").arg(p).arg(t);
    }
    for (const PositionName& pn : kPositionNames)
        if (const int p = positionIn(name, pn.head, pn.tail))
            return QCoreApplication::translate("accessibility", pn.name).arg(p);
    // The number a position shows on the board, read as the notices and the
    // other controls name the position.
    if (const Node* badge = node.parent())
        if (const int p = positionIn(badge->name(), "grillNumber", ""))
            return QCoreApplication::translate("accessibility", "Position %1").arg(p);
    // The kitchen view's cards: the number and the time say the position.
    for (const Node* n = node.parent(); n; n = n->parent()) {
        // The search climbs to the nearest card, however deep the element lies in it. In
        // "kitchen4_mc", a "time" of "0:45" gives "Position 4: 0:45"; a blank time or the "digit"
        // gives "Position 4".
        if (const int p = positionIn(n->name(), "kitchen", "_mc")) {
            const QString time = name == u"time" ? ownText(node) : QString();
            if (name == u"digit" || (name == u"time" && time.isEmpty()))
                return QCoreApplication::translate("accessibility", "Position %1").arg(p);
            if (name == u"time")
                return QCoreApplication::translate("accessibility", "Position %1: %2")
                    .arg(p)
                    .arg(time);
            // Other elements of a card have no special name and go on to the general rules below.
            break;
        }
    }
    // A piece on a position: its icon's name and the position's digit.
    if (name.size() > 1 && name.back() >= u'1' && name.back() <= u'6') {
        // Many names may end in a digit, so the lookup decides: when the part before the digit is
        // no known piece, the later rules apply.
        const QString piece = pieceName(name.first(name.size() - 1), words);
        if (!piece.isEmpty())
            return QCoreApplication::translate("accessibility", "%1, position %2")
                .arg(piece)
                .arg(name.back().digitValue());
    }
    // Asked before the element's own text, so a button with a visible caption is called by what
    // the caption says.
    const QString caption = captionOf(node);
    if (!caption.isEmpty())
        return caption;
    const QString text = ownText(node);
    const QString fixed = fixedName(name);
    // A number alone says nothing without what it counts: "Points: 1250",
    // "T-Bone: 3" on the badges screen.
    if (!text.isEmpty() && isNumber(text)) {
        // The label is the fixed name, else the piece's name, else the split element name:
        // "bestScore" showing 40, if it is no piece, gives "Best score: 40".
        QString label = fixed;
        if (label.isEmpty())
            label = pieceName(name, words);
        if (label.isEmpty())
            label = humanized(name);
        // Both values go in with one arg() call, so a "%2" inside the label is not replaced by the
        // number.
        return QCoreApplication::translate("accessibility", "%1: %2",
                                           "what a number counts, then the number")
            .arg(label, text);
    }
    // Words shown on the element win over a fixed name, which is meant for elements that show only
    // a picture.
    if (!text.isEmpty())
        return text;
    if (!fixed.isEmpty())
        return fixed;
    const QString piece = pieceName(name, words);
    return piece.isEmpty() ? humanized(name) : piece;
}

// Worked out from the scene as it stands. The node must itself handle releases, because
// pressPoint() accepts only a hit that climbs to exactly this node.
std::optional<QPointF> pressPointOf(Node& root, const Node& node) {
    const PointerDispatcher pointer(root);
    return pressPoint(pointer, node, visibleRect(node));
}

// Uses the same name patterns as accessibleName(), so the position found here agrees with the
// spoken one; 0 means that the control belongs to no position.
int positionOfControl(const Node& node) {
    const QString& name = node.name();
    for (const PositionName& pn : kPositionNames)
        if (const int p = positionIn(name, pn.head, pn.tail))
            return p;
    if (const int p = positionIn(name, "grill", "Banner_mc"))
        return p;
    // A piece: its icon's name and the position's digit, on the board itself.
    const Node* parent = node.parent();
    // A parent without a parent is the root. No piece names are at hand here, so the place
    // directly under the root is the test instead, and a digit at the end of a deeper name is
    // ignored.
    if (parent && !parent->parent() && name.size() > 1 && name.back() >= u'1' &&
        name.back() <= u'6')
        return name.back().digitValue();
    return 0;
}

// The elements come in painting order and point into the scene, so the list is good only while
// those nodes live.
std::vector<ExposedElement> exposedElements(Node& root) {
    const PointerDispatcher pointer(root);
    Walk walk{pointer, {}, {}};
    walk.visit(root);
    walk.dropCoveredTexts();
    return std::move(walk.out);
}

// --- the interfaces ------------------------------------------------------------

class ElementInterface;

// Each node in children has an entry in known, which is why the lookups with at() do not throw.
// refresh() keeps this so: it makes the interfaces first and forgets only nodes that are dead.
struct SceneAccessibility::Impl {
    QWindow& window;
    Node& root;
    SceneWords words;
    Mapping mapping;
    Click click;
    std::function<void(QAccessibleEvent*)> tell = [](QAccessibleEvent* e) {
        QAccessible::updateAccessibility(e);
    };
    QObject context; // the deferred refresh's, gone with the tree

    // Qt owns the interface once it is registered, so it is deleted through its id and not
    // directly. The life token tells a live node from a new one that was given the same address.
    struct Known {
        ElementInterface* iface = nullptr;
        QAccessible::Id id = 0;
        std::weak_ptr<const void> life;
        ElementRole role = ElementRole::Button;
    };
    std::unordered_map<const Node*, Known> known; // every interface made, by node
    std::vector<const Node*> children;            // the window's children now
    // True from the start, so the first query builds the list.
    bool dirty = true;
    // Set while a timer is pending, so a burst of changes leads to one refresh.
    bool refreshQueued = false;

    // last is the text seen at the previous comparison, whether or not it was announced.
    struct Banner {
        Node* banner;
        const Node* text;
        std::weak_ptr<const void> life;
        QString last;
    };
    std::vector<Banner> banners;
    // May point to a node that is gone, so it is read through focused(), which gives null once the
    // token has expired.
    const Node* focus = nullptr;
    std::weak_ptr<const void> focusLife;
    const Node* focused() const { return focusLife.expired() ? nullptr : focus; }

    Impl(QWindow& w, Node& r, SceneWords sw, Mapping m, Click k)
        : window(w), root(r), words(std::move(sw)), mapping(std::move(m)), click(std::move(k)) {}

    // The node's interface, made when first needed; pressable is updated
    // when given.
    ElementInterface* interfaceFor(Node& node, ElementRole role, std::optional<bool> pressable);
    void refresh();
    void forget(const Node* node);
    QRect screenRect(const QRectF& stage) const;
    void press(const Node& node);
    // The event lives on the stack and is gone when tell() returns, so a sink must not keep the
    // pointer.
    void notify(QAccessibleInterface* iface, QAccessible::Event type) {
        QAccessibleEvent event(iface, type);
        tell(&event);
    }
};

namespace {

// Qt's factory is a plain function and can carry no state, so this table leads it from a window to
// its tree.
QHash<const QWindow*, SceneAccessibility::Impl*>& registry() {
    static QHash<const QWindow*, SceneAccessibility::Impl*> windows;
    return windows;
}

// Null for a window without a tree. WindowInterface asks again at each call, so it can outlive the
// tree and then simply has no children.
SceneAccessibility::Impl* treeOf(const QWindow* window) {
    return registry().value(window, nullptr);
}

} // namespace

// One exposed element: its name and rectangle are read from the scene each
// time they are asked for.
class ElementInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The node is held by reference but not kept alive, so the methods that read it check
    // isValid() first. The tree is held by reference too and must delete its interfaces before it
    // goes.
    ElementInterface(SceneAccessibility::Impl& tree, Node& node, ElementRole role, bool pressable)
        : m_tree(tree), m_node(node), m_life(node.lifeToken()), m_role(role),
          m_pressable(pressable) {}

    void setPressable(bool p) { m_pressable = p; }

    bool isValid() const override { return !m_life.expired(); }
    // A scene node is not a QObject, so the interface is registered with Qt by hand in
    // interfaceFor() instead of being made by the factory.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return &m_tree.window; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(&m_tree.window);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return {};
        return accessibleName(m_node, m_tree.words);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return isValid() ? m_tree.screenRect(visibleRect(m_node)) : QRect();
    }
    QAccessible::Role role() const override {
        return m_role == ElementRole::Button ? QAccessible::Button : QAccessible::StaticText;
    }
    // An expired node is reported as invalid before anything is read from it. The focus is
    // compared by address, and focused() has already ruled out a dead node.
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.invisible = !m_node.effectiveVisible();
        s.offscreen = s.invisible || visibleRect(m_node).isEmpty();
        s.readOnly = m_role == ElementRole::Text;
        s.focusable = m_role == ElementRole::Button && m_pressable;
        s.focused = m_tree.focused() == &m_node;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // Without the cast the void pointer would hold the address of the first base class, and Qt
        // would read the wrong object as the action interface.
        if (t == QAccessible::ActionInterface && m_pressable)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        return m_pressable ? QStringList{pressAction()} : QStringList{};
    }
    // The press point is not stored: press() looks for it again, so a button covered in the
    // meantime does nothing.
    void doAction(const QString& action) override {
        if (m_pressable && action == pressAction() && isValid())
            m_tree.press(m_node);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    SceneAccessibility::Impl& m_tree;
    Node& m_node;
    std::weak_ptr<const void> m_life;
    ElementRole m_role;
    bool m_pressable;
};

namespace {

// The window: named by its title, with the exposed elements as children.
class WindowInterface final : public QAccessibleObject {
public:
    explicit WindowInterface(QWindow* w) : QAccessibleObject(w) {}

    QWindow* window() const override { return qobject_cast<QWindow*>(object()); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(qApp);
    }
    QAccessibleInterface* focusChild() const override {
        // Looked up among the known interfaces, not the children, so the focus is found even when
        // the list has not yet been rebuilt.
        SceneAccessibility::Impl* t = tree();
        const Node* focused = t ? t->focused() : nullptr;
        if (!focused)
            return nullptr;
        const auto it = t->known.find(focused);
        return it == t->known.end() ? nullptr : it->second.iface;
    }
    int childCount() const override {
        SceneAccessibility::Impl* t = tree();
        if (!t)
            return 0;
        // Refreshing here means that a query sees the current scene even before the delayed
        // refresh has run. When nothing has changed it costs one test.
        t->refresh();
        return int(t->children.size());
    }
    QAccessibleInterface* child(int index) const override {
        SceneAccessibility::Impl* t = tree();
        if (!t)
            return nullptr;
        // The list may have changed since the caller counted it, so the index is checked against
        // the refreshed one.
        t->refresh();
        if (index < 0 || index >= int(t->children.size()))
            return nullptr;
        return t->known.at(t->children[size_t(index)]).iface;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        SceneAccessibility::Impl* t = tree();
        if (!t || !child)
            return -1;
        t->refresh();
        for (size_t i = 0; i < t->children.size(); ++i)
            if (t->known.at(t->children[i]).iface == child)
                return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The one painted last is on top.
        for (int i = childCount() - 1; i >= 0; --i) {
            // childCount() has already refreshed the list, so the indices keep their meaning
            // through the loop unless the scene changes during it.
            QAccessibleInterface* c = child(i);
            if (c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        // The title is read through the window, which is null once the window has been destroyed.
        if (t != QAccessible::Name || !window())
            return {};
        const QString title = window()->title();
        return title.isEmpty() ? QStringLiteral("Emberlord") : title;
    }
    QRect rect() const override {
        const QWindow* w = window();
        return w ? QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Window; }
    QAccessible::State state() const override {
        QAccessible::State s;
        const QWindow* w = window();
        if (!w)
            return s;
        s.active = w->isActive();
        s.invisible = !w->isVisible();
        s.focusable = true;
        s.focused = w->isActive();
        return s;
    }

private:
    SceneAccessibility::Impl* tree() const { return treeOf(window()); }
};

QAccessibleInterface* windowFactory(const QString& className, QObject* object) {
    // BoardWindow declares no meta-object of its own: it is seen as a QWindow.
    if (className != QLatin1String("QWindow"))
        return nullptr;
    // Null leaves the object to Qt's other factories. A window that has no tree yet gets no
    // interface here, hence the order in the constructor.
    auto* w = qobject_cast<QWindow*>(object);
    if (!w || !treeOf(w))
        return nullptr;
    return new WindowInterface(w);
}

} // namespace

ElementInterface* SceneAccessibility::Impl::interfaceFor(Node& node, ElementRole role,
                                                         std::optional<bool> pressable) {
    auto it = known.find(&node);
    // An entry is stale when its node has died and the address is in use again, or when the
    // element now has another role. It then gets a new interface with a new id.
    if (it != known.end() && (it->second.life.expired() || it->second.role != role)) {
        forget(&node);
        it = known.end();
    }
    if (it == known.end()) {
        // Worked out only for a new interface. An existing one keeps its last value when the
        // caller gives none.
        if (!pressable) {
            const PointerDispatcher pointer(root);
            pressable = pressPoint(pointer, node, visibleRect(node)).has_value();
        }
        auto* iface = new ElementInterface(*this, node, role, *pressable);
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(iface);
        it = known.emplace(&node, Known{iface, id, node.lifeToken(), role}).first;
    }
    if (pressable)
        it->second.iface->setPressable(*pressable);
    return it->second.iface;
}

void SceneAccessibility::Impl::forget(const Node* node) {
    auto it = known.find(node);
    if (it == known.end())
        return;
    // Copied out first, because erasing the entry destroys it. The entry goes before the
    // interface, so the map does not hold a pointer to a deleted one.
    const QAccessible::Id id = it->second.id;
    known.erase(it);
    QAccessible::deleteAccessibleInterface(id);
}

void SceneAccessibility::Impl::refresh() {
    if (!dirty)
        return;
    // Cleared before the work: an event sent below can make the reader query the tree at once, and
    // that query must not start a second refresh inside this one.
    dirty = false;
    const bool listened = QAccessible::isActive();
    const std::vector<ExposedElement> found = exposedElements(root);
    std::vector<const Node*> next;
    next.reserve(found.size());
    for (const ExposedElement& e : found) {
        // Made even when nobody listens, because child() and indexOfChild() expect an interface
        // for each child.
        interfaceFor(*e.node, e.role, e.pressable);
        next.push_back(e.node);
    }
    // What left the tree is told while it is still valid and still a child.
    if (listened) {
        for (const Node* n : children) {
            // Only nodes still alive are announced as gone. An interface whose node has died could
            // no longer give a name or a rectangle.
            auto it = known.find(n);
            if (it != known.end() && !it->second.life.expired() &&
                std::find(next.begin(), next.end(), n) == next.end())
                notify(it->second.iface, QAccessible::ObjectDestroyed);
        }
    }
    // The new list is in place before the creation events go out, so a reader that answers one
    // finds the new child. The old list stays for the comparison.
    const std::vector<const Node*> before = std::exchange(children, std::move(next));
    // Interfaces of nodes that no longer exist go; the others keep their ids
    // for when their node comes back.
    std::vector<const Node*> gone;
    // Collected first, since forget() erases from the map that this loop runs over.
    for (const auto& [n, k] : known)
        if (k.life.expired())
            gone.push_back(n);
    for (const Node* n : gone)
        forget(n);
    if (listened)
        for (const Node* n : children)
            if (std::find(before.begin(), before.end(), n) == before.end())
                notify(known.at(n).iface, QAccessible::ObjectCreated);
}

QRect SceneAccessibility::Impl::screenRect(const QRectF& stage) const {
    // A null rectangle, and not an empty one placed at the window's corner.
    if (stage.isEmpty())
        return {};
    // Asked each time, so a resized window is followed. With scale 2, offset (10, 0) and the
    // window at (100, 100), the stage area (20, 30, 40 × 50) lands on the screen at (150, 160, 80
    // × 100). Fractions are rounded outwards.
    const WindowMapping m = mapping();
    const QRectF local(m.offsetX + stage.x() * m.scale, m.offsetY + stage.y() * m.scale,
                       stage.width() * m.scale, stage.height() * m.scale);
    return local.translated(QPointF(window.mapToGlobal(QPoint(0, 0)))).toAlignedRect();
}

void SceneAccessibility::Impl::press(const Node& node) {
    // Searched again on the present scene, which may have changed since the interface was made.
    // When the node is covered or no click function is set, the press is dropped.
    const PointerDispatcher pointer(root);
    const std::optional<QPointF> at = pressPoint(pointer, node, visibleRect(node));
    if (!at || !click)
        return;
    // Marked before the click, so that a query made from within it walks the scene again.
    dirty = true;
    click(*at);
}

SceneAccessibility::SceneAccessibility(QWindow& window, Node& root, SceneWords words,
                                       Mapping mapping, Click click)
    : m_impl(std::make_unique<Impl>(window, root, std::move(words), std::move(mapping),
                                    std::move(click))) {
    // A static's initializer runs once, so the factory is installed once in the process however
    // many trees are made.
    static const bool kFactoryInstalled = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    (void)kFactoryInstalled;
    // Must come before the query below: the factory refuses a window that is not in the table.
    registry().insert(&window, m_impl.get());
    // Qt reaches a top-level window's interface only through this; a plain
    // QWindow answers null and the tree would hang from nothing.
    if (window.accessibleRoot() != QAccessible::queryAccessibleInterface(&window))
        qWarning("emberlord: the window's accessibleRoot() does not return its interface; "
                 "screen readers will not find the scene");
    // The banners, found once: their texts are compared at every change.
    std::function<void(Node&)> findBanners = [&](Node& node) {
        // Stored with its present text, so what a banner says at the start is not announced as a
        // change.
        if (const int p = positionIn(node.name(), "grill", "Banner_mc"))
            if (const Node* text = bannerTextOf(node, p))
                m_impl->banners.push_back({&node, text, node.lifeToken(), text->text()});
        for (const auto& child : node.children())
            findBanners(*child);
    };
    findBanners(root);
}

SceneAccessibility::~SceneAccessibility() {
    // Taken out first, so a reader that answers the events below finds a window without children
    // and cannot start a refresh that makes new interfaces.
    registry().remove(&m_impl->window);
    if (QAccessible::isActive()) {
        for (const Node* n : m_impl->children) {
            const Impl::Known& k = m_impl->known.at(n);
            if (!k.life.expired())
                m_impl->notify(k.iface, QAccessible::ObjectDestroyed);
        }
    }
    m_impl->children.clear();
    // A copy of the keys, since forget() erases from the map. The interfaces refer to the tree's
    // state and so must go before it does.
    std::vector<const Node*> all;
    for (const auto& [n, k] : m_impl->known)
        all.push_back(n);
    for (const Node* n : all)
        m_impl->forget(n);
}

QWindow& SceneAccessibility::window() const {
    return m_impl->window;
}

// Replaces the delivery to Qt. The sink must be callable, because notify() calls it without a
// test.
void SceneAccessibility::setEventSink(std::function<void(QAccessibleEvent*)> sink) {
    m_impl->tell = std::move(sink);
}

void SceneAccessibility::sceneChanged() {
    Impl& t = *m_impl;
    t.dirty = true;
    for (Impl::Banner& b : t.banners) {
        // A banner that has left the scene is passed over; its entry stays in the list.
        if (b.life.expired())
            continue;
        const QString& text = b.text->text();
        if (text == b.last)
            continue;
        // Recorded before the tests below, so a text that arrives while its banner is hidden is
        // not announced later when the banner shows.
        b.last = text;
        // The countdown changes every second; only the moments to act are told.
        if (!t.words.callsToAct || !t.words.callsToAct(text) || !b.banner->effectiveVisible())
            continue;
        // Also when a screen covers the banner: its interface is the banner's
        // own, whether or not it is among the window's children now.
        t.notify(t.interfaceFor(*b.banner, ElementRole::Text, std::nullopt),
                 QAccessible::NameChanged);
    }
    // The timer is not restarted by further changes, so a scene that changes all the time still
    // gets its refresh about every 250 ms.
    if (QAccessible::isActive() && !t.refreshQueued) {
        t.refreshQueued = true;
        QTimer::singleShot(kRefreshDelayMs, &t.context, [&t] {
            // Cleared before the refresh, so a change made during it can queue the next one.
            t.refreshQueued = false;
            t.refresh();
        });
    }
}

void SceneAccessibility::focusChanged(Node* node) {
    Impl& t = *m_impl;
    t.focus = node;
    // Stored with the pointer and before the event goes out, so a reader that asks for the state
    // in answer already sees the element as focused.
    t.focusLife = node ? node->lifeToken() : std::weak_ptr<const void>();
    if (!node)
        return;
    // Makes the interface if the walk has not yet met the node, so the focus can be told without
    // waiting for a refresh.
    t.notify(t.interfaceFor(*node, ElementRole::Button, std::nullopt), QAccessible::Focus);
}

std::unique_ptr<SceneAccessibility>
installSceneAccessibility(BoardWindow& window, GrillBoard& board, SceneAccessibility::Click click) {
    if (!click) {
        // Shared because a std::function must be copyable; the dispatcher lives as long as the
        // click does.
        auto pointer = std::make_shared<PointerDispatcher>(board.root());
        click = [&window, pointer](QPointF at) {
            // Press and release fall on the same point, which makes a full click on the button
            // there. The window is pumped afterwards.
            pointer->press(at);
            pointer->release(at);
            window.pump();
        };
    }
    // The callbacks refer to the window and the board, so both must outlive the returned object.
    return std::make_unique<SceneAccessibility>(
        window, board.root(), sceneWordsOf(board), [&window] { return window.mapping(); },
        std::move(click));
}

SceneWords sceneWordsOf(const GrillBoard& board) {
    // The board is captured by reference and asked at each call, so it must outlive these words.
    return {[&board](const QString& icon) { return board.spokenPieceName(icon); },
            [](const QString& text) { return GrillBoard::callsToAct(text); }};
}

} // namespace ember
