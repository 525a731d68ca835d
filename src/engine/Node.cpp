// A node's setters, its cached bounds and transform, its frames and text field
// and the scene's damage are kept in one file: each setter must report exactly
// the area it changed, and that rule is easiest to keep where all of them are.

#include "engine/Node.h"

#include "engine/Art.h"
#include "engine/Text.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ember {

QPointF PointerEvent::posIn(const Node& node) const {
    return node.mapFromStage(stagePos);
}

Node::Node(QString name) : m_name(std::move(name)) {}
Node::~Node() = default;

// Drops the cached bounds of this node and of the ancestors that counted it. The walk may stop at
// the first node without a cache: bounds() fills a node's visible children before itself, so
// nothing above such a node holds a value that depends on it.
void Node::invalidateBounds() {
    for (Node* n = this; n && n->m_bounds; n = n->m_parent) {
        n->m_bounds.reset();
        n->m_boundsInParent.reset();
    }
}

// Takes ownership; the returned reference stays good while the list grows. Damage is reported
// after linking, since the scene and the place on the stage are found through the parent.
Node& Node::addChild(std::unique_ptr<Node> child) {
    invalidateBounds();
    child->m_parent = this;
    m_children.push_back(std::move(child));
    Node& added = *m_children.back();
    if (added.effectiveVisible())
        added.damage();
    return added;
}

// Destroys child, so the reference passed in is dead afterwards. Its area is reported first, while
// its parent still leads to the scene.
void Node::removeChild(Node& child) {
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [&](const auto& c) { return c.get() == &child; });
    if (it == m_children.end())
        return;
    if (child.effectiveVisible())
        child.damage();
    invalidateBounds();
    m_children.erase(it);
}

void Node::clearChildren() {
    while (!m_children.empty())
        removeChild(*m_children.back());
}

Node* Node::child(QStringView name) const {
    for (const auto& c : m_children)
        if (c->m_name == name)
            return c.get();
    return nullptr;
}

// Follows names downwards: "menu/start" is the child start of the child menu. At each step the
// first child of that name is taken, with no turning back to a second one.
Node* Node::find(QStringView path) const {
    const Node* node = this;
    for (QStringView part : path.split(u'/')) {
        node = node->child(part);
        if (!node)
            return nullptr;
    }
    return const_cast<Node*>(node);
}

Node& Node::at(QStringView path) const {
    if (Node* n = find(path))
        return *n;
    const QString under = this->path().isEmpty() ? QStringLiteral("the board") : this->path();
    throw AssetError(QStringLiteral("layout file %1: no element \"%2\" under %3")
                         .arg(m_sourceFile.isEmpty() ? QStringLiteral("(none)") : m_sourceFile,
                              path.toString(), under)
                         .toStdString());
}

// Leaves out the root's own name, so that the result is what find takes when called on the root.
QString Node::path() const {
    if (!m_parent)
        return {};
    const QString up = m_parent->path();
    return up.isEmpty() ? m_name : up + u'/' + m_name;
}

bool Node::effectiveVisible() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible)
            return false;
    return true;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->m_parent)
        n = n->m_parent;
    return n->m_scene;
}

void Node::damage() const {
    if (Scene* s = scene()) {
        const QRectF r = stageBounds();
        if (!r.isEmpty())
            s->addDamage(r);
    }
}

// Runs apply between two reports, of the area before and the area after. The cached bounds are
// dropped in between, or the second report would repeat the old area; Geometry::Kept is only for
// changes that leave bounds() as it was.
template <typename F> void Node::change(F&& apply, Geometry geometry) {
    const bool shown = effectiveVisible() && scene();
    if (shown)
        damage();
    apply();
    if (geometry == Geometry::Changes)
        invalidateBounds();
    if (effectiveVisible() && scene())
        damage();
}

void Node::setX(double v) {
    if (v != m_x)
        change([&] {
            m_x = v;
            // Reset inside the change, not before it: the first damage report fills this cache
            // from the old place, and a reset made earlier would be undone.
            m_local.reset();
        });
}
void Node::setY(double v) {
    if (v != m_y)
        change([&] {
            m_y = v;
            m_local.reset();
        });
}
void Node::setPos(double x, double y) {
    if (x != m_x || y != m_y)
        change([&] {
            m_x = x;
            m_y = y;
            m_local.reset();
        });
}
void Node::setScaleX(double v) {
    if (v != m_scaleX)
        change([&] {
            m_scaleX = v;
            m_local.reset();
        });
}
void Node::setScaleY(double v) {
    if (v != m_scaleY)
        change([&] {
            m_scaleY = v;
            m_local.reset();
        });
}
void Node::setRotation(double degrees) {
    if (degrees != m_rotation)
        change([&] {
            m_rotation = degrees;
            m_local.reset();
        });
}
void Node::setAlpha(double v) {
    if (v != m_alpha)
        change([&] { m_alpha = v; });
}

