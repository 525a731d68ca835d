#pragma once

#include "engine/AssetError.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ember {

class Art;
class Node;
class Scene;

enum class PointerEventType { Press, Release, Out };

struct PointerEvent {
    PointerEventType type = PointerEventType::Press;
    QPointF stagePos;              // in design units
    Node* target = nullptr;        // the topmost painted node under the pointer
    Node* currentTarget = nullptr; // the node whose handlers run
    // The pointer position in the coordinates of any node (its own x and y axes).
    QPointF posIn(const Node& node) const;
};

using Handler = std::function<void(const PointerEvent&)>;

struct Frame {
    QString label;
    const Art* art = nullptr;
};

enum class AutoSize { None, Left, Right, Center };

struct TextStyle {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 20;
    bool bold = false;
    QColor color = Qt::white;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    // With Right, the field sizes itself to its text and keeps its right edge
    // where it is (it grows to the left); Left keeps the left edge, Center the middle.
    AutoSize autoSize = AutoSize::None;
};

// One element of the retained scene: a transform, an optional picture with
// numbered and labelled frames, an optional text field, a tint, children and
// pointer handlers. Setters tell the scene which area needs repainting.
class Node {
public:
    explicit Node(QString name = {});
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Expires when the node is destroyed; those who keep a node for later
    // (a running move) check it first.
    std::weak_ptr<const void> lifeToken() const { return m_life; }

    const QString& name() const { return m_name; }
    // The layout file the node was built from, for messages about it.
    const QString& sourceFile() const { return m_sourceFile; }
    void setSourceFile(const QString& file) { m_sourceFile = file; }
    void setName(const QString& name) { m_name = name; }
    Node* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<Node>>& children() const { return m_children; }
    Node& addChild(std::unique_ptr<Node> child);
    // Takes the child out of the scene and destroys it (and all it holds).
    void removeChild(Node& child);
    void clearChildren();
    // Direct child by name, or null.
    Node* child(QStringView name) const;
    // Descendant by a "/"-separated path of names, or null.
    Node* find(QStringView path) const;
    // As find(), but a missing node is a broken layout: throws AssetError
    // naming the layout file and the element.
    Node& at(QStringView path) const;
    // Names from below the scene root down to this node, joined with "/".
    QString path() const;

    double x() const { return m_x; }
    double y() const { return m_y; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    double rotation() const { return m_rotation; }
    double alpha() const { return m_alpha; }
    bool isVisible() const { return m_visible; }
    // Visible itself and through every ancestor.
    bool effectiveVisible() const;
    void setX(double v);
    void setY(double v);
    void setPos(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);

    // Frames are numbered from 1.
    int frameCount() const { return int(m_frames.size()); }
    int currentFrame() const { return m_frame; }
    QString currentLabel() const;
    void setFrames(std::vector<Frame> frames);
    void gotoFrame(int number);
    // Returns false (and stays) when no frame has that label.
    bool gotoFrame(QStringView label);
    const Art* currentArt() const;
    // Where the frames' pictures sit in the node's own coordinates.
    QPointF artOffset() const { return m_artOffset; }
    void setArtOffset(QPointF offset);

    bool hasTextField() const { return m_hasText; }
    const QString& text() const { return m_text; }
    void setText(const QString& text);
    const TextStyle& textStyle() const { return m_textStyle; }
    // The text's box in local coordinates before any automatic sizing.
    void setTextField(const TextStyle& style, const QRectF& box, const QString& text);
    QRectF textBox() const { return m_textBox; }
    // The field's font, built once; without smoothing its glyphs are drawn aliased.
    const QFont& font(bool smooth) const;

    // A bitmap drawn at the node's origin, one pixel to one unit; smooth
    // decides whether it is filtered when drawn scaled or turned.
    void setImage(QImage image, bool smooth = true);
    bool hasImage() const { return !m_image.isNull(); }
    const QImage& image() const { return m_image; }
    bool imageSmooth() const { return m_imageSmooth; }
    // The image reduced by halves for drawing it small: the smallest level
    // still at least scale times the image's size (the image itself for a
    // scale above one half). Levels are made when first asked for.
    const QImage& imageLevel(double scale) const;

    // Sets x, y, both scales and the rotation from a matrix that does not
    // skew (the matrix a move, a turn and an even scale make).
    void setMatrix(const QTransform& m);

    // Nothing of the node (its children included) shows or takes the
    // pointer outside this box of its own coordinates.
    void setClip(std::optional<QRectF> box);
    const std::optional<QRectF>& clip() const { return m_clip; }

    std::optional<QColor> tint() const { return m_tint; }
    void setTint(std::optional<QColor> tint);

    // Whether the node's own picture fills its bounds with no transparency, so
    // that whatever lies beneath it need not be drawn.
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool v) { m_opaque = v; }

    // Whether this node's own painting catches the pointer (its children decide
    // for themselves).
    bool hitEnabled() const { return m_hitEnabled; }
    void setHitEnabled(bool v) { m_hitEnabled = v; }

