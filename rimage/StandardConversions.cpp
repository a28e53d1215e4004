/*
 * Translates between the picture records and the stored tags, mostly in pairs of one reader and
 * one writer: rules, AGC texts and palettes. Each pair shares a numbering or a point layout, so a
 * change on one side needs the same change on the other. Rule points go between pixels and
 * thousandths of the matrix side, and rule values between fixed-point integers and floats. Nothing
 * is kept between calls.
 */
#include "rimage/StandardConversions.h"

#include "rimage/ImageConstants.h"
#include "rimage/NumberRules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace OndraSDK {

namespace {

// round((size - 1) x v / 1000) with the product kept to 32 unsigned bits; 0 for size 0.
int32_t fromPerMille(uint32_t v, int32_t size)
{
    if (size == 0)
        return 0;
    const uint32_t product = uint32_t(size - 1) * v;
    return roundToInt32(double(product) / 1000.0);
}

// Inverse of fromPerMille. On a side of 640, pixel 320 gives 320000 / 639 = 500.8, stored as 501,
// which reads back as 639 x 501 / 1000 = 320.1, so 320. A side below 2 would divide by zero or
// less.
uint16_t toPerMille(int32_t v, int32_t size)
{
    if (size < 2)
        return 0;
    const double pm = std::round(double(v) * 1000.0 / double(int64_t(size) - 1));
    return uint16_t(std::clamp(pm, 0.0, 1000.0));
}

// The scales passed in are powers of two, so the product loses no digits and only the truncation
// does: an emissivity of 0.95 x 65536 = 62259.2 becomes 62259.
int32_t scaledFloat(float v, float scale) { return truncToInt32(double(v * scale)); }

} // namespace

MeasureRuleItem rule_item_from_entry(const RuleTagEntry& e, int32_t width, int32_t height)
{
    MeasureRuleItem item;
    // Codes 1..8 stand for types 2..9. Code 0 and codes above 8 read as type 2, which the writer
    // stores as code 1.
    static const int32_t types[9] = {2, 2, 3, 4, 5, 6, 7, 8, 9};
    item.type = e.typeCode < 9 ? types[e.typeCode] : 2;
    item.id = e.id;
    item.name = textFromBytes(reinterpret_cast<const uint8_t*>(e.name), sizeof e.name);
    auto point = [&](uint32_t x, uint32_t y) { return MeasurePoint{fromPerMille(x, width), fromPerMille(y, height)}; };
    const auto& p = e.points;
    if (item.type == 4) {
        item.points.push_back(point(p[0][0], p[0][1]));
        // Two opposite corners are enough. A two-point entry has the second one at index 1; in the
        // four-corner order of rule_entry_from_item it is at index 2. Any count but 2 is read the
        // second way.
        item.points.push_back(e.pointCount == 2 ? point(p[1][0], p[1][1]) : point(p[2][0], p[2][1]));
    } else if (item.type == 6 || item.type == 7) {
        if (e.pointCount == 3) {
            // Point 0 is the centre, point 1 holds the half width in x and point 2 the half height
            // in y. Centre (500, 500) with 100 and 50 gives the box (400, 450) to (600, 550) in
            // thousandths.
            item.points.push_back(point(p[0][0] - p[1][0], p[0][1] - p[2][1]));
            item.points.push_back(point(p[0][0] + p[1][0], p[0][1] + p[2][1]));
        }
    } else {
        // The limit is the size of the points array, whatever count the entry claims.
        for (uint32_t i = 0; i < std::min<uint32_t>(e.pointCount, 10); ++i)
            item.points.push_back(point(p[i][0], p[i][1]));
    }
    item.reflectedTemperature = scaledFloat(e.reflectedTemperature, 8192.0f);
    item.distance = scaledFloat(e.distance, 8192.0f);
    item.emissivity = scaledFloat(e.emissivity, 65536.0f);
    return item;
}

