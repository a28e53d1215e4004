// The radiometric material of a standard radiometric picture: a matrix of temperatures
// (one float per pixel) from which a synthetic 16-bit raw frame is made for the
// image-processing chain; the analysed range is always the matrix range.
#pragma once

#include "app/control/material/irtakedmaterial.h"

namespace Tarvik {

class HotPicTakedMaterial : public IRTakedMaterial
{
public:
    // From a parsed picture: a standard picture gives the matrix, the raw frame and the
    // rules from its stored items; other kinds an empty matrix and no rules.
    explicit HotPicTakedMaterial(const OndraSDK::ThermalImage& image);
    // From another material; a hot picture also gives its matrix.
    explicit HotPicTakedMaterial(const TakedMaterial& other);
    HotPicTakedMaterial(const HotPicTakedMaterial& other);
    ~HotPicTakedMaterial() override;

    static HotPicTakedMaterial* fromStandardImage(const OndraSDK::ThermalImage& image);

    // The synthetic raw frame of a matrix: samples round((t - low) x scale x 0.1) with
    // low and scale from the quantised extremes (about 410 .. 1229). A matrix with a side
    // of 0 or less or a block shorter than its size gives {0, 0, 16, empty}; non-finite
    // samples become 0 and do not count for the extremes; equal extremes give 819 for
    // every finite sample.
    static OndraSDK::RawDataInfo temperaturesToRaw16(const OndraSDK::IRDataInfo& info);
    // trunc(extreme x 8192); 0 for a matrix without finite values.
    static int32_t matrixMaxFixed(const OndraSDK::IRDataInfo& info);
    static int32_t matrixMinFixed(const OndraSDK::IRDataInfo& info);

    void uncacheImages() override;
    bool isDataComplete() const override;
    void setAnalyzeResult(const AnalyzeResult& result) override;
    std::shared_ptr<OndraSDK::ThermalImage> createThermalImage() override;
    TakedMaterial* clone() const override;
    bool copyTo(TakedMaterial* target, CopyOptions& options) const override;
    void setImageProcessParam(const ImageProcessParam& param) override;

    // Raw value of a temperature under the global rule's extremes: all bits set without a
    // global rule, 0 when its extremes are equal.
    uint32_t temperatureToRaw(float temperature) const;
    // -275.13 without a global rule; the extreme itself when both are equal.
    float rawToTemperature(uint16_t raw) const;
    // The global rule's maximum and minimum become the matrix's.
    void refreshGlobalRuleFromMatrix();

    const OndraSDK::IRDataInfo& irDataInfo() const { return m_IrDataInfo; }
    float rawScale() const { return m_RawScale; }
    int32_t matrixMin() const { return m_MatrixMin; }
    int32_t matrixMax() const { return m_MatrixMax; }

private:
    // low and scale of the global rule's extremes; false without a global rule.
    bool globalRawMapping(double& low, int64_t& scale, float& maximum) const;
    void takeMatrix(const OndraSDK::IRDataInfo& info);

    OndraSDK::IRDataInfo m_IrDataInfo;
    float m_RawScale = 0.1f;
    int32_t m_MatrixMin = 0;
    int32_t m_MatrixMax = 0;
};

} // namespace Tarvik
