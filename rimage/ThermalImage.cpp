/*
 * Supplies the part that pictures share: the file type, the capability set and an answer for each
 * record accessor. A derived class overrides the pairs it supports, and the remaining ones return
 * an empty record or refuse the value. Callers can therefore ask a picture for a record without
 * knowing its concrete type.
 */
#include "rimage/ThermalImage.h"

namespace OndraSDK {

ThermalImage::ThermalImage(FileType type) : m_type(type) {}

ThermalImage::ThermalImage(const ThermalImage& other) = default;

ThermalImage::~ThermalImage() = default;

// Copies the file type as well, so the target takes on the type of its source. The derived
// operator calls this first and then copies its own members.
ThermalImage& ThermalImage::operator=(const ThermalImage& other)
{
    if (this != &other) {
        m_type = other.m_type;
        m_text1 = other.m_text1;
        m_text2 = other.m_text2;
        m_word1 = other.m_word1;
        m_word2 = other.m_word2;
        m_word3 = other.m_word3;
        m_capability = other.m_capability;
    }
    return *this;
}

// capability() hands out a reference to the member, so a caller may pass that same object back;
// the address test skips the copy then.
bool ThermalImage::setCapability(const ImageCapabilitySet& set)
{
    if (&set != &m_capability)
        m_capability = set;
    return true;
}

// The base slots: an empty record, and setters that refuse.
Image ThermalImage::thermalJPEG() const { return {}; }
bool ThermalImage::setThermalJPEG(const Image&) { return false; }
// StandardRImage does not override the visible JPEG, so this answer holds for it, as do the raw
// data and fusion pairs below.
Image ThermalImage::visibleJPEG() const { return {}; }
bool ThermalImage::setVisibleJPEG(const Image&) { return false; }
RawDataInfo ThermalImage::rawDataInfo() const { return {}; }
bool ThermalImage::setRawDataInfo(const RawDataInfo&) { return false; }
TempDeviceConfigParams ThermalImage::tempDeviceConfigParams() const { return {}; }
bool ThermalImage::setTempDeviceConfigParams(const TempDeviceConfigParams&) { return false; }
MeasureRuleInfo ThermalImage::measureRuleInfo() const { return {}; }
bool ThermalImage::setMeasureRuleInfo(const MeasureRuleInfo&) { return false; }
ImageISPParameters ThermalImage::imageISPParams() const { return {}; }
bool ThermalImage::setImageISPParams(const ImageISPParameters&) { return false; }
ImagePaletteParameters ThermalImage::imagePaletteParams() const { return {}; }
bool ThermalImage::setImagePaletteParams(const ImagePaletteParameters&) { return false; }
ImageFusionParameters ThermalImage::imageFusionParams() const { return {}; }
bool ThermalImage::setImageFusionParams(const ImageFusionParameters&) { return false; }
DeviceInfo ThermalImage::deviceInfo() const { return {}; }
bool ThermalImage::setDeviceInfo(const DeviceInfo&) { return false; }
AlarmGearInfo ThermalImage::alarmGearInfo() const { return {}; }
bool ThermalImage::setAlarmGearInfo(const AlarmGearInfo&) { return false; }
ImageFeatureInfo ThermalImage::imageFeatureInfo() const { return {}; }
bool ThermalImage::setImageFeatureInfo(const ImageFeatureInfo&) { return false; }

} // namespace OndraSDK
