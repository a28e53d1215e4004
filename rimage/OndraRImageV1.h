// The V1 radiometric picture: thermal JPEG, optional visible JPEG, raw block, add-info
// sections and the "RADIOMETRICIMAGE" trailer.
#pragma once

#include "rimage/ThermalImage.h"

#include <array>

namespace OndraSDK {

class ONDRAJPEG_EXPORT OndraRImageV1 : public ThermalImage
{
public:
    // The raw add-info of a V1 picture as it stood in the file, section by section.
    struct ONDRAJPEG_EXPORT OfflineData
    {
        SharedBlock rawBlock;     // "HDRI" head, samples and temperature data
        SharedBlock infoHeader;   // the "HIDR" add-info header
        std::array<OfflineSection, 10> sections;       // 0..8 by descriptor, 9 identification
        std::array<OfflineSection, 24> extendSections; // extended-information sections
    };

    OndraRImageV1();
    ~OndraRImageV1() override;
    OndraRImageV1& operator=(const OndraRImageV1& other);

    void setDefault() override;
    void setDefaultCapability() override;

    Image thermalJPEG() const override;
    bool setThermalJPEG(const Image& image) override;
    Image visibleJPEG() const override;
    bool setVisibleJPEG(const Image& image) override;
    RawDataInfo rawDataInfo() const override;
    bool setRawDataInfo(const RawDataInfo& info) override;
    TempDeviceConfigParams tempDeviceConfigParams() const override;
    bool setTempDeviceConfigParams(const TempDeviceConfigParams& params) override;
    MeasureRuleInfo measureRuleInfo() const override;
    bool setMeasureRuleInfo(const MeasureRuleInfo& info) override;
    ImageISPParameters imageISPParams() const override;
    bool setImageISPParams(const ImageISPParameters& params) override;
    ImagePaletteParameters imagePaletteParams() const override;
    bool setImagePaletteParams(const ImagePaletteParameters& params) override;
    ImageFusionParameters imageFusionParams() const override;
    bool setImageFusionParams(const ImageFusionParameters& params) override;
    DeviceInfo deviceInfo() const override;
    bool setDeviceInfo(const DeviceInfo& info) override;
    AlarmGearInfo alarmGearInfo() const override;
    bool setAlarmGearInfo(const AlarmGearInfo& info) override;
    ImageFeatureInfo imageFeatureInfo() const override;
    bool setImageFeatureInfo(const ImageFeatureInfo& info) override;

    // References to the stored records (valid while the picture lives; on a non-const
    // picture these are chosen over the copying getters).
    const Image& thermalJPEG() { return m_thermalJPEG; }
    const TempDeviceConfigParams& tempDeviceConfigParams() { return m_tempDeviceConfig; }
    const MeasureRuleInfo& measureRuleInfo() { return m_measureRuleInfo; }
    const ImageISPParameters& imageISPParams() { return m_ispParams; }
    const ImagePaletteParameters& imagePaletteParams() { return m_paletteParams; }
    const ImageFusionParameters& imageFusionParams() { return m_fusionParams; }
    const DeviceInfo& deviceInfo() { return m_deviceInfo; }
    const AlarmGearInfo& alarmGearInfo() { return m_alarmGearInfo; }
    const ImageFeatureInfo& imageFeatureInfo() { return m_featureInfo; }

    OfflineData offlineData() const;
    bool setOfflineData(const OfflineData& data);

    // Does the block hold a V1 picture?
    static bool is(const BareBlock& block);

private:
    Image m_thermalJPEG;
    Image m_visibleJPEG;
    RawDataInfo m_rawDataInfo;
    TempDeviceConfigParams m_tempDeviceConfig;
    MeasureRuleInfo m_measureRuleInfo;
    ImageISPParameters m_ispParams;
    ImagePaletteParameters m_paletteParams;
    ImageFusionParameters m_fusionParams;
    DeviceInfo m_deviceInfo;
    AlarmGearInfo m_alarmGearInfo;
    ImageFeatureInfo m_featureInfo;
    OfflineData m_offlineData;
};

} // namespace OndraSDK