void Node::setVisible(bool v) {
    if (v == m_visible)
        return;
    // Damage the area while the node is shown: before hiding, after showing.
    if (!v && effectiveVisible())
        damage();
    m_visible = v;
    // The parent's bounds count only visible children; this node's own do not depend on the flag
    // and stay cached.
    if (m_parent)
        m_parent->invalidateBounds();
    if (v && effectiveVisible())
        damage();
}

QString Node::currentLabel() const {
    if (m_frame >= 1 && m_frame <= frameCount())
        return m_frames[m_frame - 1].label;
    return {};
}

void Node::setFrames(std::vector<Frame> frames) {
    change([&] {
        m_frames = std::move(frames);
        m_frame = 1;
    });
}

// Frames count from 1, and of 4 frames, 0 gives 1 and 9 gives 4. An empty list is turned away
// first because std::clamp needs a lower bound not above the upper.
void Node::gotoFrame(int number) {
    if (m_frames.empty())
        return;
    number = std::clamp(number, 1, frameCount());
    if (number != m_frame)
        change([&] { m_frame = number; });
}

bool Node::gotoFrame(QStringView label) {
    for (int i = 0; i < frameCount(); ++i) {
        if (m_frames[i].label == label) {
            gotoFrame(i + 1);
            return true;
        }
    }
    return false;
}

const Art* Node::currentArt() const {
    if (m_frame >= 1 && m_frame <= frameCount())
        return m_frames[m_frame - 1].art;
    return nullptr;
}

void Node::setArtOffset(QPointF offset) {
    if (offset != m_artOffset)
        change([&] { m_artOffset = offset; });
}

void Node::setTextField(const TextStyle& style, const QRectF& box, const QString& text) {
    // Both fonts are made from the style and go with it. Below, applyText comes last, as it
    // measures with the new style and may widen the new box.
    m_fonts[0].reset();
    m_fonts[1].reset();
    change([&] {
        m_hasText = true;
        m_textStyle = style;
        m_textBox = box;
        applyText(text);
    });
}

void Node::setText(const QString& text) {
    if (text == m_text)
        return;
    // A text field of its own, as a countdown is, repaints where its glyphs
    // were and are, not the whole of its box.
    if (m_children.empty() && !currentArt() && m_image.isNull() && effectiveVisible() && scene()) {
        const std::optional<QRectF> before = inkArea(m_text), after = inkArea(text);
        if (before && after) {
            const QTransform t = stageTransform();
            // On one line, only the glyphs that change: a second's tick
            // mostly changes one digit.
            const auto changed =
                before->top() == after->top() && before->height() == after->height()
                    ? changedGlyphs(m_text, text)
                    : std::nullopt;
            // applyText is not needed here: inkArea gives nothing for an auto-sized field, so the
            // box and the cached bounds stay as they are.
            m_text = text;
            if (changed) {
                const QRectF line = before->united(*after);
                scene()->addDamage(t.mapRect(QRectF(changed->first, line.top(),
                                                    changed->second - changed->first, line.height())
                                                 .intersected(line)));
                return;
            }
            scene()->addDamage(t.mapRect(*before));
            scene()->addDamage(t.mapRect(*after));
            return;
        }
    }
    change([&] { applyText(text); },
           m_textStyle.autoSize == AutoSize::None ? Geometry::Kept : Geometry::Changes);
}

