/*
 * Turns a picture's records back into the sections of a V1 file. writeV1Parameters starts from a
 * copy of the stored offline data and writes the record values over fixed offsets in each section
 * body, so bytes that no record covers survive a save. It then calls layOutAddInfo, which gives
 * the sections their offsets and fills the directories and the header from the final lengths.
 * writeAddInfoBlock copies that result into a caller's buffer and relies on the offsets and
 * lengths the layout left behind. The text, palette and rule helpers do the conversions to file
 * form, and retagThermalJpeg separately serialises a tag set into a JPEG record.
 */
#include "rimage/V1Writer.h"

#include "rimage/NumberRules.h"
#include "rimage/RecordRules.h"
#include "rimage/ShootTime.h"
#include "rimage/V1Reader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace OndraSDK {

namespace {

using Bytes = std::vector<uint8_t>;
// Magic, body length and version take 4 bytes each and the reserved bytes take 16, as writeHead
// stores them.
constexpr uint64_t SECTION_HEAD = 28;

// Gives a work buffer of exactly `size` bytes: a longer block is cut, a shorter or empty one is
// padded with zeros. The fixed offsets used by the section code are therefore inside the buffer
// whatever was stored.
Bytes firstBytes(const SharedBlock& b, size_t size)
{
    Bytes out(size, 0);
    if (!b.isEmpty())
        std::memcpy(out.data(), b.bytes(), size_t(std::min<uint64_t>(b.length, size)));
    return out;
}

// Stores a value in host byte order at an offset that need not be aligned. A value that would not
// fit whole is dropped and the buffer stays as it was.
template <typename T>
void put(Bytes& b, size_t at, T v)
{
    if (at + sizeof(T) <= b.size())
        std::memcpy(b.data() + at, &v, sizeof(T));
}

// The counterpart of put; a value that does not lie whole inside the buffer reads as zero.
template <typename T>
T get(const Bytes& b, size_t at)
{
    T v{};
    if (at + sizeof(T) <= b.size())
        std::memcpy(&v, b.data() + at, sizeof(T));
    return v;
}

// Clears a fixed-width text field and copies at most its width of the text.
void putText(Bytes& b, size_t at, size_t width, const std::string& text)
{
    // A field that is not wholly inside the buffer is left alone, not partly cleared.
    if (at + width > b.size())
        return;
    std::memset(b.data() + at, 0, width);
    // A text that fills the whole width is stored without a closing zero, so a reader of the field
    // has to stop at its width.
    std::memcpy(b.data() + at, text.data(), std::min(width, text.size()));
}

// The writer's integer conversions: rounding half away from zero, the invalid marker when
// the value does not fit, stored as the 32-bit pattern.
uint32_t roundWord(double v) { return uint32_t(roundToInt32(v)); }

SharedBlock blockOf(const Bytes& b)
{
    SharedBlock s;
    if (!b.empty())
        s.assign(b.data(), b.size());
    return s;
}

// Leaves offset, lengths and reserved head bytes as they are; the callers and the layout set the
// lengths and offset.
void setHead(OfflineSection& s, uint8_t type, const char* magic, uint32_t version)
{
    s.type = type;
    s.head.magic = magicWord(magic);
    s.head.version = version;
}

// A rebuilt section: a stored body at least as long keeps its buffer (the new bytes written
// over its start); a shorter or missing one is replaced.
void rebuild(OfflineSection& s, uint8_t type, const char* magic, uint32_t version, const Bytes& body)
{
    setHead(s, type, magic, version);
    // The stored tail survives here: 168 new bytes over a stored body of 200 leave bytes 168 to
    // 199 unchanged. The lengths are not touched on this path, so writeV1Parameters brings them
    // into line later. The write goes into the existing buffer, which must not be one the picture
    // still uses.
    if (!s.body.isEmpty() && s.body.length >= body.size()) {
        if (!body.empty())
            std::memcpy(s.body.bytes(), body.data(), body.size());
        return;
    }
    s.body = blockOf(body);
    s.length = uint32_t(SECTION_HEAD + body.size());
    s.head.bodyLength = uint32_t(body.size());
}

// A section that always gets a buffer of exactly its content.
void replace(OfflineSection& s, uint8_t type, const char* magic, const Bytes& body)
{
    // Unlike rebuild, nothing of the old body stays and the version becomes 0. Callers that want
    // to keep leading stored bytes must put them into `body` themselves.
    setHead(s, type, magic, 0);
    s.body = blockOf(body);
    s.length = uint32_t(SECTION_HEAD + body.size());
    s.head.bodyLength = uint32_t(body.size());
}

void removeSlot(OfflineSection& s) { s = OfflineSection(); }

// `head` is taken by value so that a caller can move a large buffer in and have it extended. Null
// data or a zero count returns it unchanged.
Bytes concat(Bytes head, const uint8_t* data, uint64_t n)
{
    if (data && n)
        head.insert(head.end(), data, data + n);
    return head;
}

// The first rule of type 1 wins, otherwise the first rule of the list stands in. Null means the
// list is empty, and the temperature section then keeps its stored emissivity, reflected
// temperature and distance.
const MeasureRuleItem* globalRule(const std::vector<MeasureRuleItem>& rules)
{
    for (const MeasureRuleItem& r : rules)
        if (r.type == 1)
            return &r;
    return rules.empty() ? nullptr : &rules.front();
}

// Chooses which of the four entry arrays in the temperature section takes a rule. -1 keeps the
// rule out of all of them, as for type 1, whose values go into the section's own fields through
// globalRule.
int arrayOf(int32_t type)
{
    switch (type) {
    case 2: return 0;
    case 3: case 8: return 1;
    case 4: case 5: return 2;
    case 6: case 7: return 3;
    default: return -1;
    }
}

// Kind 100 is an operand with a fixed temperature, which writeV1Parameters stores beside the code.
// Kinds without a code become 0.
uint8_t operandCode(int32_t kind)
{
    switch (kind) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 100: return 4;
    default: return 0;
    }
}

