// The bounded decoder of outside pictures: sizes from the header checked against the limits
// before anything is decoded, scaled decoding into a box, and the refusals' kinds.
#include "core/files/boundedimage.h"

#include "tests/fixtures/unreadable_pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <zlib.h>

#include <cstdlib>

using namespace Tarvik;

namespace {

QByteArray bytesOf(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

// A picture of distinct pixels (a gradient in two colours and a diagonal).
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x == y) ? 255 : 40));
    return image;
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::vector<uint8_t> smallJpeg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    gradient(64, 48).save(&buffer, "JPEG", 90);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

} // namespace

TEST(BoundedImage, TheLimitsAreTheProgramsPictureSizes)
{
    const struct
    {
        QSize size;
        bool accepted;
    } rows[] = {
        {{1, 1}, true},          {{16384, 4096}, true},   {{8192, 8192}, true},   {{16384, 1}, true},
        {{16385, 1}, false},     {{1, 16385}, false},     {{8193, 8192}, false},  {{23000, 23000}, false},
        {{65535, 65535}, false}, {{0, 10}, false},        {{10, 0}, false},       {QSize(), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(pictureSizeAccepted(row.size), row.accepted) << row.size.width() << " x " << row.size.height();
}

// What the header says decides: a small file claiming a huge picture is refused with the
// claimed size and nothing decoded; a picture within the limits comes out pixel for pixel.
TEST(BoundedImage, PicturesAreDecodedOnlyWithinTheLimits)
{
    const QImage reference = gradient(20, 10);
    const std::vector<uint8_t> jpeg = smallJpeg();
    QByteArray hugePng = png(gradient(2, 2));
    // The PNG header's width and height (big-endian at 16 and 20): 20000 x 20000, with the
    // header chunk's CRC (type and data, 17 bytes from 12) made again.
    for (const int at : {16, 20}) {
        hugePng[at] = 0;
        hugePng[at + 1] = 0;
        hugePng[at + 2] = char(0x4E);
        hugePng[at + 3] = char(0x20);
    }
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(hugePng.constData() + 12), 17);
    for (int i = 0; i < 4; ++i)
        hugePng[29 + i] = char(crc >> (24 - 8 * i));
    const struct
    {
        const char* name;
        QByteArray bytes;
        ImageRefusal refusal;
        QSize size;
    } rows[] = {
        {"png within the limits", png(reference), ImageRefusal::None, {20, 10}},
        {"jpeg within the limits", bytesOf(jpeg), ImageRefusal::None, {64, 48}},
        {"jpeg claiming 23000 x 23000", bytesOf(unreadablepictures::jpegClaimingSize(jpeg, 23000, 23000)),
         ImageRefusal::TooLarge, {23000, 23000}},
        {"jpeg claiming 65535 x 65535", bytesOf(unreadablepictures::jpegClaimingSize(jpeg, 65535, 65535)),
         ImageRefusal::TooLarge, {65535, 65535}},
        {"png claiming 20000 x 20000", hugePng, ImageRefusal::TooLarge, {20000, 20000}},
        {"no picture", QByteArray("no picture at all"), ImageRefusal::NotAPicture, QSize()},
        {"nothing", QByteArray(), ImageRefusal::NotAPicture, QSize()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const BoundedImage result = readBoundedImage(row.bytes);
        EXPECT_EQ(int(result.refusal), int(row.refusal));
        EXPECT_EQ(result.size, row.size);
        EXPECT_EQ(result.image.isNull(), row.refusal != ImageRefusal::None);
        EXPECT_EQ(result.image.size(), row.refusal == ImageRefusal::None ? row.size : QSize(0, 0));
        EXPECT_EQ(decodeBoundedImage(row.bytes).isNull(), row.refusal != ImageRefusal::None);
        QImage kept(3, 3, QImage::Format_RGB32);
        EXPECT_EQ(loadBoundedImage(kept, row.bytes), row.refusal == ImageRefusal::None);
        if (row.refusal != ImageRefusal::None)
            EXPECT_EQ(kept.size(), QSize(3, 3)); // a refused picture leaves the target as it was
    }
    const QImage decoded = decodeBoundedImage(png(reference), "PNG").convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x)
            ASSERT_EQ(decoded.pixel(x, y), reference.pixel(x, y)) << x << ", " << y;
}

TEST(BoundedImage, AFileIsDecodedIntoItsBox)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(gradient(80, 40).save(path, "PNG"));
    EXPECT_EQ(readBoundedImageFile(path).image.size(), QSize(80, 40));
    EXPECT_EQ(readBoundedImageFile(path, nullptr, QSize(20, 20)).image.size(), QSize(20, 10));
    EXPECT_EQ(readBoundedImageFile(path, nullptr, QSize(100, 100)).image.size(), QSize(80, 40));
    EXPECT_EQ(readBoundedImageFile(dir.filePath(QStringLiteral("gone.png"))).refusal, ImageRefusal::NotAPicture);
}
