#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ember::wall {

// What the wall makes of an uploaded picture.
struct JpegVerdict {
    enum class Kind {
        Accepted,
        NotJpeg,    // not a JPEG at all (text, PNG, ...)
        Unsupported // a JPEG the wall does not take: damaged, wrong size, wrong kind
    };
    Kind kind = Kind::NotJpeg;
    // One line for the uploader when the picture is refused.
    QString reason;
    // When accepted: the same picture without any metadata segments, the
    // bytes the wall stores and serves.
    QByteArray stored;
};

// The only pictures the wall shows are the app's photos: a whole, decodable
// baseline or progressive JPEG of exactly `side` × `side` pixels, in colour or
// grey. Everything is checked before anything is decoded in full, so a header
// that claims a huge picture costs nothing.
JpegVerdict checkPhoto(QByteArrayView data, int side);

} // namespace ember::wall
