// The abstract picture every caller holds. The getters return copies of the records
// (buffers shared); the setters return false and change nothing when they refuse.
#pragma once

#include "rimage/ImageCapability.h"
#include "rimage/ImageRecords.h"

#include <string>

namespace OndraSDK {

// Declares the accessors as virtual get and set pairs, so code can move records between pictures
// through a base pointer.
class ONDRAJPEG_EXPORT ThermalImage
{
public:
    // Virtual because pictures are destroyed through pointers to this class.
    virtual ~ThermalImage();

    // The two pure methods make the class abstract. They are called on a new picture before the
    // file's values are stored.
    virtual void setDefault() = 0;
    virtual void setDefaultCapability() = 0;

    virtual Image thermalJPEG() const;
    // The result has to be checked where it matters: false means that this picture does not keep
    // the record or refused the value.
    virtual bool setThermalJPEG(const Image& image);
    virtual Image visibleJPEG() const;
    virtual bool setVisibleJPEG(const Image& image);
    virtual RawDataInfo rawDataInfo() const;
    virtual bool setRawDataInfo(const RawDataInfo& info);
    virtual TempDeviceConfigParams tempDeviceConfigParams() const;
    virtual bool setTempDeviceConfigParams(const TempDeviceConfigParams& params);
    virtual MeasureRuleInfo measureRuleInfo() const;
    virtual bool setMeasureRuleInfo(const MeasureRuleInfo& info);
    virtual ImageISPParameters imageISPParams() const;
    virtual bool setImageISPParams(const ImageISPParameters& params);
    virtual ImagePaletteParameters imagePaletteParams() const;
    virtual bool setImagePaletteParams(const ImagePaletteParameters& params);
    virtual ImageFusionParameters imageFusionParams() const;
    virtual bool setImageFusionParams(const ImageFusionParameters& params);
    virtual DeviceInfo deviceInfo() const;
    virtual bool setDeviceInfo(const DeviceInfo& info);
    virtual AlarmGearInfo alarmGearInfo() const;
    virtual bool setAlarmGearInfo(const AlarmGearInfo& info);
    virtual ImageFeatureInfo imageFeatureInfo() const;
    virtual bool setImageFeatureInfo(const ImageFeatureInfo& info);

    FileType type() const { return m_type; }
    // Returns a reference that lives as long as the picture and shows later changes. Copy it
    // before altering entries.
    const ImageCapabilitySet& capability() const { return m_capability; }
    bool setCapability(const ImageCapabilitySet& set);

    // Not virtual: assigning through base references copies the base members alone.
    ThermalImage& operator=(const ThermalImage& other);

protected:
    explicit ThermalImage(FileType type = FileTypeNone);

private:
    // Private, so derived pictures cannot be copy-constructed either, and a copy through the base
    // cannot slice one.
    ThermalImage(const ThermalImage&);

    FileType m_type;
    std::string m_text1;
    std::string m_text2;
    uint64_t m_word1 = 0;
    uint64_t m_word2 = 0;
    uint64_t m_word3 = 0;
    ImageCapabilitySet m_capability;
};

} // namespace OndraSDK
