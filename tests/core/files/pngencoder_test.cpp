/*
 * Encodes generated pictures with encodePng and checks the PNG bytes through readers that share no
 * code with the encoder. Qt's reader gives back pixels and resolution, which expectSamePixels
 * compares with the picture, while rowFilters walks the chunks itself and unpacks the rows with
 * zlib to see which filters were chosen. The pictures come from fixed seeds, so each run encodes
 * the same bytes. Both compression modes must decode to the same pixels, and the compact one is
 * also measured against Qt's own writer.
 */
#include "core/files/pngencoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace {

// A picture whose rows each favour another filter: rows repeating the one above (up),
// horizontal ramps with a row's own offset (sub), smooth two-dimensional fields (Paeth),
// each pixel the mean of its left and upper neighbours (average), bytes near zero (none)
// and noise, in several colours and, for an alpha format, several opacities.
QImage mixedPicture(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    uint32_t seed = 12345;
    auto noise = [&seed] {
        // The unsigned arithmetic wraps, and with the fixed start value the sequence is the same
        // on each run. Bits 16 to 23 are taken because the lowest bits of such a generator repeat
        // after a short period.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) & 255);
    };
    // A one-pixel image is enough to ask the format whether it has an alpha channel.
    const bool alpha = QImage(1, 1, format).hasAlphaChannel();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* above
            = y > 0 ? reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)) : nullptr;
        // Bands are six rows high and start again after 42 rows, so row 45 is in band 0. A picture
        // of fewer than 37 rows does not reach band 6.
        const int band = (y / 6) % 7;
        for (int x = 0; x < width; ++x) {
            int r = 0, g = 0, b = 0;
            int a = alpha ? (x * 11 + y * 5) % 256 : 255;
            // The first row of band 0 is noise and the next five copy it. The test on y % 6 also
            // keeps row 0 out, where above is null.
            if (band == 0 && y % 6 != 0) {
                line[x] = above[x];
                continue;
            }
            if (band == 0 || band == 4) {
                r = noise();
                g = noise();
                b = noise();
            } else if (band == 1) {
                // Along a row each colour grows by a fixed step, so the difference to the left
                // pixel is constant. The rows start at different offsets, which makes the pixel
                // above a poor guess.
                r = (x * 3 + y * 37) & 255;
                g = (x * 5 + y * 11) & 255;
                b = (x * 7) & 255;
            } else if (band == 5) {
                // Modulo 256, 254 and 255 stand for -2 and -1, so these bytes are small as they
                // are and a difference between neighbours would only make them larger.
                static const int kTiny[] = { 0, 1, 2, 254, 255 };
                r = kTiny[noise() % 5];
                g = kTiny[noise() % 5];
                b = kTiny[noise() % 5];
                a = 255;
            } else if (band == 6 && x > 0 && above != nullptr) {
                const QRgb left = line[x - 1];
                const QRgb up = above[x];
                r = (qRed(left) + qRed(up)) >> 1;
                g = (qGreen(left) + qGreen(up)) >> 1;
                b = (qBlue(left) + qBlue(up)) >> 1;
                a = alpha ? (qAlpha(left) + qAlpha(up)) >> 1 : 255;
            } else {
                // The product lies between -1 and 1, so t stays between 0 and 1 and the colours
                // derived from it fit into a byte.
                const double t
                    = 0.5 + 0.5 * std::sin(x * 0.07 + y * 0.05) * std::cos(y * 0.03 - x * 0.02);
                r = int(t * 255);
                g = int((1 - t) * 200) + (band == 3 ? (x & 3) : 0);
                b = (r * 3 + y) & 255;
            }
            line[x] = qRgba(r, g, b, a);
        }
    }
    return image.convertToFormat(format);
}

// The filter type of every row of an 8-bit PNG with one IDAT chunk.
std::set<int> rowFilters(const std::vector<uint8_t>& png, int width, int height, int bytesPerPixel)
{
    std::set<int> types;
    // Skips the eight bytes of the PNG signature.
    size_t at = 8;
    std::vector<uint8_t> idat;
    while (at + 8 <= png.size()) {
        // Chunk lengths are stored with the highest byte first and count the data only. Length,
        // type and checksum add 12 bytes, so the data begins at 8 and the next chunk at 12 +
        // length.
        const uint32_t length = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16
            | uint32_t(png[at + 2]) << 8 | uint32_t(png[at + 3]);
        if (at + 12 + length > png.size())
            return {-2}; // a chunk running past the file
        if (std::memcmp(png.data() + at + 4, "IDAT", 4) == 0)
            idat.insert(idat.end(), png.begin() + std::ptrdiff_t(at + 8),
                png.begin() + std::ptrdiff_t(at + 8 + length));
        at += 12 + length;
    }
    // Each row is preceded by one byte with its filter type: 160 pixels of 3 bytes make 481.
    const size_t rowBytes = size_t(width) * size_t(bytesPerPixel) + 1;
    std::vector<uint8_t> raw(rowBytes * size_t(height));
    uLongf rawSize = uLongf(raw.size());
    // The unpacked size must match exactly, otherwise the row starts computed below would be
    // wrong. The results -1 and -2 are no filter types, so they fail the comparison and tell the
    // two errors apart.
    if (uncompress(raw.data(), &rawSize, idat.data(), uLong(idat.size())) != Z_OK
        || rawSize != raw.size())
        return { -1 };
    for (int y = 0; y < height; ++y)
        types.insert(raw[size_t(y) * rowBytes]);
    return types;
}

