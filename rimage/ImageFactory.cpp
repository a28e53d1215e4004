#include "rimage/ImageFactory.h"

#include "rimage/RecordRules.h"

namespace OndraSDK {

ImageFactory::ImageFactory() = default;
ImageFactory::~ImageFactory() = default;

ImageFactory& ImageFactory::operator=(const ImageFactory&)
{
    return *this;
}

bool ImageFactory::createRawAddLine(RawAddLineData& out, const SharedBlock& data, uint32_t width)
{
    return decodeRawAddLine(out, data, width);
}

} // namespace OndraSDK
