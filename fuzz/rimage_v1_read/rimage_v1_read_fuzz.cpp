// Reads arbitrary bytes as a V1 picture; a picture that opens must have consistent records.
#include "rimage/OndraJPEG.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<OndraSDK::OndraRImageV1> picture(
        OndraSDK::ImageFactory::createOndraRImageV1(OndraSDK::BareBlock(data, size)));
    if (!picture)
        return 0;
    const OndraSDK::OndraRImageV1& p = *picture;
    // Every copied part comes from the input.
    if (p.thermalJPEG().data.length > size || p.rawDataInfo().data.length > size
        || p.tempDeviceConfigParams().tmData.length > size)
        __builtin_trap();
    if (p.imageFeatureInfo().textRemark.size() > 1024 || p.measureRuleInfo().arithmeticRules.size() > 4)
        __builtin_trap();
    for (const OndraSDK::MeasureRuleItem& r : p.measureRuleInfo().rules)
        if (r.points.size() > 10)
            __builtin_trap();
    return 0;
}