// The part of the text box that text can ink, or nothing for an auto-sized or justified field or a
// string of several lines. At size 20, an advance of 40 centred in 100 starts 30 in, and the
// overhang of 6 on either side makes the area 52 wide.
std::optional<QRectF> Node::inkArea(const QString& text) const {
    const Qt::Alignment h = m_textStyle.align & Qt::AlignHorizontal_Mask;
    if (m_textStyle.autoSize != AutoSize::None ||
        !(h == Qt::AlignLeft || h == Qt::AlignRight || h == Qt::AlignHCenter))
        return std::nullopt;
    const QRectF box = m_textBox.adjusted(kTextGutter, 0, -kTextGutter, 0);
    if (text.contains(u'\n'))
        return std::nullopt;
    // The layout the text is drawn from (the board draws it unsmoothed; the
    // smoothed font has the same advances), so that a new string is shaped
    // once.
    const PreparedText& laidOut = prepareText(font(false), text, box.width(), m_textStyle.align);
    if (!laidOut.oneLine)
        return std::nullopt;
    const double advance = laidOut.advance;
    double x = box.left();
    if (h == Qt::AlignRight)
        x = box.right() - advance;
    else if (h == Qt::AlignHCenter)
        x = box.left() + (box.width() - advance) / 2;
    // Bold and antialiased glyphs reach a little past their advance, and
    // a little past their line.
    const double overhang = 0.25 * m_textStyle.size + 1;
    // A character from another font may be taller than the line: the whole
    // box's height then.
    const double line = laidOut.ownFont ? laidOut.height : m_textBox.height();
    double top = m_textBox.top();
    if (m_textStyle.align & Qt::AlignVCenter)
        top += (m_textBox.height() - line) / 2;
    else if (m_textStyle.align & Qt::AlignBottom)
        top += m_textBox.height() - line;
    const double above = 0.03 * m_textStyle.size + 1;
    return QRectF(x - overhang, top - above, advance + 2 * overhang, line + 2 * above)
        .intersected(m_textBox);
}

// The left and right ends, in the node's coordinates, of a span covering the glyphs that differ.
// Both strings must be one run in one font with equal advance and glyph places; then "0:41" to
// "0:42" gives only the surroundings of the last digit.
std::optional<std::pair<double, double>> Node::changedGlyphs(const QString& from,
                                                             const QString& to) const {
    const QRectF box = m_textBox.adjusted(kTextGutter, 0, -kTextGutter, 0);
    const QFont f = font(false);
    // Copies: the second may push the first out of the cache.
    const PreparedText a = prepareText(f, from, box.width(), m_textStyle.align);
    const PreparedText b = prepareText(f, to, box.width(), m_textStyle.align);
    if (!a.oneLine || !b.oneLine || !a.ownFont || !b.ownFont || a.runs.size() != 1 ||
        b.runs.size() != 1 || a.advance != b.advance || a.runs[0].rawFont() != b.runs[0].rawFont())
        return std::nullopt;
    const QList<quint32> glyphsA = a.runs[0].glyphIndexes(), glyphsB = b.runs[0].glyphIndexes();
    const QList<QPointF> placesA = a.runs[0].positions(), placesB = b.runs[0].positions();
    if (glyphsA.size() != glyphsB.size() || placesA != placesB || placesA.isEmpty())
        return std::nullopt;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < glyphsA.size(); ++i) {
        if (glyphsA[i] != glyphsB[i]) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return std::nullopt;
    // From the changed glyphs' own places to where the next one starts (or
    // the line ends), with the overhang inkArea allows on either side.
    const double overhang = 0.25 * m_textStyle.size + 1;
    // The places already include the shift of the alignment, so only the box's left edge is added.
    double left = box.left() + placesA[first].x() - overhang;
    double right =
        box.left() +
        (last + 1 < placesA.size() ? placesA[last + 1].x() : placesA[0].x() + a.advance) + overhang;
    // A glyph the repaint cuts through is blitted clipped, which costs Qt
    // about twice a whole one: the span takes in the whole ink of every
    // unchanged glyph it reaches, with a unit and a little to spare.
    const QRawFont raw = a.runs[0].rawFont();
    const double spare = 0.03 * m_textStyle.size + 1;
    // Repeated until nothing grows, as widening can reach a glyph already passed. From a span of
    // 10 to 20, with inks at 2 to 7 and 5 to 12, the first pass moves left to 5 and the second to
    // 2; the third changes nothing.
    for (bool grew = true; grew;) {
        grew = false;
        for (qsizetype i = 0; i < glyphsA.size(); ++i) {
            const QRectF ink = raw.boundingRect(glyphsA[i]);
            if (ink.isEmpty())
                continue;
            const double inkLeft = box.left() + placesA[i].x() + ink.left() - spare;
            const double inkRight = box.left() + placesA[i].x() + ink.right() + spare;
            // Reached by the span and sticking out of it; a glyph wholly inside must not count, or
            // the loop would never end.
            if (inkLeft < right && inkRight > left && (inkLeft < left || inkRight > right)) {
                left = std::min(left, inkLeft);
                right = std::max(right, inkRight);
                grew = true;
            }
        }
    }
    return std::pair{left, right};
}