QImage decoded(const std::vector<uint8_t>& png)
{
    QImage image;
    image.loadFromData(png.data(), int(png.size()), "PNG");
    return image;
}

// Every pixel of `png` as the picture's own, compared in a 32-bit form that holds both.
void expectSamePixels(
    const std::vector<uint8_t>& png, const QImage& picture, const std::string& what)
{
    // The checks for a null image and for the size are fatal because the loop reads both pictures
    // at the same coordinates.
    const QImage got = decoded(png);
    ASSERT_FALSE(got.isNull()) << what;
    ASSERT_EQ(got.size(), picture.size()) << what;
    EXPECT_EQ(got.hasAlphaChannel(), picture.hasAlphaChannel()) << what;
    const QImage::Format common
        = picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage a = got.convertToFormat(common);
    const QImage b = picture.convertToFormat(common);
    // Differences are counted and reported once, so a broken encoder does not print a failure for
    // each pixel.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    EXPECT_EQ(differing, 0) << what;
}

TEST(PngEncoder, DecodesToThePicturesOwnPixelsInEveryFormatAndSize)
{
    struct Case
    {
        const char* name;
        int width, height;
        QImage::Format format;
    };
    // The narrow sizes test the edges: one column has no left neighbour and one row has none
    // above, where the filters must take zero.
    const Case cases[] = {
        { "RGB32", 97, 60, QImage::Format_RGB32 },
        { "ARGB32", 64, 45, QImage::Format_ARGB32 },
        { "ARGB32 premultiplied", 33, 30, QImage::Format_ARGB32_Premultiplied },
        { "RGB888", 50, 31, QImage::Format_RGB888 },
        { "grey", 41, 30, QImage::Format_Grayscale8 },
        { "one pixel", 1, 1, QImage::Format_RGB32 },
        { "one column", 1, 40, QImage::Format_ARGB32 },
        { "one row", 300, 1, QImage::Format_RGB32 },
    };
    for (const Case& c : cases) {
        const QImage picture = mixedPicture(c.width, c.height, c.format);
        for (PngCompression compression : { PngCompression::Compact, PngCompression::Stored }) {
            const std::string what = std::string(c.name)
                + (compression == PngCompression::Compact ? " compact" : " stored");
            expectSamePixels(encodePng(picture, compression), picture, what);
        }
    }
    // A null image gives no bytes at all in either mode.
    EXPECT_TRUE(encodePng(QImage(), PngCompression::Compact).empty());
    EXPECT_TRUE(encodePng(QImage(), PngCompression::Stored).empty());
}

TEST(PngEncoder, CompactRowsUseEveryFilterAndDecodeExactly)
{
    // Every filter's output is decoded by an independent reader, so each must be right.
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32 }) {
        const QImage picture = mixedPicture(160, 120, format);
        const std::vector<uint8_t> png = encodePng(picture, PngCompression::Compact);
        const int bytesPerPixel = picture.hasAlphaChannel() ? 4 : 3;
        // The 120 rows run through the seven bands almost three times. Since each of the five
        // filters must be chosen at least once, a change to the bands in mixedPicture can break
        // this check.
        EXPECT_EQ(rowFilters(png, 160, 120, bytesPerPixel), (std::set<int> { 0, 1, 2, 3, 4 }))
            << format;
        expectSamePixels(png, picture, "mixed");
    }
}

TEST(PngEncoder, CompactIsAboutAsSmallAsQtsWriterAndKeepsTheResolution)
{
    // A report picture: a palette-coloured smooth field with a little sensor noise.
    QImage picture(320, 240, QImage::Format_RGB32);
    uint32_t seed = 7;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            const double t
                = 0.5 + 0.4 * std::sin(x * 0.03) * std::cos(y * 0.025) + ((seed >> 16) & 7) / 255.0;
            const int v = std::min(255, std::max(0, int(t * 255)));
            line[x] = qRgb(v, (v * v) >> 8, 255 - v / 2);
        }
    }
    // The two directions differ so that swapped values would be noticed.
    picture.setDotsPerMeterX(5000);
    picture.setDotsPerMeterY(4000);
    QByteArray qt;
    QBuffer buffer(&qt);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "png").write(picture));

    const std::vector<uint8_t> png = encodePng(picture, PngCompression::Compact);
    // The compact file may be at most 5 percent larger than Qt's.
    EXPECT_LE(double(png.size()), 1.05 * qt.size())
        << png.size() << " bytes against Qt's " << qt.size();
    const std::vector<uint8_t> stored = encodePng(picture, PngCompression::Stored);
    // The bare pixels take 320 * 240 * 3 = 230,400 bytes. The stored form must exceed that because
    // the rows are not compressed and filter bytes and chunks come on top.
    EXPECT_GT(stored.size(), size_t(320 * 240 * 3));
    const QImage back = decoded(png);
    EXPECT_EQ(back.dotsPerMeterX(), 5000);
    EXPECT_EQ(back.dotsPerMeterY(), 4000);
    expectSamePixels(png, picture, "report picture");
}

} // namespace
