// The upload's JPEG encoder: what a decoder reads back from it, and the
// quality and subsampling the file itself declares.

#include "photos/Jpeg.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <turbojpeg.h>
#include <vector>

namespace ember::test {
namespace {

constexpr int kSide = 378;

// Four flat quadrants (red, green, blue, yellow), so a channel swap shows,
// under a grey ramp across the bottom third, so a smooth area does too.
QImage quadrants(QImage::Format format) {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    QPainter p(&image);
    const int h = kSide / 2;
    p.fillRect(0, 0, h, h, QColor(220, 30, 30));
    p.fillRect(h, 0, kSide - h, h, QColor(30, 200, 40));
    p.fillRect(0, h, h, kSide - h, QColor(40, 50, 210));
    p.fillRect(h, h, kSide - h, kSide - h, QColor(240, 220, 40));
    QLinearGradient ramp(0, 0, kSide, 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    p.fillRect(0, kSide * 2 / 3, kSide, kSide / 3, ramp);
    p.end();
    return image.convertToFormat(format);
}

struct Decoded {
    int width = 0, height = 0, subsampling = -1;
    std::vector<unsigned char> rgb;
};

Decoded decode(const QByteArray& jpeg) {
    Decoded d;
    const std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitDecompress(), tjDestroy);
    auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.constData());
    int colourspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes, static_cast<unsigned long>(jpeg.size()), &d.width,
                            &d.height, &d.subsampling, &colourspace) != 0)
        return {};
    d.rgb.resize(size_t(d.width) * size_t(d.height) * 3);
    if (tjDecompress2(handle.get(), bytes, static_cast<unsigned long>(jpeg.size()), d.rgb.data(),
                      d.width, 0, d.height, TJPF_RGB, 0) != 0)
        return {};
    return d;
}

double meanAbsoluteError(const QImage& source, const Decoded& d) {
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int y = 0; y < d.height; ++y) {
        const uchar* line = rgb.constScanLine(y);
        for (int i = 0; i < d.width * 3; ++i)
            sum += std::abs(int(line[i]) - int(d.rgb[size_t(y) * size_t(d.width) * 3 + size_t(i)]));
    }
    return sum / (double(d.width) * d.height * 3);
}

// The 64 entries of the file's luminance table (table 0, 8-bit), in the
// file's zigzag order; empty when the file has none.
std::vector<int> luminanceTable(const QByteArray& jpeg) {
    qsizetype at = 2; // after SOI
    while (at + 4 <= jpeg.size() && quint8(jpeg[at]) == 0xFF) {
        const int marker = quint8(jpeg[at + 1]);
        const int length = quint8(jpeg[at + 2]) << 8 | quint8(jpeg[at + 3]);
        if (marker == 0xDA) // start of scan: the tables are all before it
            break;
        if (marker == 0xDB) {
            for (qsizetype t = at + 4; t + 65 <= at + 2 + length; t += 65) {
                if (quint8(jpeg[t]) != 0x00) // 8-bit table 0
                    continue;
                std::vector<int> table;
                for (int k = 0; k < 64; ++k)
                    table.push_back(quint8(jpeg[t + 1 + k]));
                return table;
            }
        }
        at += 2 + length;
    }
    return {};
}

// The IJG's standard luminance table scaled to quality, as libjpeg does it,
// listed in zigzag order as a file stores it.
std::vector<int> standardLuminance(int quality) {
    static constexpr std::array<int, 64> natural{
        16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
        14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
        18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
        49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    static constexpr std::array<int, 64> zigzag{
        0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
        41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
        30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    std::vector<int> table;
    for (const int k : zigzag)
        table.push_back(std::clamp((natural[size_t(k)] * scale + 50) / 100, 1, 255));
    return table;
}

TEST(Jpeg, DecodesBackToThePictureAtQuality90With420Subsampling) {
    // Every format the photo screen can hand over, alpha or not: a wrong
    // channel order or a stride mistaken for the width shows as a large error.
    const struct {
        const char* name;
        QImage::Format format;
    } cases[] = {
        {"RGB32", QImage::Format_RGB32},
        {"ARGB32 premultiplied", QImage::Format_ARGB32_Premultiplied},
        {"RGB888", QImage::Format_RGB888},
        {"RGBA8888", QImage::Format_RGBA8888},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage source = quadrants(c.format);
        const QByteArray jpeg = encodeJpeg(source, 90);
        ASSERT_FALSE(jpeg.isEmpty());
        const Decoded d = decode(jpeg);
        ASSERT_EQ(d.width, kSide);
        ASSERT_EQ(d.height, kSide);
        EXPECT_EQ(d.subsampling, TJSAMP_420);
        EXPECT_LT(meanAbsoluteError(source, d), 3.0);
        EXPECT_EQ(luminanceTable(jpeg), standardLuminance(90));
    }
}

TEST(Jpeg, GivesNothingForANullPictureOrAQualityOutOfRange) {
    EXPECT_TRUE(encodeJpeg(QImage(), 90).isEmpty());
    EXPECT_TRUE(encodeJpeg(QImage(0, 10, QImage::Format_RGB32), 90).isEmpty());
    EXPECT_TRUE(encodeJpeg(quadrants(QImage::Format_RGB32), 0).isEmpty());
    EXPECT_TRUE(encodeJpeg(quadrants(QImage::Format_RGB32), 101).isEmpty());
}

} // namespace
} // namespace ember::test
