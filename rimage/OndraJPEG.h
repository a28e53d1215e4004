// The public interface of the OndraJPEG picture library.
#pragma once

#include "rimage/ImageConstants.h"
#include "rimage/ImageFactory.h"
#include "rimage/OndraRImageV1.h"
#include "rimage/StandardRImage.h"

namespace OndraSDK {

// Which of the library's picture kinds a block holds: 2 V1, 4 standard, 1 plain JPEG (the
// decoder's header query accepts it), else 0.
ONDRAJPEG_EXPORT FileType fileType(const BareBlock& block);

// A new picture of the kind the block holds (or of the given kind, not checked against the
// bytes); null for an empty block, types 0 and 3, and bytes the kind's reader refuses.
ONDRAJPEG_EXPORT ThermalImage* createImage(const BareBlock& block);
ONDRAJPEG_EXPORT ThermalImage* createImage(const BareBlock& block, FileType type);
// Writes the picture in its own kind; `thermal` replaces its thermal JPEG when it is a JPEG
// buffer (format 6 with bytes).
ONDRAJPEG_EXPORT bool saveImage(SharedBlock& out, const ThermalImage* picture, const Image& thermal);

// The remarks, colour tag and SSID of a file without building a picture; only the fields
// the kind carries are written. False for other kinds (and an empty V1 block).
ONDRAJPEG_EXPORT bool getImageFeatureInfo(ImageFeatureInfo& info, const BareBlock& block);
ONDRAJPEG_EXPORT bool getImageFeatureInfo(ImageFeatureInfo& info, const BareBlock& block, FileType type);
// The shooting time and camera texts of a file without building a picture.
ONDRAJPEG_EXPORT bool getProductionInfo(ProductionInfo& info, const BareBlock& block);
ONDRAJPEG_EXPORT bool getProductionInfo(ProductionInfo& info, const BareBlock& block, FileType type);
// A copy of a V1 or standard file whose JPEG carries the new colour tag in its
// ImageDescription; false (out untouched) for other kinds and unreadable files.
ONDRAJPEG_EXPORT bool modifyColorTag(SharedBlock& out, ImageFeatureInfo::ColorTagType tag, const BareBlock& block);
ONDRAJPEG_EXPORT bool modifyColorTag(SharedBlock& out, ImageFeatureInfo::ColorTagType tag, const BareBlock& block,
                                     FileType type);

class ONDRAJPEG_EXPORT OndraJPEG
{
public:
    // 1.0.0 of 26 September 2024.
    static mVersion version();
    // The library keeps no error state: always 0.
    static int32_t lastError();
};

} // namespace OndraSDK
