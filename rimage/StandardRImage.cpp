/*
 * Holds the records of one standard picture in memory and copies them in and out whole. The
 * setters replace a record and return true, except for the JPEG and the matrix, which are checked
 * and may be refused. File type and capabilities live in the ThermalImage base. A picture to be
 * loaded gets its defaults first and the values from the file afterwards.
 */
#include "rimage/StandardRImage.h"

#include "rimage/PictureDefaults.h"
#include "rimage/RecordRules.h"
#include "rimage/StandardBlock.h"

#include <cstring>

namespace OndraSDK {

StandardRImage::StandardRImage() : ThermalImage(FileTypeStandardRImage) {}

StandardRImage::~StandardRImage() = default;

// The way to duplicate a picture, since the private copy constructor of the base rules out copy
// construction. The members are listed by hand: a new one must be added here, or the target keeps
// its old value.
StandardRImage& StandardRImage::operator=(const StandardRImage& other)
{
    if (this == &other)
        return *this;
    ThermalImage::operator=(other);
    m_thermalJPEG = other.m_thermalJPEG;
    m_irDataInfo = other.m_irDataInfo;
    m_ambientTemperature = other.m_ambientTemperature;
    m_humidity = other.m_humidity;
    m_opticalTransmittance = other.m_opticalTransmittance;
    m_opticalTemperature = other.m_opticalTemperature;
    m_measureRuleInfo = other.m_measureRuleInfo;
    m_ispParams = other.m_ispParams;
    m_paletteParams = other.m_paletteParams;
    m_deviceInfo = other.m_deviceInfo;
    m_alarmGearInfo = other.m_alarmGearInfo;
    m_featureInfo = other.m_featureInfo;
    return *this;
}

// Temperatures are in 1/8192, so the ambient value is 25 and the optical one 20, and a
// transmittance of 8192 means 1.0. The JPEG, matrix, rules and feature record are not touched.
void StandardRImage::setDefault()
{
    m_ambientTemperature = 204800;
    m_humidity = 50;
    m_opticalTransmittance = 8192;
    m_opticalTemperature = 163840;
    applyIspDefaults(m_ispParams);
    applyPaletteDefaults(m_paletteParams);
    applyDeviceDefaults(m_deviceInfo);
    applyAlarmDefaults(m_alarmGearInfo);
}

// Merges the defaults into a copy of the present set: entries with the same key are replaced,
// others stay.
void StandardRImage::setDefaultCapability()
{
    ImageCapabilitySet set = capability();
    for (const auto& [key, item] : standardDefaultCapabilities())
        set[key] = item;
    setCapability(set);
}

Image StandardRImage::thermalJPEG() const { return m_thermalJPEG; }

// Checks before storing, so a refused image leaves the previous one in place.
bool StandardRImage::setThermalJPEG(const Image& image)
{
    if (!isAcceptableJPEG(image))
        return false;
    m_thermalJPEG = image;
    return true;
}

TempDeviceConfigParams StandardRImage::tempDeviceConfigParams() const
{
    TempDeviceConfigParams params;
    params.ambientTemperature = m_ambientTemperature;
    params.humidity = m_humidity;
    params.opticalTransmittance = m_opticalTransmittance;
    params.opticalTemperature = m_opticalTemperature;
    return params;
}

// Takes over four fields and drops the rest of the record, such as raw extra lines or calibration
// data, yet still returns true.
bool StandardRImage::setTempDeviceConfigParams(const TempDeviceConfigParams& params)
{
    m_ambientTemperature = params.ambientTemperature;
    m_humidity = params.humidity;
    m_opticalTransmittance = params.opticalTransmittance;
    m_opticalTemperature = params.opticalTemperature;
    return true;
}

MeasureRuleInfo StandardRImage::measureRuleInfo() const { return m_measureRuleInfo; }
bool StandardRImage::setMeasureRuleInfo(const MeasureRuleInfo& info)
{
    m_measureRuleInfo = info;
    return true;
}

ImageISPParameters StandardRImage::imageISPParams() const { return m_ispParams; }
bool StandardRImage::setImageISPParams(const ImageISPParameters& params)
{
    m_ispParams = params;
    return true;
}

ImagePaletteParameters StandardRImage::imagePaletteParams() const { return m_paletteParams; }
bool StandardRImage::setImagePaletteParams(const ImagePaletteParameters& params)
{
    m_paletteParams = params;
    return true;
}

DeviceInfo StandardRImage::deviceInfo() const { return m_deviceInfo; }
bool StandardRImage::setDeviceInfo(const DeviceInfo& info)
{
    m_deviceInfo = info;
    return true;
}

AlarmGearInfo StandardRImage::alarmGearInfo() const { return m_alarmGearInfo; }
bool StandardRImage::setAlarmGearInfo(const AlarmGearInfo& info)
{
    m_alarmGearInfo = info;
    return true;
}

ImageFeatureInfo StandardRImage::imageFeatureInfo() const { return m_featureInfo; }
bool StandardRImage::setImageFeatureInfo(const ImageFeatureInfo& info)
{
    m_featureInfo = info;
    return true;
}

// A refusal keeps the previous matrix. The byte count is not compared with width and height, so
// code that walks the cells has to limit itself by data.length, as standard_image_to_tags does.
bool StandardRImage::setIRDataInfo(const IRDataInfo& info)
{
    if (info.data.isEmpty() || info.width == 0 || info.height == 0)
        return false;
    m_irDataInfo = info;
    return true;
}

// Looks at the last 16 bytes and nothing else; whether a valid block precedes them is decided in
// standard_jpeg_part_length.
bool StandardRImage::is(const BareBlock& block)
{
    // The size test keeps the pointer below from landing before the start of the block.
    if (block.isEmpty() || block.length < 16)
        return false;
    return std::memcmp(block.data + block.length - 16, STANDARD_MAGIC, 16) == 0;
}

} // namespace OndraSDK
