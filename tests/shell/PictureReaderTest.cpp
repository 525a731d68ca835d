// The desktop picture reader on real files: pictures it reads, files it
// refuses (each with a line naming the file), its work kept off the event
// thread, and loads that are dropped or outlive the reader.

#include "shell/PictureFiles.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace ember::test {
namespace {

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// Left half red, right half blue, so a turn shows which way it went.
QImage halves(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, w / 2, h, Qt::red);
    return image;
}

// The offset of the JPEG's frame header (SOF0, as Qt writes it), -1 if none.
qsizetype frameHeader(const QByteArray& jpeg) {
    for (qsizetype at = 2; at + 4 <= jpeg.size();) {
        if (quint8(jpeg[at + 1]) == 0xC0)
            return at;
        at += 2 + (quint8(jpeg[at + 2]) << 8 | quint8(jpeg[at + 3]));
    }
    return -1;
}

// A small JPEG whose header claims another size: what a decoder learns
// before it allocates anything.
QByteArray claimingSize(int w, int h) {
    QByteArray jpeg = encoded(halves(16, 16), "JPEG");
    const qsizetype sof = frameHeader(jpeg);
    EXPECT_GE(sof, 0);
    jpeg[sof + 5] = char(h >> 8);
    jpeg[sof + 6] = char(h);
    jpeg[sof + 7] = char(w >> 8);
    jpeg[sof + 8] = char(w);
    return jpeg;
}

// An EXIF block (big-endian TIFF) with one entry: the orientation.
QByteArray withOrientation(const QByteArray& jpeg, char orientation) {
    const QByteArray exif = QByteArray("\xFF\xE1\x00\x22"
                                       "Exif\0\0"
                                       "MM\0\x2A\0\0\0\x08"
                                       "\0\x01"
                                       "\x01\x12\0\x03\0\0\0\x01\0",
                                       29) +
                            orientation +
                            QByteArray("\0\0"
                                       "\0\0\0\0",
                                       6);
    return jpeg.left(2) + exif + jpeg.mid(2);
}

// What came back from one read, after running the event loop until it did
// (or 20 s passed).
struct Result {
    std::optional<QImage> image;
    std::optional<QString> why;
    int calls = 0;
    bool synchronous = false;
};

Result readAndWait(DesktopPictureReader& reader, const MediaPromise& promise) {
    Result r;
    QEventLoop loop;
    auto load = reader.read(
        promise,
        [&](QImage image) {
            ++r.calls;
            r.image = image;
            loop.quit();
        },
        [&](const QString& why) {
            ++r.calls;
            r.why = why;
            loop.quit();
        });
    r.synchronous = r.calls > 0;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    if (r.calls == 0)
        loop.exec();
    return r;
}

void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

MediaPromise fileAt(const QString& file) {
    return MediaPromise{file, {}, true};
}

class PictureReaderTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(bytes), bytes.size());
        return f.fileName();
    }
    // A 4000 × 3000 JPEG of gradients: about as much work as a phone's photo.
    QString twelveMegapixels() {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, 4000, 3000);
        g.setColorAt(0, QColor(200, 90, 20));
        g.setColorAt(1, QColor(30, 20, 90));
        p.fillRect(image.rect(), g);
        p.end();
        return write(QStringLiteral("large.jpg"), encoded(image, "JPEG"));
    }

    QTemporaryDir dir;
    DesktopPictureReader reader;
};

