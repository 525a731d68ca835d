/*
 * Puts a photo into its layer and lets a gesture move, turn and scale the layer. show() records
 * the layer's transform and then places it, createGesture() sends the reports to onGesture(), and
 * removeGesture() restores what was recorded.
 */
#include "photos/PhotoEditor.h"

#include "engine/Node.h"

namespace ember {

namespace {

constexpr double kStageWidth = 1136;
constexpr double kStageHeight = 640;
constexpr double kPhotoScale = 0.2; // the photo is shown at a fifth of its size

} // namespace

PhotoEditor::PhotoEditor(Node& layer, TransformGestures& gestures)
    : m_layer(layer), m_gestures(gestures) {
    recordStart();
}

PhotoEditor::~PhotoEditor() = default;

QTransform PhotoEditor::startTransform() const {
    QTransform t;
    // QTransform applies the last call first: a point is scaled, then turned, then moved.
    t.translate(m_start.x, m_start.y);
    t.rotate(m_start.rotation);
    t.scale(m_start.scaleX, m_start.scaleY);
    return t;
}

void PhotoEditor::recordStart() {
    m_start = {m_layer.x(), m_layer.y(), m_layer.scaleX(), m_layer.scaleY(), m_layer.rotation()};
}

void PhotoEditor::show(QImage picture) {
    m_layer.clearChildren();
    m_image = std::move(picture);
    auto photo = std::make_unique<Node>(QStringLiteral("photo"));
    photo->setImage(m_image, true);
    photo->setScaleX(kPhotoScale);
    photo->setScaleY(kPhotoScale);
    m_layer.addChild(std::move(photo));
    // Recorded before the placing below, so removeGesture() returns to the position the layer had
    // before it.
    recordStart();
    const QRectF size = m_layer.localTransform().mapRect(m_layer.bounds());
    // With a plain layer, a 2000 x 1500 picture measures 400 x 300 and goes to (108, 110).
    m_layer.setPos(kStageWidth / 2 - size.width() / 2 - 260,
                   kStageHeight / 2 - (size.height() - 90));
}

void PhotoEditor::clear() {
    m_layer.clearChildren();
}

void PhotoEditor::createGesture() {
    m_gesture =
        m_gestures.attach(m_layer, [this](const GestureReport& report) { onGesture(report); });
}

void PhotoEditor::onGesture(const GestureReport& report) {
    QTransform m =
        m_layer.localTransform() * QTransform::fromTranslate(report.offset.x(), report.offset.y());
    // Set before the centre is mapped, because mapFromStage() has to work with the moved layer.
    m_layer.setMatrix(m);
    if (report.scale == 1 && report.rotation == 0)
        return;
    // The point between the fingers, in the holder's coordinates, stays
    // where it is while the photo turns and grows about it.
    const QPointF p = m.map(m_layer.mapFromStage(report.centre));
    QTransform turn;
    turn.rotateRadians(report.rotation);
    // Factors apply from left to right: p goes to the origin, the turn and scale act there, and p
    // goes back. At scale 2, a point 10 from p ends 20 from it.
    m = m * QTransform::fromTranslate(-p.x(), -p.y()) * turn *
        QTransform::fromScale(report.scale, report.scale) * QTransform::fromTranslate(p.x(), p.y());
    m_layer.setMatrix(m);
}

void PhotoEditor::resetGesture() {
    if (m_gesture)
        m_gesture->reset();
}

void PhotoEditor::removeGesture() {
    // Has to come first, while the attachment still exists.
    resetGesture();
    m_gesture.reset();
    m_layer.setPos(m_start.x, m_start.y);
    m_layer.setScaleX(m_start.scaleX);
    m_layer.setScaleY(m_start.scaleY);
    m_layer.setRotation(m_start.rotation);
}

} // namespace ember