// In mode 1 each sub mode other than 1 gives code 3. Sub mode 2 is told apart by a separate word
// at byte 440 of the general information section, so the two must be changed together.
uint8_t fusionCode(int32_t mode, int32_t subMode)
{
    if (mode == 0)
        return 1;
    if (mode == 1)
        return subMode == 1 ? 4 : 3;
    if (mode == 2)
        return 2;
    return 1;
}

// Needs 28 writable bytes at `p`; the caller checks that.
void writeHead(uint8_t* p, const OfflineSectionHead& h)
{
    std::memcpy(p, &h.magic, 4);
    std::memcpy(p + 4, &h.bodyLength, 4);
    std::memcpy(p + 8, &h.version, 4);
    std::memcpy(p + 12, h.reserved.data(), 16);
}

// Fills the descriptors of a directory from its slots.
template <typename It>
void putDescriptors(Bytes& dir, It first, size_t count)
{
    // Each descriptor is 12 bytes (type, length, offset) behind a 12-byte start, so 9 slots need
    // 120 bytes, 10 need 132 and 14 need 180. Lengths and offsets are copied as they are now and
    // must be final.
    for (size_t k = 0; k < count; ++k, ++first) {
        put<uint32_t>(dir, 12 + 12 * k, first->type & 0xFFu);
        put<uint32_t>(dir, 16 + 12 * k, first->length);
        put<uint32_t>(dir, 20 + 12 * k, first->offset);
    }
}

} // namespace

// Gives the type byte and the kind byte. Many palettes share type 13 and differ in the kind alone,
// so both bytes have to be stored together.
std::pair<uint8_t, uint8_t> paletteTypeToFile(uint32_t paletteType)
{
    switch (paletteType) {
    case 1: return {0, 0};
    case 2: return {17, 0};
    case 3: return {10, 0};
    case 4: return {1, 0};
    case 5: return {19, 0};
    case 6: return {20, 0};
    case 7: return {9, 0};
    case 8: return {11, 0};
    case 9: return {15, 0};
    case 10: return {16, 0};
    case 11: return {14, 0};
    case 12: return {21, 0};
    case 13: return {12, 0};
    case 15: return {18, 0};
    case 16: return {24, 0};
    case 17: return {28, 0};
    case 129: return {13, 2};
    case 130: return {13, 1};
    case 131: return {13, 3};
    case 132: return {13, 4};
    case 133: return {13, 10};
    case 134: return {13, 9};
    case 135: return {13, 11};
    case 257: return {13, 12};
    case 258: return {25, 0};
    case 260: return {26, 0};
    case 264: return {27, 0};
    // Values without an entry, 14 for example, also end here and are stored as type 13, kind 0.
    default: return {13, 0};
    }
}

// The date parts are capped at 99 so that the date stays six digits: version 1.2.3 with 24, 5, 6
// gives "V1.2.3 240506", while a year of 2024 would be written as 99.
std::string measureVersionText(const mVersion& v)
{
    char text[64];
    std::snprintf(text, sizeof text, "V%u.%u.%u %02u%02u%02u", unsigned(v.major), unsigned(v.minor),
                  unsigned(v.revision), std::min(99u, unsigned(v.year)), std::min(99u, unsigned(v.month)),
                  std::min(99u, unsigned(v.day)));
    return text;
}

