/*
 * Draws repeatable pictures from a seed, encodes them with TurboJPEG and edits the resulting bytes
 * to make altered files. Data runs from dishPicture through encodeJpeg to a byte array, and
 * decoded turns such bytes back into pixels for comparing. The functions that rewrite the frame
 * header find it with frameOffset and give back an empty array when there is none. They take their
 * input by value, so the caller's file stays as it was.
 */
#include "TestPhotos.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <turbojpeg.h>

#include <vector>

namespace ember::wall::test {

namespace {

// Where the first frame header (SOF0, or another) starts.
qsizetype frameOffset(const QByteArray& jpeg) {
    // Starts behind the two-byte start marker. Raw pairs are compared without stepping by segment
    // lengths, so no such pair may occur ahead of the frame.
    for (qsizetype i = 2; i + 1 < jpeg.size(); ++i) {
        const auto m = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (m == 0xC0 || m == 0xC2))
            return i;
    }
    return -1;
}

} // namespace

QImage dishPicture(int seed, int width, int height) {
    // Unsigned arithmetic wraps, so neighbouring seeds start far apart: 1 gives 2654435778, 2
    // gives 1013904243. Adding or moving a draw changes what follows it for every seed.
    QRandomGenerator random(quint32(seed) * 2654435761u + 17);
    const auto between = [&](double lo, double hi) {
        return lo + random.generateDouble() * (hi - lo);
    };
    QImage image(width, height, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn in 378 x 378 units and stretched to the size asked for.
    p.scale(width / 378.0, height / 378.0);

    // The grate: dark bars over glowing coals.
    QRadialGradient coals(189, 189, 260);
    coals.setColorAt(0, QColor::fromHsv(int(between(12, 30)), 230, 170));
    coals.setColorAt(1, QColor(0x2B, 0x24, 0x20));
    p.fillRect(QRectF(0, 0, 378, 378), coals);
    p.setPen(QPen(QColor(40, 34, 30), 10));
    for (int x = -20; x < 420; x += 34)
        p.drawLine(QLineF(x, 0, x, 378));

    // The piece: a rounded, slightly turned shape with grill marks.
    p.translate(189 + between(-25, 25), 189 + between(-25, 25));
    // Turning after the move spins the piece about its own centre, which is now 0,0.
    p.rotate(between(-40, 40));
    const double w = between(150, 230), h = between(110, 170);
    QPainterPath piece;
    piece.addRoundedRect(QRectF(-w / 2, -h / 2, w, h), between(30, 70), between(30, 60),
                         Qt::AbsoluteSize);
    QLinearGradient seared(0, -h / 2, 0, h / 2);
    const int hue = int(between(5, 28));
    seared.setColorAt(0, QColor::fromHsv(hue, 200, int(between(150, 200))));
    seared.setColorAt(1, QColor::fromHsv(hue, 220, int(between(80, 120))));
    p.fillPath(piece, seared);
    // The marks run from -h to h, twice the height of the piece; the clip trims them to its
    // outline.
    p.setClipPath(piece);
    p.setPen(QPen(QColor(45, 24, 14, 220), between(7, 12), Qt::SolidLine, Qt::RoundCap));
    for (double x = -w; x < w; x += between(26, 36))
        p.drawLine(QLineF(x, -h, x + h * 0.8, h));
    p.setClipping(false);

    // A few herbs on top.
    p.setPen(Qt::NoPen);
    // The count is drawn once and truncated, giving 2 to 5.
    for (int i = 0, n = int(between(2, 6)); i < n; ++i) {
        p.setBrush(QColor::fromHsv(int(between(80, 130)), 180, int(between(120, 200))));
        p.drawEllipse(QPointF(between(-w / 3, w / 3), between(-h / 3, h / 3)), between(5, 10),
                      between(3, 6));
    }
    return image;
}

QByteArray encodeJpeg(const QImage& picture, JpegKind kind, int quality) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned char> pixels;
    int format = TJPF_RGB;
    int pixelSize = 3;
    if (kind == JpegKind::Cmyk) {
        format = TJPF_CMYK;
        pixelSize = 4;
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x) {
                const QColor c = rgb.pixelColor(x, y).toCmyk();
                // Inks go in inverted: none (0) becomes 255.
                for (int v : {c.cyan(), c.magenta(), c.yellow(), c.black()})
                    pixels.push_back(static_cast<unsigned char>(255 - v));
            }
    } else {
        // QImage pads rows to four bytes (378 * 3 = 1134 becomes 1136), so only the pixels are
        // copied, to match the pitch passed below.
        for (int y = 0; y < rgb.height(); ++y) {
            const uchar* line = rgb.constScanLine(y);
            pixels.insert(pixels.end(), line, line + rgb.width() * 3);
        }
    }
    tjhandle handle = tjInitCompress();
    // A null buffer makes TurboJPEG allocate one, which tjFree must release.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int subsampling = kind == JpegKind::Grey   ? TJSAMP_GRAY
                            : kind == JpegKind::Cmyk ? TJSAMP_444
                                                     : TJSAMP_420;
    const int flags = kind == JpegKind::Progressive ? TJFLAG_PROGRESSIVE : 0;
    QByteArray jpeg;
    if (tjCompress2(handle, pixels.data(), rgb.width(), rgb.width() * pixelSize, rgb.height(),
                    format, &out, &size, subsampling, quality, flags) == 0)
        jpeg = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(handle);
    return jpeg;
}

QByteArray dishPhoto(int seed) {
    return encodeJpeg(dishPicture(seed));
}

QImage decoded(const QByteArray& jpeg) {
    QImage image;
    image.loadFromData(jpeg, "JPEG");
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

QByteArray withFrameSize(QByteArray jpeg, int width, int height) {
    const qsizetype at = frameOffset(jpeg);
    if (at < 0)
        return {};
    // FF C0, length (2), precision (1), height (2), width (2).
    jpeg[at + 5] = char(height >> 8);
    // High byte first: 20000 is 0x4E20, stored as 4E 20.
    jpeg[at + 6] = char(height & 0xFF);
    jpeg[at + 7] = char(width >> 8);
    jpeg[at + 8] = char(width & 0xFF);
    return jpeg;
}

QByteArray withFrameMarker(QByteArray jpeg, unsigned char marker) {
    const qsizetype at = frameOffset(jpeg);
    if (at < 0)
        return {};
    jpeg[at + 1] = char(marker);
    return jpeg;
}

QByteArray withComment(const QByteArray& jpeg, const QByteArray& text) {
    // The length counts its own two bytes but not the marker, so text may have at most 65533
    // bytes.
    const qsizetype length = text.size() + 2;
    QByteArray segment("\xFF\xFE", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += text;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace ember::wall::test
