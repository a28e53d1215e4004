// A rule record and a small raw frame from a stream, measured on a 32 x 24 entity: nothing
// crashes, nothing is read outside the frame, and a refusal leaves a last error.
#include "fuzz/frame_rule/frame_rule_input.h"
#include "platform/ondrata/scene/Scene.h"
#include "tasks/lasterror.h"

#include <cstdlib>
#include <memory>

using namespace Tarvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::unique_ptr<TemperatureEntity> entity = [] {
        FrameDeviceRecord device;
        device.frameSize = {32, 24};
        device.config.calibrationData = OndraScene::makeCalibrationBlock({});
        device.config.ambientTemperature = 25 * 8192;
        device.config.humidity = 50;
        device.config.opticalTransmittance = 8192;
        device.config.opticalTemperature = 25 * 8192;
        auto e = createTemperatureEntity(device);
        if (!e || !configureModel(e.get(), device))
            std::abort();
        return e;
    }();
    const FrameRuleInput::Input in = FrameRuleInput::decode(data, size);
    FrameRuleResult result;
    FramePointRecord points;
    Quillon::setLastError(0, 0);
    if (measureRule(entity.get(), result, points, in.raw, in.rule)) {
        if (!points.temperatures || points.w != in.raw.width || points.h != in.raw.height)
            std::abort();
    } else if (Quillon::lastErrorCode().module != kFrameErrorModule) {
        std::abort();
    }
    return 0;
}
