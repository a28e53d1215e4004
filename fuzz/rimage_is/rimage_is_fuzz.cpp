// Feeds arbitrary bytes to both picture recognisers and to the add-line decoding (the
// frame width comes from the first two input bytes).
#include "rimage/OndraJPEG.h"
#include "rimage/RecordRules.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const OndraSDK::BareBlock block(data, size);
    (void)OndraSDK::OndraRImageV1::is(block);
    (void)OndraSDK::StandardRImage::is(block);

    if (size >= 2) {
        const uint32_t width = uint32_t(data[0]) | (uint32_t(data[1]) << 8);
        OndraSDK::SharedBlock lines;
        lines.assign(data + 2, size - 2);
        OndraSDK::RawAddLineData out;
        if (OndraSDK::ImageFactory::createRawAddLine(out, lines, width)) {
            // Every decoded 14-bit point stays within 14 bits.
            if (out.pointX > 0x3FFF || out.pointY > 0x3FFF)
                __builtin_trap();
        }
    }
    return 0;
}
