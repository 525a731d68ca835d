#include "photos/Jpeg.h"

#include <QImage>

#include <limits>
#include <memory>
#include <turbojpeg.h>

namespace ember {

QByteArray encodeJpeg(const QImage& image, int quality) {
    if (image.isNull() || quality < 1 || quality > 100)
        return {};
    // RGBX keeps four bytes a pixel, which TurboJPEG reads without a repack;
    // converting from a premultiplied format leaves the colour as stored,
    // which is the colour itself for an opaque picture.
    const QImage rgbx = image.convertToFormat(QImage::Format_RGBX8888);
    if (rgbx.isNull())
        return {};
    const std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitCompress(), tjDestroy);
    if (!handle)
        return {};
    // The buffer is sized for the worst case up front, so TurboJPEG writes
    // straight into the array and never reallocates it.
    const unsigned long capacity = tjBufSize(rgbx.width(), rgbx.height(), TJSAMP_420);
    if (capacity == 0 || capacity > static_cast<unsigned long>(std::numeric_limits<int>::max()))
        return {};
    QByteArray out(qsizetype(capacity), Qt::Uninitialized);
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    unsigned long size = capacity;
    if (tjCompress2(handle.get(), rgbx.constBits(), rgbx.width(), int(rgbx.bytesPerLine()),
                    rgbx.height(), TJPF_RGBX, &buffer, &size, TJSAMP_420, quality,
                    TJFLAG_NOREALLOC) != 0)
        return {};
    out.truncate(qsizetype(size));
    return out;
}

} // namespace ember
