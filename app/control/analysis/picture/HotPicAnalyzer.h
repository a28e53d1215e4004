// The picture analyser of standard radiometric pictures (kind 2): the material carries a
// finished temperature matrix. Rules are measured over it through the temperature library's
// TempMatrix; the grey/temperature mapping of the display chain is computed here in closed
// form from the matrix extremes:
//   lo = min - span / 2, hi = max + span / 2, scale = trunc(16384 / (hi - lo)),
//   grey = roundf(scale x (t - lo) x factor) (never negative, at most 65535),
//   t = (grey / (scale x factor) + lo) x 8192.
// A zero or non-finite span uses scale 16384; before any matrix both directions answer 0.
#pragma once

#include "app/control/analysis/picture/PicAnalyzer.h"

#include <OndraTA/OndraTA.h>

#include <memory>

namespace Tarvik {

class HotPicAnalyzer : public PicAnalyzer
{
public:
    explicit HotPicAnalyzer(int displayMode);
    ~HotPicAnalyzer() override;

    bool tempAnalyze(TakedMaterial* material) override;
    uint16_t tempToGray(int temperature) override;
    int grayToTemp(uint16_t gray) override;
    bool setAnalyzeParam(TakedMaterial* material) override;

    // The matrix, its extremes (1/8192 degree) and the grey factor of the first material
    // prepared; the matrix is scanned only when its block holds width x height floats.
    void buildTempMatrix(const TakedMaterial* material);
    int32_t matrixMin() const;
    int32_t matrixMax() const;
    int32_t grayScale() const;

protected:
    // {the material's range flag, -40, 150 degrees} in 1/512 degree.
    OndraSDK::TempRange ispTempRange(const TakedMaterial& material) const override;

private:
    float lowEnd() const;

    std::shared_ptr<OndraSDK::TempMatrix> m_matrix;
    // Reused by every measurement (under the lock), so a frame's point list is not
    // allocated anew for each rule.
    OndraSDK::MeasurementStats m_stats;
    int32_t m_min = 0;
    int32_t m_max = 0;
    float m_factor = 0.0f;
};

} // namespace Tarvik
