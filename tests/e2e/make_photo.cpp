// Writes a JPEG of noise at the given size, as costly to decode as a real
// photo of that size: make_photo FILE WIDTH HEIGHT.

#include "photos/Jpeg.h"

#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_photo FILE WIDTH HEIGHT\n");
        return 2;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "make_photo: the size must be positive\n");
        return 2;
    }
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t state = 0x2545F491;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            line[x] = 0xFF000000U | (state & 0x00FFFFFFU);
        }
    }
    const QByteArray jpeg = ember::encodeJpeg(image, 90);
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (jpeg.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size()) {
        std::fprintf(stderr, "make_photo: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
