// The standard radiometric picture: a JPEG with an appended block carrying the
// temperature matrix and a 16-byte binary trailer.
#pragma once

#include "rimage/ThermalImage.h"

namespace OndraSDK {

class ONDRAJPEG_EXPORT StandardRImage : public ThermalImage
{
public:
    StandardRImage();
    ~StandardRImage() override;
    StandardRImage& operator=(const StandardRImage& other);

    void setDefault() override;
    void setDefaultCapability() override;

    Image thermalJPEG() const override;
    bool setThermalJPEG(const Image& image) override;
    // Holds only the ambient temperature, humidity, optical transmittance and optical
    // temperature; the rest of the returned record is zero or empty.
    TempDeviceConfigParams tempDeviceConfigParams() const override;
    bool setTempDeviceConfigParams(const TempDeviceConfigParams& params) override;
    MeasureRuleInfo measureRuleInfo() const override;
    bool setMeasureRuleInfo(const MeasureRuleInfo& info) override;
    ImageISPParameters imageISPParams() const override;
    bool setImageISPParams(const ImageISPParameters& params) override;
    ImagePaletteParameters imagePaletteParams() const override;
    bool setImagePaletteParams(const ImagePaletteParameters& params) override;
    DeviceInfo deviceInfo() const override;
    bool setDeviceInfo(const DeviceInfo& info) override;
    AlarmGearInfo alarmGearInfo() const override;
    bool setAlarmGearInfo(const AlarmGearInfo& info) override;
    ImageFeatureInfo imageFeatureInfo() const override;
    bool setImageFeatureInfo(const ImageFeatureInfo& info) override;

    const IRDataInfo& irDataInfo() const { return m_irDataInfo; }
    bool setIRDataInfo(const IRDataInfo& info);

    // Does the block end in the 16-byte trailer of a standard picture?
    static bool is(const BareBlock& block);

private:
    Image m_thermalJPEG;
    IRDataInfo m_irDataInfo;
    int32_t m_ambientTemperature = 0;
    uint8_t m_humidity = 0;
    int32_t m_opticalTransmittance = 0;
    int32_t m_opticalTemperature = 0;
    MeasureRuleInfo m_measureRuleInfo;
    ImageISPParameters m_ispParams;
    ImagePaletteParameters m_paletteParams;
    DeviceInfo m_deviceInfo;
    AlarmGearInfo m_alarmGearInfo;
    ImageFeatureInfo m_featureInfo;
};

} // namespace OndraSDK