RuleTagEntry rule_entry_from_item(const MeasureRuleItem& item, int32_t width, int32_t height)
{
    RuleTagEntry e;
    // Zeroing pads the name and leaves pointCount at 0 for a shape whose points don't fit its
    // type. A name of 32 bytes or more fills the field without a NUL.
    std::memset(&e, 0, sizeof e);
    switch (item.type) {
    case 3: e.typeCode = 2; break;
    case 4: e.typeCode = 3; break;
    case 5: e.typeCode = 4; break;
    case 6: e.typeCode = 5; break;
    case 7: e.typeCode = 6; break;
    case 8: e.typeCode = 7; break;
    case 9: e.typeCode = 8; break;
    default: e.typeCode = 1; break;
    }
    e.id = uint8_t(item.id);
    std::memcpy(e.name, item.name.data(), std::min<size_t>(item.name.size(), sizeof e.name));
    e.flag = 1;
    e.flag2 = 0;
    const std::vector<MeasurePoint>& p = item.points;
    auto set = [&e](uint32_t i, int64_t x, int64_t y) {
        e.points[i][0] = uint32_t(std::clamp<int64_t>(x, 0, 1000));
        e.points[i][1] = uint32_t(std::clamp<int64_t>(y, 0, 1000));
    };
    if (item.type == 4) {
        if (p.size() >= 2) {
            const int64_t x0 = toPerMille(p[0].x, width), y0 = toPerMille(p[0].y, height);
            const int64_t x1 = toPerMille(p[1].x, width), y1 = toPerMille(p[1].y, height);
            // The corners go round the rectangle, which puts the one opposite corner 0 at index 2,
            // where the reader looks for it.
            e.pointCount = 4;
            set(0, x0, y0);
            set(1, x1, y0);
            set(2, x1, y1);
            set(3, x0, y1);
        }
    } else if (item.type == 6 || item.type == 7) {
        if (p.size() == 2) {
            const int64_t x0 = toPerMille(p[0].x, width), y0 = toPerMille(p[0].y, height);
            const int64_t x1 = toPerMille(p[1].x, width), y1 = toPerMille(p[1].y, height);
            // The first point has to be the upper left one, since a negative half axis is clamped
            // to 0. Halves round away from zero: 400 to 601 gives 101 and centre 501, which reads
            // back as 400 to 602.
            const int64_t rx = int64_t(std::round(double(x1 - x0) / 2.0));
            const int64_t ry = int64_t(std::round(double(y1 - y0) / 2.0));
            e.pointCount = 3;
            set(0, x0 + rx, y0 + ry);
            set(1, rx, 0);
            set(2, 0, ry);
        }
    } else {
        e.pointCount = uint32_t(std::min<size_t>(p.size(), 10));
        for (uint32_t i = 0; i < e.pointCount; ++i)
            set(i, toPerMille(p[i].x, width), toPerMille(p[i].y, height));
    }
    e.reflectedTemperature = float(item.reflectedTemperature) / 8192.0f;
    // Emissivity and distance are taken as unsigned; only the reflected temperature keeps a sign.
    e.emissivity = float(uint32_t(item.emissivity)) / 65536.0f;
    e.distance = float(uint32_t(item.distance)) / 8192.0f;
    return e;
}

int32_t agc_flag_from_text(const char* text32)
{
    const std::string text = textFromBytes(reinterpret_cast<const uint8_t*>(text32), 32);
    if (text.find(AGC_MODE_INDUSTRY_LINEAR) != std::string::npos)
        return 0;
    return text.find(AGC_MODE_INDUSTRY_HISTOGRAM) != std::string::npos ? 1 : 0;
}

std::string agc_text_from_flag(int32_t flag)
{
    // Any flag but 1 gives the linear text, in line with the 0 that agc_flag_from_text returns for
    // an unknown text.
    return flag == 1 ? AGC_MODE_INDUSTRY_HISTOGRAM : AGC_MODE_INDUSTRY_LINEAR;
}

uint32_t palette_type_from_text(const char* name32, uint32_t colorationType, uint8_t reverseFlag, int32_t& reversed)
{
    reversed = reverseFlag == 1 ? 1 : 0;
    // A coloration type of 1..7 wins over the name. The order isn't ascending (1 gives 130, 2
    // gives 129, 5 gives 134, 6 gives 133) and has to match the switch in palette_text_from_type.
    static const uint32_t coloration[7] = {130, 129, 131, 132, 134, 133, 135};
    if (colorationType >= 1 && colorationType <= 7)
        return coloration[colorationType - 1];
    // The length is bounded because a 32-byte name may have no NUL.
    const std::string name(name32, strnlen(name32, 32));
    const auto& plain = paletteNameTable();
    if (auto it = plain.find(name); it != plain.end())
        return it->second;
    const auto& reverse = reversedPaletteNameTable();
    if (auto it = reverse.find(name); it != reverse.end()) {
        // A name found only in the reversed table sets the mark even when the flag is clear; the
        // fallback 14 keeps what the flag said.
        reversed = 1;
        return it->second;
    }
    return 14;
}

void palette_text_from_type(uint32_t paletteType, bool reversed, char name32[32], uint32_t& colorationType)
{
    std::memset(name32, 0, 32);
    switch (paletteType) {
    case 129: colorationType = 2; return;
    case 130: colorationType = 1; return;
    case 131: colorationType = 3; return;
    case 132: colorationType = 4; return;
    case 133: colorationType = 6; return;
    case 134: colorationType = 5; return;
    case 135: colorationType = 7; return;
    default: break;
    }
    // Type 0 makes the reader go by the name. Types 129..135 returned above with an empty name, as
    // their coloration type is enough.
    colorationType = 0;
    // The range test guards the table index: type 16 takes entry 15, while 0 or 17 gets the fixed
    // name, which takes no prefix.
    std::string name = paletteType >= 1 && paletteType <= 16 ? PALETTE_NAMES[paletteType - 1] : "IRONRED2";
    if (reversed && paletteType >= 1 && paletteType <= 16)
        name = "REVERSE_" + name;
    std::memcpy(name32, name.data(), std::min<size_t>(name.size(), 32));
}

// Only these six fields change; the AGC, palette and `loaded` fields of `t` stay as the caller
// left them.
void isp_to_thermal_tags(const ImageISPParameters& isp, ThermalTagInfo& t)
{
    t.denoiseMode = uint8_t(isp.denoiseMode);
    t.temporalDenoise = float(isp.temporalDenoise);
    t.spatialDenoise = float(isp.spatialDenoise);
    t.sharpenPercent = float(isp.sharpness);
    t.contrastPercent = float(isp.contrast);
    t.brightness = float(isp.brightness);
}

} // namespace OndraSDK
