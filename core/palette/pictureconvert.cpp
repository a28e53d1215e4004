/*
 * Moves pictures between the two buffer types by copying header fields and bytes, and turns NV16
 * into packed RGB in two ways. One conversion uses floating-point full-range formulas for each
 * pixel, the other integer tables for pixel pairs. The last part converts between a fusion region
 * and its scale and offset; the two directions undo each other apart from rounding. Both RGB
 * conversions trust the caller for buffer sizes: 2 bytes per pixel in, 3 bytes per pixel out.
 */
#include "core/palette/pictureconvert.h"

#include "core/units/numericcast.h"

#include <algorithm>
#include <cstring>

int analysisImageType(int sdkFormat)
{
    switch (sdkFormat) {
    case 1:
        return 2;
    case 2:
    // Several formats share a type, so the way back is not exact: 6 becomes type 3 and returns as
    // 2, and 5 becomes type 4 and returns as 4.
    case 6:
        return 3;
    case 4:
    case 5:
        return 4;
    default:
        return 0;
    }
}

int analysisImageType(const int32_t* sdkFormat)
{
    return sdkFormat ? analysisImageType(*sdkFormat) : 0;
}

int sdkImageFormat(int pictureType)
{
    switch (pictureType) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 4;
    default:
        return 0;
    }
}

namespace {

// Leaves the bytes alone, so callers pair it with copyBytes to keep header and data in step.
void fillHeader(PictureInfo& picture, const OndraSDK::Image& image)
{
    picture.iPictureType = analysisImageType(image.format);
    // Larger sizes wrap instead of being limited: a width of 65537 is stored as 1.
    picture.wWidth = static_cast<uint16_t>(static_cast<uint32_t>(image.width) & 0xFFFFu);
    picture.wHeight = static_cast<uint16_t>(static_cast<uint32_t>(image.height) & 0xFFFFu);
    picture.byBitsPerPixel = static_cast<uint8_t>(static_cast<uint32_t>(image.bitsPerPixel) & 0xFFu);
}

void copyBytes(PictureInfo& picture, const OndraSDK::Image& image)
{
    // Clearing matters when the record is reused, as in copySdkImage: otherwise the old bytes
    // would stay under the new header.
    if (!image.data.data) {
        picture.vecData.clear();
        return;
    }
    const uint8_t* bytes = image.data.bytes();
    picture.vecData.assign(bytes, bytes + image.data.length);
}

int clampByte(double v)
{
    // Truncated toward zero, then limited to 0..255.
    const int i = NumericCast::truncToInt32(v);
    return std::clamp(i, 0, 255);
}

// Chroma is centred on 128, so 128 for both gives grey. With y = 100, cb = 128 and cr = 178 the
// sums are 170.1, 64.293 and 100, stored as 170, 64, 100.
void jfifPixel(uint8_t* rgb, int y, int cb, int cr)
{
    rgb[0] = static_cast<uint8_t>(clampByte(y + 1.402 * (cr - 128)));
    rgb[1] = static_cast<uint8_t>(clampByte(y - 0.34414 * (cb - 128) - 0.71414 * (cr - 128)));
    rgb[2] = static_cast<uint8_t>(clampByte(y + 1.772 * (cb - 128)));
}

// Pixel count of a picture, 0 for a non-positive side.
int64_t pixelCount(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    // Widened before multiplying so that large sizes do not overflow an int.
    return static_cast<int64_t>(width) * height;
}

} // namespace

PictureInfo toAnalysisImage(const OndraSDK::Image& image)
{
    PictureInfo picture;
    // One zero side is still accepted here; only 0 x 0 counts as having no size.
    if (image.data.isEmpty() || (image.width == 0 && image.height == 0))
        return picture;
    fillHeader(picture, image);
    copyBytes(picture, image);
    return picture;
}

OndraSDK::Image fromAnalysisImage(const PictureInfo& picture)
{
    OndraSDK::Image image;
    if (picture.vecData.empty())
        return image;
    image.format = sdkImageFormat(picture.iPictureType);
    image.width = picture.wWidth;
    image.height = picture.wHeight;
    image.bitsPerPixel = picture.byBitsPerPixel;
    image.data.assign(picture.vecData.data(), picture.vecData.size());
    return image;
}

bool copySdkImage(PictureInfo& picture, const OndraSDK::Image& image)
{
    fillHeader(picture, image);
    copyBytes(picture, image);
    return true;
}

uint8_t* yuvToRgbPixel(uint8_t* rgb, uint8_t y, uint8_t cb, uint8_t cr)
{
    jfifPixel(rgb, y, cb, cr);
    return rgb;
}

void nv16ToRgb(uint8_t* rgb, const uint8_t* nv16, int width, int height)
{
    const int64_t pixels = pixelCount(width, height);
    if (!rgb || !nv16 || pixels == 0)
        return;
    const uint8_t* luma = nv16;
    const uint8_t* chroma = nv16 + pixels;
    for (int64_t i = 0; i < pixels; ++i) {
        // Clears the lowest bit to find the pair's first pixel: pixels 4 and 5 both read chroma
        // bytes 4 and 5.
        const int64_t pair = i & ~int64_t(1);
        // With an odd pixel count the last pixel has no second chroma byte inside the plane; 128
        // for both stands in and avoids reading past it.
        const bool paired = pair + 1 < pixels;
        jfifPixel(rgb + 3 * i, luma[i], paired ? chroma[pair] : 128, paired ? chroma[pair + 1] : 128);
    }
}

