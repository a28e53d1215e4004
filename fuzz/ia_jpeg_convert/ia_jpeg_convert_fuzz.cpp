// Feeds arbitrary bytes to the picture converters as a JPEG picture (format 6): once with the
// size its frame header declares and once with a wrong size, through toRGB, to8bit and toNV61.
#include "engine/jpeg/plexa_jpgd.h"
#include "ia/ImageConversions.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void convert(const uint8_t* data, size_t size, int32_t w, int32_t h)
{
    OndraSDK::Image image;
    image.format = 6;
    image.width = w;
    image.height = h;
    image.data.assign(data, size);
    OndraSDK::toRGB(image);
    OndraSDK::to8bit(image);
    OndraSDK::toNV61(image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    std::vector<uint8_t> copy(data, data + size);
    PlexaJpegStream stream{copy.data(), int32_t(size)};
    PlexaJpegImageInfo info;
    std::memset(&info, 0, sizeof info);
    int32_t w = 16, h = 16;
    if (PlexaJPGD_GetImageInfo(&stream, &info) >= 0 && info.width > 0 && info.height > 0) {
        w = info.width;
        h = info.height;
    }
    // Large pictures cost time without reaching new code.
    if (int64_t(w) * h > 1024 * 1024)
        return 0;
    convert(data, size, w, h);
    convert(data, size, w + 1, h > 1 ? h - 1 : 2);
    return 0;
}
