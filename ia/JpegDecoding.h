// JPEG pictures to NV16 through the engine's JPEG decoder (the library links its own copy).
// Internal to the image library.
#pragma once

#include <cstdint>

namespace OndraSDK {

// Decodes a JPEG into NV16 of its full width W and height H: the Y plane (W x H), then one
// chroma byte per pixel, Cb at even and Cr at odd x of each row, each pair taking the chroma
// of its two pixels. 4:2:0 and 4:2:2 chroma serve the rows and pairs they cover (the last
// chroma row and column serve an odd last row or column), full-resolution chroma is averaged
// over the pair, grey pictures get chroma 128. An odd last pixel of a row keeps its own Cb.
// The decoder's planes are read row by row at the pitch it reports.
// False, with out untouched or partly written, when: a pointer is null, jpegSize is 0 or
// above INT32_MAX, the decoder refuses the stream, the picture is not luma/chroma (RGB,
// CMYK), expectedWidth/expectedHeight (when above 0) differ from the picture's, or outSize
// is not exactly 2 W H.
bool decodeJpegToNV16(uint8_t* out, uint64_t outSize, const uint8_t* jpeg, uint64_t jpegSize,
                      int32_t expectedWidth = 0, int32_t expectedHeight = 0);

// One row of w pixels of NV16 (luma, chroma) to RGB24.
using Nv16RowToRgb = void (*)(const uint8_t* luma, const uint8_t* chroma, int w, uint8_t* out);

// Decodes a JPEG straight to RGB24 (3 W H bytes): every row as decodeJpegToNV16 would give it,
// turned into RGB by rowToRgb, without an NV16 picture in between. False as for
// decodeJpegToNV16 (outSize must be exactly 3 W H), or when rowToRgb is null.
bool decodeJpegToRgb(uint8_t* out, uint64_t outSize, const uint8_t* jpeg, uint64_t jpegSize, Nv16RowToRgb rowToRgb,
                     int32_t expectedWidth = 0, int32_t expectedHeight = 0);

} // namespace OndraSDK
