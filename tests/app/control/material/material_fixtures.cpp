/*
 * Builds small thermal and plain pictures in memory for the material tests and hands them out as
 * bytes, picture structs or library objects. Pixels start in jpegBytes, whose output jpegImage and
 * jpegPicture wrap and plainPicture lets the library read back. v1Picture and standardPicture fill
 * library objects through their setters, and savedPicture turns such an object into file bytes
 * that writeBytes can put on disk. The cache accessors are different: they reach into the
 * application object, which must be set up first.
 */
#include "tests/app/control/material/material_fixtures.h"

#include "core/app/tserver.h"
#include "rimage/OndraJPEG.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace MaterialFixtures {

// Red grows by 7 per column, green by 5 per row, and blue depends on the seed alone; the mask
// wraps each at 256. With seed 1, column 32 has red 224 + 31 = 255 and column 33 wraps to 6. The
// seed corpora are built from these bytes, so a change to the formula or to quality 90 changes
// what they are compared with.
std::vector<uint8_t> jpegBytes(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed * 31) & 0xFF, (y * 5 + seed * 17) & 0xFF, (seed * 53) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

OndraSDK::Image jpegImage(int width, int height, int seed)
{
    const std::vector<uint8_t> bytes = jpegBytes(width, height, seed);
    OndraSDK::Image image;
    image.format = 6;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = 24;
    image.data.assign(bytes.data(), bytes.size());
    return image;
}

PictureInfo jpegPicture(int width, int height, int seed)
{
    PictureInfo picture;
    picture.iPictureType = 3;
    // The casts keep 16 bits, so sizes must stay at or below 65535; 65536 would be stored as 0.
    picture.wWidth = uint16_t(width);
    picture.wHeight = uint16_t(height);
    picture.byBitsPerPixel = 24;
    picture.vecData = jpegBytes(width, height, seed);
    return picture;
}

namespace {

// The stored items of a picture with only its global rule (emissivity 0.95).
OndraSDK::MeasureRuleInfo globalRuleOnly(int32_t width, int32_t height)
{
    OndraSDK::MeasureRuleItem global;
    global.type = 1;
    global.name = "Global";
    // The corners are inclusive, hence the minus one: 64 x 48 gives (0, 0) to (63, 47), and 2 x 1
    // gives (0, 0) to (1, 0).
    global.points = {{0, 0}, {width - 1, height - 1}};
    // Fixed point in units of 1/65536: 0.95 * 65536 = 62259.2, cut to 62259.
    global.emissivity = 62259;
    OndraSDK::MeasureRuleInfo rules;
    rules.rules.push_back(global);
    return rules;
}

} // namespace

std::unique_ptr<OndraSDK::OndraRImageV1> v1Picture(bool visible)
{
    auto picture = std::make_unique<OndraSDK::OndraRImageV1>();
    picture->setDefault();
    picture->setDefaultCapability();
    picture->setThermalJPEG(jpegImage(32, 24, 1));
    if (visible)
        picture->setVisibleJPEG(jpegImage(48, 36, 2));
    OndraSDK::RawDataInfo raw;
    raw.width = 64;
    raw.height = 48;
    raw.validBits = 14;
    // Two bytes per sample, as 14 valid bits don't fit in one: 6144 bytes in all.
    raw.data.allocate(64 * 48 * 2);
    picture->setRawDataInfo(raw);
    OndraSDK::ImageFusionParameters fusion;
    fusion.matchValues = {1, 2, 30, 20};
    fusion.scaleBasis = 512;
    // Same numbers as the visible JPEG's size, and set even when that JPEG is left out.
    fusion.scaleX = 48;
    fusion.scaleY = 36;
    picture->setImageFusionParams(fusion);
    picture->setMeasureRuleInfo(globalRuleOnly(64, 48));
    return picture;
}

std::unique_ptr<OndraSDK::StandardRImage> standardPicture()
{
    auto picture = std::make_unique<OndraSDK::StandardRImage>();
    picture->setDefault();
    picture->setThermalJPEG(jpegImage(32, 24, 3));
    OndraSDK::IRDataInfo matrix;
    matrix.width = 2;
    matrix.height = 1;
    const float values[2] = {20.0f, 30.0f};
    // The matrix is one row of two floats, passed as 8 raw bytes in the machine's own byte order.
    matrix.data.assign(reinterpret_cast<const uint8_t*>(values), sizeof(values));
    picture->setIRDataInfo(matrix);
    picture->setMeasureRuleInfo(globalRuleOnly(2, 1));
    return picture;
}

std::unique_ptr<OndraSDK::ThermalImage> plainPicture()
{
    const std::vector<uint8_t> bytes = jpegBytes(40, 30, 4);
    return std::unique_ptr<OndraSDK::ThermalImage>(
        OndraSDK::createImage(OndraSDK::BareBlock(bytes.data(), bytes.size()), OndraSDK::FileTypeNormalJPEG));
}

std::vector<uint8_t> savedPicture(const OndraSDK::ThermalImage& picture)
{
    OndraSDK::SharedBlock out;
    if (!OndraSDK::saveImage(out, &picture, OndraSDK::Image()))
        return {};
    return std::vector<uint8_t>(out.bytes(), out.bytes() + out.length);
}

CommonFreeCache& byteCache()
{
    return *Tarvik::TServer::mainByteCache();
}

PictureBytesCache& pictureCache()
{
    return *Tarvik::TServer::pictureBytesCache();
}

bool writeBytes(const QString& path, const std::vector<uint8_t>& bytes)
{
    QFile file(path);
    // Empty input is refused before the open, because opening for writing would truncate a file
    // already there.
    if (bytes.empty() || !file.open(QIODevice::WriteOnly))
        return false;
    // A short write counts as failure, though part of the bytes may then be in the file.
    return file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace MaterialFixtures
