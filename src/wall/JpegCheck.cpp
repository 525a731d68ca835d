#include "wall/JpegCheck.h"

#include <turbojpeg.h>

#include <memory>
#include <optional>

namespace ember::wall {

namespace {

struct TjDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjDeleter>;

struct TjBuffer {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    TjBuffer() = default;
    TjBuffer(const TjBuffer&) = delete;
    TjBuffer& operator=(const TjBuffer&) = delete;
    ~TjBuffer() { tjFree(data); }
};

// The frame types this wall takes: SOF0 (baseline) and SOF2 (progressive),
// both Huffman coded with 8-bit samples, which every browser shows.
enum class Frame { Baseline, Progressive, Other };

struct FrameInfo {
    Frame frame = Frame::Other;
    int precision = 0;
};

// TurboJPEG 2.1 reports a picture's size and colours but not its frame type,
// so the frame header is found by walking the marker segments that precede the
// first scan. Only the segment lengths are followed; the decoder itself checks
// everything else.
std::optional<FrameInfo> findFrame(QByteArrayView data) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    qsizetype at = 2; // after SOI
    while (at + 4 <= data.size()) {
        if (byte(at) != 0xFF)
            return std::nullopt;
        unsigned char marker = byte(at + 1);
        // A marker may be preceded by any number of fill bytes.
        while (marker == 0xFF && at + 2 < data.size()) {
            ++at;
            marker = byte(at + 1);
        }
        if (at + 4 > data.size())
            return std::nullopt;
        const qsizetype length = (qsizetype(byte(at + 2)) << 8) | byte(at + 3);
        if (length < 2 || at + 2 + length > data.size())
            return std::nullopt;
        const bool isFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) {
            if (length < 8)
                return std::nullopt;
            FrameInfo info;
            info.frame = marker == 0xC0   ? Frame::Baseline
                         : marker == 0xC2 ? Frame::Progressive
                                          : Frame::Other;
            info.precision = byte(at + 4);
            return info;
        }
        if (marker == 0xDA || marker == 0xD9) // a scan or the end before any frame
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

JpegVerdict refuse(JpegVerdict::Kind kind, QString reason) {
    JpegVerdict v;
    v.kind = kind;
    v.reason = std::move(reason);
    return v;
}

} // namespace

JpegVerdict checkPhoto(QByteArrayView data, int side) {
    using Kind = JpegVerdict::Kind;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    if (data.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF)
        return refuse(Kind::NotJpeg, QStringLiteral("the photo must be a JPEG file"));
    // Anything after the end-of-image marker would be served with the photo
    // (a second file glued on, for instance), so the picture must end there.
    if (bytes[data.size() - 2] != 0xFF || bytes[data.size() - 1] != 0xD9)
        return refuse(Kind::Unsupported,
                      QStringLiteral("the JPEG is truncated or has data after its end"));
    const std::optional<FrameInfo> frame = findFrame(data);
    if (!frame)
        return refuse(Kind::Unsupported, QStringLiteral("the JPEG's header is damaged"));
    if (frame->frame == Frame::Other || frame->precision != 8)
        return refuse(Kind::Unsupported,
                      QStringLiteral("only baseline or progressive 8-bit JPEGs are taken"));

    // A transformer reads headers too, so one instance does both.
    const TjHandle transformer(tjInitTransform());
    if (!transformer)
        return refuse(Kind::Unsupported, QStringLiteral("the JPEG could not be checked"));
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(transformer.get(), bytes, static_cast<unsigned long>(data.size()),
                            &width, &height, &subsampling, &colourspace) != 0)
        return refuse(Kind::Unsupported, QStringLiteral("the JPEG's header is damaged"));
    if (width != side || height != side)
        return refuse(Kind::Unsupported, QStringLiteral("the photo must be %1 x %1 pixels, not "
                                                        "%2 x %3")
                                             .arg(side)
                                             .arg(width)
                                             .arg(height));
    // Browsers disagree on how to show CMYK JPEGs; the app never makes them.
    if (colourspace != TJCS_YCbCr && colourspace != TJCS_GRAY && colourspace != TJCS_RGB)
        return refuse(Kind::Unsupported, QStringLiteral("the JPEG must be in colour or grey"));

    // A lossless copy of the coefficients without any marker segments: the
    // same pixels, with no camera, location or comment data kept or served.
    // Making it reads every scan to its end, so it is also the proof that the
    // picture is whole: a premature end or corrupt data is a warning, which
    // stops it as an error. The number of progressive scans is capped so a
    // crafted file cannot take long. (The inverse DCT that a full decode would
    // add can find no fault, so it is not run.)
    tjtransform copy{};
    copy.op = TJXOP_NONE;
    copy.options = TJXOPT_COPYNONE | (frame->frame == Frame::Progressive ? TJXOPT_PROGRESSIVE : 0);
    TjBuffer out;
    if (tjTransform(transformer.get(), bytes, static_cast<unsigned long>(data.size()), 1, &out.data,
                    &out.size, &copy, TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0)
        return refuse(Kind::Unsupported, QStringLiteral("the JPEG is damaged"));

    JpegVerdict v;
    v.kind = Kind::Accepted;
    v.stored = QByteArray(reinterpret_cast<const char*>(out.data), qsizetype(out.size));
    return v;
}

} // namespace ember::wall
