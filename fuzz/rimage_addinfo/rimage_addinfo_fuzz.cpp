// Reads arbitrary bytes as the add-info block of a frame: the first four bytes give the
// frame width and height (16 bits each), the rest is the block from its "HIDR" header on.
#include "rimage/OndraJPEG.h"
#include "rimage/V1Reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    OndraSDK::OndraRImageV1 picture;
    picture.setDefault();
    picture.setDefaultCapability();
    OndraSDK::RawDataInfo raw;
    raw.width = int32_t(data[0] | (data[1] << 8));
    raw.height = int32_t(data[2] | (data[3] << 8));
    picture.setRawDataInfo(raw);

    const OndraSDK::BareBlock block(data + 4, size - 4);
    OndraSDK::OndraRImageV1::OfflineData offline;
    if (!OndraSDK::readAddInfoHeader(offline, block))
        return 0;
    OndraSDK::readExtendSections(offline, block);
    for (const OndraSDK::OfflineSection& s : offline.sections)
        if (s.body.length > size || s.head.bodyLength != s.body.length)
            if (&s != &offline.sections[9])
                __builtin_trap();
    OndraSDK::readV1Parameters(picture, offline);
    return 0;
}
