// The desktop picture reader on a photo file of any content, as the camera
// or a dropped file hands it over.
//
// Promises: every read ends in exactly one answer. A picture read is not
// null, is ARGB32 premultiplied, and is within the reader's limits of
// pixels and side; a refusal is one line that names the file.

#include "FuzzSupport.h"

#include "shell/PictureFiles.h"

#include <QEventLoop>
#include <QTimer>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ember::fuzz::startGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    using namespace ember::fuzz;
    const QString file = emptyFolder() + QStringLiteral("/photo.jpg");
    writeBytes(file, bytesOf(data, size));

    // One reader for the run, as the app has one for its life.
    static DesktopPictureReader* reader = new DesktopPictureReader;
    QEventLoop loop;
    int answers = 0;
    QImage image;
    QString why;
    const auto load = reader->read(
        MediaPromise{file, {}, true},
        [&](QImage read) {
            ++answers;
            image = std::move(read);
            loop.quit();
        },
        [&](const QString& message) {
            ++answers;
            why = message;
            loop.quit();
        });
    // A read that never answers is a hang; libFuzzer's own timeout is longer.
    QTimer::singleShot(8000, &loop, [&] { fail("a read answers within 8 s"); });
    loop.exec();
    QCoreApplication::processEvents(); // a second answer would be queued by now
    check(answers == 1, "a read answers once", QString::number(answers));
    if (!why.isEmpty()) {
        check(why.contains(file) && !why.contains(u'\n'), "a refusal is one line naming the file",
              why);
        return 0;
    }
    check(!image.isNull(), "a picture read has pixels");
    check(image.format() == QImage::Format_ARGB32_Premultiplied, "a picture is premultiplied ARGB");
    check(image.width() <= DesktopPictureReader::kSideLimit &&
              image.height() <= DesktopPictureReader::kSideLimit &&
              qint64(image.width()) * image.height() <= DesktopPictureReader::kPixelLimit,
          "a picture is within the limits",
          QStringLiteral("%1 x %2").arg(image.width()).arg(image.height()));
    return 0;
}
