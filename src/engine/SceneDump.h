#pragma once

#include "engine/Node.h"

#include <QByteArray>

namespace ember {

class ArtLibrary;

// How design units map to window pixels: pixel = offset + scale * unit.
struct WindowMapping {
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;
};

// The scene as JSON: the app clock, the window mapping and one entry per node
// below the root with its path, effective visibility, own position, absolute
// drawn rectangle, frame, label, text (and whether it fits its box), tint and
// alpha; the path of the button the keyboard's ring is on ("focus", null for
// none); and, given the picture library, what its cache of rasters holds
// ("pictureCache": bytes and pictures), which the footprint benchmark reads.
QByteArray dumpScene(const Node& root, double timeMs, const WindowMapping& window,
                     const Node* focus = nullptr, const ArtLibrary* art = nullptr);

} // namespace ember
