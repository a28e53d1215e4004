/*
 * Holds the records of a V1 picture in memory and recognises such a picture in a byte block. The
 * setters store whole records; the JPEG and raw-data setters refuse unusable input and then leave
 * the old record in place, while the others accept what they get. Copies of pictures and of
 * offline data share their byte buffers, because SharedBlock copies only the pointer. Detection
 * works on the bytes alone and needs no picture object.
 */
#include "rimage/OndraRImageV1.h"

#include "rimage/ByteView.h"
#include "rimage/ImageConstants.h"
#include "rimage/PictureDefaults.h"
#include "rimage/RecordRules.h"
#include "rimage/V1Reader.h"

#include <algorithm>
#include <cstring>

namespace OndraSDK {

OndraRImageV1::OndraRImageV1() : ThermalImage(FileTypeOndraRImageV1) {}

OndraRImageV1::~OndraRImageV1() = default;

// Both pictures refer to the same JPEG and offline bytes afterwards, so writing through bytes() on
// one shows in the other. A new member must be added here as well, or assignment leaves its old
// value.
OndraRImageV1& OndraRImageV1::operator=(const OndraRImageV1& other)
{
    if (this == &other)
        return *this;
    ThermalImage::operator=(other);
    m_thermalJPEG = other.m_thermalJPEG;
    m_visibleJPEG = other.m_visibleJPEG;
    m_rawDataInfo = other.m_rawDataInfo;
    m_tempDeviceConfig = other.m_tempDeviceConfig;
    m_measureRuleInfo = other.m_measureRuleInfo;
    m_ispParams = other.m_ispParams;
    m_paletteParams = other.m_paletteParams;
    m_fusionParams = other.m_fusionParams;
    m_deviceInfo = other.m_deviceInfo;
    m_alarmGearInfo = other.m_alarmGearInfo;
    m_featureInfo = other.m_featureInfo;
    m_offlineData = other.m_offlineData;
    return *this;
}

void OndraRImageV1::setDefault()
{
    // Only the fields named here and in the apply helpers change; everything else keeps its
    // present value, so this is no full reset.
    m_tempDeviceConfig.calibrationKind = 1;
    m_tempDeviceConfig.zoomRatio = 512;
    m_tempDeviceConfig.ambientTemperature = 204800;
    m_tempDeviceConfig.humidity = 50;
    m_tempDeviceConfig.opticalTransmittance = 8192;
    m_tempDeviceConfig.opticalTemperature = 163840;
    applyIspDefaults(m_ispParams);
    applyPaletteDefaults(m_paletteParams);
    m_fusionParams.fusionLevel = 50;
    applyDeviceDefaults(m_deviceInfo);
    // Must follow applyDeviceDefaults, which clears the manufacturer.
    m_deviceInfo.manufacturer = MANUFACTURER_NAME;
    applyAlarmDefaults(m_alarmGearInfo);
}

void OndraRImageV1::setDefaultCapability()
{
    // Starts from the present set, so keys outside the V1 defaults survive, while keys found in
    // both take the default item.
    ImageCapabilitySet set = capability();
    for (const auto& [key, item] : v1DefaultCapabilities())
        set[key] = item;
    setCapability(set);
}

Image OndraRImageV1::thermalJPEG() const { return m_thermalJPEG; }

bool OndraRImageV1::setThermalJPEG(const Image& image)
{
    if (!isAcceptableJPEG(image))
        return false;
    m_thermalJPEG = image;
    return true;
}

Image OndraRImageV1::visibleJPEG() const { return m_visibleJPEG; }

bool OndraRImageV1::setVisibleJPEG(const Image& image)
{
    if (!isAcceptableJPEG(image))
        return false;
    m_visibleJPEG = image;
    return true;
}

RawDataInfo OndraRImageV1::rawDataInfo() const { return m_rawDataInfo; }

bool OndraRImageV1::setRawDataInfo(const RawDataInfo& info)
{
    // A raw record needs both dimensions; a 640 x 0 record is refused and the stored one stays.
    if (info.width == 0 || info.height == 0)
        return false;
    m_rawDataInfo = info;
    return true;
}

TempDeviceConfigParams OndraRImageV1::tempDeviceConfigParams() const { return m_tempDeviceConfig; }
bool OndraRImageV1::setTempDeviceConfigParams(const TempDeviceConfigParams& params)
{
    m_tempDeviceConfig = params;
    return true;
}

MeasureRuleInfo OndraRImageV1::measureRuleInfo() const { return m_measureRuleInfo; }
bool OndraRImageV1::setMeasureRuleInfo(const MeasureRuleInfo& info)
{
    m_measureRuleInfo = info;
    return true;
}

ImageISPParameters OndraRImageV1::imageISPParams() const { return m_ispParams; }
bool OndraRImageV1::setImageISPParams(const ImageISPParameters& params)
{
    m_ispParams = params;
    return true;
}

ImagePaletteParameters OndraRImageV1::imagePaletteParams() const { return m_paletteParams; }
bool OndraRImageV1::setImagePaletteParams(const ImagePaletteParameters& params)
{
    m_paletteParams = params;
    return true;
}

ImageFusionParameters OndraRImageV1::imageFusionParams() const { return m_fusionParams; }
bool OndraRImageV1::setImageFusionParams(const ImageFusionParameters& params)
{
    m_fusionParams = params;
    return true;
}

DeviceInfo OndraRImageV1::deviceInfo() const { return m_deviceInfo; }
bool OndraRImageV1::setDeviceInfo(const DeviceInfo& info)
{
    m_deviceInfo = info;
    return true;
}

AlarmGearInfo OndraRImageV1::alarmGearInfo() const { return m_alarmGearInfo; }
bool OndraRImageV1::setAlarmGearInfo(const AlarmGearInfo& info)
{
    m_alarmGearInfo = info;
    return true;
}

ImageFeatureInfo OndraRImageV1::imageFeatureInfo() const { return m_featureInfo; }
bool OndraRImageV1::setImageFeatureInfo(const ImageFeatureInfo& info)
{
    m_featureInfo = info;
    return true;
}

OndraRImageV1::OfflineData OndraRImageV1::offlineData() const { return m_offlineData; }

bool OndraRImageV1::setOfflineData(const OfflineData& data)
{
    m_offlineData = data;
    return true;
}

namespace {

bool beginsWithHdri(const ByteView& b, uint64_t pos)
{
    // A null pointer from at() counts as no match, so the comparison runs only on bytes it has
    // handed out.
    const uint8_t* p = b.at(pos, 4);
    return p && std::memcmp(p, "HDRI", 4) == 0;
}

} // namespace

bool OndraRImageV1::is(const BareBlock& block)
{
    if (block.isEmpty())
        return false;
    const ByteView b(block.data, block.length);
    // The trailer alone settles the answer, without walking the JPEGs. The size test comes first
    // because the subtraction would wrap on a block below 16 bytes.
    if (b.size() >= 16 && std::memcmp(b.data() + b.size() - 16, "RADIOMETRICIMAGE", 16) == 0)
        return true;

    // Without the trailer the layout decides: a JPEG, optionally a second one, then the raw block.
    // 0xD8 is the second byte of the JPEG start-of-image marker.
    const int64_t first = findMarkerPair(b.data(), b.size(), 0, 0xD8);
    if (first < 0)
        return false;
    const int64_t afterFirst = jpegEndFrom(b.data(), b.size(), uint64_t(first));
    if (afterFirst < 0)
        return false;
    // A raw block right after the first JPEG: no visible JPEG, whatever markers its bytes hold.
    if (beginsWithHdri(b, uint64_t(afterFirst)))
        return true;
    // The search resumes behind the first JPEG, so start markers nested inside it, such as a
    // thumbnail's, are not taken for the visible picture.
    const int64_t second = findMarkerPair(b.data(), b.size(), uint64_t(afterFirst), 0xD8);
    if (second < 0)
        return false;
    const int64_t afterSecond = jpegEndFrom(b.data(), b.size(), uint64_t(second));
    if (afterSecond < 0)
        return false;
    return beginsWithHdri(b, uint64_t(afterSecond));
}

} // namespace OndraSDK