TEST_F(PictureReaderTest, ReadsPicturesByTheirContentTurnedByTheirOrientation) {
    const QByteArray jpeg = encoded(halves(64, 48), "JPEG");
    const struct {
        const char* name;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        {"photo.png", encoded(halves(300, 200), "PNG"), {300, 200}},
        {"photo.jpg", jpeg, {64, 48}},
        {"named-wrongly.jpg", encoded(halves(30, 20), "PNG"), {30, 20}},
        {"no-extension", jpeg, {64, 48}},
        {"padded.jpg", jpeg + QByteArray(100, '\0'), {64, 48}},
        // A phone's motion photo carries its video after the end marker.
        {"trailer.jpg",
         jpeg +
             QByteArray("\0\0\0\x18"
                        "ftypmp42",
                        12) +
             QByteArray(500, 'v'),
         {64, 48}},
        {"turned.jpg", withOrientation(encoded(halves(40, 20), "JPEG"), 6), {20, 40}},
        // libjpeg skips to the next marker after a segment whose length is
        // one short, and so does the check for a cut-off file.
        {"segment-too-short.jpg",
         withOrientation(encoded(halves(40, 20), "JPEG"), 6).remove(33, 1),
         {20, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = readAndWait(reader, fileAt(write(QString::fromLatin1(c.name), c.bytes)));
        EXPECT_FALSE(r.synchronous);
        ASSERT_TRUE(r.image) << r.why.value_or(QString()).toStdString();
        EXPECT_EQ(r.calls, 1);
        EXPECT_EQ(r.image->size(), c.size);
        EXPECT_EQ(r.image->format(), QImage::Format_ARGB32_Premultiplied);
    }
    // Orientation 6 turns the picture a quarter clockwise: its left half,
    // red, ends on top.
    const Result turned = readAndWait(reader, fileAt(dir.filePath("turned.jpg")));
    ASSERT_TRUE(turned.image);
    EXPECT_GT(qRed(turned.image->pixel(10, 5)), 200);
    EXPECT_GT(qBlue(turned.image->pixel(10, 35)), 200);
}

TEST_F(PictureReaderTest, ReadsPicturesHandedOverAsBytes) {
    const Result r = readAndWait(reader, MediaPromise{{}, encoded(halves(50, 70), "PNG"), false});
    ASSERT_TRUE(r.image);
    EXPECT_EQ(r.image->size(), QSize(50, 70));
    const Result bad = readAndWait(reader, MediaPromise{{}, "not a picture", false});
    ASSERT_TRUE(bad.why);
    EXPECT_TRUE(bad.why->contains(QLatin1String("13 bytes"))) << bad.why->toStdString();
}

TEST_F(PictureReaderTest, RefusesWhatIsNoWholePictureInOneLineNamingTheFile) {
    const QByteArray jpeg = encoded(halves(200, 150), "JPEG");
    ASSERT_TRUE(jpeg.endsWith("\xFF\xD9"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.jpg")));
    QFile huge(dir.filePath(QStringLiteral("huge.jpg")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.write(jpeg) > 0 && huge.resize(DesktopPictureReader::kFileLimit + 1));
    huge.close();

    const struct {
        const char* name;
        std::optional<QByteArray> bytes; // none: the file is not written
        const char* because;
    } cases[] = {
        {"half.jpg", jpeg.left(jpeg.size() / 2), "cut short"},
        {"no-end-marker.jpg", jpeg.chopped(2), "cut short"},
        {"empty.jpg", QByteArray(), "empty"},
        {"text.jpg", QByteArray("these are words, not pixels\n"), "not a picture"},
        {"missing.jpg", std::nullopt, "does not exist"},
        {"folder.jpg", std::nullopt, "folder"},
        {"huge.jpg", std::nullopt, "larger than 64 MiB"},
        {"wide.jpg", claimingSize(20000, 20000), "20000 × 20000"},
        {"49-megapixels.jpg", claimingSize(7000, 7000), "7000 × 7000"},
        // A 6 x 4 frame on a logical screen of 65286 x 3, which Qt decodes
        // whole: found by the picture fuzz target.
        {"screen-wider-than-its-frame.gif",
         QByteArray::fromBase64("R0lGODlhBv8DAPAAAACAAAAAACH5BAAAAAAALAAAAAAGAAQAAAIEhI+pVwA7"),
         "65286 × 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.bytes ? write(QString::fromLatin1(c.name), *c.bytes)
                                     : dir.filePath(QString::fromLatin1(c.name));
        const Result r = readAndWait(reader, fileAt(file));
        EXPECT_FALSE(r.synchronous);
        ASSERT_TRUE(r.why);
        EXPECT_EQ(r.calls, 1);
        EXPECT_TRUE(r.why->contains(file)) << r.why->toStdString();
        EXPECT_TRUE(r.why->contains(QString::fromUtf8(c.because))) << r.why->toStdString();
        EXPECT_FALSE(r.why->contains(u'\n')) << r.why->toStdString();
    }
}

TEST_F(PictureReaderTest, ATwelveMegapixelPhotoIsReadWhileTheEventLoopRuns) {
    const QString file = twelveMegapixels();
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(1);
    const Result r = readAndWait(reader, fileAt(file));
    ASSERT_TRUE(r.image) << r.why.value_or(QString()).toStdString();
    EXPECT_EQ(r.image->size(), QSize(4000, 3000));
    // The event thread served its timer while the picture was decoded.
    EXPECT_GT(ticks, 0);
}

TEST_F(PictureReaderTest, ADroppedLoadNeverCallsBack) {
    const QString large = twelveMegapixels();
    const QString small = write(QStringLiteral("small.png"), encoded(halves(8, 8), "PNG"));
    int dropped = 0;
    // The first is dropped while its worker decodes, the second while it
    // waits for the worker.
    for (int i = 0; i < 2; ++i)
        reader.read(
            fileAt(large), [&](QImage) { ++dropped; }, [&](const QString&) { ++dropped; });
    // Reads run in order: by the time this one is delivered, the dropped ones
    // would have been too.
    const Result r = readAndWait(reader, fileAt(small));
    ASSERT_TRUE(r.image);
    spin(50);
    EXPECT_EQ(dropped, 0);
}

TEST_F(PictureReaderTest, AReaderDestroyedWhileReadingCallsNothingBack) {
    const QString large = twelveMegapixels();
    int calls = 0;
    auto doomed = std::make_unique<DesktopPictureReader>();
    auto first = doomed->read(
        fileAt(large), [&](QImage) { ++calls; }, [&](const QString&) { ++calls; });
    auto second = doomed->read(
        fileAt(large), [&](QImage) { ++calls; }, [&](const QString&) { ++calls; });
    doomed.reset();
    spin(50);
    EXPECT_EQ(calls, 0);
    // The loads outlive their reader.
    first.reset();
    second.reset();
}

TEST_F(PictureReaderTest, ACallbackMayDestroyTheReader) {
    const QString small = write(QStringLiteral("small.png"), encoded(halves(8, 8), "PNG"));
    auto owned = std::make_unique<DesktopPictureReader>();
    int later = 0;
    bool read = false;
    QEventLoop loop;
    auto first = owned->read(
        fileAt(small),
        [&](QImage) {
            read = true;
            owned.reset();
            loop.quit();
        },
        [&](const QString&) { loop.quit(); });
    auto second = owned->read(
        fileAt(small), [&](QImage) { ++later; }, [&](const QString&) { ++later; });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    spin(50);
    EXPECT_TRUE(read);
    EXPECT_FALSE(owned);
    EXPECT_EQ(later, 0);
}

} // namespace
} // namespace ember::test