// Reports nothing itself, so it must run inside change(). When an auto-sized field grows from 80
// to 100 wide, Right moves x by -20 and Center by -10, which at scale 1 keeps the right edge or
// the middle in place.
void Node::applyText(const QString& text) {
    m_text = text;
    if (m_textStyle.autoSize == AutoSize::None)
        return;
    const double width = textAdvance(m_textStyle, text) + 2 * kTextGutter;
    const double grow = width - m_textBox.width();
    if (m_textStyle.autoSize == AutoSize::Right)
        m_x -= grow;
    else if (m_textStyle.autoSize == AutoSize::Center)
        m_x -= grow / 2;
    m_local.reset();
    m_textBox.setWidth(width);
}

const QFont& Node::font(bool smooth) const {
    std::optional<QFont>& f = m_fonts[smooth ? 1 : 0];
    if (!f) {
        f = fontFor(m_textStyle);
        if (!smooth)
            f->setStyleStrategy(QFont::NoAntialias);
    }
    return *f;
}

void Node::setImage(QImage image, bool smooth) {
    change([&] {
        m_image = std::move(image);
        m_imageSmooth = smooth;
        m_imageLevels.clear();
    });
}

// Halves the picture until the scale left to draw it at is above 0.5, keeping each half for later
// calls. For 0.2 it passes the half (0.4) and returns the quarter (0.8); a side of 1 pixel ends it
// sooner.
const QImage& Node::imageLevel(double scale) const {
    const QImage* level = &m_image;
    for (size_t i = 0; scale <= 0.5 && level->width() > 1 && level->height() > 1; ++i) {
        if (i == m_imageLevels.size())
            m_imageLevels.push_back(level->scaled((level->width() + 1) / 2,
                                                  (level->height() + 1) / 2, Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation));
        // Taken anew right after the push, which may move the elements the old pointer led to.
        level = &m_imageLevels[i];
        scale *= 2;
    }
    return *level;
}

// Splits m into the fields localTransform builds from; a skew has no field and is lost. Rows (0,
// 2) and (-3, 0) give sx 2, determinant 6, sy 3 and 90 degrees. The determinant's sign goes to sy,
// so a mirrored matrix survives.
void Node::setMatrix(const QTransform& m) {
    const double sx = std::hypot(m.m11(), m.m12());
    const double det = m.m11() * m.m22() - m.m12() * m.m21();
    const double sy = sx > 0 ? det / sx : std::hypot(m.m21(), m.m22());
    const double degrees = sx > 0 ? qRadiansToDegrees(std::atan2(m.m12(), m.m11())) : 0;
    change([&] {
        m_x = m.dx();
        m_y = m.dy();
        m_scaleX = sx;
        m_scaleY = sy;
        m_rotation = degrees;
        m_local.reset();
    });
}

void Node::setClip(std::optional<QRectF> box) {
    if (box != m_clip)
        change([&] { m_clip = box; });
}

void Node::setTint(std::optional<QColor> tint) {
    if (tint != m_tint)
        change([&] { m_tint = tint; }, Geometry::Kept);
}

QTransform Node::localTransform() const {
    if (m_local)
        return *m_local;
    QTransform t;
    // A point is scaled first, then rotated, then moved, since each QTransform call acts before
    // those already made: with x 10 and scale 2, a point at 5 lands at 20.
    t.translate(m_x, m_y);
    if (m_rotation != 0)
        t.rotate(m_rotation);
    if (m_scaleX != 1 || m_scaleY != 1)
        t.scale(m_scaleX, m_scaleY);
    m_local = t;
    return t;
}

QTransform Node::stageTransform() const {
    QTransform t = localTransform();
    // QTransform applies the left factor first, so each parent is multiplied on the right; the
    // root's own transform is included.
    for (const Node* n = m_parent; n; n = n->m_parent)
        t = t * n->localTransform();
    return t;
}

QPointF Node::mapFromStage(QPointF p) const {
    return stageTransform().inverted().map(p);
}
QRectF Node::contentBounds() const {
    QRectF r;
    if (const Art* art = currentArt())
        r = art->bounds().translated(m_artOffset);
    // An empty rectangle is replaced, not united: one with a width but no height would otherwise
    // still stretch the union.
    if (m_hasText)
        r = r.isEmpty() ? m_textBox : r.united(m_textBox);
    if (!m_image.isNull()) {
        const QRectF picture(QPointF(0, 0), QSizeF(m_image.size()));
        r = r.isEmpty() ? picture : r.united(picture);
    }
    return r;
}

