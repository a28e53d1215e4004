/*
 * Turns a parsed container frame into an offline picture material by way of an intermediate
 * record. parsedRecordFromContainer translates the frame into a ParsedOfflineRecord, whose
 * parameters are mostly floats, and the material constructors convert that record into the
 * fixed-point sections the material keeps. offlinePicFromContainerRecord runs both steps, then
 * adds the measurement rules with their stored results and last the temperature-difference rules,
 * which refer to them. Records own their rules through plain pointers, so copying clones the
 * rules, moving passes them on, and a material that takes them must empty the record's maps.
 */
#include "app/control/material/parsedrecords.h"

#include "core/palette/palette.h"
#include "core/palette/pictureconvert.h"
#include "core/tags/colortags.h"
#include "core/units/codemaps.h"
#include "engine/offline_pic.h"
#include "rimage/NumberRules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tarvik {

namespace {

constexpr double kTemp = 8192.0;
constexpr double kEmissivity = 65536.0;
constexpr double kWord = 512.0;
constexpr double kGeo = 65536.0;
constexpr double kLensValue = 524288.0;
constexpr int32_t kContainerRuleColour = 0x8FF00;

int32_t fixed(double value, double scale)
{
    // The fraction below one step is lost: 0.1 at scale 8192 is 819.2 and is stored as 819.
    return OndraSDK::saturateTrunc<int32_t>(value * scale);
}

uint32_t le32(const uint8_t* p)
{
    // Put together byte by byte, so neither the alignment of p nor the byte order of the machine
    // matters. The bytes 01 02 00 00 give 513. Four readable bytes are required.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

float lef32(const uint8_t* p)
{
    const uint32_t bits = le32(p);
    float v;
    // Copying the bits avoids reading an integer through a float pointer, which the language
    // leaves undefined. The bits 0x3F800000 give 1.0.
    std::memcpy(&v, &bits, 4);
    return v;
}

// A text of a fixed field: cut before the first NUL or byte of 0x80 or above.
std::string fieldText(const uint8_t* field, size_t size)
{
    size_t n = 0;
    // The size is tested first, because a field filled to its last byte has no closing NUL.
    while (n < size && field[n] != 0 && field[n] < 0x80)
        ++n;
    return std::string(reinterpret_cast<const char*>(field), n);
}

OndraSDK::SharedBlock blockOf(const std::vector<uint8_t>& bytes)
{
    OndraSDK::SharedBlock block;
    block.assign(bytes.data(), bytes.size());
    return block;
}

// The stored colour-tag code of a colour name through the application's tag numbers.
int32_t storedTagOfName(const std::string& name)
{
    switch (colorTagFromName(name)) {
    case ColorTag_None:
        return 1;
    case ColorTag_Red:
        return 2;
    case ColorTag_Yellow:
        return 4;
    case ColorTag_Green:
        return 3;
    case ColorTag_Blue:
        return 5;
    default:
        return 0;
    }
}

} // namespace

// ---- record forms ----

ParsedRadiometricRecord::ParsedRadiometricRecord(const ParsedRadiometricRecord& other)
    : base(other.base), rawSize(other.rawSize), visibleSize(other.visibleSize), displaySize(other.displaySize),
      displaySizeB(other.displaySizeB), recordWord(other.recordWord), globalParam(other.globalParam),
      processConfig(other.processConfig), extraEntries(other.extraEntries), extraBlock(other.extraBlock),
      pixelPitch(other.pixelPitch), focalLength(other.focalLength), objectDistance(other.objectDistance),
      rawData(other.rawData), pictures(other.pictures)
{
    // The rule maps are left out of the list above because they hold owned pointers: copied as
    // they are, both records would delete the same rules.
    copyRulesFrom(other);
}

// The members start out default-made and the move assignment fills them, so its swap leaves the
// source with empty rule maps.
ParsedRadiometricRecord::ParsedRadiometricRecord(ParsedRadiometricRecord&& other) noexcept
{
    *this = std::move(other);
}

ParsedRadiometricRecord& ParsedRadiometricRecord::operator=(const ParsedRadiometricRecord& other)
{
    if (this == &other)
        return *this;
    // The copy is finished before this record is touched, so an exception while cloning leaves the
    // old contents in place. The replaced rules end up in the local copy and are deleted with it.
    ParsedRadiometricRecord copy(other);
    *this = std::move(copy);
    return *this;
}

ParsedRadiometricRecord& ParsedRadiometricRecord::operator=(ParsedRadiometricRecord&& other) noexcept
{
    if (this == &other)
        return *this;
    base = std::move(other.base);
    rawSize = other.rawSize;
    visibleSize = other.visibleSize;
    displaySize = other.displaySize;
    displaySizeB = other.displaySizeB;
    recordWord = other.recordWord;
    globalParam = other.globalParam;
    processConfig = std::move(other.processConfig);
    extraEntries = other.extraEntries;
    extraBlock = std::move(other.extraBlock);
    pixelPitch = other.pixelPitch;
    focalLength = other.focalLength;
    objectDistance = other.objectDistance;
    rawData = std::move(other.rawData);
    pictures = std::move(other.pictures);
    // Swapped, not moved: the rules held here so far pass to the other record, whose destructor
    // deletes them. A plain move would drop those pointers without deleting the rules.
    rules.swap(other.rules);
    arithmeticRules.swap(other.arithmeticRules);
    return *this;
}

ParsedRadiometricRecord::~ParsedRadiometricRecord()
{
    // Finds nothing to delete once takeRecordRules has emptied the maps.
    deleteRules(rules);
    deleteArithmeticRules(arithmeticRules);
}

void ParsedRadiometricRecord::copyRulesFrom(const ParsedRadiometricRecord& other)
{
    // Null entries keep their id. The maps must be empty on entry, since a pointer already under
    // an id would be overwritten without being deleted.
    for (const auto& [id, rule] : other.rules)
        rules[id] = rule ? rule->clone() : nullptr;
    for (const auto& [id, rule] : other.arithmeticRules)
        arithmeticRules[id] = rule ? new ArithmeticRule(*rule) : nullptr;
}

// ---- guards ----

int32_t guardPictureKind(int32_t kind)
{
    // The result lies in 1..4; 0, 7 or a negative kind all become 1.
    return kind >= 2 && kind <= 4 ? kind : 1;
}

int32_t guardArithmeticKind(int32_t kind)
{
    return oneOrTwoCode(kind);
}

int32_t guardArithmeticStatistic(int32_t stat)
{
    // Passes 1, 2, 3 and 100; another value such as 4 or 99 becomes 0.
    return (stat >= 1 && stat <= 3) || stat == 100 ? stat : 0;
}

int32_t guardAlarmType(int32_t type)
{
    return type >= 1 && type <= 9 ? type : 0;
}

uint32_t guardRuleType(int64_t type)
{
    // The wide parameter lets signed and unsigned 32-bit values arrive unchanged, so both -1 and
    // 4294967295 fall outside 1..10 and give 0.
    return type >= 1 && type <= 10 ? uint32_t(type) : 0;
}

int32_t addLineWordOfBlock(const std::vector<uint8_t>& block)
{
    const uint64_t middle = block.size() / 2;
    // The word read lies 4 bytes past the middle, so 8 bytes must follow the middle. A block of 16
    // bytes reads bytes 12..15; one of 14 has its middle at 7, would need 15 bytes, and gives 0.
    if (uint64_t(block.size()) < middle + 8)
        return 0;
    return int32_t(le32(block.data() + middle + 4));
}

// ---- material constructors ----

IRTakedMaterial::IRTakedMaterial(const ParsedRadiometricRecord& record) : TakedMaterial(record.base)
{
    fillFromFileRecord(record);
    // The record is const and keeps its rules, so clones are gathered in local maps and handed
    // over the same way as in the moving constructor.
    std::map<uint32_t, Rule*> rules;
    std::map<uint32_t, ArithmeticRule*> arithmeticRules;
    for (const auto& [id, rule] : record.rules)
        if (rule)
            rules[id] = rule->clone();
    for (const auto& [id, rule] : record.arithmeticRules)
        if (rule)
            arithmeticRules[id] = new ArithmeticRule(*rule);
    takeRecordRules(rules, arithmeticRules);
}

IRTakedMaterial::IRTakedMaterial(ParsedRadiometricRecord&& record) : TakedMaterial(std::move(record.base))
{
    fillFromFileRecord(record);
    // Takes the record's own rule objects without cloning and leaves its maps empty.
    takeRecordRules(record.rules, record.arithmeticRules);
}

void IRTakedMaterial::takeRecordRules(std::map<uint32_t, Rule*>& rules,
                                      std::map<uint32_t, ArithmeticRule*>& arithmeticRules)
{
    for (auto& [id, rule] : rules) {
        if (!rule)
            continue;
        // The rule must point to its new material; arithmetic rules are entered below without an
        // owner.
        rule->setOwner(this);
        m_RuleMap[id] = rule;
    }
    // Emptying the map completes the change of ownership. If the pointers stayed, the record's
    // destructor would delete rules that the material still uses.
    rules.clear();
    for (auto& [id, rule] : arithmeticRules)
        if (rule)
            m_ArithmeticRuleMap[id] = rule;
    arithmeticRules.clear();
}

void IRTakedMaterial::fillFromFileRecord(const ParsedRadiometricRecord& record)
{
    const GlobalTempParam& g = record.globalParam;
    const ImageProcessConfig& p = record.processConfig;

    // A record without a raw frame gives a size of 0 x 0 and leaves the data block as it was.
    m_RawDataInfo.width = record.rawData ? record.rawData->width : 0;
    m_RawDataInfo.height = record.rawData ? record.rawData->height : 0;
    m_RawDataInfo.validBits = 16;
    if (record.rawData)
        m_RawDataInfo.data = blockOf(record.rawData->bytes);

    OndraSDK::TempDeviceConfigParams& t = m_TempDeviceConfigParams;
    t.ambientTemperature = fixed(g.ambientTemp, kTemp);
    // Humidity is kept as a whole percent in one byte, unlike the scaled temperature words around
    // it.
    t.humidity = OndraSDK::saturateRound<uint8_t>(double(g.humidity));
    t.opticalTransmittance = g.deviceValue1;
    t.opticalTemperature = g.deviceValue2;
    t.rawFlag = g.tempFlag1;
    t.calibrationKind = g.tempBytes[0];
    t.measureVersion = {g.tempBytes[1], g.tempBytes[2], g.tempBytes[3], g.tempBytes[4], g.tempBytes[5], g.tempBytes[6]};
    t.referenceFlag = g.tempWords[0];
    t.calibrationWords = {g.tempWords[1], g.tempWords[2], g.tempWords[3]};

    OndraSDK::DeviceInfo& d = m_DeviceInfo;
    d.longitude = fixed(record.base.longitude, kGeo);
    d.latitude = fixed(record.base.latitude, kGeo);
    d.altitude = fixed(record.base.altitude, kGeo);
    d.direction = fixed(record.base.direction, kWord);
    d.rangeIndex = uint8_t(g.deviceRangeByte);
    d.rangeLow = fixed(g.cameraRangeLow, kWord);
    d.rangeHigh = fixed(g.cameraRangeHigh, kWord);
    // One byte is stored, so a pitch of 273 would keep only 273 & 255 = 17.
    d.opticsCode = uint8_t(record.pixelPitch & 0xFF);
    // Changes the unit from 1/8192 to 1/512: a distance word of 16384 is 2.0 and is stored as
    // 1024.
    d.opticsRatio = fixed(double(record.objectDistance) / kTemp, kWord);
    // Stored in 1/64: a focal length word of 204800 is 25.0 and becomes 1600.
    d.lens = fixed(double(record.focalLength) / kTemp, 64.0);

    m_AlarmGearInfo.lowAlarmTemperature = fixed(g.alarmLevel1, kTemp);
    m_AlarmGearInfo.middleAlarmTemperature = fixed(g.alarmLevel2, kTemp);
    m_AlarmGearInfo.highAlarmTemperature = fixed(g.alarmLevel3, kTemp);
    m_ImageFeatureInfo.textRemark = record.base.textRemark.strText;
    // Tag number of the name, then to the stored code (none 0, red 1, yellow 2, green 4,
    // blue 3, grey 5).
    switch (storedTagOfName(record.base.colorTag.strColorName)) {
    case 2: m_ImageFeatureInfo.colorTag = 1; break;
    case 3: m_ImageFeatureInfo.colorTag = 2; break;
    case 4: m_ImageFeatureInfo.colorTag = 4; break;
    case 5: m_ImageFeatureInfo.colorTag = 3; break;
    case 6: m_ImageFeatureInfo.colorTag = 5; break;
    default: m_ImageFeatureInfo.colorTag = 0; break;
    }

    OndraSDK::ImageISPParameters& isp = m_ImageISPParams;
    isp.agcMode = p.agcMode;
    isp.agcFlag = p.agcFlag;
    isp.denoiseMode = p.ispValue1;
    isp.temporalDenoise = p.ispValue2;
    isp.spatialDenoise = p.ispValue3;
    isp.sharpness = p.ispValue4;
    isp.brightness = p.ispValue5;
    isp.contrast = p.ispValue6;
    // The picture's window is the manual range; the analysed range goes into m_AnalyzeResult
    // further down, and the display range is not used here.
    isp.agcLowTemperature = p.manualRangeLow;
    isp.agcHighTemperature = p.manualRangeHigh;
    if (p.ispData)
        isp.ispData = blockOf(*p.ispData);
    OndraSDK::ImagePaletteParameters& palette = m_ImagePaletteParams;
    palette.paletteType = uint32_t(paletteCodeFromIndex(p.paletteIndex));
    palette.colorRangeEnabled = p.paletteByte;
    palette.colorHighTemperature = fixed(p.paletteValue1, kTemp);
    palette.colorLowTemperature = fixed(p.paletteValue2, kTemp);
    // Custom colours need a full table of 256 entries of 4 bytes. A shorter one is passed over
    // here, although the result's colour table below still takes as many entries as it has.
    if (p.colourTable && p.colourTable->size() * 4 >= 1024)
        std::copy_n(p.colourTable->begin(), 256, palette.customColors.begin());

    m_AnalyzeResult.iTempRangeLow = p.analysedRangeLow;
    m_AnalyzeResult.iTempRangeHigh = p.analysedRangeHigh;
    // The temperature data takes the size of the raw frame, not the display size, which may be
    // doubled.
    m_AnalyzeResult.tempData.width = m_RawDataInfo.width;
    m_AnalyzeResult.tempData.height = m_RawDataInfo.height;
    m_AnalyzeResult.tempData.data = blockOf(p.temperatureData);
    if (p.colourTable) {
        const size_t n = std::min(p.colourTable->size(), m_AnalyzeResult.colorTable.size());
        std::copy_n(p.colourTable->begin(), n, m_AnalyzeResult.colorTable.begin());
    }
    OndraSDK::Image& pseudo = m_AnalyzeResult.pseudoColorImage;
    pseudo.format = 2;
    pseudo.bitsPerPixel = 24;
    // The pseudo-colour image has the display size, so doubling the picture shows up here while
    // the raw frame keeps its own size.
    pseudo.width = record.displaySize.width;
    pseudo.height = record.displaySize.height;
    if (record.base.displayPicture)
        pseudo.data = blockOf(record.base.displayPicture->vecData);

    const int32_t show = record.recordWord;
    // Show modes as mode and sub-mode: 1 gives 1/0, 2 gives 1/1, 3 gives 2/0, 4 gives 1/2, and any
    // other value 0/0.
    m_ImageFusionParams.fusionMode = show == 1 || show == 2 || show == 4 ? 1 : show == 3 ? 2 : 0;
    m_ImageFusionParams.fusionSubMode = show == 2 ? 1 : show == 4 ? 2 : 0;

    // The last shared picture is where parsedRecordFromContainer puts the visible JPEG.
    if (record.pictures[4] && !record.pictures[4]->isEmpty())
        m_VisibleJpeg = fromAnalysisImage(*record.pictures[4]);
}

OfflinePicTakedMaterial::OfflinePicTakedMaterial(const ParsedOfflineRecord& record)
    : IRTakedMaterial(record.radiometric)
{
    fillFromOfflineRecord(record);
}

OfflinePicTakedMaterial::OfflinePicTakedMaterial(ParsedOfflineRecord&& record)
    : IRTakedMaterial(std::move(record.radiometric))
{
    // Only the radiometric part was given to the base class; the members read here are still
    // whole.
    fillFromOfflineRecord(record);
}

void OfflinePicTakedMaterial::fillFromOfflineRecord(const ParsedOfflineRecord& record)
{
    m_OfflineExtra = record.offlineExtra;
    // Empty blocks are skipped, so they do not replace what the base constructor has set.
    if (!record.dataBlock1.empty())
        m_TempDeviceConfigParams.calibrationData = blockOf(record.dataBlock1);
    if (!record.dataBlock2.empty()) {
        m_TempDeviceConfigParams.tmData = blockOf(record.dataBlock2);
        // Derived from the same block as tmData, so the two have to change together.
        m_TempDeviceConfigParams.addLineWord = addLineWordOfBlock(record.dataBlock2);
    }
    if (!record.voiceRemark.data.empty()) {
        m_ImageFeatureInfo.voiceFormat = record.voiceRemark.head[0];
        m_ImageFeatureInfo.voiceParam1 = record.voiceRemark.head[1];
        m_ImageFeatureInfo.voiceParam2 = record.voiceRemark.head[2];
        m_ImageFeatureInfo.voiceData = blockOf(record.voiceRemark.data);
    }
}

// ---- container picture ----

ParsedOfflineRecord parsedRecordFromContainer(const FRAME_LOAD_INFO& e, bool doubleSize)
{
    ParsedOfflineRecord record;
    ParsedRadiometricRecord& r = record.radiometric;
    const int scale = doubleSize ? 2 : 1;

    // Sizes and the raw frame: samples of w x h x occupied bytes, then the add lines and
    // temperature data (the first extra block).
    const OFFLINE_IFR_RAW_PACK_HEADER& head = e.ifr_raw_pack_header;
    // Limited before the cast: a width of 65536 would otherwise wrap to 0, whereas now it becomes
    // 65535.
    const uint16_t w = uint16_t(std::min<uint32_t>(head.w, 0xFFFF));
    const uint16_t h = uint16_t(std::min<uint32_t>(head.h, 0xFFFF));
    r.rawSize = {w, h};
    std::vector<uint8_t> samples, extra1;
    if (e.has_rawData_flag && e.rawData.data) {
        const uint64_t total = e.rawData.raw_data_len;
        // Computed in 64 bits and held to the stored length. For 256 x 192 at 16 bits the samples
        // take 98304 bytes, so of 100000 stored bytes the last 1696 go to extra1. Fewer than 8
        // bits count as one byte, and a short frame leaves extra1 empty.
        const uint64_t sampleBytes = std::min<uint64_t>(uint64_t(w) * h * std::max<uint32_t>(head.occupyBits / 8, 1), total);
        samples.assign(e.rawData.data, e.rawData.data + sampleBytes);
        extra1.assign(e.rawData.data + sampleBytes, e.rawData.data + total);
    }
    std::vector<uint8_t> extra2;
    // Only the first calibration file is read, however many the frame has.
    if (e.has_calibration_info_flag && e.calibration_file_cnt >= 1 && e.calibration_file[0].calibration_file_address)
        extra2.assign(e.calibration_file[0].calibration_file_address,
                      e.calibration_file[0].calibration_file_address + e.calibration_file[0].calibration_file_length);
    PictureSize visible{};
    if (e.offline_extend_info.has_resulotion_fuse_flag) {
        const uint8_t* res = e.offline_extend_info.st_fuse_resulation_info;
        // Stored sizes beyond 16 bits are no picture size: read as 0.
        auto side = [](uint32_t v) { return v <= 0xFFFF ? int32_t(v) : 0; };
        visible = {side(le32(res + OFFLINE_RESOLUTION_VIS_WIDTH)), side(le32(res + OFFLINE_RESOLUTION_VIS_HEIGHT))};
    }
    // Doubling affects the display and visible sizes alone: a 320 x 240 frame shows as 640 x 480,
    // but its raw size stays 320 x 240.
    r.displaySize = {w * scale, h * scale};
    r.displaySizeB = r.displaySize;
    r.visibleSize = {visible.width * scale, visible.height * scale};
    // Counted before the vectors are moved away below.
    record.rawByteCount = uint32_t(samples.size() + extra1.size());
    record.rawByteCount2 = record.rawByteCount;
    record.rawWidth = w;
    record.rawHeight = h;
    // Written without a null test: a new record must already hold its raw frame, and likewise the
    // thermal picture and last shared picture filled further down.
    r.rawData->width = w;
    r.rawData->height = h;
    r.rawData->bytes = std::move(samples);
    // The numbers cross: the calibration file becomes block 1 and the tail of the raw data block
    // 2. fillFromOfflineRecord relies on this when it fills calibrationData and tmData.
    record.dataBlock1 = std::move(extra2);
    record.dataBlock2 = std::move(extra1);

    // Strings.
    if (e.has_device_info_flag) {
        r.base.deviceTexts.strModel = fieldText(e.device_info + OFFLINE_DEVICE_MODEL, 64);
        r.base.deviceTexts.strSerialNumber = fieldText(e.device_info + OFFLINE_DEVICE_SERIAL, 60);
    }
    if (e.has_text_remark_flag && e.text_remark_info.text_file_data) {
        r.base.textRemark.iKind = 7;
        r.base.textRemark.strText = fieldText(e.text_remark_info.text_file_data, e.text_remark_info.text_file_length);
        // The length of the text after the cut, which can be less than the stored file length.
        r.base.textRemark.iLength = int32_t(r.base.textRemark.strText.size());
    }
    if (e.has_audio_remark_flag && e.audio_remark_info.audio_file_data) {
        std::copy_n(e.audio_remark_info.remark_head, 16, record.voiceRemark.head.begin());
        record.voiceRemark.data.assign(e.audio_remark_info.audio_file_data,
                                       e.audio_remark_info.audio_file_data + e.audio_remark_info.audio_file_length);
    }
    r.base.fileInfo.iFileType = MaterialKind_OfflinePicture;
    r.base.fileInfo.bySource = MaterialSource_Path;

    // Lens: pitch, focal length and object distance of the general information; the lens
    // value of the raw head in 1/524288.
    if (e.offline_extend_info.has_general_info_flag) {
        const uint8_t* gi = e.offline_extend_info.st_genaral_info;
        r.pixelPitch = le32(gi + 220);
        // The float becomes a 1/8192 word: 25.0 is kept as 204800. fillFromFileRecord divides by
        // the same scale again.
        r.focalLength = OndraSDK::saturateTrunc<uint32_t>(double(lef32(gi + 224)) * kTemp);
        r.objectDistance = OndraSDK::saturateTrunc<uint32_t>(double(lef32(gi + 216)) * kTemp);
    }
    // A head value of 524288 is a magnification of 1.0 and 786432 is 1.5; value1 below keeps only
    // the whole part, 1 in both cases.
    const float lens = float(double(head.digitalZoomRatio) / kLensValue);
    r.base.lensMagnification = lens;
    r.base.value1 = OndraSDK::saturateTrunc<int32_t>(double(lens));

    // Global measurement parameters; the camera range in 1/8192.
    GlobalTempParam& g = r.globalParam;
    const OFFLINE_TEMP_CFG& cfg = e.temp_cfg;
    auto word8192 = [](float v) { return fixed(v, kTemp); };
    // Going to the fixed-point word and back gives the float the precision of the stored form:
    // 0.95 becomes 62259 / 65536, about 0.949997. The temperatures and the distance below do the
    // same in steps of 1/8192.
    g.emissivity = float(double(uint32_t(fixed(cfg.emission_ratio, kEmissivity))) / kEmissivity);
    g.distance = float(double(uint32_t(word8192(cfg.distance))) / kTemp);
    g.ambientTemp = float(word8192(cfg.enviro_temp) / kTemp);
    g.humidity = float(OndraSDK::saturateRound<uint8_t>(double(cfg.humidity_temp)));
    g.reflectedTemp = float(word8192(cfg.reflect_temp) / kTemp);
    g.cameraRangeLow = float(word8192(e.temp_range.temprange_low_temperature) / kTemp);
    g.cameraRangeHigh = float(word8192(e.temp_range.temprange_high_temperature) / kTemp);
    g.rangeGap = g.cameraRangeLow - g.cameraRangeHigh;
    g.cameraSpan = g.cameraRangeHigh - g.cameraRangeLow;
    // Gap and span are opposite numbers, so they agree only when the range is practically empty.
    // The span then becomes 1000, while the range limits themselves stay unchanged.
    if (std::fabs(g.cameraSpan - g.rangeGap) < 1e-5f) {
        g.rangeGap = -100.0f;
        g.cameraSpan = 1000.0f;
    }
    // Fixed starting levels; nothing in the frame is read for them.
    g.alarmLevel1 = 20.0f;
    g.alarmLevel2 = 40.0f;
    g.alarmLevel3 = 70.0f;
    // An ordinary range of -20 to 550 has a gap of -570 and ends at 0, as does the -100 set above.
    // Only a low limit above the high one leaves a positive gap.
    if (g.rangeGap < 1e-5f)
        g.rangeGap = 0.0f;
    g.deviceRangeByte = 0;
    g.tempFlag1 = cfg.reserved0[0];
    g.tempBytes[0] = uint8_t(guardPictureKind(cfg.reserved0[1]));
    // The first word is a flag, so any nonzero byte becomes 1; the other three are taken as
    // stored.
    g.tempWords = {int32_t(cfg.reserved0[2] != 0 ? 1 : 0), int32_t(le32(cfg.reserved28)), int32_t(le32(cfg.reserved40)),
                   int32_t(le32(cfg.reserved40 + 4))};

    // Image processing and palette from the AGC block and palette word.
    ImageProcessConfig& p = r.processConfig;
    p.agcMode = e.agc_param.tempagcMode;
    p.agcFlag = e.agc_param.agcMode2;
    const int32_t high = word8192(e.agc_param.HighTemperature), low = word8192(e.agc_param.LowTemperature);
    // The frame has one temperature window, and the display, analysed and manual ranges all start
    // from it.
    p.displayRangeLow = p.analysedRangeLow = p.manualRangeLow = low;
    p.displayRangeHigh = p.analysedRangeHigh = p.manualRangeHigh = high;
    p.paletteIndex = e.palette_info[0];
    p.paletteByte = cfg.color_info.color_type;
    p.paletteValue1 = float(word8192(cfg.color_info.high_temperature) / kTemp);
    p.paletteValue2 = float(word8192(cfg.color_info.low_temperature) / kTemp);

    // Pictures: the thermal JPEG as the material's thermal picture, the visible JPEG as the
    // last shared picture.
    if (e.has_thermal_JPEG_flag && e.thermal_JPEG.data && e.thermal_JPEG.length > 0) {
        PictureInfo& t = *r.base.thermalPicture;
        t.iPictureType = 3;
        t.byBitsPerPixel = 24;
        t.wWidth = w;
        t.wHeight = h;
        t.vecData.assign(e.thermal_JPEG.data, e.thermal_JPEG.data + e.thermal_JPEG.length);
    }
    if (e.has_visible_JPEG_flag && e.visible_JPEG.data && e.visible_JPEG.length > 0) {
        PictureInfo& v = *r.pictures[4];
        v.iPictureType = 3;
        v.byBitsPerPixel = 24;
        // The stored size of the visible picture without doubling, unlike visibleSize above. It is
        // 0 when the frame gave no resolution information.
        v.wWidth = uint16_t(std::clamp(visible.width, 0, 0xFFFF));
        v.wHeight = uint16_t(std::clamp(visible.height, 0, 0xFFFF));
        v.vecData.assign(e.visible_JPEG.data, e.visible_JPEG.data + e.visible_JPEG.length);
    }
    return record;
}

OfflinePicTakedMaterial* offlinePicFromContainerRecord(const FRAME_LOAD_INFO& e, bool doubleSize,
                                                       const ContainerRuleResults& results)
{
    ParsedOfflineRecord record = parsedRecordFromContainer(e, doubleSize);
    // Copied out because the next statement moves the record away, and the range is still needed
    // to judge the rule results.
    const GlobalTempParam g = record.radiometric.globalParam;
    auto* material = new OfflinePicTakedMaterial(std::move(record));

    // Rules of the entries in array order, with running ids from 1.
    const ConstRuleSetView set = ruleSetOf(e);
    const float low = g.cameraRangeLow, high = g.cameraRangeHigh;
    // Both limits belong to the range: with -20 to 550, exactly 550 is measured and 550.1 is out
    // of range.
    auto state = [low, high](float v) { return v < low || v > high ? RuleValue_OutOfRange : RuleValue_Measured; };
    uint32_t id = 0;
    for (size_t a = 0; a < kRuleSetArrays; ++a) {
        // The stored count is held to the array's capacity, so the loop cannot run past its
        // entries; a negative count reads none.
        const size_t count = size_t(std::clamp<int32_t>(int32_t(set.counts[a]), 0, int32_t(kRuleSetEntries)));
        for (size_t i = 0; i < count; ++i) {
            // Counted before the rule is made or accepted, so disabled and refused entries use up
            // a number too. The stored results are looked up by this id, and skipping a number
            // would give later rules the results of others.
            ++id;
            const uint8_t enabled = set.arrays[a][i].bytes[OFFLINE_RULE_ENABLED];
            const std::unique_ptr<Rule> parsed(ruleFromRuleSetEntry(set.arrays[a][i], id));
            // The parsed rule supplies only its description and type; the rule that is kept is
            // built anew from them after the fields below are overridden.
            RuleInfo info = parsed->getRuleInfo();
            const uint32_t type = guardRuleType(parsed->getType());
            info.byNumber = 0;
            info.byEnabled = enabled;
            info.iColor = kContainerRuleColour;
            for (int k = 0; k < 5; ++k)
                info.byOptions[k] = 1;
            // Set only for types from rectangle to circle, and 0 for the rest, including a type
            // the guard turned into 0.
            info.byOptions[5] = type >= RuleType_Rectangle && type <= RuleType_Circle ? 1 : 0;
            info.byOptions[6] = 0;
            info.iAlarmType = guardAlarmType(0);
            info.fAlarmThreshold = 0.0f;
            auto rule = std::make_unique<Rule>(int32_t(id), type, info);
            RuleResult result = rule->getRuleResult();
            result.strName = info.strName;
            const auto found = results.find(id);
            // An entry without a stored result still becomes a rule and takes a default-made
            // result.
            const ContainerRuleResult stored = found != results.end() ? found->second : ContainerRuleResult{};
            // Stored temperatures count 1/8192, so 204800 reads as 25.0.
            result.fMaxTemp = float(stored.maxTemp / kTemp);
            result.iMaxX = stored.maxPoint.x;
            result.iMaxY = stored.maxPoint.y;
            result.iMaxState = state(result.fMaxTemp);
            result.fMinTemp = float(stored.minTemp / kTemp);
            result.iMinX = stored.minPoint.x;
            result.iMinY = stored.minPoint.y;
            result.iMinState = state(result.fMinTemp);
            result.fCenterTemp = float(stored.centreTemp / kTemp);
            result.iCenterX = stored.centrePoint.x;
            result.iCenterY = stored.centrePoint.y;
            result.iCenterState = state(result.fCenterTemp);
            result.fAvgTemp = float(stored.avgTemp / kTemp);
            result.iAvgState = state(result.fAvgTemp);
            // Point temperatures stay integers as stored, without the division used for the values
            // above.
            result.spPointTemps = std::make_shared<std::vector<int32_t>>(stored.pointTemps);
            result.llObjectArea = stored.objectArea;
            rule->setRuleResult(result);
            rule->update();
            if (material->addRule(rule.get())) {
                // The material owns the rule only after accepting it. A refused rule stays with
                // the unique_ptr and is deleted at the end of this pass.
                rule.release();
                // Measured only when the container gave no area, and only after the rule was
                // added, since the call finds it by id.
                if (stored.objectArea == 0)
                    material->measureRuleArea(id);
            }
        }
    }

    // Arithmetic rules of the temperature-difference block, operands through the rule set.
    if (e.offline_extend_info.has_diff_param_flag) {
        ArithmeticRuleMap arithmetic;
        // Fetched after the loop above, because the difference rules refer to rules that must
        // already be in the material.
        const RuleMap rules = material->getRules();
        arithmeticRulesFromEntries(arithmetic, e.offline_extend_info.st_diff_temp_param, set, rules);
        for (auto& [aid, rule] : arithmetic) {
            ArithmeticRuleInfo info = rule->getInfo();
            info.iOperation = 0;
            // A statistic the guard would change is replaced by 0, so 2 and 100 stay and 7 becomes
            // 0.
            info.iFirstStat = guardArithmeticStatistic(info.iFirstStat) == info.iFirstStat ? info.iFirstStat : 0;
            info.iSecondStat = guardArithmeticStatistic(info.iSecondStat) == info.iSecondStat ? info.iSecondStat : 0;
            info.byFlag = info.byEnabled;
            // A new rule is built from the adjusted description; the entry in the local map only
            // serves as its source.
            auto made = std::make_unique<ArithmeticRule>(int32_t(aid), guardArithmeticKind(rule->getKind()), info);
            if (material->addArithmeticRule(made.get()))
                made.release();
        }
        // The local map still owns the rules it was filled with. The material holds the newly made
        // ones, so none is deleted twice.
        deleteArithmeticRules(arithmetic);
    }
    return material;
}

} // namespace Tarvik
