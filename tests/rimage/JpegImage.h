// The image record the picture tests hand to a picture for a JPEG they made.
#pragma once

#include "rimage/OndraJPEG.h"

#include <cstdint>
#include <vector>

namespace rimage_test {

// A JPEG image record (format 6) of the given size holding a copy of the bytes.
inline OndraSDK::Image jpegImage(const std::vector<uint8_t>& bytes, int32_t width, int32_t height)
{
    OndraSDK::Image img;
    img.format = 6;
    img.width = width;
    img.height = height;
    img.data.assign(bytes.data(), bytes.size());
    return img;
}

} // namespace rimage_test
