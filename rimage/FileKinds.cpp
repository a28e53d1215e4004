// File-kind detection and the plain-JPEG kind of the factory.
#include "rimage/ImageFactory.h"
#include "rimage/NormalJPEGImage.h"
#include "rimage/OndraJPEG.h"
#include "rimage/V1Reader.h"

#include <memory>

namespace OndraSDK {

FileType fileType(const BareBlock& block)
{
    if (OndraRImageV1::is(block))
        return FileTypeOndraRImageV1;
    if (StandardRImage::is(block))
        return FileTypeStandardRImage;
    int32_t width = 0, height = 0;
    if (!block.isEmpty() && jpegFrameSize(block.data, block.length, width, height))
        return FileTypeNormalJPEG;
    return FileTypeNone;
}

NormalJPEGImage* ImageFactory::createNormalJPEGImage(const BareBlock& block)
{
    try {
        if (block.isEmpty())
            return nullptr;
        auto picture = std::make_unique<NormalJPEGImage>();
        picture->setDefault();
        picture->setDefaultCapability();
        Image jpeg;
        jpeg.format = 6;
        jpeg.data.assign(block.data, block.length);
        if (!jpegFrameSize(jpeg.data.bytes(), jpeg.data.length, jpeg.width, jpeg.height)
            || !picture->setThermalJPEG(jpeg))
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

} // namespace OndraSDK
