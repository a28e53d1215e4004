// Parameter views of a radiometric material and their conversions from and to the
// fixed-point records of its picture.
#include "app/control/material/irtakedmaterial.h"

#include "core/app/tserver.h"
#include "core/cache/commonfreecache.h"
#include "core/palette/palette.h"
#include "core/palette/pictureconvert.h"
#include "rimage/NumberRules.h"

#include <cmath>
#include <cstdlib>

namespace Tarvik {

namespace {

// Temperatures, distances and alarm levels are stored as value x 8192, so 25.5 becomes 208896 and
// one step is about 0.00012.
constexpr double kTemp = 8192.0;
// An emissivity of 0.95 is stored as 62259 and reads back as about 0.949997.
constexpr double kEmissivity = 65536.0;
// Scale of the camera range and of opticsRatio: -20 degrees is stored as -10240.
constexpr double kWord = 512.0;

// Cuts towards zero and stops at the int32 limits, which are reached at about 262144 either way,
// instead of wrapping round.
int32_t tempWord(double value)
{
    return OndraSDK::saturateTrunc<int32_t>(value * kTemp);
}

// Returns the first global item in stored order, or null. The pointer leads into the given list
// and is valid only until that list changes.
const OndraSDK::MeasureRule* firstGlobalItem(const OndraSDK::MeasureRuleInfo& info)
{
    for (const auto& item : info.rules)
        if (item.type == RuleType_Global)
            return &item;
    return nullptr;
}

// Returns an independent copy; an empty block gives an empty vector without its pointer being
// read.
std::vector<uint8_t> bytesOf(const OndraSDK::SharedBlock& block)
{
    return block.isEmpty() ? std::vector<uint8_t>() : std::vector<uint8_t>(block.bytes(), block.bytes() + block.length);
}

} // namespace

// Splits a show mode into the two stored words, and showModeOfWords reverses it: 4 becomes {1, 2}
// and reads back as 4. An unknown mode is stored like 0. A new mode has to be added to both
// functions.
ShowModeWords showModeWords(int32_t showMode)
{
    switch (showMode) {
    case 1:
        return {1, 0};
    case 2:
        return {1, 1};
    case 3:
        return {2, 0};
    case 4:
        return {1, 2};
    default:
        return {0, 0};
    }
}

int32_t showModeOfWords(int32_t mode, int32_t subMode)
{
    // With mode 1, a sub-mode other than 1 or 2 reads as show mode 1; with mode 2 the sub-mode is
    // ignored.
    if (mode == 1)
        return subMode == 1 ? 2 : subMode == 2 ? 4 : 1;
    return mode == 2 ? 3 : 0;
}

// ---- global temperature parameters ----

void IRTakedMaterial::getGlobalTempParam(GlobalTempParam& p) const
{
    p.fusionWidth = m_ImageFusionParams.scaleX;
    p.fusionHeight = m_ImageFusionParams.scaleY;

    // Has to live as long as item, which may point to it until the three values below are read.
    OndraSDK::MeasureRule fromRule;
    const OndraSDK::MeasureRule* item = firstGlobalItem(m_MeasureRuleInfo);
    // The live rule under id 0 stands in only when there are no stored items at all. A list with
    // items but no global one leaves item null, and distance, reflected temperature and emissivity
    // become 0.
    if (m_MeasureRuleInfo.rules.empty()) {
        const Rule* global = getRule(0);
        if (global && global->getType() == RuleType_Global) {
            global->toMeasureRule(fromRule, this);
            item = &fromRule;
        }
    }
    const int32_t distance = item ? item->distance : 0;
    const int32_t reflected = item ? item->reflectedTemperature : 0;
    const int32_t emissivity = item ? item->emissivity : 0;
    // Distance and emissivity words are read as unsigned, while the reflected temperature keeps
    // its sign because it can lie below zero.
    p.distance = float(double(uint32_t(distance)) / kTemp);
    p.reflectedTemp = float(reflected / kTemp);
    p.emissivity = float(double(uint32_t(emissivity)) / kEmissivity);

    const OndraSDK::TempDeviceConfigParams& t = m_TempDeviceConfigParams;
    p.ambientTemp = float(t.ambientTemperature / kTemp);
    p.humidity = float(t.humidity);
    p.deviceValue1 = t.opticalTransmittance;
    p.deviceValue2 = t.opticalTemperature;
    p.deviceRangeByte = m_DeviceInfo.rangeIndex;
    p.cameraRangeLow = float(m_DeviceInfo.rangeLow / kWord);
    p.cameraRangeHigh = float(m_DeviceInfo.rangeHigh / kWord);

    p.alarmLevel1 = float(m_AlarmGearInfo.lowAlarmTemperature / kTemp);
    p.alarmLevel2 = float(m_AlarmGearInfo.middleAlarmTemperature / kTemp);
    p.alarmLevel3 = float(m_AlarmGearInfo.highAlarmTemperature / kTemp);
    auto nearZero = [](float v) { return std::fabs(v) < 1e-5f; };
    // Three levels of practically 0 are taken as not set and get 20, 40 and 70. One level that is
    // not near zero is enough to skip this.
    if (nearZero(p.alarmLevel1) && nearZero(p.alarmLevel2) && nearZero(p.alarmLevel3)) {
        p.alarmLevel1 = 20.0f;
        p.alarmLevel2 = 40.0f;
        p.alarmLevel3 = 70.0f;
    }
    // Positive only when the low end lies above the high end; for a normal range the difference is
    // negative and becomes 0.
    p.rangeGap = p.cameraRangeLow - p.cameraRangeHigh;
    if (p.rangeGap < 1e-5f)
        p.rangeGap = 0.0f;
    p.cameraSpan = p.cameraRangeHigh - p.cameraRangeLow;
    // Fills in levels that are 0 or below, from the highest down because each is derived from the
    // one above. With 0, 0 and 90 the result is 30, 60 and 90. With all three at -5 and a camera
    // range of -20 to 180, the span of 200 gives 150, then 100, then 50.
    if (!(p.alarmLevel3 > 0.0f))
        p.alarmLevel3 = p.cameraSpan * 3.0f * 0.25f;
    if (!(p.alarmLevel2 > 0.0f))
        p.alarmLevel2 = p.alarmLevel3 * 2.0f / 3.0f;
    if (!(p.alarmLevel1 > 0.0f))
        p.alarmLevel1 = p.alarmLevel2 * 0.5f;

    p.tempFlag1 = t.rawFlag != 0 ? 1 : 0;
    p.reserved = 0;
    // The first byte is what getTempFirstByte returns and the other six are those of getTempBytes,
    // in the same order.
    p.tempBytes = {uint8_t(t.calibrationKind), t.measureVersion.major, t.measureVersion.minor,
                   t.measureVersion.revision, t.measureVersion.year, t.measureVersion.month, t.measureVersion.day};
    p.tempWords = {t.referenceFlag, t.calibrationWords[0], t.calibrationWords[1], t.calibrationWords[2]};
    p.tempFlag2 = t.correctionEnabled != 0 ? 1 : 0;
}

// Writes back only part of what getGlobalTempParam reads: the camera range, fusion size, flags,
// temperature bytes and words are ignored. The live rules are not touched either, only the stored
// records.
void IRTakedMaterial::setGlobalTempParam(const GlobalTempParam& p)
{
    for (auto& item : m_MeasureRuleInfo.rules) {
        if (item.type != RuleType_Global)
            continue;
        item.distance = tempWord(p.distance);
        item.reflectedTemperature = tempWord(p.reflectedTemp);
        item.emissivity = OndraSDK::saturateTrunc<int32_t>(double(p.emissivity) * kEmissivity);
        // Only the first global item is updated, the same one that firstGlobalItem finds for
        // reading. Without such an item the three values are not stored.
        break;
    }
    m_TempDeviceConfigParams.ambientTemperature = tempWord(p.ambientTemp);
    // Humidity is rounded, not cut, and held within a byte: 45.6 becomes 46 and 300 becomes 255.
    m_TempDeviceConfigParams.humidity = OndraSDK::saturateRound<uint8_t>(double(p.humidity));
    m_TempDeviceConfigParams.opticalTransmittance = p.deviceValue1;
    m_TempDeviceConfigParams.opticalTemperature = p.deviceValue2;
    m_AlarmGearInfo.lowAlarmTemperature = tempWord(p.alarmLevel1);
    m_AlarmGearInfo.middleAlarmTemperature = tempWord(p.alarmLevel2);
    m_AlarmGearInfo.highAlarmTemperature = tempWord(p.alarmLevel3);
    markChanged();
}

// ---- object area ----

void IRTakedMaterial::getObjectAreaParam(ObjectAreaParam& p) const
{
    // Changes the scale from 512 to 8192 steps per unit, so a stored 512 (1.0) becomes 8192.
    p.objectDistance = OndraSDK::saturateTrunc<uint32_t>(double(uint32_t(m_DeviceInfo.opticsRatio)) / kWord * kTemp);
    p.pixelPitch = m_DeviceInfo.opticsCode;
    // The lens word has 64 steps per unit: 1600 stands for 25.0 and becomes 204800.
    p.focalLength = OndraSDK::saturateTrunc<uint32_t>(double(uint32_t(m_DeviceInfo.lens)) / 64.0 * kTemp);
}

void IRTakedMaterial::setObjectAreaParam(const ObjectAreaParam& p)
{
    // Only the low byte is kept, so 300 would be stored as 44.
    m_DeviceInfo.opticsCode = uint8_t(p.pixelPitch & 0xFF);
    m_DeviceInfo.lens = OndraSDK::saturateTrunc<int32_t>(p.focalLength / kTemp * 64.0);
    // The stored scale is 16 times coarser, so small differences are lost: 8200 is stored as 512
    // and reads back as 8192.
    m_DeviceInfo.opticsRatio = OndraSDK::saturateTrunc<int32_t>(p.objectDistance / kTemp * kWord);
    markChanged();
}

// ---- image processing ----

ImageProcessParam IRTakedMaterial::getImageProcessParam() const
{
    const OndraSDK::ImageISPParameters& isp = m_ImageISPParams;
    const OndraSDK::ImagePaletteParameters& palette = m_ImagePaletteParams;
    ImageProcessParam p;
    p.agcMode = uint8_t(isp.agcMode);
    p.agcFlag = uint8_t(isp.agcFlag);
    p.version = 1;
    p.ispValue1 = isp.denoiseMode;
    p.ispValue2 = isp.temporalDenoise;
    p.ispValue3 = isp.spatialDenoise;
    p.ispValue4 = isp.sharpness;
    p.ispValue5 = isp.brightness;
    p.ispValue6 = isp.contrast;
    p.temperatureData = bytesOf(m_AnalyzeResult.tempData.data);
    p.paletteIndex = uint8_t(paletteFromLibraryCode(int(palette.paletteType)));
    // Taken from the stored library code, not from the converted index; setImageProcessParam does
    // not write it back.
    p.isColouring = palette.paletteType > 128 ? 1 : 0;
    p.paletteByte = uint8_t(palette.colorRangeEnabled);
    p.paletteValue1 = float(palette.colorHighTemperature / kTemp);
    p.paletteValue2 = float(palette.colorLowTemperature / kTemp);
    p.analysedRangeLow = m_AnalyzeResult.iTempRangeLow;
    p.analysedRangeHigh = m_AnalyzeResult.iTempRangeHigh;
    p.manualRangeLow = isp.agcLowTemperature;
    p.manualRangeHigh = isp.agcHighTemperature;
    // In modes 2 to 4 the shown range is the manual one, in the others the analysed one. Both
    // source ranges are passed on as well, so the choice loses nothing.
    const bool manual = p.agcMode >= 2 && p.agcMode <= 4;
    p.displayRangeLow = manual ? p.manualRangeLow : p.analysedRangeLow;
    p.displayRangeHigh = manual ? p.manualRangeHigh : p.analysedRangeHigh;
    // The ISP data and the colour table are fresh copies, so changing them in the returned object
    // does not change the material.
    p.ispData = std::make_shared<std::vector<uint8_t>>(bytesOf(isp.ispData));
    p.colourTable = std::make_shared<std::vector<uint32_t>>(m_AnalyzeResult.colorTable.begin(),
                                                            m_AnalyzeResult.colorTable.end());
    return p;
}

ImageProcessConfig IRTakedMaterial::getImageProcessConfig() const
{
    ImageProcessConfig config;
    // Assigns only the base part; the fields that ImageProcessConfig adds keep their defaults. The
    // call is virtual, so a derived class's parameters are used.
    static_cast<ImageProcessParam&>(config) = getImageProcessParam();
    return config;
}

// Stores the values whether or not they count as a change. The display range is derived and not
// stored, so a new range has to arrive in the manual or analysed fields. Temperature data, ISP
// data and the colour table are not written back.
void IRTakedMaterial::setImageProcessParam(const ImageProcessParam& p)
{
    // Must be read before the first assignment below, or the comparison would see the new values.
    const ImageProcessParam now = getImageProcessParam();
    const bool changed = p.agcMode != now.agcMode || p.agcFlag != now.agcFlag || p.ispValue1 != now.ispValue1
        || p.ispValue2 != now.ispValue2 || p.ispValue3 != now.ispValue3 || p.ispValue4 != now.ispValue4
        || p.ispValue5 != now.ispValue5 || p.ispValue6 != now.ispValue6 || p.paletteIndex != now.paletteIndex
        || p.paletteByte != now.paletteByte || std::fabs(p.paletteValue1 - now.paletteValue1) > 0.001f
        || std::fabs(p.paletteValue2 - now.paletteValue2) > 0.001f
        || (now.agcMode == 2 && (p.displayRangeLow != now.displayRangeLow || p.displayRangeHigh != now.displayRangeHigh));
    if (changed)
        markChanged();

    OndraSDK::ImageISPParameters& isp = m_ImageISPParams;
    isp.agcMode = p.agcMode;
    isp.agcFlag = p.agcFlag;
    isp.denoiseMode = p.ispValue1;
    isp.temporalDenoise = p.ispValue2;
    isp.spatialDenoise = p.ispValue3;
    isp.sharpness = p.ispValue4;
    isp.brightness = p.ispValue5;
    isp.contrast = p.ispValue6;
    m_ImagePaletteParams.paletteType = uint32_t(paletteToLibraryCode(p.paletteIndex));
    m_ImagePaletteParams.colorRangeEnabled = p.paletteByte;
    m_ImagePaletteParams.colorHighTemperature = tempWord(p.paletteValue1);
    m_ImagePaletteParams.colorLowTemperature = tempWord(p.paletteValue2);
    m_AnalyzeResult.iTempRangeLow = p.analysedRangeLow;
    m_AnalyzeResult.iTempRangeHigh = p.analysedRangeHigh;
    isp.agcLowTemperature = p.manualRangeLow;
    isp.agcHighTemperature = p.manualRangeHigh;
}

// The whole parameter set is built for this one value, including copies of its data blocks, so
// avoid calling it in a tight loop.
void IRTakedMaterial::getTempRangeHigh(float& value) const
{
    const ImageProcessConfig config = getImageProcessConfig();
    // Both ends at 0 mean that no range is set, and the global rule's measured maximum is used, or
    // 0 without that rule. A single 0 is a real limit: 0 and 409600 give 50 degrees.
    if (config.displayRangeLow == 0 && config.displayRangeHigh == 0) {
        const Rule* global = getRule(0);
        value = global ? global->getRuleResult().fMaxTemp : 0.0f;
        return;
    }
    value = float(config.displayRangeHigh / kTemp);
}

void IRTakedMaterial::getTempRangeLow(float& value) const
{
    const ImageProcessConfig config = getImageProcessConfig();
    // The same test as in getTempRangeHigh; the two must agree, or one end could come from the
    // range and the other from the rule.
    if (config.displayRangeLow == 0 && config.displayRangeHigh == 0) {
        const Rule* global = getRule(0);
        value = global ? global->getRuleResult().fMinTemp : 0.0f;
        return;
    }
    value = float(config.displayRangeLow / kTemp);
}

// ---- show mode, fusion rectangle, scale ----

void IRTakedMaterial::setShowMode(const int32_t& showMode)
{
    const ShowModeWords words = showModeWords(showMode);
    m_ImageFusionParams.fusionMode = words.mode;
    m_ImageFusionParams.fusionSubMode = words.subMode;
    markChanged();
}

void IRTakedMaterial::getShowMode(int32_t& showMode) const
{
    showMode = showModeOfWords(m_ImageFusionParams.fusionMode, m_ImageFusionParams.fusionSubMode);
}

std::array<int32_t, 4> IRTakedMaterial::getFusionRect() const
{
    return m_ImageFusionParams.matchWords;
}

void IRTakedMaterial::setFusionRect(const std::array<int32_t, 4>& rect)
{
    m_ImageFusionParams.matchWords = rect;
    markChanged();
}

void IRTakedMaterial::setImageScale(const ImageResolution& resolution)
{
    // Stored with 64 steps per unit and cut towards zero: a scale of 1.5 becomes 96.
    m_DeviceInfo.generalValue = OndraSDK::saturateTrunc<int32_t>(double(resolution.scale) * 64.0);
    markChanged();
}

// ---- pictures and remarks ----

bool IRTakedMaterial::hasVisiblePicture() const
{
    // A cache id other than 0 decides alone: without a cache or valid data under that id the
    // answer is false, even if m_VisibleJpeg holds bytes. isDataComplete relies on this answer.
    if (m_VisibleJpegCacheId != 0) {
        CommonFreeCache* cache = TServer::mainByteCache();
        return cache && cache->hasValidData(int(m_VisibleJpegCacheId));
    }
    return !m_VisibleJpeg.data.isEmpty();
}

std::shared_ptr<PictureInfo> IRTakedMaterial::getAnalyzedPicture() const
{
    auto picture = std::make_shared<PictureInfo>();
    getAnalyzedImageData(*picture);
    return picture;
}

void IRTakedMaterial::getPseudoColorImageData(PictureInfo& picture) const
{
    picture = toAnalysisImage(m_AnalyzeResult.pseudoColorImage);
}

void IRTakedMaterial::getAudioRemarkInfo(AudioRemarkInfo& remark) const
{
    remark.header[0] = uint8_t(m_ImageFeatureInfo.voiceFormat);
    remark.header[1] = m_ImageFeatureInfo.voiceParam1;
    remark.header[2] = m_ImageFeatureInfo.voiceParam2;
    const std::vector<uint8_t> bytes = bytesOf(m_ImageFeatureInfo.voiceData);
    // Appends to the data already in the remark, while the header bytes are overwritten. Pass an
    // empty remark to get the stored sound alone, as getAudioRemarkInfoShared does.
    remark.data.insert(remark.data.end(), bytes.begin(), bytes.end());
}

std::shared_ptr<AudioRemarkInfo> IRTakedMaterial::getAudioRemarkInfoShared() const
{
    auto remark = std::make_shared<AudioRemarkInfo>();
    getAudioRemarkInfo(*remark);
    return remark;
}

// Replaces header and data together and counts a change even when the remark is the same as
// before.
void IRTakedMaterial::setAudioRemarkInfo(const AudioRemarkInfo& remark)
{
    m_ImageFeatureInfo.voiceFormat = remark.header[0];
    m_ImageFeatureInfo.voiceParam1 = remark.header[1];
    m_ImageFeatureInfo.voiceParam2 = remark.header[2];
    m_ImageFeatureInfo.voiceData.assign(remark.data.data(), remark.data.size());
    markChanged();
}

void IRTakedMaterial::getTempParamBlock1(std::vector<uint8_t>& bytes) const
{
    // Replaces the caller's content, unlike getAudioRemarkInfo, which appends.
    bytes = bytesOf(m_TempDeviceConfigParams.calibrationData);
}

void IRTakedMaterial::getTempParamBlock2(std::vector<uint8_t>& bytes) const
{
    bytes = bytesOf(m_TempDeviceConfigParams.tmData);
}

void IRTakedMaterial::setTempParamBlock1(const std::vector<uint8_t>& bytes)
{
    m_TempDeviceConfigParams.calibrationData.assign(bytes.data(), bytes.size());
    markChanged();
}

void IRTakedMaterial::setTempParamBlock2(const std::vector<uint8_t>& bytes)
{
    m_TempDeviceConfigParams.tmData.assign(bytes.data(), bytes.size());
    markChanged();
}

uint8_t IRTakedMaterial::getTempFirstByte() const
{
    return uint8_t(m_TempDeviceConfigParams.calibrationKind);
}

std::array<uint8_t, 6> IRTakedMaterial::getTempBytes() const
{
    const OndraSDK::mVersion& v = m_TempDeviceConfigParams.measureVersion;
    return {v.major, v.minor, v.revision, v.year, v.month, v.day};
}

} // namespace Tarvik
