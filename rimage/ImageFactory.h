// Creates pictures from file bytes and writes them back.
#pragma once

#include "rimage/ImageRecords.h"

#include <memory>

namespace OndraSDK {

class ThermalImage;
class OndraRImageV1;
class StandardRImage;
class NormalJPEGImage;

// Stateless: the work is done by static methods. A raw pointer returned by createImage,
// createNormalJPEGImage or createOndraRImageV1 belongs to the caller and is null on failure.
class ONDRAJPEG_EXPORT ImageFactory
{
public:
    ImageFactory();
    ~ImageFactory();
    ImageFactory& operator=(const ImageFactory& other);

    static ThermalImage* createImage(const BareBlock& block);
    // Skips detection and goes straight to the reader for the given kind; the overload without a
    // type asks fileType first.
    static ThermalImage* createImage(const BareBlock& block, FileType type);
    // The format written follows the picture's own type(), not a choice of the caller.
    static bool saveImage(SharedBlock& out, const ThermalImage* picture, const Image& thermal);

    static NormalJPEGImage* createNormalJPEGImage(const BareBlock& block);
    static bool saveNormalJPEGImage(SharedBlock& out, const NormalJPEGImage* picture,
                                    const Image& thermal);

    static OndraRImageV1* createOndraRImageV1(const BareBlock& block);
    // The replacement JPEG is used only if it has format 6 and is not empty; otherwise the
    // picture's own thermal JPEG is tagged.
    static bool saveOndraRImageV1(SharedBlock& out, const OndraRImageV1* picture,
                                  const Image& thermal);

    static std::shared_ptr<ThermalImage> createFromOfflineV1AddInfo(const BareBlock& block,
                                                                    const mResolution& size);
    // Writes no JPEG, only the add-info.
    static bool saveToOfflineV1AddInfo(SharedBlock& out, const OndraRImageV1* picture);
    // Decodes the two add lines at the start of `data` for a frame `width` pixels wide.
    static bool createRawAddLine(RawAddLineData& out, const SharedBlock& data, uint32_t width);

    static StandardRImage* createStandardRImage(const BareBlock& block);
    static bool saveStandardRImage(SharedBlock& out, const StandardRImage* picture,
                                   const Image& thermal);
};

} // namespace OndraSDK
