// The one decoder of pictures that come from outside (files, picture blocks, template and
// report packages, the clipboard): the picture's size is read from its header first, and a
// picture above the largest the program makes or shows is refused before anything is
// allocated for it, with its size for the message. Safe on any thread.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>

class QIODevice;
class QPixmap;

namespace Tarvik {

// The largest picture read from outside: 16384 pixels a side and 64 megapixels (256 MiB as
// 32-bit pixels). The program's own pictures (camera frames, visible pictures, report pages
// at print resolution) stay well inside.
constexpr int kMaximumPictureSide = 16384;
constexpr qint64 kMaximumPicturePixels = qint64(64) * 1024 * 1024;

enum class ImageRefusal : int {
    None = 0,
    NotAPicture,  // no reader takes the bytes, or the header gives no size
    TooLarge,     // the header's size is above the limits
    Damaged,      // the size was accepted but the picture did not decode
};

struct BoundedImage
{
    QImage image;                       // null unless refusal is None
    ImageRefusal refusal = ImageRefusal::NotAPicture;
    QSize size;                         // what the header says (invalid when it says nothing)
};

// Whether a picture of that size is within the limits.
bool pictureSizeAccepted(const QSize& size);
// The size the picture's header gives (the image reader's; a JPEG's frame header when the
// JPEG library refuses it, as it does sides above 65500); invalid when it gives none.
QSize boundedImageSize(const QByteArray& bytes, const char* format = nullptr);

// Decodes the device's picture (its format from the content, or the one given); with a box,
// a picture larger than the box is decoded scaled to fit it (aspect kept; the JPEG decoder
// scales as it decodes).
BoundedImage readBoundedImage(QIODevice& device, const char* format = nullptr, const QSize& box = QSize());
BoundedImage readBoundedImage(const QByteArray& bytes, const char* format = nullptr);
BoundedImage readBoundedImageFile(const QString& path, const char* format = nullptr, const QSize& box = QSize());

// The same for callers that need the picture only: null when it is refused.
QImage decodeBoundedImage(const QByteArray& bytes, const char* format = nullptr);
QImage decodeBoundedImage(const uint8_t* bytes, std::size_t length, const char* format = nullptr);
// A picture with nothing decoded unless it is accepted: false leaves the picture unchanged
// (as QImage::loadFromData does).
bool loadBoundedImage(QImage& image, const uint8_t* bytes, std::size_t length, const char* format = nullptr);
bool loadBoundedImage(QImage& image, const QByteArray& bytes, const char* format = nullptr);
// The same into a pixmap (GUI thread only, as every pixmap).
bool loadBoundedPixmap(QPixmap& pixmap, const uint8_t* bytes, std::size_t length, const char* format = nullptr);

// Why a picture was refused, for a message: "it is 23000 x 23000 pixels; pictures up to
// 16384 pixels a side and 64 megapixels are read" and the like. Empty for None.
QString imageRefusalText(const BoundedImage& result);

} // namespace Tarvik
