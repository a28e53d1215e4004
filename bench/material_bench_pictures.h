// Pictures the material benchmarks write as files: toolkit-encoded JPEGs and the picture
// library's JPEG record of them.
#pragma once

#include "rimage/OndraJPEG.h"
#include "rimage/OndraRImageV1.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

namespace MaterialBench {

inline std::vector<uint8_t> jpeg(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 3 + seed) & 0xFF, (y * 5 + seed * 7) & 0xFF, seed & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A JPEG record (format 6) of a toolkit-encoded picture.
inline OndraSDK::Image jpegImage(int width, int height, int seed)
{
    const std::vector<uint8_t> bytes = jpeg(width, height, seed);
    OndraSDK::Image image;
    image.format = 6;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = 24;
    image.data.assign(bytes.data(), bytes.size());
    return image;
}

// The file bytes the picture library writes for a picture (empty when it refuses).
inline std::vector<uint8_t> savedPicture(const OndraSDK::ThermalImage& picture)
{
    OndraSDK::SharedBlock out;
    if (!OndraSDK::saveImage(out, &picture, OndraSDK::Image()))
        return {};
    return std::vector<uint8_t>(out.bytes(), out.bytes() + out.length);
}

// A saved offline picture of width x height: the given thermal JPEG, a 14-bit raw frame of a
// gradient scene shifted by seed, and the global rule over the whole picture.
inline std::vector<uint8_t> offlinePicture(const std::vector<uint8_t>& thermalJpeg, int width, int height, int seed)
{
    OndraSDK::OndraRImageV1 picture;
    picture.setDefault();
    picture.setDefaultCapability();
    OndraSDK::Image thermal;
    thermal.format = 6;
    thermal.width = width;
    thermal.height = height;
    thermal.bitsPerPixel = 24;
    thermal.data.assign(thermalJpeg.data(), thermalJpeg.size());
    picture.setThermalJPEG(thermal);
    OndraSDK::RawDataInfo raw;
    raw.width = width;
    raw.height = height;
    raw.validBits = 14;
    raw.data.allocate(uint64_t(width) * height * 2);
    auto* samples = reinterpret_cast<uint16_t*>(raw.data.bytes());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            samples[y * width + x] = uint16_t(4000 + (x * 7 + y * 5 + seed * 13) % 6000);
    picture.setRawDataInfo(raw);
    OndraSDK::MeasureRuleItem global;
    global.type = 1;
    global.name = "Global";
    global.points = {{0, 0}, {width - 1, height - 1}};
    global.emissivity = 62259;
    OndraSDK::MeasureRuleInfo rules;
    rules.rules.push_back(global);
    picture.setMeasureRuleInfo(rules);
    return savedPicture(picture);
}

} // namespace MaterialBench
