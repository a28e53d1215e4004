#include "core/palette/jpegnv16.h"
#include "core/palette/pictureconvert.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <cstdlib>
#include <vector>

namespace {

// A smooth colour picture encoded by the toolkit's JPEG writer (libjpeg).
QImage gradientPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 + 3 * x, 30 + 4 * y, 200 - 2 * x));
    }
    return image;
}

QByteArray encodeJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPG", 95));
    return bytes;
}

} // namespace

TEST(JpegNv16Test, DecodesAJpegIntoNv16)
{
    const int w = 48;
    const int h = 32;
    const QImage picture = gradientPicture(w, h);
    const QByteArray jpeg = encodeJpeg(picture);
    ASSERT_FALSE(jpeg.isEmpty());

    QByteArray nv16;
    decodeJpegBytesToNV16(jpeg, QSize(w, h), nv16);
    ASSERT_EQ(nv16.size(), w * h * 2);

    // Back to RGB, the picture is the original within the loss of the encoding.
    std::vector<uint8_t> rgb(static_cast<size_t>(w * h * 3));
    nv16ToRgb(rgb.data(), reinterpret_cast<const uint8_t*>(nv16.constData()), w, h);
    int worst = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = picture.pixel(x, y);
            const uint8_t* q = &rgb[static_cast<size_t>(3 * (y * w + x))];
            worst = std::max({worst, std::abs(qRed(p) - q[0]), std::abs(qGreen(p) - q[1]), std::abs(qBlue(p) - q[2])});
        }
    }
    EXPECT_LE(worst, 24);
}

TEST(JpegNv16Test, FailuresGiveAnEmptyOutput)
{
    const QByteArray jpeg = encodeJpeg(gradientPicture(16, 16));
    QByteArray out("previous");
    decodeJpegBytesToNV16(QByteArray("this is not a JPEG picture at all"), QSize(16, 16), out);
    EXPECT_TRUE(out.isEmpty());

    // A truncated picture.
    out = "previous";
    decodeJpegBytesToNV16(jpeg.left(jpeg.size() / 3), QSize(16, 16), out);
    EXPECT_TRUE(out.isEmpty());

    // width x height x 2 beyond the decoder's int length: refused before decoding.
    out = "previous";
    decodeJpegBytesToNV16(jpeg, QSize(50000, 50000), out);
    EXPECT_TRUE(out.isEmpty());

    out = "previous";
    decodeJpegBytesToNV16(jpeg, QSize(-16, 16), out);
    EXPECT_TRUE(out.isEmpty());

    // Nothing happens for an empty JPEG or a 0 x 0 size.
    out = "previous";
    decodeJpegBytesToNV16(QByteArray(), QSize(16, 16), out);
    EXPECT_EQ(out, "previous");
    decodeJpegBytesToNV16(jpeg, QSize(0, 0), out);
    EXPECT_EQ(out, "previous");
}
