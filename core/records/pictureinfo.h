// The application's picture record: a decoded or encoded picture as the windows, caches
// and materials pass it around. Converted to and from the libraries' OndraSDK::Image by
// the picture conversions in core/palette.
#pragma once

#include <cstdint>
#include <vector>

struct PictureInfo
{
    // 2 gray 8-bit; 3 colour (RGB 24-bit or JPEG); 4 YUV 4:2:2; 0 none.
    int32_t iPictureType = 0;
    // Id of the bytes in the byte-block cache; 0 when they are held here.
    int32_t iCacheId = 0;
    uint16_t wWidth = 0;
    uint16_t wHeight = 0;
    // The low byte of the bits per pixel.
    uint8_t byBitsPerPixel = 0;
    // Pixel bytes, or the encoded file bytes of a JPEG.
    std::vector<uint8_t> vecData;

    bool isEmpty() const { return vecData.empty(); }
};
