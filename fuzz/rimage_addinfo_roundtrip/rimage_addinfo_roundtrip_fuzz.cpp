// Reads arbitrary bytes as a frame's add-info block (the first four bytes give the frame
// width and height, 16 bits each), writes it back and reads the written block again.
#include "rimage/OndraJPEG.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace OndraSDK;
    if (size < 4)
        return 0;
    const mResolution frame{int32_t(data[0] | (data[1] << 8)), int32_t(data[2] | (data[3] << 8))};
    const std::shared_ptr<ThermalImage> first = ImageFactory::createFromOfflineV1AddInfo(BareBlock(data + 4, size - 4), frame);
    if (!first)
        return 0;
    SharedBlock saved;
    if (!ImageFactory::saveToOfflineV1AddInfo(saved, static_cast<const OndraRImageV1*>(first.get())))
        return 0;
    const std::shared_ptr<ThermalImage> second =
        ImageFactory::createFromOfflineV1AddInfo(BareBlock(saved.bytes(), saved.length), frame);
    if (!second)
        __builtin_trap();
    SharedBlock again;
    if (!ImageFactory::saveToOfflineV1AddInfo(again, static_cast<const OndraRImageV1*>(second.get()))
        || again.length != saved.length)
        __builtin_trap();
    return 0;
}
