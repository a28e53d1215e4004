#include "rvrecorder/SnapshotInfo.h"

#include "engine/offline_bytes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>

namespace OndraRVR {

namespace {

constexpr float kFixed8192 = 8192.0f;

// The first rule of type 1: the global measuring parameters of the stream.
const OndraSDK::MeasureRuleItem* globalRule(const OndraSDK::MeasureRuleInfo& rules)
{
    for (const OndraSDK::MeasureRuleItem& r : rules.rules)
        if (r.type == 1)
            return &r;
    return nullptr;
}

void putText(uint8_t* field, size_t width, const std::string& text)
{
    const std::string cut = cutUtf8(text, width);
    std::memset(field, 0, width);
    std::memcpy(field, cut.data(), cut.size());
}

// List and region kind of a rule type; false for types that are not stored.
bool ruleList(int32_t type, int* list, uint8_t* kind)
{
    switch (type) {
    case 2: *list = OFFLINE_RULE_POINT; *kind = 0; return true;
    case 3: *list = OFFLINE_RULE_LINE; *kind = 2; return true;
    case 4: *list = OFFLINE_RULE_POLYGON; *kind = 1; return true;
    case 5: *list = OFFLINE_RULE_POLYGON; *kind = 4; return true;
    default: return false;
    }
}

struct GlobalParams
{
    float emissivity = 0;
    float distance = 0;
    float reflected = 0;
};

void storeRule(OFFLINE_RULE_ENTRY& entry, const OndraSDK::MeasureRuleItem& rule, uint8_t kind, bool useGlobal,
               const GlobalParams& global)
{
    uint8_t* e = entry.bytes;
    std::memset(e, 0, OFFLINE_RULE_ENTRY_LEN);
    e[OFFLINE_RULE_ID] = static_cast<uint8_t>(rule.id);
    e[OFFLINE_RULE_ENABLED] = 1;
    e[OFFLINE_RULE_REGION_TYPE] = kind;
    e[3] = 1;
    // The local 8-bit code page is UTF-8 here, so the name needs no conversion, only a cut.
    putText(e + OFFLINE_RULE_NAME, 32, rule.name);
    float emissivity = static_cast<float>(static_cast<uint32_t>(rule.emissivity)) / 65536.0f;
    float distance = static_cast<float>(static_cast<uint32_t>(rule.distance)) / kFixed8192;
    float reflected = static_cast<float>(rule.reflectedTemperature) / kFixed8192;
    if (useGlobal) {
        if (rule.emissivity == 0)
            emissivity = global.emissivity;
        if (rule.distance == 0)
            distance = global.distance;
        if (rule.reflectedTemperature == 0)
            reflected = global.reflected;
    }
    offline_st_f32(e + OFFLINE_RULE_EMISSIVITY, emissivity);
    offline_st_f32(e + OFFLINE_RULE_DISTANCE, distance);
    offline_st_f32(e + OFFLINE_RULE_REFLECT, reflected);
    const size_t points = std::min<size_t>(rule.points.size(), 10);
    offline_st_u32(e + OFFLINE_RULE_POINT_COUNT, static_cast<uint32_t>(points));
    for (size_t i = 0; i < points; ++i) {
        offline_st_u16(e + OFFLINE_RULE_POINTS + 4 * i, static_cast<uint16_t>(rule.points[i].x));
        offline_st_u16(e + OFFLINE_RULE_POINTS + 4 * i + 2, static_cast<uint16_t>(rule.points[i].y));
    }
}

// Offsets inside the temperature configuration and the general information.
constexpr size_t kRangeTypeByte = 3;     // temperature-range type
constexpr size_t kRawFlagByte = 10;      // the camera's switch byte, where the picture writer puts it
constexpr size_t kGeneralTransmittance = 148;
constexpr size_t kGeneralOpticalTemp = 228;
constexpr size_t kGeneralAlgorithm = 620;  // where the picture writer puts the calibration kind
constexpr size_t kDeviceModel = 0;
constexpr size_t kDeviceSerial = 64;
constexpr size_t kDeviceCaptureTime = 120;
constexpr size_t kDeviceTextField = 48;

// The environment and reflected temperatures of the query and the global rule.
void takeEnvironment(OFFLINE_PIC_INFO_V2& info, AddiInfoQuery& query, const OndraSDK::MeasureRuleInfo& rules)
{
    const OndraSDK::MeasureModelParameters env = query.getEnvironmentParam();
    info.temp_cfg.enviro_temp = static_cast<float>(env.iAmbientTempd3) / kFixed8192;
    info.temp_cfg.humidity_temp = static_cast<float>(env.u8Humidity);
    if (const OndraSDK::MeasureRuleItem* g = globalRule(rules))
        info.temp_cfg.reflect_temp = static_cast<float>(g->reflectedTemperature) / kFixed8192;
}

} // namespace

uint8_t snapshotPaletteCode(uint32_t paletteType)
{
    switch (paletteType) {
    case 1: return 0;
    case 2: return 17;
    case 3: return 10;
    case 4: return 1;
    case 5: return 19;
    case 6: return 20;
    case 7: return 9;
    case 8: return 11;
    case 9: return 15;
    case 10: return 16;
    case 11: return 16;
    case 12: return 21;
    case 13: return 12;
    case 15: return 18;
    case 16: return 24;
    default: return 13;
    }
}

std::string cutUtf8(const std::string& text, size_t field)
{
    if (text.size() <= field)
        return text;
    size_t end = field;
    // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

void fillPictureInfo(OFFLINE_PIC_INFO_V2& info, AddiInfoQuery& query)
{
    // 1. Temperature information, palette code 13 until the palette sets it.
    info.has_temp_info_flag = 1;
    info.palette_info[0] = 13;

    // 2. Global measuring parameters.
    const OndraSDK::MeasureRuleInfo rules = query.getMeasureRuleInfo();
    const OndraSDK::DeviceInfo device = query.getDeviceParam();
    const OndraSDK::TempInitParameters init = query.getTempInitParam();
    if (const OndraSDK::MeasureRuleItem* g = globalRule(rules)) {
        info.temp_cfg.emission_ratio = static_cast<float>(static_cast<uint32_t>(g->emissivity)) / 65536.0f;
        info.temp_cfg.distance = static_cast<float>(static_cast<uint32_t>(g->distance)) / kFixed8192;
    }
    info.temp_cfg.correct_temp = 0;
    takeEnvironment(info, query, rules);
    if (info.temp_cfg.distance == 0)
        info.temp_cfg.distance = 100;
    info.temp_cfg.reserved0[kRangeTypeByte] = device.rangeIndex;
    // The flag byte is the camera's switch byte (the picture's raw flag).
    info.temp_cfg.reserved0[kRawFlagByte] = init.switchByte != 0 ? 1 : 0;

    // 3. Temperature range.
    info.temp_range.temprange_low_temperature = static_cast<float>(device.rangeLow) / 512.0f;
    info.temp_range.temprange_high_temperature = static_cast<float>(device.rangeHigh) / 512.0f;

    // 4. Rules by type, at most 255 per list and 10 points per rule.
    const bool useGlobal = query.getMeasureParamMode() == 2;
    const GlobalParams global{info.temp_cfg.emission_ratio, info.temp_cfg.distance, info.temp_cfg.reflect_temp};
    for (const OndraSDK::MeasureRuleItem& rule : rules.rules) {
        int list = 0;
        uint8_t kind = 0;
        if (!ruleList(rule.type, &list, &kind) || info.rule_cnt[list] >= OFFLINE_RULE_MAX)
            continue;
        storeRule(info.rules[list][info.rule_cnt[list]++], rule, kind, useGlobal, global);
    }

    // 5. AGC: mode, algorithm, manual window (third and fourth words).
    const OndraSDK::AGCParameters agc = query.getAGCParam();
    info.agc_param.tempagcMode = static_cast<uint8_t>(agc.mode);
    info.agc_param.agcMode2 = agc.algoType != 0 ? 2 : 1;
    info.agc_param.LowTemperature = static_cast<float>(agc.reserved[0]) / kFixed8192;
    info.agc_param.HighTemperature = static_cast<float>(agc.reserved[1]) / kFixed8192;

    // 6. Palette code.
    info.palette_info[0] = snapshotPaletteCode(query.getPaletteParam().paletteType);

    // 7. Device information: model and serial number, each cut to 48 bytes.
    info.has_device_info_flag = 1;
    putText(info.device_info + kDeviceModel, kDeviceTextField, device.model);
    putText(info.device_info + kDeviceSerial, kDeviceTextField, device.serialNumber);

    // 8. Calibration: the camera's calibration block, so the snapshot carries it (and the
    // picture reader, which requires a calibration section, finds one).
    info.has_calibration_info_flag = 1;
    info.calibration_file_cnt = 1;
    const OndraSDK::SharedBlock& calibration = init.calibrationData;
    if (!calibration.isEmpty() && calibration.length <= std::numeric_limits<uint32_t>::max()) {
        info.calibration_file[0].calibration_file_length = static_cast<uint32_t>(calibration.length);
        info.calibration_file[0].calibration_file_address = calibration.bytes();
    }

    // 9. Extended information: optics and the calibration algorithm version.
    const OndraSDK::MeasureModelParameters env = query.getEnvironmentParam();
    info.has_extend_info_flag = 1;
    info.offline_extend_info.has_general_info_flag = 1;
    uint8_t* general = info.offline_extend_info.st_genaral_info;
    const float transmittance = static_cast<float>(env.iOpticalTransmittanced3) / kFixed8192;
    offline_st_f32(general + kGeneralTransmittance, transmittance == 0 ? 1.0f : transmittance);
    offline_st_f32(general + kGeneralOpticalTemp, static_cast<float>(env.iOpticalTempd3) / kFixed8192);
    offline_st_i32(general + kGeneralAlgorithm, init.algorithmVersion);
}

void fillFrameInfo(OFFLINE_PIC_INFO_V2& info, AddiInfoQuery& query, const STREAM_FRAME_INFO& frame)
{
    // 1. Capture time: the header's date and time as local time.
    if (frame.header) {
        const uint16_t* t = frame.header->AbsTime;
        std::tm tm{};
        tm.tm_year = int{t[0]} - 1900;
        tm.tm_mon = int{t[1]} - 1;
        tm.tm_mday = t[3];
        tm.tm_hour = t[4];
        tm.tm_min = t[5];
        tm.tm_sec = t[6];
        tm.tm_isdst = -1;
        const std::time_t seconds = std::mktime(&tm);
        offline_st_u32(info.device_info + kDeviceCaptureTime,
                       seconds == static_cast<std::time_t>(-1) ? 0u : static_cast<uint32_t>(seconds));
    }

    // 2. The environment values again from the query.
    info.temp_cfg.enviro_temp = 0;
    info.temp_cfg.humidity_temp = 0;
    takeEnvironment(info, query, query.getMeasureRuleInfo());

    // 3. The camera's environment record: the marker and 40 bytes from it. A marker with
    // fewer bytes behind it counts as not found.
    int32_t recordTemp = 0;
    int32_t recordHumidity = 0;
    if (frame.data && frame.data->size() >= kEnvironmentRecordLen) {
        const uint8_t* bytes = frame.data->data();
        const uint8_t marker[4] = {0xDD, 0xCC, 0xBB, 0xAA};
        const size_t searched = frame.data->size() - kEnvironmentRecordLen + sizeof marker;
        const void* found = memmem(bytes, searched, marker, sizeof marker);
        if (found) {
            const uint8_t* record = static_cast<const uint8_t*>(found);
            recordTemp = offline_ld_i32(record + 16);
            recordHumidity = offline_ld_i32(record + 20);
        }
    }

    // 4. Record values where the query gave none; 5. the defaults.
    if (info.temp_cfg.enviro_temp == 0 && recordTemp != 0)
        info.temp_cfg.enviro_temp = static_cast<float>(recordTemp) / 1000.0f;
    if (info.temp_cfg.humidity_temp == 0 && recordHumidity != 0)
        info.temp_cfg.humidity_temp = static_cast<float>(recordHumidity) / 1000.0f;
    if (info.temp_cfg.enviro_temp == 0)
        info.temp_cfg.enviro_temp = 25;
    if (info.temp_cfg.humidity_temp == 0)
        info.temp_cfg.humidity_temp = 60;
    if (info.temp_cfg.reflect_temp == 0)
        info.temp_cfg.reflect_temp = info.temp_cfg.enviro_temp;
}

bool snapshotFrameUsable(const STREAM_FRAME_INFO& frame)
{
    if (!frame.header || !frame.data)
        return false;
    const RVFRAME_PAYLOAD_HEADER& h = *frame.header;
    if (h.FrameWidth == 0 || h.FrameHeight < 3)
        return false;
    return uint64_t{frame.data->size()} >= uint64_t{h.FrameWidth} * h.FrameHeight * 2;
}

bool buildSnapshotPicture(AddiInfoQuery& query, const STREAM_FRAME_INFO& frame, const uint8_t* thermalJpeg,
                          int32_t thermalJpegLength, std::vector<uint8_t>& out)
{
    out.clear();
    if (!snapshotFrameUsable(frame) || frame.data->size() > std::numeric_limits<uint32_t>::max())
        return false;
    // About 110 KB: on the heap, zeroed.
    const std::unique_ptr<OFFLINE_PIC_INFO_V2> info(new OFFLINE_PIC_INFO_V2());
    const RVFRAME_PAYLOAD_HEADER& h = *frame.header;
    const uint32_t rawLen = static_cast<uint32_t>(frame.data->size());

    // The record refers to the caller's JPEG and the frame's bytes, which outlive it.
    info->has_thermal_JPEG_flag = 1;
    info->thermal_JPEG.length = thermalJpegLength;
    info->thermal_JPEG.data = thermalJpeg;
    info->has_rawData_flag = 1;
    info->rawData.raw_data_len = rawLen;
    info->rawData.data = frame.data->data();
    OFFLINE_IFR_RAW_PACK_HEADER& pack = info->ifr_raw_pack_header;
    pack.headerSize = 40;
    pack.occupyBits = 16;
    pack.validBits = 0;
    pack.w = h.FrameWidth;
    pack.h = h.FrameHeight - 2;  // without the camera's two extra lines
    pack.rawTotLen = h.RawDataLen;
    pack.tmDataLen = 0;
    pack.totalLen = rawLen;

    fillPictureInfo(*info, query);
    fillFrameInfo(*info, query, frame);

    // Sized as the engine's own writers size theirs, never below 2 MiB.
    uint32_t size = 0;
    if (Offline_Pic_Get_Size(info.get(), &size) != OFFLINE_PIC_OK)
        return false;
    const uint64_t capacity = std::max<uint64_t>(uint64_t{size} + size % 4 + 10000, kSnapshotMinBuffer);
    if (capacity > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return false;
    // A zeroed block from calloc: fresh pages come zeroed from the system, so only the pages
    // the picture fills are touched (a vector would write zeros over all of the 2 MiB first).
    const std::unique_ptr<uint8_t, decltype(&std::free)> buffer(
        static_cast<uint8_t*>(std::calloc(static_cast<size_t>(capacity), 1)), &std::free);
    if (!buffer)
        return false;
    int32_t length = static_cast<int32_t>(capacity);
    if (Offline_Pic_Generate_V2(info.get(), buffer.get(), &length) != OFFLINE_PIC_OK || length <= 0
        || static_cast<uint64_t>(length) > capacity)
        return false;
    out.assign(buffer.get(), buffer.get() + length);
    return true;
}

} // namespace OndraRVR
