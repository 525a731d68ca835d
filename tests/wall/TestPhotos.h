#pragma once

#include <QByteArray>
#include <QImage>

namespace ember::wall::test {

enum class JpegKind { Baseline, Progressive, Grey, Cmyk };

// A dish on the grill, drawn from a seed: each seed gives another picture,
// so a served photo can be matched to the upload it came from.
QImage dishPicture(int seed, int width = 378, int height = 378);

// Encoded with TurboJPEG, as the app encodes its photos (quality 90).
QByteArray encodeJpeg(const QImage& picture, JpegKind kind = JpegKind::Baseline, int quality = 90);
QByteArray dishPhoto(int seed);

// The pixels as Qt decodes them, in one format so pictures compare.
QImage decoded(const QByteArray& jpeg);

// The same file with its frame header claiming another size.
QByteArray withFrameSize(QByteArray jpeg, int width, int height);
// The same file with its frame marker changed (0xC1: extended sequential).
QByteArray withFrameMarker(QByteArray jpeg, unsigned char marker);
// The same file with a comment segment (metadata) after its start.
QByteArray withComment(const QByteArray& jpeg, const QByteArray& text);

} // namespace ember::wall::test
