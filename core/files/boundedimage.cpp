/*
 * Finds a picture's size from its header, checks it against the limits and only then lets
 * QImageReader decode. The decoding functions all end in the readBoundedImage overload that takes
 * a device; the others wrap bytes or a file in a device and reduce the result to an image, a
 * pixmap or a bool. A BoundedImage starts as NotAPicture, so each early return before a size is
 * known already carries that reason. No state is kept between calls.
 */
#include "core/files/boundedimage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPixmap>

namespace Tarvik {

namespace {

// The frame size of a JPEG read from its segments up to the frame header: the JPEG library
// refuses sides above 65500 before it tells any size. Invalid when the bytes hold none.
QSize jpegFrameSize(const QByteArray& head)
{
    // QByteArray::at returns char, which may be signed; without the cast, a byte of 0xFF could
    // compare as -1.
    const auto byte = [&head](int at) { return uint8_t(head.at(at)); };
    if (head.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return QSize();
    int at = 2;
    // Offsets up to at + 8 are read below, so nine bytes must remain. A header cut off by the end
    // of the bytes therefore gives no size.
    while (at + 9 <= head.size() && byte(at) == 0xFF) {
        const uint8_t marker = byte(at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // Big-endian, and it counts its own two bytes but not the two of the marker.
        const int length = (byte(at + 2) << 8) | byte(at + 3);
        // SOF0..SOF15 but DHT (C4), JPG (C8) and DAC (CC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return QSize((byte(at + 7) << 8) | byte(at + 8), (byte(at + 5) << 8) | byte(at + 6));
        // Scan data or the end of the image comes next, so no frame header is expected. A length
        // below 2 is impossible, as it could not cover its own field.
        if (marker == 0xDA || marker == 0xD9 || length < 2)
            break;
        // Example: a segment at offset 2 with length 16 puts the next marker at 2 + 2 + 16 = 20.
        at += 2 + length;
    }
    return QSize();
}

// How much of a picture's start is looked at for its frame header.
constexpr qint64 kHeaderBytes = 256 * 1024;

// The size the picture's header gives: the image reader's, else a JPEG's frame header.
// `readable` tells whether an image reader takes the bytes at all.
QSize headerSize(QIODevice& device, QImageReader& reader, bool* readable)
{
    // peek leaves the device position alone, so the reader still starts at the picture's first
    // byte.
    const QSize jpegSize = jpegFrameSize(device.peek(kHeaderBytes));
    *readable = reader.canRead();
    const QSize size = *readable ? reader.size() : QSize();
    // The reader's own size takes precedence; the JPEG scan only fills in when the reader gives
    // none.
    return size.isValid() ? size : jpegSize;
}

QImageReader* prepared(QImageReader& reader, const char* format)
{
    // Without a given format, the content decides, so a file with a misleading suffix is still
    // recognised.
    if (!format)
        reader.setDecideFormatFromContent(true);
    return &reader;
}

} // namespace

QSize boundedImageSize(const QByteArray& bytes, const char* format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QSize();
    QImageReader reader(&buffer, format);
    bool readable = false;
    return headerSize(buffer, *prepared(reader, format), &readable);
}

bool pictureSizeAccepted(const QSize& size)
{
    // Both limits must hold: 16384 x 4096 is exactly 67108864 pixels and passes, while 16384 x
    // 4097 stays within the side limit but fails on the total.
    return size.isValid() && !size.isEmpty() && size.width() <= kMaximumPictureSide &&
           size.height() <= kMaximumPictureSide && qint64(size.width()) * size.height() <= kMaximumPicturePixels;
}

BoundedImage readBoundedImage(QIODevice& device, const char* format, const QSize& box)
{
    BoundedImage result;
    QImageReader reader(&device, format);
    bool readable = false;
    result.size = headerSize(device, *prepared(reader, format), &readable);
    if (!result.size.isValid() || result.size.isEmpty())
        return result;
    // Tested before readability, so a JPEG the reader rejects for its huge sides is reported as
    // too large, with its size, and not as damaged.
    if (!pictureSizeAccepted(result.size)) {
        result.refusal = ImageRefusal::TooLarge;
        return result;
    }
    // Reached when the JPEG frame header gave an acceptable size but the reader does not take the
    // bytes.
    if (!readable) {
        result.refusal = ImageRefusal::Damaged;
        return result;
    }
    // Only ever scales down: 4000x3000 in a 200x200 box decodes as 200x150. expandedTo keeps very
    // thin pictures alive: 10000x10 in 100x100 would round to 100x0 and becomes 100x1. result.size
    // keeps the header's size either way.
    if (box.isValid() && !box.isEmpty() && (result.size.width() > box.width() || result.size.height() > box.height()))
        reader.setScaledSize(result.size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    result.image = reader.read();
    result.refusal = result.image.isNull() ? ImageRefusal::Damaged : ImageRefusal::None;
    return result;
}

BoundedImage readBoundedImage(const QByteArray& bytes, const char* format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return readBoundedImage(buffer, format);
}

BoundedImage readBoundedImageFile(const QString& path, const char* format, const QSize& box)
{
    QFile file(path);
    // A file that cannot be opened gives the same result as one that holds no picture: NotAPicture
    // with an invalid size.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readBoundedImage(file, format, box);
}

QImage decodeBoundedImage(const QByteArray& bytes, const char* format)
{
    return readBoundedImage(bytes, format).image;
}

QImage decodeBoundedImage(const uint8_t* bytes, std::size_t length, const char* format)
{
    // The length is narrowed to int for QByteArray below, so larger values have to be turned away
    // first.
    if (!bytes || length == 0 || length > std::size_t(INT32_MAX))
        return QImage();
    // The bytes are only read while the picture decodes: no copy of them.
    return decodeBoundedImage(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), int(length)), format);
}

bool loadBoundedImage(QImage& image, const uint8_t* bytes, std::size_t length, const char* format)
{
    QImage decoded = decodeBoundedImage(bytes, length, format);
    if (decoded.isNull())
        return false;
    // Assigned only after a successful decode, which is what leaves the caller's image untouched
    // on failure.
    image = std::move(decoded);
    return true;
}

bool loadBoundedImage(QImage& image, const QByteArray& bytes, const char* format)
{
    return loadBoundedImage(image, reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size()),
                            format);
}

bool loadBoundedPixmap(QPixmap& pixmap, const uint8_t* bytes, std::size_t length, const char* format)
{
    const QImage decoded = decodeBoundedImage(bytes, length, format);
    if (decoded.isNull())
        return false;
    pixmap = QPixmap::fromImage(decoded);
    return !pixmap.isNull();
}

QString imageRefusalText(const BoundedImage& result)
{
    switch (result.refusal) {
    case ImageRefusal::None:
        return QString();
    case ImageRefusal::NotAPicture:
        return QCoreApplication::translate("Tarvik::BoundedImage", "PictureIsNoPictureReason");
    // The translated text takes its four arguments in this order: width, height, side limit, and
    // the pixel limit in units of 1024 * 1024, which is 64.
    case ImageRefusal::TooLarge:
        return QCoreApplication::translate("Tarvik::BoundedImage", "PictureTooLargeReason")
            .arg(result.size.width())
            .arg(result.size.height())
            .arg(kMaximumPictureSide)
            .arg(kMaximumPicturePixels / (1024 * 1024));
    case ImageRefusal::Damaged:
        return QCoreApplication::translate("Tarvik::BoundedImage", "PictureDataDamagedReason");
    }
    return QString();
}

} // namespace Tarvik