// Builds one fixed-size rule entry whose coordinates are thousandths of the frame, so they do not
// depend on the resolution. A shape whose point count does not suit its type is still written,
// with a point count of 0.
std::array<uint8_t, 92> entryFromRule(const MeasureRuleItem& item, int32_t width, int32_t height)
{
    Bytes e(92, 0);
    e[0] = uint8_t(item.id);
    e[1] = 1;
    uint8_t region = 0;
    // This byte separates types that share an array: 3 and 8 become 2 and 6, 4 and 5 become 1 and
    // 4, 6 and 7 become 3 and 5.
    switch (item.type) {
    case 3: region = 2; break;
    case 4: region = 1; break;
    case 5: region = 4; break;
    case 6: region = 3; break;
    case 7: region = 5; break;
    case 8: region = 6; break;
    default: region = 0; break;
    }
    e[2] = region;
    // The name field ends at byte 36, where the emissivity begins; a name of 32 bytes or more
    // fills it without a closing zero.
    std::memcpy(e.data() + 4, item.name.data(), std::min<size_t>(32, item.name.size()));

    // Scales by size - 1 so that the last pixel is exactly 1000: on a width of 640, x = 639 gives
    // 1000 and x = 320 gives 501. Sizes below 2 return 0, which avoids a division by zero, and
    // points outside the frame are pulled to its edge.
    auto perMille = [](int32_t value, int32_t size) -> int64_t {
        if (size < 2)
            return 0;
        const double v = std::round(double(value) * 1000.0 / double(int64_t(size) - 1));
        return int64_t(std::clamp(v, 0.0, 1000.0));
    };
    auto clampPm = [](int64_t v) { return std::clamp<int64_t>(v, 0, 1000); };
    std::vector<std::pair<int64_t, int64_t>> points;
    const std::vector<MeasurePoint>& p = item.points;
    // Two opposite corners become four, going round from the first one. Further points are
    // ignored.
    if (item.type == 4) {
        if (p.size() >= 2) {
            const int64_t x0 = perMille(p[0].x, width), y0 = perMille(p[0].y, height);
            const int64_t x1 = perMille(p[1].x, width), y1 = perMille(p[1].y, height);
            points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        }
    } else if (item.type == 6 || item.type == 7) {
        // The two corners of the bounding box become a centre and two half extents. With x from
        // 200 to 600 and y from 100 to 500 the points are (400, 300), (200, 0) and (0, 200). If
        // the second corner lies left of or above the first, the half extent is negative and is
        // clamped to 0.
        if (p.size() == 2) {
            const int64_t x0 = perMille(p[0].x, width), y0 = perMille(p[0].y, height);
            const int64_t x1 = perMille(p[1].x, width), y1 = perMille(p[1].y, height);
            const int64_t rx = int64_t(std::round(double(x1 - x0) / 2.0));
            const int64_t ry = int64_t(std::round(double(y1 - y0) / 2.0));
            points = {{clampPm(x0 + rx), clampPm(y0 + ry)}, {clampPm(rx), 0}, {0, clampPm(ry)}};
        }
    } else {
        // Ten points of 4 bytes from byte 52 end exactly at byte 92, the end of the entry.
        for (size_t i = 0; i < std::min<size_t>(p.size(), 10); ++i)
            points.push_back({perMille(p[i].x, width), perMille(p[i].y, height)});
    }
    put<uint32_t>(e, 48, uint32_t(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        put<uint16_t>(e, 52 + 4 * i, uint16_t(points[i].first));
        put<uint16_t>(e, 54 + 4 * i, uint16_t(points[i].second));
    }
    // The records hold temperatures and distances in 1/8192 and emissivity in 1/65536, the file
    // holds plain floats: 204800 becomes 25.0 and 32768 becomes 0.5.
    put<float>(e, 44, float(item.reflectedTemperature) / 8192.0f);
    put<float>(e, 36, float(uint32_t(item.emissivity)) / 65536.0f);
    put<float>(e, 40, float(item.distance) / 8192.0f);
    std::array<uint8_t, 92> out;
    std::copy(e.begin(), e.end(), out.begin());
    return out;
}

// Works on a private copy and assigns `out` at the very end. The order of the steps matters:
// sections are filled first, lengths are settled next, and the layout comes last because it
// derives offsets from those lengths. The result is true in every case.
bool writeV1Parameters(OndraRImageV1::OfflineData& out, const OndraRImageV1& picture)
{
    OndraRImageV1::OfflineData d = picture.offlineData();
    // rebuild and the SSID step write into stored buffers in place. Copying the blocks first keeps
    // those writes away from the buffers the picture holds.
    auto deep = [](SharedBlock b) {
        SharedBlock c;
        if (!b.isEmpty())
            c.assign(b.bytes(), b.length);
        return c;
    };
    d.rawBlock = deep(d.rawBlock);
    d.infoHeader = deep(d.infoHeader);
    for (OfflineSection& s : d.sections)
        s = s.deepCopy();
    for (OfflineSection& s : d.extendSections)
        s = s.deepCopy();
    // Slots that do not count as present are not carried.
    for (size_t k = 0; k < 9; ++k)
        if (!d.sections[k].isPresent())
            removeSlot(d.sections[k]);
    for (OfflineSection& s : d.extendSections)
        if (!s.isPresent())
            removeSlot(s);

    const RawDataInfo raw = picture.rawDataInfo();
    const TempDeviceConfigParams config = picture.tempDeviceConfigParams();
    const MeasureRuleInfo rules = picture.measureRuleInfo();
    const ImageISPParameters isp = picture.imageISPParams();
    const ImagePaletteParameters palette = picture.imagePaletteParams();
    const ImageFusionParameters fusion = picture.imageFusionParams();
    const DeviceInfo device = picture.deviceInfo();
    const AlarmGearInfo alarm = picture.alarmGearInfo();
    const ImageFeatureInfo feature = picture.imageFeatureInfo();

    // 1. Raw block.
    {
        // Of the stored block just the first 44 bytes are reused, and of these bytes 8 to 11, 24
        // to 27 and 32 to 43 keep their values. The payload comes wholly from the records: the raw
        // data, then `tmData`.
        Bytes head = firstBytes(d.rawBlock, 44);
        std::memcpy(head.data(), "HDRI", 4);
        head[4] = 40;
        head[5] = 16;
        head[6] = raw.validBits;
        head[7] = uint8_t(config.addLineWord);
        put<uint32_t>(head, 12, uint32_t(raw.width));
        put<uint32_t>(head, 16, uint32_t(raw.height));
        // Both length words count the raw data and `tmData` together.
        const uint32_t total = uint32_t(raw.data.length + config.tmData.length);
        put<uint32_t>(head, 20, total);
        put<uint32_t>(head, 28, total);
        Bytes block = concat(head, raw.data.bytes(), raw.data.length);
        block = concat(std::move(block), config.tmData.bytes(), config.tmData.length);
        d.rawBlock = blockOf(block);
    }

    // 2. Temperature parameters.
    {
        // The fixed part is 168 bytes; the rule entries are appended behind it further down, so
        // writes to fixed offsets must stay below 168.
        Bytes c = firstBytes(d.sections[0].body, 168);
        c[3] = device.rangeIndex;
        // Range limits are held in 1/512: -10240 is written as -20.0.
        put<float>(c, 116, float(device.rangeLow) / 512.0f);
        put<float>(c, 112, float(device.rangeHigh) / 512.0f);
        put<float>(c, 16, float(config.ambientTemperature) / 8192.0f);
        put<float>(c, 20, float(config.humidity));
        if (const MeasureRuleItem* g = globalRule(rules.rules)) {
            put<float>(c, 12, float(g->emissivity) / 65536.0f);
            put<float>(c, 32, float(g->reflectedTemperature) / 8192.0f);
            put<float>(c, 36, float(g->distance) / 8192.0f);
        }
        const auto [typeByte, kindByte] = paletteTypeToFile(palette.paletteType);
        c[108] = typeByte;
        c[52] = kindByte;
        put<float>(c, 60, float(palette.colorLowTemperature) / 8192.0f);
        put<float>(c, 56, float(palette.colorHighTemperature) / 8192.0f);
        c[53] = palette.colorMode;
        c[96] = isp.agcMode == 2 ? 2 : 1;
        c[97] = isp.agcFlag != 0 ? 2 : 1;
        put<float>(c, 104, float(isp.agcLowTemperature) / 8192.0f);
        put<float>(c, 100, float(isp.agcHighTemperature) / 8192.0f);
        c[10] = config.rawFlag;

        std::vector<std::array<uint8_t, 92>> arrays[4];
        // The limit applies to the rules looked at, including those that go into no array.
        const size_t taken = std::min<size_t>(rules.rules.size(), 255);
        for (size_t i = 0; i < taken; ++i) {
            const int a = arrayOf(rules.rules[i].type);
            if (a >= 0)
                arrays[a].push_back(entryFromRule(rules.rules[i], raw.width, raw.height));
        }
        // Offsets count from the start of the section, head included: 28 + 168 = 196. With 2, 1, 0
        // and 0 entries the four offsets are 196, 380, 472 and 472, so an empty array still has an
        // offset and its count of 0 marks it.
        uint32_t offset = 196;
        for (size_t k = 0; k < 4; ++k) {
            put<uint32_t>(c, 64 + 4 * k, uint32_t(arrays[k].size()));
            put<uint32_t>(c, 80 + 4 * k, offset);
            offset += uint32_t(92 * arrays[k].size());
        }
        for (const auto& list : arrays)
            for (const auto& e : list)
                c.insert(c.end(), e.begin(), e.end());
        // If the stored body was longer, old entry bytes can remain behind the new ones; the
        // counts at bytes 64 to 76 say how many entries belong to each array.
        rebuild(d.sections[0], 2, "HIPT", 0x8004, c);
    }

    // 3. Device information.
    {
        Bytes b = firstBytes(d.sections[1].body, 124);
        putText(b, 0, 64, device.model);
        // Clears everything behind the model, including the 12 bytes past the 48-byte serial
        // number field.
        std::memset(b.data() + 64, 0, 60);
        putText(b, 64, 48, device.serialNumber);
        rebuild(d.sections[1], 4, "HMID", 0, b);
    }

    // 4. Fusion parameters.
    {
        Bytes b = firstBytes(d.sections[2].body, 376);
        put<uint32_t>(b, 236, fusionCode(fusion.fusionMode, fusion.fusionSubMode));
        for (size_t i = 0; i < 4; ++i)
            put<int32_t>(b, 240 + 4 * i, fusion.matchWords[i]);
        put<uint32_t>(b, 200, fusion.matchFlag);
        // Read before anything writes to these words, since the comparison below needs the values
        // from the file.
        const std::array<uint32_t, 4> stored = {get<uint32_t>(b, 12), get<uint32_t>(b, 16), get<uint32_t>(b, 20),
                                                get<uint32_t>(b, 24)};
        const auto& mv = fusion.matchValues;
        // Words the stored ones already stand for are kept: the two conversions are not
        // inverse, and recomputing would move the alignment on every save.
        if (matchValuesFromWords(stored, fusion.scaleBasis, fusion.scaleX, fusion.scaleY) != mv) {
            // A zero divisor leaves that axis's two stored words alone. With scale basis 1000,
            // scaleX 640, mv[2] = 1280 and mv[0] = 100 the factor is 0.5, so byte 12 gets 500 and
            // byte 20 gets 50.
            if (mv[2] != 0) {
                const float fx = float(fusion.scaleX) / float(mv[2]);
                put<uint32_t>(b, 12, roundWord(double(float(fusion.scaleBasis) * fx)));
                put<uint32_t>(b, 20, roundWord(double(float(mv[0]) * fx)));
            }
            if (mv[3] != 0) {
                const float fy = float(fusion.scaleY) / float(mv[3]);
                put<uint32_t>(b, 16, roundWord(double(float(fusion.scaleBasis) * fy)));
                put<uint32_t>(b, 24, roundWord(double(float(mv[1]) * fy)));
            }
        }
        put<float>(b, 156, float(device.generalValue) / 64.0f);
        rebuild(d.sections[2], 3, "HPOC", 0, b);
    }

    // 5. Text remark; 6. audio remark.
    if (!feature.textRemark.empty()) {
        // The text follows a 16-byte start of which all but byte 0 is taken from the stored
        // section. An empty remark removes the section, so deleting a remark in the picture
        // deletes it in the file.
        Bytes head = firstBytes(d.sections[4].body, 16);
        head[0] = 7;
        replace(d.sections[4], 6, "IRET",
                concat(head, reinterpret_cast<const uint8_t*>(feature.textRemark.data()), feature.textRemark.size()));
    } else {
        removeSlot(d.sections[4]);
    }
    if (!feature.voiceData.isEmpty()) {
        Bytes head = firstBytes(d.sections[3].body, 16);
        head[0] = uint8_t(feature.voiceFormat);
        head[1] = feature.voiceParam1;
        head[2] = feature.voiceParam2;
        replace(d.sections[3], 5, "IRUA", concat(head, feature.voiceData.bytes(), feature.voiceData.length));
    } else {
        removeSlot(d.sections[3]);
    }

    // 7. Calibration file.
    if (!config.calibrationData.isEmpty())
        replace(d.sections[5], 7, "HIAC", concat({}, config.calibrationData.bytes(), config.calibrationData.length));

    // 8. Resolutions.
    {
        Bytes b = firstBytes(d.extendSections[0].body, 48);
        // The zoom is held in 1/512 and stored in hundredths: 1024 is a factor of 2 and becomes
        // 200.
        put<uint32_t>(b, 20, roundWord(double(float(device.digitalZoom) / 512.0f * 100.0f)));
        put<uint32_t>(b, 0, fusion.scaleBasis == 1000 ? 1u : 0u);
        put<uint32_t>(b, 12, uint32_t(fusion.scaleX));
        put<uint32_t>(b, 16, uint32_t(fusion.scaleY));
        rebuild(d.extendSections[0], 11, "HMRF", 0, b);
    }

    // 9. Temperature-difference rules and alarm levels.
    {
        Bytes b = firstBytes(d.extendSections[1].body, 688);
        // Four records of 164 bytes from byte 4 end at byte 660, where the alarm temperatures
        // begin; a fifth would overwrite them.
        const size_t n = std::min<size_t>(rules.arithmeticRules.size(), 4);
        b[0] = uint8_t(n);
        for (size_t i = 0; i < n; ++i) {
            const ArithmeticRuleItem& a = rules.arithmeticRules[i];
            const size_t at = 4 + 164 * i;
            putText(b, at + 24, 128, a.name);
            b[at] = uint8_t(a.operation);
            b[at + 3] = uint8_t(a.firstRuleId);
            b[at + 4] = uint8_t(a.secondRuleId);
            b[at + 6] = operandCode(a.firstOperandKind);
            b[at + 7] = operandCode(a.secondOperandKind);
            // Both operands share the one temperature word at +12, in thousandths (204800 gives
            // 25000). When both are fixed temperatures the second one is what remains there.
            if (a.firstOperandKind == 100)
                put<uint32_t>(b, at + 12, roundWord(double(float(a.firstTemperature) / 8192.0f * 1000.0f)));
            if (a.secondOperandKind == 100)
                put<uint32_t>(b, at + 12, roundWord(double(float(a.secondTemperature) / 8192.0f * 1000.0f)));
            // With a single temperature word just one fixed operand can be stored, so the first is
            // written as having no rule and no kind.
            if (a.firstOperandKind == 100 && a.secondOperandKind == 100) {
                b[at + 3] = 0;
                b[at + 6] = 0;
            }
        }
        // The alarm levels are in tenths of a degree, not thousandths as above: 204800 gives 250.
        put<uint32_t>(b, 660, roundWord(double(float(alarm.lowAlarmTemperature) / 8192.0f * 10.0f)));
        put<uint32_t>(b, 664, roundWord(double(float(alarm.middleAlarmTemperature) / 8192.0f * 10.0f)));
        put<uint32_t>(b, 668, roundWord(double(float(alarm.highAlarmTemperature) / 8192.0f * 10.0f)));
        rebuild(d.extendSections[1], 12, "MPTD", 0, b);
    }

    // 10. General information.
    {
        Bytes b = firstBytes(d.extendSections[4].body, 656);
        b[156] = 1;
        put<float>(b, 152, float(config.humidity));
        b[157] = palette.colorRangeEnabled == 1 ? 1 : 0;
        put<uint32_t>(b, 220, device.opticsCode);
        put<float>(b, 224, float(device.lens) / 64.0f);
        put<float>(b, 216, float(device.opticsRatio) / 512.0f);
        b[164] = device.generalFlag;
        putText(b, 184, 32, device.serialNumber);
        put<float>(b, 148, float(config.opticalTransmittance) / 8192.0f);
        put<float>(b, 228, float(config.opticalTemperature) / 8192.0f);
        for (size_t i = 0; i < 3; ++i)
            put<int32_t>(b, 232 + 4 * i, config.calibrationWords[i]);
        put<int32_t>(b, 620, config.calibrationKind);
        putText(b, 588, 32, measureVersionText(config.measureVersion));
        put<uint32_t>(b, 144, config.referenceFlag == 1 ? 1u : 0u);
        put<uint32_t>(b, 444, fusion.fusionLevel);
        // Separates sub mode 2 from the other sub modes that fusionCode also turns into 3.
        put<uint32_t>(b, 440, fusion.fusionMode == 1 && fusion.fusionSubMode == 2 ? 1u : 0u);
        b[159] = config.correctionEnabled != 0 ? 1 : 0;
        // The halves are stored in swapped order: coefficients 0 to 3 go to bytes 640 to 655, and
        // 4 to 7 to bytes 624 to 639.
        for (size_t i = 0; i < 4; ++i) {
            put<float>(b, 640 + 4 * i, config.correctionCoefficients[i]);
            put<float>(b, 624 + 4 * i, config.correctionCoefficients[4 + i]);
        }
        rebuild(d.extendSections[4], 15, "HMPG", 0, b);
    }

    // 11., 12. Parameter files.
    if (!fusion.fusionData.isEmpty())
        replace(d.extendSections[7], 18, "MBFC", concat({}, fusion.fusionData.bytes(), fusion.fusionData.length));
    // An empty record leaves a stored section in place, as with the calibration and fusion files.
    // This differs from the remarks, where empty means removed.
    if (!isp.ispData.isEmpty())
        replace(d.extendSections[8], 19, "MBIC", concat({}, isp.ispData.bytes(), isp.ispData.length));

    // 13. SSID: a longer stored body is cleared behind the text.
    if (!feature.ssid.empty()) {
        // rebuild would keep a longer buffer together with the end of the old name, hence the
        // clearing first. An empty SSID does not touch the stored section.
        OfflineSection& s = d.extendSections[10];
        if (!s.body.isEmpty() && s.body.length > feature.ssid.size())
            std::memset(s.body.bytes(), 0, size_t(s.body.length));
        rebuild(s, 22, "HISE", 0, Bytes(feature.ssid.begin(), feature.ssid.end()));
    }

    // 14. General information ex2 and the measuring ranges.
    {
        Bytes b = firstBytes(d.extendSections[11].body, 560);
        put<int32_t>(b, 4, truncToInt32(double(float(palette.levelTemperature) / 8192.0f * 64.0f)));
        put<int32_t>(b, 8, palette.levelSpan);
        put<int32_t>(b, 12, palette.levelValue);
        b[80] = uint8_t(palette.levelMode);
        b[84] = palette.levelEnabled != 0 ? 1 : 0;
        b[85] = isp.ispFlag != 0 ? 1 : 0;
        b[86] = uint8_t(isp.ispLevel);
        // The second and third words are stored in the opposite order to their indices. The
        // multiplication is unsigned, so a large or negative word wraps instead of overflowing a
        // signed integer.
        put<uint32_t>(b, 100, uint32_t(palette.levelWords[0]) * 64u);
        put<uint32_t>(b, 108, uint32_t(palette.levelWords[1]) * 64u);
        put<uint32_t>(b, 104, uint32_t(palette.levelWords[2]) * 64u);
        const ImageCapabilitySet& caps = picture.capability();
        // Capability keys 13 to 22 fill ten entries of 12 bytes, which end at byte 408 where the
        // next fields begin. Key 15 gives k = 2, so its entry is at byte 312 with index 3. A
        // missing key keeps the stored entry.
        for (int32_t k = 0; k < 10; ++k) {
            const auto it = caps.find(13 + k);
            if (it == caps.end())
                continue;
            const size_t at = 288 + 12 * size_t(k);
            put<int32_t>(b, at, k + 1);
            put<uint32_t>(b, at + 4, roundWord(double(float(it->second.minimum) / 512.0f)));
            put<uint32_t>(b, at + 8, roundWord(double(float(it->second.maximum) / 512.0f)));
        }
        b[408] = 1;
        b[409] = uint8_t(isp.brightness);
        b[410] = uint8_t(isp.contrast);
        b[411] = uint8_t(isp.sharpness);
        b[412] = 1;
        b[413] = uint8_t(isp.denoiseMode);
        b[415] = uint8_t(isp.spatialDenoise);
        b[414] = uint8_t(isp.temporalDenoise);
        rebuild(d.extendSections[11], 23, "MEIG", 0, b);
    }

    // 15. Identify section.
    {
        OfflineSection& id = d.sections[9];
        setHead(id, 24, "HMIP", 0);
        // Guarantees room for the 16-byte text; 44 is the 28-byte head plus that text. A longer
        // stored body keeps its size and the bytes behind the text.
        if (id.body.length < 16) {
            id.length = 44;
            id.head.bodyLength = 16;
            id.body.allocate(16);
        }
        std::memcpy(id.body.bytes(), "RADIOMETRICIMAGE", 16);
    }

    // The two directory sections hold exactly their headers (a file written by this
    // library gives them their whole extent, so their stored bodies hold the sub-sections
    // again); every other slot's length is its head and body, so the layout keeps every
    // section inside the block.
    d.sections[6].body = blockOf(firstBytes(d.sections[6].body, 132));
    d.extendSections[9].body = blockOf(firstBytes(d.extendSections[9].body, 180));
    // rebuild keeps the old lengths when it reuses a longer buffer, and stored lengths may differ
    // from the bytes present. writeAddInfoBlock copies the whole body, so a length that is too
    // small would let a section run into the next one.
    auto normalise = [](OfflineSection& s) {
        if (s.isPresent()) {
            s.length = uint32_t(SECTION_HEAD + s.body.length);
            s.head.bodyLength = uint32_t(s.body.length);
        }
    };
    for (size_t k = 0; k < 9; ++k)
        if (k != 6)
            normalise(d.sections[k]);
    // Slot 9 is skipped, as slot 6 was above, because closeExtension gives directories a length
    // that spans their sections as well.
    for (size_t k = 0; k < 24; ++k)
        if (k != 9)
            normalise(d.extendSections[k]);

    // 16. Layout.
    layOutAddInfo(d);
    out = d;
    return true;
}

// Assigns offsets in file order, then fills the directories and the header. Section lengths must
// already match their bodies, since each offset is the sum of the lengths before it.
void layOutAddInfo(OndraRImageV1::OfflineData& d)
{
    // Starts behind the header, whose 120 bytes are 12 plus nine descriptors of 12.
    uint64_t running = 120;
    // An absent section gets the current position as its offset but takes no room, so the next
    // section has the same offset.
    auto place = [&running](OfflineSection& s) {
        s.offset = uint32_t(running);
        if (s.isPresent())
            running += s.length;
    };
    // An extension header takes its own place; the sections it describes follow it.
    auto placeExtension = [&running](OfflineSection& s, uint8_t type, const char* magic, uint32_t bodyLength) {
        setHead(s, type, magic, s.head.version);
        s.head.bodyLength = bodyLength;
        s.offset = uint32_t(running);
        running += SECTION_HEAD + bodyLength;
    };
    // Once everything after it is placed, the header spans up to the end and lists its
    // sections' descriptors.
    auto closeExtension = [&running](OfflineSection& s, const char* magic, uint8_t kind, auto first, size_t count) {
        // The buffer size comes from the body length that placeExtension set, so that call has to
        // come first.
        Bytes h = firstBytes(s.body, s.head.bodyLength);
        std::memcpy(h.data(), magic, 4);
        h[4] = 0;
        h[5] = kind;
        // 1 when at least one section takes room behind the directory, otherwise 0.
        h[6] = running > uint64_t(s.offset) + SECTION_HEAD + s.head.bodyLength ? 1 : 0;
        // The length covers the directory and its sections, while the body length in the head
        // stays that of the directory alone.
        s.length = uint32_t(running - s.offset);
        put<uint32_t>(h, 8, s.length);
        putDescriptors(h, first, count);
        s.body = blockOf(h);
    };

    // Slot 4 is placed before slot 3, so file order is not slot order here.
    for (size_t k : {0, 1, 2, 4, 3, 5})
        place(d.sections[k]);

    OfflineSection& ext = d.sections[6];
    placeExtension(ext, 10, "HMIE", 132);
    for (size_t k = 0; k < 9; ++k)
        place(d.extendSections[k]);

    OfflineSection& ext2 = d.extendSections[9];
    placeExtension(ext2, 21, "HEPE", 180);
    for (size_t k = 10; k < 24; ++k)
        place(d.extendSections[k]);

    // The inner directory is closed first because the outer one copies its descriptor, length
    // included. Both are closed before slots 7 and 8 are placed, as those lie outside the
    // extension and must not count in its length.
    closeExtension(ext2, "HEPE", 45, d.extendSections.begin() + 10, 14);
    closeExtension(ext, "HMIE", 33, d.extendSections.begin(), 10);

    place(d.sections[7]);
    place(d.sections[8]);
    // The identify section begins where the block ends. Its own size is not added, so the total
    // written to the header reaches exactly to it, and it has no descriptor there.
    d.sections[9].offset = uint32_t(running);

    Bytes header = firstBytes(d.infoHeader, 120);
    std::memcpy(header.data(), "HIDR", 4);
    header[4] = 0;
    header[5] = 30;
    header[6] = 1;
    header[7] = 0;
    put<uint32_t>(header, 8, uint32_t(running));
    putDescriptors(header, d.sections.begin(), 9);
    d.infoHeader = blockOf(header);
}

// Expects data that layOutAddInfo has finished. To take everything, `size` must reach the identify
// section's offset plus its head and body. False means a null or empty area; sections that do not
// fit are left out without changing the result.
bool writeAddInfoBlock(uint8_t* area, uint64_t size, const OndraRImageV1::OfflineData& d)
{
    if (!area || size == 0)
        return false;
    std::memcpy(area, d.infoHeader.bytes(), size_t(std::min(size, d.infoHeader.length)));
    auto write = [&](const OfflineSection& s) {
        if (!s.isPresent())
            return;
        const uint64_t at = s.offset;
        // The first test keeps the unsigned subtraction from wrapping.
        if (at > size || size - at < SECTION_HEAD)
            return;
        writeHead(area + at, s.head);
        // A body is copied whole or not at all; when it does not fit, its head has still been
        // written.
        if (!s.body.isEmpty() && size - at - SECTION_HEAD >= s.body.length)
            std::memcpy(area + at + SECTION_HEAD, s.body.bytes(), size_t(s.body.length));
    };
    // Directory bodies hold just their descriptors, so the extension sections are written
    // separately, each at its own offset.
    for (size_t k = 0; k < 9; ++k)
        write(d.sections[k]);
    for (const OfflineSection& s : d.extendSections)
        write(s);
    write(d.sections[9]);
    return true;
}

// The record is reset first, so a failed or empty serialisation leaves it empty, which is how the
// caller can tell. On success the format and the bytes are set and the other fields keep their
// defaults.
void retagThermalJpeg(Image& out, PictureTagSet* set)
{
    out = Image();
    std::vector<uint8_t> bytes;
    if (picture_tags_write_buffer(set, &bytes) != PICTURE_TAGS_OK || bytes.empty())
        return;
    out.format = 6;
    out.data = blockOf(bytes);
}

} // namespace OndraSDK
