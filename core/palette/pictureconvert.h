// Conversions between the application's picture record (PictureInfo) and the libraries'
// picture buffer (OndraSDK::Image), JPEG-to-NV16 decoding, YUV-to-RGB conversion, and the
// arithmetic between a picture's fusion match block and the alignment record.
#pragma once

#include "core/records/imagematch.h"
#include "core/records/pictureinfo.h"
#include "rimage/ImageTypes.h"

#include <cstdint>

// OndraSDK::Image format -> PictureInfo picture type: 1 -> 2; 2 and 6 -> 3; 4 and 5 -> 4;
// else 0. The pointer form answers 0 for a null pointer.
int analysisImageType(int sdkFormat);
int analysisImageType(const int32_t* sdkFormat);
// Picture type -> OndraSDK::Image format: 2 -> 1, 3 -> 2, 4 -> 4, else 0 (so a JPEG comes
// back as format 2).
int sdkImageFormat(int pictureType);

// A copy of the image's bytes when it has data, a length and a width or height; else an
// empty record. Width and height keep their low 16 bits, the bits per pixel its low byte.
PictureInfo toAnalysisImage(const OndraSDK::Image& image);
// A new buffer with a copy of the picture's bytes; an all-zero image for an empty picture.
OndraSDK::Image fromAnalysisImage(const PictureInfo& picture);
// Copies type, size, bits per pixel and bytes into picture without the emptiness test
// (an image without data gives no bytes); the cache id is left. Always true.
bool copySdkImage(PictureInfo& picture, const OndraSDK::Image& image);

// Packed RGB (3 bytes per pixel, red first) from NV16 (a width x height luma plane, then a
// chroma plane of the same size with Cb, Cr for each pair of neighbouring pixels), with
// the full-range JFIF formulas. A trailing unpaired pixel is converted as grey.
void nv16ToRgb(uint8_t* rgb, const uint8_t* nv16, int width, int height);
// One pixel with the same formulas; returns rgb.
uint8_t* yuvToRgbPixel(uint8_t* rgb, uint8_t y, uint8_t cb, uint8_t cr);
// BT.601 studio-range integer conversion of (width x height) / 2 pixel pairs. Layout 1
// reads the chroma pair as Cb, Cr; layout 2 as Cr, Cb; any other layout uses 0 for both.
void nv16ToRgbFixed(int layout, const uint8_t* nv16, uint8_t* rgb, int width, int height);

// Fusion arithmetic in single precision, results rounded half away from zero and
// saturated to int32. An output whose divisor is 0 stays 0.
ImageMatchParam scaleOffsetFromFusionRegion(const FusionMatchBlock& block);
FusionMatchBlock fusionRegionFromScaleOffset(const ImageMatchParam& param, uint32_t width, uint32_t height);
