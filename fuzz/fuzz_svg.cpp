// The art library on an SVG file of any content, and its pictures drawn.
// An input that starts with "#id\n" names an element of the file that
// follows; otherwise the whole file is the picture.
//
// Promises: a picture is either refused with an AssetError that names its
// file, or has finite bounds and rasterises, plain and tinted, and paints.

#include "FuzzSupport.h"

#include "engine/Art.h"

#include <QPainter>

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ember::fuzz::startGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    using namespace ember::fuzz;
    QByteArray input = bytesOf(data, size);
    QString ref = QStringLiteral("fuzz.svg");
    if (input.startsWith('#') && input.contains('\n')) {
        const qsizetype end = input.indexOf('\n');
        ref += QString::fromUtf8(input.left(end));
        input.remove(0, end + 1);
    }
    const QString dir = emptyFolder();
    writeBytes(dir + QStringLiteral("/fuzz.svg"), input);
    ArtLibrary library(dir);
    const Art* art = nullptr;
    try {
        art = library.get(ref);
        library.loadAll();
    } catch (const AssetError& e) {
        const QString message = QString::fromStdString(e.what());
        check(message.contains(dir + QStringLiteral("/fuzz.svg")), "a refused picture is named",
              message);
        return 0;
    }
    const QRectF b = art->bounds();
    check(std::isfinite(b.x()) && std::isfinite(b.y()) && std::isfinite(b.width()) &&
              std::isfinite(b.height()),
          "a picture's bounds are finite");
    // One design unit to the pixel, and four: a node at twice its size in a
    // window of twice the design size, as on a large screen.
    library.raster(*art, 1.0, std::nullopt, true);
    library.raster(*art, 4.0, QColor(Qt::red), false);
    QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    art->paint(p);
    return 0;
}
