// The input of the live set-up harness: one byte of camera kind, the camera's records as
// length-prefixed blocks, the lengths the camera reports for its calibration file and ISP
// archive, then the stream buffers (u16 length each). Shared by the harness and the code that
// makes its seeds.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace livefuzz {

// The records that come from the input, in order.
constexpr std::array<unsigned, 9> kCommands = {2011, 2030, 2077, 2026, 2080, 2072, 2083, 2068, 3001};

struct Input
{
    bool fpga = false;
    std::array<std::vector<uint8_t>, kCommands.size()> records;
    uint32_t calibrationLength = 0;   // 0: the real length
    uint32_t ispLength = 0;
    std::vector<std::vector<uint8_t>> buffers;
};

// Reads what the bytes hold; missing parts stay empty.
inline Input parse(const uint8_t* data, size_t size)
{
    Input in;
    size_t at = 0;
    auto take = [&](size_t n) {
        const size_t got = std::min(n, size - at);
        const uint8_t* p = data + at;
        at += got;
        return std::vector<uint8_t>(p, p + got);
    };
    auto u16 = [&] {
        const std::vector<uint8_t> b = take(2);
        return b.size() == 2 ? uint32_t(b[0] | b[1] << 8) : 0u;
    };
    auto u32 = [&] {
        const std::vector<uint8_t> b = take(4);
        uint32_t v = 0;
        for (size_t i = 0; i < b.size(); ++i)
            v |= uint32_t(b[i]) << (8 * i);
        return v;
    };
    in.fpga = size > 0 && (data[0] & 1);
    at = size > 0 ? 1 : 0;
    for (auto& r : in.records)
        r = take(u16());
    in.calibrationLength = u32();
    in.ispLength = u32();
    while (at < size && in.buffers.size() < 8)
        in.buffers.push_back(take(u16()));
    return in;
}

inline std::vector<uint8_t> serialise(const Input& in)
{
    std::vector<uint8_t> out{uint8_t(in.fpga ? 1 : 0)};
    auto u16 = [&](size_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    for (const auto& r : in.records) {
        u16(r.size());
        out.insert(out.end(), r.begin(), r.end());
    }
    u32(in.calibrationLength);
    u32(in.ispLength);
    for (const auto& b : in.buffers) {
        u16(b.size());
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

} // namespace livefuzz
