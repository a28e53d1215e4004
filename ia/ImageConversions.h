// Picture conversions between grey, RGB24, RGB32, NV16, NV61 and JPEG, colours of grey values
// and temperatures through a palette, and the library version.
//
// Formats: 1 grey (n bytes), 2 RGB24 R, G, B (3n), 3 RGB32 B, G, R, 255 (4n), 4 NV16 (Y plane,
// then one chroma byte per pixel: Cb at even, Cr at odd x of each row; 2n), 5 NV61 (as 4 with
// Cr at even and Cb at odd x), 6 JPEG (the file bytes), n = width x height.
//
// First rule of all: an input without buffer, with length 0, with a width or height <= 0, or
// shorter than its format needs gives the empty Image, as does every failure; only the first
// n pixels are converted. An odd last pixel of a row keeps its own Cb byte in NV16 (and the
// same byte in NV61) and is turned into RGB with the Cr of the pair to its left (128 when the
// row has one pixel). Where a conversion asks for the input's own format, the input itself
// is returned (its buffer shared).
#pragma once

#include "ia/OndraIAGlobal.h"
#include "ia/PseudoColorMap.h"
#include "rimage/ImageTypes.h"

#include <cstdint>
#include <vector>

namespace OndraSDK {

ONDRAIA_EXPORT Image to8bit(const Image& image);
ONDRAIA_EXPORT Image toRGB(const Image& image);
ONDRAIA_EXPORT Image toRGB32(const Image& image);
ONDRAIA_EXPORT Image toNV16(const Image& image);
ONDRAIA_EXPORT Image toNV61(const Image& image);
// Baseline JPEG of quality 90 through libjpeg; a libjpeg error gives the empty Image.
ONDRAIA_EXPORT Image toJPEG(const Image& image);

// 0xFFRRGGBB colours of grey values through a grey-level map (mode 0 with at least 256
// entries in its first row).
ONDRAIA_EXPORT bool grayToRGB(std::vector<uint32_t>& out, const std::vector<uint8_t>& values, const PseudoColorMap& map);
// 0xFFRRGGBB colours of temperature values through a temperature map (mode 1): value k is the
// palette's lowest temperature + k degrees, clamped to the palette.
ONDRAIA_EXPORT bool tempToRGB(std::vector<uint32_t>& out, const std::vector<int32_t>& values, const PseudoColorMap& map);

class ONDRAIA_EXPORT OndraIA {
public:
    // 1.0.0 of 2024-09-26.
    static mVersion version();
    // The library keeps no error state: always 0.
    static int lastError();
};

namespace detail {
// Test hook: while set, the JPEG encoder's destination fails (libjpeg reports an error).
ONDRAIA_EXPORT void setJpegDestinationFailure(bool fail);
} // namespace detail

} // namespace OndraSDK
