// The picture analyser of offline radiometric pictures (kind 3): the material carries the
// camera's raw frame with its calibration and measuring conditions. Temperatures come from
// the temperature library's TempAnalyzer, made from the first material prepared and switched
// to each material's frame and conditions on every measurement; each rule's own emissivity,
// distance and reflected temperature are applied before its statistics. Temperature to grey
// goes through the grey calculator of the latest global statistics, grey to temperature
// through the analyser.
//
// A rule that cannot be measured (its parameters refused, or its statistics failing) gets
// values 0 at position 0, empty lists and every value flagged "not measured".
#pragma once

#include "app/control/analysis/picture/PicAnalyzer.h"

#include <OndraTA/OndraTA.h>

#include <memory>

namespace Tarvik {

class OfflinePicAnalyzer : public PicAnalyzer
{
public:
    // -275.1298828125 degrees in 1/8192 degree.
    static constexpr int kInvalidTemperature = -2253864;

    explicit OfflinePicAnalyzer(int displayMode);
    ~OfflinePicAnalyzer() override;

    bool tempAnalyze(TakedMaterial* material) override;
    uint16_t tempToGray(int temperature) override;
    int grayToTemp(uint16_t gray) override;
    bool setAnalyzeParam(TakedMaterial* material) override;

private:
    std::shared_ptr<OndraSDK::TempAnalyzer> m_analyzer;
    OndraSDK::GrayCalculator m_gray;
    // Reused by every measurement (under the lock), so a frame's point list is not
    // allocated anew for each rule.
    OndraSDK::MeasurementStats m_stats;
};

} // namespace Tarvik
