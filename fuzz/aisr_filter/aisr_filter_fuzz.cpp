// Model bytes and a 16 x 16 grey frame from the input: the program's super-resolution filter
// is built with the model, processes the frame synchronously and asynchronously, and is
// destroyed. The first byte gives the model length (0..64), the model bytes follow, and the
// rest of the input fills the frame (short input: a short block, which must pass).
#include "app/control/analysis/filters/AISuperImageFilter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t modelLength = std::min<size_t>(data[0] % 65, size - 1);
    const std::vector<uint8_t> model(data + 1, data + 1 + modelLength);
    const uint8_t* rest = data + 1 + modelLength;
    const size_t restLength = size - 1 - modelLength;

    OndraSDK::IRImage frame;
    frame.image.format = 1;
    frame.image.width = 16;
    frame.image.height = 16;
    frame.image.bitsPerPixel = 8;
    if (restLength > 0)
        frame.image.data.assign(rest, std::min<size_t>(restLength, 256));

    Tarvik::AISuperImageFilter filter({16, 16}, model);
    const OndraSDK::IRImage out = filter.process(frame);
    if (filter.hasNetwork() && frame.image.data.length == 256 && out.image.data.length != 1024)
        __builtin_trap();
    filter.asynProcess(frame);
    return 0;
}
