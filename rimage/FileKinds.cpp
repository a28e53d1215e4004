// File-kind detection and the plain-JPEG kind of the factory.
#include "rimage/ImageFactory.h"
#include "rimage/NormalJPEGImage.h"
#include "rimage/OndraJPEG.h"
#include "rimage/V1Reader.h"

#include <memory>

namespace OndraSDK {

// The order of the tests decides the result: a V1 or standard block may also hold a readable JPEG
// frame, so those two are asked first and plain JPEG is the last resort. A block that both readers
// accept counts as V1.
FileType fileType(const BareBlock& block)
{
    if (OndraRImageV1::is(block))
        return FileTypeOndraRImageV1;
    if (StandardRImage::is(block))
        return FileTypeStandardRImage;
    int32_t width = 0, height = 0;
    // Only the success of the frame-size read matters here; the two numbers are dropped. An empty
    // block never reaches the reader and ends as FileTypeNone.
    if (!block.isEmpty() && jpegFrameSize(block.data, block.length, width, height))
        return FileTypeNormalJPEG;
    return FileTypeNone;
}

NormalJPEGImage* ImageFactory::createNormalJPEGImage(const BareBlock& block)
{
    try {
        if (block.isEmpty())
            return nullptr;
        // Held by a unique_ptr so that a failed step or an exception frees the half-built picture;
        // release() hands it to the caller, who must delete it.
        auto picture = std::make_unique<NormalJPEGImage>();
        picture->setDefault();
        picture->setDefaultCapability();
        Image jpeg;
        if (!jpegImageOfBlock(jpeg, block) || !picture->setThermalJPEG(jpeg))
            return nullptr;
        return picture.release();
    } catch (...) {
        return nullptr;
    }
}

bool ImageFactory::saveNormalJPEGImage(SharedBlock& out, const NormalJPEGImage* picture, const Image& thermal)
{
    if (!picture)
        return false;
    // The replacement when it is a usable JPEG buffer, else the picture's own bytes; the
    // buffer is shared, never copied or parsed.
    out = thermal.format == 6 && !thermal.data.isEmpty() ? thermal.data : picture->thermalJPEG().data;
    return true;
}

ThermalImage* ImageFactory::createImage(const BareBlock& block, FileType type)
{
    if (block.isEmpty())
        return nullptr;
    switch (type) {
    case FileTypeNormalJPEG: return createNormalJPEGImage(block);
    case FileTypeOndraRImageV1: return createOndraRImageV1(block);
    case FileTypeStandardRImage: return createStandardRImage(block);
    // FileTypeNone ends here, so bytes of no detected kind give null.
    default: return nullptr;
    }
}

ThermalImage* ImageFactory::createImage(const BareBlock& block)
{
    return createImage(block, fileType(block));
}

bool ImageFactory::saveImage(SharedBlock& out, const ThermalImage* picture, const Image& thermal)
{
    if (!picture)
        return false;
    // type() picks the static_cast, so each class must report its own kind; a picture reporting
    // another class's kind would be read through the wrong type.
    switch (picture->type()) {
    case FileTypeNormalJPEG: return saveNormalJPEGImage(out, static_cast<const NormalJPEGImage*>(picture), thermal);
    case FileTypeOndraRImageV1: return saveOndraRImageV1(out, static_cast<const OndraRImageV1*>(picture), thermal);
    case FileTypeStandardRImage: return saveStandardRImage(out, static_cast<const StandardRImage*>(picture), thermal);
    default: return false;
    }
}

ThermalImage* createImage(const BareBlock& block) { return ImageFactory::createImage(block); }
ThermalImage* createImage(const BareBlock& block, FileType type) { return ImageFactory::createImage(block, type); }
bool saveImage(SharedBlock& out, const ThermalImage* picture, const Image& thermal)
{
    return ImageFactory::saveImage(out, picture, thermal);
}

} // namespace OndraSDK
