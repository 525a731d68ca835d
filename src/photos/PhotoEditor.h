#pragma once

#include "platform/Photos.h"

#include <QImage>
#include <QTransform>

#include <memory>

namespace ember {

class Node;

// The photo in its image layer: shown at a fifth of its size, placed by the
// layout rule, and moved, turned and scaled by the transform gesture. Every
// photo starts from the layer's start transform, recorded as laid out and
// again as each photo is shown, and put back when the gesture is removed.
class PhotoEditor {
public:
    PhotoEditor(Node& layer, TransformGestures& gestures);
    ~PhotoEditor();
    PhotoEditor(const PhotoEditor&) = delete;
    PhotoEditor& operator=(const PhotoEditor&) = delete;

    // Puts the picture into the layer in place of any earlier one, records
    // the start transform and places the layer.
    void show(QImage picture);
    // Takes the photo out of the layer.
    void clear();
    void createGesture();
    void resetGesture();
    // Resets and detaches the gesture and puts the layer back at its start.
    void removeGesture();

    // The photo as loaded, at full size.
    const QImage& image() const { return m_image; }
    QTransform startTransform() const;

private:
    struct Start {
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    };
    void recordStart();
    void onGesture(const GestureReport& report);

    Node& m_layer;
    TransformGestures& m_gestures;
    Start m_start;
    QImage m_image;
    std::unique_ptr<GestureAttachment> m_gesture;
};

} // namespace ember
