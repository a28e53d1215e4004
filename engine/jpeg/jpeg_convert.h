// Conversion of decoded component planes to planar YUV 4:2:0 (PlexaJPGD_ConvertOutput).
#pragma once

#include <cstdint>

namespace plexa_jpgd {

enum class ConvertKind { YCbCr, Grey, RGB, CMYK, YCCK };

// One conversion: source planes with their sampling, destination planes of pitch W and W/2.
struct ConvertJob {
    ConvertKind kind;
    int ncomp;
    int h[4];
    int v[4];
    int hmax;
    int vmax;
    const uint8_t* plane[4];
    int32_t pitch[4];
    int width;  // even
    int height; // even
    uint8_t* y;
    uint8_t* u;
    uint8_t* v_;
    // Source row of component c for output row y, and source column for output column x.
    int row(int c, int yy) const { return yy * v[c] / vmax; }
    int col(int c, int x) const { return x * h[c] / hmax; }
};

// Pixel formulas shared by the scalar and the vector converters.
inline uint8_t clamp255(int v)
{
    if (static_cast<unsigned>(v) <= 255u) // the usual case: one test
        return uint8_t(v);
    return uint8_t(v < 0 ? 0 : 255);
}
inline uint8_t lumaOf(int r, int g, int b)
{
    return clamp255(((77 * r) >> 8) + ((150 * g) >> 8) + ((29 * b) >> 8));
}
inline uint8_t blueDiffOf(int r, int g, int b)
{
    return clamp255(((128 * b) >> 8) - ((43 * r) >> 8) - ((85 * g) >> 8) + 128);
}
inline uint8_t redDiffOf(int r, int g, int b)
{
    return clamp255(((128 * r) >> 8) - ((107 * g) >> 8) - ((21 * b) >> 8) + 128);
}
// Inverted CMYK channel times K.
inline int inkTimesK(int c, int k)
{
    return (c * k * 257) >> 16;
}
// Inverted C, M, Y from Y, Cb, Cr (shifts of negative values round toward minus infinity).
inline void ycckToCmy(int y, int cb, int cr, int* c, int* m, int* ye)
{
    *c = clamp255(383 - y - cr - ((103 * cr - 13184) >> 8));
    *m = clamp255(255 - y + ((88 * cb - 11264) >> 8) + ((183 * cr - 23424) >> 8));
    *ye = clamp255(383 - y - cb - ((198 * cb - 25344) >> 8));
}

// Scalar conversion of the output pixels from column x0 (even) to the end of every row.
void convertScalar(const ConvertJob& job, int x0);
// Vector conversion (SSE4.1) of the leading 16-pixel groups of every row; returns the
// first column left for the scalar code (0 when the vector form cannot serve the job).
int convertVector(const ConvertJob& job);
bool convertVectorAvailable();

} // namespace plexa_jpgd
