// The input layout of the frame_rule harness, shared with the tests that write its seeds.
//
// Little-endian: type (1 byte), point count in use (1), stored points (1), then per stored
// point x and y (int16 each, per mille); reflected temperature, distance, emissivity (int32
// each); pixel size (uint16); focus and object distance (int32 each, 1/8192); frame width and
// height (1 byte each); every byte after that is the frame's sample block, however long.
// Missing bytes read as 0.
#pragma once

#include "app/control/analysis/frame/FramePipeline.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace FrameRuleInput {

struct Input
{
    Tarvik::FrameMeasureRule rule;
    OndraSDK::RawDataInfo raw;
};

class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint32_t take(int bytes)
    {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= uint32_t(m_pos < m_size ? m_data[m_pos++] : 0) << (8 * i);
        return v;
    }
    size_t remaining() const { return m_size - m_pos; }
    const uint8_t* here() const { return m_data + m_pos; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

inline Input decode(const uint8_t* data, size_t size)
{
    Input in;
    Reader r(data, size);
    in.rule.type = int32_t(r.take(1));
    in.rule.pointCount = r.take(1);
    const uint32_t stored = r.take(1);
    for (uint32_t i = 0; i < stored; ++i) {
        const int32_t x = int16_t(r.take(2));
        const int32_t y = int16_t(r.take(2));
        in.rule.points.push_back({x, y});
    }
    in.rule.reflectedTemperature = int32_t(r.take(4));
    in.rule.distance = int32_t(r.take(4));
    in.rule.emissivity = int32_t(r.take(4));
    in.rule.pixelSize = r.take(2);
    in.rule.focusDistance = int32_t(r.take(4));
    in.rule.objectDistance = int32_t(r.take(4));
    in.raw.width = int32_t(r.take(1));
    in.raw.height = int32_t(r.take(1));
    in.raw.validBits = 14;
    if (r.remaining() > 0)
        in.raw.data.assign(r.here(), r.remaining());
    return in;
}

inline std::vector<uint8_t> encode(const Tarvik::FrameMeasureRule& rule, int32_t w, int32_t h,
                                   const std::vector<uint8_t>& samples)
{
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    put(uint32_t(rule.type), 1);
    put(rule.pointCount, 1);
    put(uint32_t(rule.points.size()), 1);
    for (const OndraSDK::MeasurePoint& p : rule.points) {
        put(uint32_t(uint16_t(int16_t(p.x))), 2);
        put(uint32_t(uint16_t(int16_t(p.y))), 2);
    }
    put(uint32_t(rule.reflectedTemperature), 4);
    put(uint32_t(rule.distance), 4);
    put(uint32_t(rule.emissivity), 4);
    put(rule.pixelSize, 2);
    put(uint32_t(rule.focusDistance), 4);
    put(uint32_t(rule.objectDistance), 4);
    put(uint32_t(w), 1);
    put(uint32_t(h), 1);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

} // namespace FrameRuleInput
