/*
 * Decodes the fixed-offset fields of a raw picture's two add lines, sums the stored sizes of
 * offline sections and supplies default capability tables. The functions don't call one another.
 * The only lasting state is the two constant tables, each built on its first use and then shared
 * by reference, so a caller that wants other values works on a copy.
 */
#include "rimage/RecordRules.h"

#include "rimage/ByteView.h"
#include "rimage/NumberRules.h"

namespace OndraSDK {

bool decodeRawAddLine(RawAddLineData& out, const SharedBlock& data, uint32_t width)
{
    if (data.isEmpty() || width == 0 || data.length < uint64_t(width) * 4)
        return false;

    const ByteView block(data.bytes(), data.length);
    // The second line starts width x 2 bytes in: for width 640 the temperature is read at 1280 +
    // 16 = 1296.
    const uint64_t line2 = uint64_t(width) * 2;
    RawAddLineData r;

    if (auto v = block.u16(12))
        r.line1Flag = *v != 0 ? 1 : 0;
    if (auto v = block.u8(26))
        r.rangeIndex = *v;
    // The mask keeps the low 14 bits, so a coordinate lies in 0..16383 whatever the top two bits
    // hold.
    if (auto v = block.u16(80))
        r.pointX = uint16_t(*v & 0x3FFF);
    if (auto v = block.u16(78))
        r.pointY = uint16_t(*v & 0x3FFF);
    if (auto v = block.u32(line2 + 4))
        r.line2Word = *v;
    // The record holds degrees times 8192: a stored 25000 is 25.0 degrees and becomes 204800.
    if (auto v = block.i32(line2 + 16)) // thousandths of a degree
        r.ambientTemperature = truncToInt32(float(*v) / 1000.0f * 8192.0f);
    if (auto v = block.i32(line2 + 20)) // thousandths of a percent
        r.humidity = saturateRound<uint8_t>(float(*v) / 1000.0f);
    for (int i = 0; i < 3; ++i)
        if (auto v = block.u32(line2 + 56 + 4 * uint64_t(i)))
            r.line2Words[size_t(i)] = *v;

    out = r;
    return true;
}

uint64_t offlineAddInfoSize(const OndraRImageV1::OfflineData& data)
{
    uint64_t size = data.rawBlock.length + data.infoHeader.length;
    for (size_t i = 0; i < 9; ++i)
        if (data.sections[i].isPresent())
            size += 28 + data.sections[i].body.length;
    // Slot 9 is added without a presence test: a 100-byte header, a 10-byte body in slot 0 and an
    // empty slot 9 give 100 + 38 + 28 = 166.
    return size + 28 + data.sections[9].body.length;
}

uint64_t offlineExtendInfoSize(const OndraRImageV1::OfflineData& data)
{
    uint64_t size = 0;
    for (const OfflineSection& s : data.extendSections)
        if (s.isPresent())
            size += 28 + s.body.length;
    return size;
}

const ImageCapabilitySet& v1DefaultCapabilities()
{
    static const ImageCapabilitySet table = {
        {1, {1, 0, 32, 8}},        {2, {1, 0, 4, 8}},        {3, {1, -17481, 6400, 2}},
        {4, {1, 0, 100, 1}},       {5, {1, 0, 512, 3}},      {6, {1, 0, 640000, 2}},
        {7, {1, -17481, 64000, 2}}, {8, {1, 0, 512, 3}},     {9, {1, -2560, 5120, 2}},
        {10, {1, 0, 0, 0}},        {23, {1, 0, 0, 0}},       {24, {1, 0, 1000, 1}},
        {25, {1, 0, 64000, 2}},    {26, {1, 0, 512000, 3}},  {27, {1, 0, 0, 0}},
    };
    return table;
}

const ImageCapabilitySet& standardDefaultCapabilities()
{
    // Keys 2..7 and 10 differ from the table above only in their first value, 0 instead of 1; keys
    // 8, 9 and 23..26 are left out.
    static const ImageCapabilitySet table = {
        {1, {1, 0, 32, 8}},        {2, {0, 0, 4, 8}},        {3, {0, -17481, 6400, 2}},
        {4, {0, 0, 100, 1}},       {5, {0, 0, 512, 3}},      {6, {0, 0, 640000, 2}},
        {7, {0, -17481, 64000, 2}}, {10, {0, 0, 0, 0}},      {27, {1, 0, 0, 0}},
    };
    return table;
}

void setCapabilityItem(ThermalImage& picture, int32_t key, const CapabilityItem& item)
{
    // The set is copied, changed and stored back whole, so the other keys keep their items.
    ImageCapabilitySet set = picture.capability();
    set[key] = item;
    picture.setCapability(set);
}

} // namespace OndraSDK
