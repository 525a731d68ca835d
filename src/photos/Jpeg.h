#pragma once

#include <QByteArray>

class QImage;

namespace ember {

// The picture as a baseline JPEG with 4:2:0 chroma subsampling, encoded with
// libjpeg-turbo (Qt's writer is not used for uploads: its output differs
// between Qt builds and it cannot be told the subsampling). Alpha is dropped:
// the pictures encoded here are opaque. quality runs from 1 to 100. Empty
// when the image is null or the encoder fails.
QByteArray encodeJpeg(const QImage& image, int quality);

} // namespace ember
