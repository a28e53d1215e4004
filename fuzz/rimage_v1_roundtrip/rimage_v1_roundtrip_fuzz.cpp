// Reads arbitrary bytes as a V1 picture, saves it and reads the saved bytes again: a save
// that succeeds always gives a file that opens and saves again. (The first save may
// normalise the thermal JPEG's tags, so only later saves keep the length.)
#include "rimage/OndraJPEG.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace OndraSDK;
    std::unique_ptr<OndraRImageV1> first(ImageFactory::createOndraRImageV1(BareBlock(data, size)));
    if (!first)
        return 0;
    SharedBlock saved;
    if (!ImageFactory::saveOndraRImageV1(saved, first.get(), Image()))
        return 0;
    std::unique_ptr<OndraRImageV1> second(ImageFactory::createOndraRImageV1(BareBlock(saved.bytes(), saved.length)));
    if (!second)
        __builtin_trap();
    SharedBlock again;
    if (!ImageFactory::saveOndraRImageV1(again, second.get(), Image()))
        __builtin_trap();
    return 0;
}