QRectF Node::bounds() const {
    if (m_bounds)
        return *m_bounds;
    QRectF r = contentBounds();
    m_childBounds.clear();
    m_childBounds.reserve(m_children.size());
    for (const auto& c : m_children) {
        if (!c->m_visible) {
            // An empty entry keeps m_childBounds in step with m_children, index for index.
            m_childBounds.emplace_back();
            continue;
        }
        const QRectF cb = c->boundsInParent();
        m_childBounds.push_back(cb);
        if (!cb.isEmpty())
            r = r.isEmpty() ? cb : r.united(cb);
    }
    // After the children, so the clip cuts them too; the entries in m_childBounds stay uncut.
    if (m_clip)
        r = r.intersected(*m_clip);
    m_bounds = r;
    return r;
}

const std::vector<QRectF>& Node::childBounds() const {
    // Called for what it does, not what it gives: it refills m_childBounds if a change has dropped
    // the cache.
    bounds();
    return m_childBounds;
}

QRectF Node::boundsInParent() const {
    if (!m_boundsInParent)
        m_boundsInParent = localTransform().mapRect(bounds());
    return *m_boundsInParent;
}

QRectF Node::stageBounds() const {
    // Mapped once through the joined transforms; going box by box would widen the rectangle at
    // each rotated level.
    return stageTransform().mapRect(bounds());
}

// The first handler for a type and id stays and a second is dropped silently, so detach before
// replacing one.
void Node::attach(PointerEventType type, const QString& id, Handler handler) {
    if (hasHandler(type, id))
        return;
    m_handlers.push_back({type, id, std::move(handler)});
}

void Node::detach(PointerEventType type, const QString& id) {
    std::erase_if(m_handlers, [&](const HandlerEntry& e) { return e.type == type && e.id == id; });
}

bool Node::hasHandler(PointerEventType type, const QString& id) const {
    for (const auto& e : m_handlers)
        if (e.type == type && e.id == id)
            return true;
    return false;
}

bool Node::hasHandlers(PointerEventType type) const {
    for (const auto& e : m_handlers)
        if (e.type == type)
            return true;
    return false;
}

void Node::dispatch(PointerEvent event) {
    event.currentTarget = this;
    // A handler may detach itself or others; run the set as it was when the
    // event arrived, skipping any that were detached meanwhile.
    std::vector<QString> ids;
    for (const auto& e : m_handlers)
        if (e.type == event.type)
            ids.push_back(e.id);
    for (const QString& id : ids) {
        // Looked up afresh for each id, since the handler before may have changed the list.
        for (const auto& e : m_handlers) {
            if (e.type == event.type && e.id == id) {
                // A copy, as the entry with its function is destroyed if the handler detaches
                // itself.
                Handler fn = e.fn;
                fn(event);
                // Needed after the call, which may have left the loop's iterators invalid.
                break;
            }
        }
    }
}

Scene::Scene(std::unique_ptr<Node> root) : m_root(std::move(root)) {
    m_root->setScene(this);
}

// Unlike Node::attach, a second listener with the same id replaces the first.
void Scene::listenForRelease(const QString& id, std::function<void(QPointF)> fn) {
    stopListeningForRelease(id);
    m_releaseListeners.emplace_back(id, std::move(fn));
}

void Scene::stopListeningForRelease(const QString& id) {
    std::erase_if(m_releaseListeners, [&](const auto& l) { return l.first == id; });
}

void Scene::released(QPointF p) {
    // A listener may stop listening (or add another) while it runs.
    const auto listeners = m_releaseListeners;
    // Since this runs over the copy, a listener stopped by an earlier one is still called this
    // time.
    for (const auto& [id, fn] : listeners)
        fn(p);
}

// Notifies only for the first area since takeDamage emptied the list. The area is stored before
// the call, so a callback that takes the damage at once finds it.
void Scene::addDamage(const QRectF& stageRect) {
    const bool first = m_damage.empty();
    m_damage.push_back(stageRect);
    if (first && m_onDamage)
        m_onDamage();
}

std::vector<QRectF> Scene::takeDamage() {
    return std::exchange(m_damage, {});
}

} // namespace ember