    QTransform localTransform() const;
    QTransform stageTransform() const;
    QPointF mapFromStage(QPointF p) const;
    // What the node paints itself, in local coordinates (empty when nothing).
    QRectF contentBounds() const;
    // The node and its visible children, in local coordinates.
    QRectF bounds() const;
    // bounds() in the parent's coordinates, through localTransform().
    QRectF boundsInParent() const;
    // Each child's boundsInParent(), in the children's order, empty for a
    // hidden child: kept side by side, so that a repaint that passes over
    // most of a large group reads one short array rather than every child.
    const std::vector<QRectF>& childBounds() const;
    // bounds() in stage (design) coordinates.
    QRectF stageBounds() const;

    // Each event keeps a set of handlers keyed by name: attaching a name that
    // is already attached changes nothing.
    void attach(PointerEventType type, const QString& id, Handler handler);
    void detach(PointerEventType type, const QString& id);
    bool hasHandler(PointerEventType type, const QString& id) const;
    bool hasHandlers(PointerEventType type) const;
    // Runs this node's handlers for the event, in the order they were attached.
    void dispatch(PointerEvent event);

    // The scene this node belongs to (set on the root, found through parents).
    Scene* scene() const;
    void setScene(Scene* scene) { m_scene = scene; }

private:
    std::shared_ptr<const void> m_life = std::make_shared<char>(0);
    struct HandlerEntry {
        PointerEventType type;
        QString id;
        Handler fn;
    };
    void damage() const;
    // Where the glyphs of a one-line text sit in its box, with room for their
    // overhang; nothing when the text may wrap or the box may move.
    std::optional<QRectF> inkArea(const QString& text) const;
    // Between two one-line texts of the box whose glyphs stand in the same
    // places (a countdown's next second), the span across, in the node's
    // units, from the first glyph that changes to the last, with room for
    // their overhang; nothing when the glyphs do not line up.
    std::optional<std::pair<double, double>> changedGlyphs(const QString& from,
                                                           const QString& to) const;
    void applyText(const QString& text);
    // Forgets the cached bounds of this node and of every ancestor.
    void invalidateBounds();
    // Applies a change between damaging the old and the new area. A change
    // that cannot move or resize anything keeps the cached bounds.
    enum class Geometry { Changes, Kept };
    template <typename F> void change(F&& apply, Geometry geometry = Geometry::Changes);

    QString m_name;
    QString m_sourceFile;
    Node* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    double m_x = 0, m_y = 0, m_scaleX = 1, m_scaleY = 1, m_rotation = 0, m_alpha = 1;
    bool m_visible = true;
    bool m_hitEnabled = true;
    bool m_opaque = false;
    std::vector<Frame> m_frames;
    int m_frame = 1;
    QPointF m_artOffset;
    bool m_hasText = false;
    QString m_text;
    TextStyle m_textStyle;
    QRectF m_textBox;
    std::optional<QColor> m_tint;
    std::optional<QRectF> m_clip;
    QImage m_image;
    bool m_imageSmooth = true;
    mutable std::vector<QImage> m_imageLevels; // half, quarter, ...
    std::vector<HandlerEntry> m_handlers;
    // bounds() is asked for on every paint, hit test and damage; it is kept
    // until the node or a descendant changes. An invalid node's ancestors are
    // always invalid too.
    mutable std::optional<QRectF> m_bounds;
    mutable std::optional<QRectF> m_boundsInParent; // kept and dropped with m_bounds
    mutable std::vector<QRectF> m_childBounds;      // made with m_bounds
    mutable std::optional<QTransform>
        m_local; // localTransform(), until x, y, scale or rotation change
    mutable std::optional<QFont> m_fonts[2]; // font(false), font(true)
};

// The root of a scene plus the bookkeeping shared by all of its nodes.
class Scene {
public:
    explicit Scene(std::unique_ptr<Node> root);
    Node& root() const { return *m_root; }

    // Areas (in stage units) that changed since the last takeDamage().
    void addDamage(const QRectF& stageRect);
    std::vector<QRectF> takeDamage();
    bool hasDamage() const { return !m_damage.empty(); }
    void setDamageListener(std::function<void()> fn) { m_onDamage = std::move(fn); }

    // Where the pointer is on the stage, as its dispatcher last saw it.
    QPointF pointer() const { return m_pointer; }
    void setPointer(QPointF p) { m_pointer = p; }
    // Hears every release anywhere on the stage, after the nodes have; an id
    // that is listening already is replaced.
    void listenForRelease(const QString& id, std::function<void(QPointF)> fn);
    void stopListeningForRelease(const QString& id);
    void released(QPointF p);

private:
    std::unique_ptr<Node> m_root;
    QPointF m_pointer;
    std::vector<std::pair<QString, std::function<void(QPointF)>>> m_releaseListeners;
    std::vector<QRectF> m_damage;
    std::function<void()> m_onDamage;
};

} // namespace ember
