#pragma once

#include "platform/Photos.h"

#include <QObject>
#include <QThreadPool>

namespace ember {

// Reads the camera's pictures on a worker thread of its own and hands the
// result back on the event thread, as ARGB32 premultiplied with the EXIF
// orientation applied.
//
// What a picture may be is bounded before any pixel is decoded: a file of at
// most 64 MiB, a regular file only (a FIFO in its place is refused, not
// waited on), its format found from its content whatever its name says, at
// most 48 megapixels and 16384 pixels a side by its header. A JPEG whose data
// stop before its end-of-image marker is refused as cut short: Qt decodes one
// without an error, with the missing part grey, and only warns on stderr.
// Every failure is one line that names the file.
//
// Reads run one at a time, in order, so that no more than one large picture
// is decoded at once. A dropped load calls back no more, also when its worker
// finishes later; destroying the reader waits for the read under way and
// drops the rest, and none of their callbacks runs.
class DesktopPictureReader final : public PictureReader {
public:
    static constexpr qint64 kFileLimit = 64 * 1024 * 1024;
    static constexpr qint64 kPixelLimit = 48'000'000;
    static constexpr int kSideLimit = 16384;

    DesktopPictureReader();
    ~DesktopPictureReader() override;
    DesktopPictureReader(const DesktopPictureReader&) = delete;
    DesktopPictureReader& operator=(const DesktopPictureReader&) = delete;

    std::unique_ptr<PictureLoad> read(const MediaPromise& promise, std::function<void(QImage)> done,
                                      std::function<void(const QString& why)> failed) override;

private:
    // Results are queued to this object, so the ones not yet delivered go
    // with it. Declared before the pool, which therefore stops first.
    QObject m_context;
    QThreadPool m_pool;
};

// Whether a JPEG's markers run through to its end-of-image marker; anything
// after that marker (padding, a phone's trailer) does not count. Data that
// do not start as a JPEG count as complete: they are not this check's to judge.
bool jpegIsComplete(QByteArrayView data);

} // namespace ember
