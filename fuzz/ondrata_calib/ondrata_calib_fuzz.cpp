// A calibration block and a raw count from the input: the analyser is built on the block,
// converts the count and converts the temperature back. Everything stays finite and in range.
#include "OndraTA/OndraTA.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace OndraSDK;
    if (size < 2)
        return 0;
    const uint16_t raw = uint16_t(data[0] | (data[1] << 8));
    TempInitParameters init;
    init.calibrationData.assign(data + 2, size - 2);
    RawDataInfo frame;
    frame.width = 2;
    frame.height = 1;
    frame.validBits = 2;
    frame.data.allocate(4);
    for (int i = 0; i < 4; ++i)
        frame.data.bytes()[i] = data[i % 2];
    TempAnalyzer analyzer(init, frame);
    int t = 0;
    if (analyzer.calculate(t, raw)) {
        if (t < -273 * 8192 - 8192 || t > 2001 * 8192)
            std::abort();
        RuleBaseInfo global;
        global.type = 1;
        MeasurementStats stats;
        const GrayCalculator calc = analyzer.regionStatsETC(stats, RegionFactory::create(global));
        uint16_t g = 0;
        if (calc.empty() || !calc.gray(g, t) || g > 16384)
            std::abort();
    }
    return 0;
}
