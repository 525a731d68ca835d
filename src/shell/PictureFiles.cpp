#include "shell/PictureFiles.h"

#include "platform/IniFile.h"

#include <QBuffer>
#include <QImageReader>

#include <atomic>
#include <optional>

namespace ember {

namespace {

// A picture of 48 megapixels decodes into 192 MB at four bytes a pixel; Qt's
// limit is in MiB.
constexpr int kAllocationLimitMiB = 200;

struct Request {
    // Cleared by the load's destruction on the event thread; the worker only
    // looks at it to skip work nobody wants any more.
    std::atomic<bool> wanted{true};
    // Touched on the event thread only.
    std::function<void(QImage)> done;
    std::function<void(const QString&)> failed;
};

class Load final : public PictureLoad {
public:
    explicit Load(std::shared_ptr<Request> request) : m_request(std::move(request)) {}
    ~Load() override {
        m_request->wanted = false;
        // Whatever the callbacks hold is let go now, not when the worker ends.
        m_request->done = nullptr;
        m_request->failed = nullptr;
    }

private:
    std::shared_ptr<Request> m_request;
};

struct Outcome {
    QImage image;
    QString why; // empty when the image was read
};

Outcome failure(const QString& name, const QString& why) {
    return {QImage(), name + u' ' + why};
}

Outcome decode(const QString& name, const QByteArray& bytes, const std::atomic<bool>& wanted) {
    if (bytes.isEmpty())
        return failure(name, QStringLiteral("is empty"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kAllocationLimitMiB);
    if (!reader.canRead())
        return failure(name, QStringLiteral("is not a picture in a format read here"));
    const auto tooLarge = [&name](QSize size) -> std::optional<Outcome> {
        if (size.width() <= DesktopPictureReader::kSideLimit &&
            size.height() <= DesktopPictureReader::kSideLimit &&
            qint64(size.width()) * size.height() <= DesktopPictureReader::kPixelLimit)
            return std::nullopt;
        return failure(name, QStringLiteral("is %1 × %2 pixels; pictures of more than %3 "
                                            "megapixels or %4 pixels a side are not read")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(DesktopPictureReader::kPixelLimit / 1'000'000)
                                 .arg(DesktopPictureReader::kSideLimit));
    };
    if (const auto refused = tooLarge(reader.size()))
        return *refused;
    if (reader.format() == "jpeg" && !jpegIsComplete(bytes))
        return failure(
            name, QStringLiteral("is cut short or damaged: its JPEG data do not run to their end"));
    if (!wanted)
        return {};
    QImage image = reader.read();
    if (image.isNull())
        return failure(name, QStringLiteral("cannot be decoded (%1)").arg(reader.errorString()));
    // A GIF's header gives its first frame's size, but Qt decodes it onto the
    // whole logical screen, which the header may make far larger.
    if (const auto refused = tooLarge(image.size()))
        return *refused;
    // In place: a copy of a 12-megapixel photo costs four times as long.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return {image, {}};
}

Outcome readPromise(const MediaPromise& promise, const std::atomic<bool>& wanted) {
    if (promise.file.isEmpty())
        return decode(QStringLiteral("the picture of %1 bytes").arg(promise.bytes.size()),
                      promise.bytes, wanted);
    const QString name = QStringLiteral("picture %1").arg(promise.file);
    const SmallFile file = readSmallFile(promise.file, DesktopPictureReader::kFileLimit);
    switch (file.status) {
    case SmallFile::Status::Read:
        return decode(name, file.bytes, wanted);
    case SmallFile::Status::Missing:
        return failure(name, QStringLiteral("does not exist"));
    case SmallFile::Status::TooLarge:
        return failure(name, QStringLiteral("is larger than %1 MiB")
                                 .arg(DesktopPictureReader::kFileLimit / (1024 * 1024)));
    case SmallFile::Status::NotRegular:
    case SmallFile::Status::Unreadable:
        break;
    }
    return failure(name, file.problem);
}

} // namespace

bool jpegIsComplete(QByteArrayView data) {
    const auto byte = [&](qsizetype at) { return quint8(data[at]); };
    const qsizetype n = data.size();
    if (n < 2 || byte(0) != 0xFF || byte(1) != 0xD8)
        return true;
    qsizetype at = 2;
    while (at < n) {
        // As libjpeg does, bytes where a marker should be are skipped up to
        // the next one: a segment of the wrong length still decodes.
        at = data.indexOf('\xFF', at);
        if (at < 0)
            return false;
        while (at < n && byte(at) == 0xFF) // fill bytes before a marker
            ++at;
        if (at >= n)
            return false;
        const int marker = byte(at++);
        if (marker == 0x00) // a stuffed zero is no marker
            continue;
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) // no length follows
            continue;
        if (at + 2 > n)
            return false;
        const int length = byte(at) << 8 | byte(at + 1);
        if (length < 2)
            return false;
        at += length;
        if (marker != 0xDA)
            continue;
        // Entropy-coded data follow a scan's header up to the next marker
        // that is neither a stuffed zero nor a restart marker.
        while (at + 1 < n) {
            at = data.indexOf('\xFF', at);
            if (at < 0 || at + 1 >= n)
                return false;
            const int next = byte(at + 1);
            if (next != 0x00 && (next < 0xD0 || next > 0xD7))
                break;
            at += 2;
        }
        if (at + 1 >= n)
            return false;
    }
    return false;
}

DesktopPictureReader::DesktopPictureReader() {
    m_pool.setMaxThreadCount(1);
}

DesktopPictureReader::~DesktopPictureReader() {
    m_pool.clear();
    m_pool.waitForDone();
}

std::unique_ptr<PictureLoad>
DesktopPictureReader::read(const MediaPromise& promise, std::function<void(QImage)> done,
                           std::function<void(const QString&)> failed) {
    auto request = std::make_shared<Request>();
    request->done = std::move(done);
    request->failed = std::move(failed);
    m_pool.start([request, promise, context = &m_context] {
        if (!request->wanted)
            return;
        Outcome outcome = readPromise(promise, request->wanted);
        // The context outlives this task: the reader waits for its worker
        // before the context goes.
        QMetaObject::invokeMethod(
            context,
            [request, outcome = std::move(outcome)] {
                if (!request->wanted)
                    return;
                request->wanted = false;
                // Moved out first: a callback may drop its load or the reader.
                const auto onDone = std::move(request->done);
                const auto onFailed = std::move(request->failed);
                request->done = nullptr;
                request->failed = nullptr;
                if (outcome.why.isEmpty()) {
                    if (onDone)
                        onDone(outcome.image);
                } else if (onFailed) {
                    onFailed(outcome.why);
                }
            },
            Qt::QueuedConnection);
    });
    return std::make_unique<Load>(std::move(request));
}

} // namespace ember
