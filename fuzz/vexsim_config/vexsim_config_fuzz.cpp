// The input as the simulated camera set's configuration file: loaded devices are checked and
// a small one renders a frame.
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"

#include "tests/support/rv_fixture/fuzz_support.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    rvfuzz::silenceQtLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VexSim::reset();
    rvfuzz::MemFile file(data, size);
    if (!file.ok())
        return 0;
    const int added = VexSim::loadConfigFile(file.path());
    if (size_t(added) != VexSim::deviceCount())
        std::abort();
    for (int32_t number = 1; number <= added; ++number) {
        const auto device = VexSim::device(number);
        if (!device)
            std::abort();
        if (uint64_t(device->rawWidth) * device->rawHeight <= 64 * 64) {
            const std::vector<uint8_t> frame = VexSim::renderFrame(*device, 1, VexSim::stepStartMsecs());
            if (frame.empty())
                std::abort();
        }
    }
    VexSim::reset();
    return 0;
}
