// Pictures for the material tests, built with the picture library's setters from JPEGs the
// toolkit encodes; no product file.
#pragma once

#include "app/control/material/takedmaterial.h"
#include "core/cache/commonfreecache.h"
#include "core/cache/imagecaches.h"
#include "rimage/OndraRImageV1.h"
#include "rimage/StandardRImage.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace MaterialFixtures {

// A w x h JPEG of a gradient seeded by `seed` (different seeds give different bytes).
std::vector<uint8_t> jpegBytes(int width, int height, int seed);
// The same as a library picture (format 6, 24 bits per pixel).
OndraSDK::Image jpegImage(int width, int height, int seed);
PictureInfo jpegPicture(int width, int height, int seed);

// A V1 picture: thermal 32 x 24 JPEG, visible 48 x 36 JPEG (when asked), a 64 x 48 raw
// frame, fusion match block {1, 2, 30, 20, 512, 48, 36}, one global rule.
std::unique_ptr<OndraSDK::OndraRImageV1> v1Picture(bool visible = true);
std::unique_ptr<OndraSDK::StandardRImage> standardPicture();
// A plain JPEG picture as the library reads one.
std::unique_ptr<OndraSDK::ThermalImage> plainPicture();

// The picture as the library writes it (empty when it refuses).
std::vector<uint8_t> savedPicture(const OndraSDK::ThermalImage& picture);
// Writes the bytes as the whole file; false for no bytes or a failed write.
bool writeBytes(const QString& path, const std::vector<uint8_t>& bytes);

// The caches of the test program's application object.
CommonFreeCache& byteCache();
PictureBytesCache& pictureCache();

} // namespace MaterialFixtures