namespace {

// The BT.601 studio-range tables.
struct FixedTables
{
    int y[256];
    int vr[256];
    int ub[256];
    int yg[256];
    FixedTables()
    {
        for (int i = 0; i < 256; ++i) {
            y[i] = 11644 * i;
            vr[i] = 15938 * i - 2221300;
            ub[i] = 20238 * i - 2771300;
            yg[i] = 19837 * i - 311710;
        }
    }
};

int clampFixed(int v)
{
    return std::clamp(v, 0, 255);
}

void fixedPixel(const FixedTables& t, uint8_t* rgb, uint8_t y, uint8_t cb, uint8_t cr)
{
    // With neutral chroma (128, 128) luma 16 gives 5068 / 10000 = 0 and luma 235 gives 2555104 /
    // 10000 = 255, the two ends of the studio range.
    const int r = clampFixed((t.y[y] + t.vr[cr]) / 10000);
    const int b = clampFixed((t.y[y] + t.ub[cb]) / 10000);
    // Green is derived from luma and the finished red and blue, so it has to come after them and
    // uses their limited values.
    const int g = clampFixed((t.yg[y] - 5094 * r - 1942 * b) / 10000);
    rgb[0] = static_cast<uint8_t>(r);
    rgb[1] = static_cast<uint8_t>(g);
    rgb[2] = static_cast<uint8_t>(b);
}

} // namespace

void nv16ToRgbFixed(int layout, const uint8_t* nv16, uint8_t* rgb, int width, int height)
{
    const int64_t pixels = pixelCount(width, height);
    // An odd pixel count is rounded down: the last pixel's three output bytes are left untouched,
    // and a single pixel converts nothing.
    const int64_t pairs = pixels / 2;
    if (!rgb || !nv16 || pairs == 0)
        return;
    // Built on the first call and shared by later ones; it is only read afterwards.
    static const FixedTables tables;
    const uint8_t* luma = nv16;
    const uint8_t* chroma = nv16 + pixels;
    for (int64_t p = 0; p < pairs; ++p) {
        const uint8_t first = chroma[2 * p];
        const uint8_t second = chroma[2 * p + 1];
        uint8_t cb = 0;
        uint8_t cr = 0;
        if (layout == 1) {
            cb = first;
            cr = second;
        } else if (layout == 2) {
            cr = first;
            cb = second;
        }
        fixedPixel(tables, rgb + 6 * p, luma[2 * p], cb, cr);
        fixedPixel(tables, rgb + 6 * p + 3, luma[2 * p + 1], cb, cr);
    }
}

ImageMatchParam scaleOffsetFromFusionRegion(const FusionMatchBlock& block)
{
    ImageMatchParam param;
    const float ratio = static_cast<float>(block.basicRatio);
    if (block.regionWidth != 0) {
        // With width 640, region width 320, basic ratio 1000 and offset 10, sx is 2, so the scale
        // is 2000 and the offset 20.
        const float sx = static_cast<float>(block.width) / static_cast<float>(block.regionWidth);
        param.scale_hor = NumericCast::roundToInt32(ratio * sx);
        param.offset_hor = NumericCast::roundToInt32(static_cast<float>(block.offsetX) * sx);
    }
    if (block.regionHeight != 0) {
        const float sy = static_cast<float>(block.height) / static_cast<float>(block.regionHeight);
        param.scale_ver = NumericCast::roundToInt32(ratio * sy);
        param.offset_ver = NumericCast::roundToInt32(static_cast<float>(block.offsetY) * sy);
    }
    param.basic_ratio = block.basicRatio;
    return param;
}

namespace {

// Sets region and offset of one axis from its scale; both stay 0 when the scale factor
// (scale / basic ratio) is 0 or undefined.
void axisFromScale(int32_t scale, int32_t basicRatio, int32_t offset, uint32_t size, int32_t& region, int32_t& blockOffset)
{
    if (basicRatio == 0 || scale == 0)
        return;
    // The inverse of the example above: 2000 / 1000 = 2, so size 640 gives region 320 and offset
    // 20 gives 10. Both operands are tested first because k is used as a divisor.
    const float k = static_cast<float>(scale) / static_cast<float>(basicRatio);
    region = NumericCast::roundToInt32(static_cast<float>(size) / k);
    blockOffset = NumericCast::roundToInt32(static_cast<float>(offset) / k);
}

} // namespace

FusionMatchBlock fusionRegionFromScaleOffset(const ImageMatchParam& param, uint32_t width, uint32_t height)
{
    FusionMatchBlock block;
    axisFromScale(param.scale_hor, param.basic_ratio, param.offset_hor, width, block.regionWidth, block.offsetX);
    axisFromScale(param.scale_ver, param.basic_ratio, param.offset_ver, height, block.regionHeight, block.offsetY);
    block.basicRatio = param.basic_ratio;
    block.width = width;
    block.height = height;
    return block;
}
