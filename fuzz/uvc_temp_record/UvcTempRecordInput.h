// The input of the temperature record row harness: the stream width as a little-endian signed
// 32-bit value, then the raw parameter block (the rest). Shared by the harness and the code
// that makes its seeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace uvctempfuzz {

struct Input
{
    int32_t width = 0;
    std::vector<uint8_t> block;
};

// A short input gives width 0 and an empty block.
inline Input parse(const uint8_t* data, std::size_t size)
{
    Input in;
    if (size < 4)
        return in;
    in.width = int32_t(uint32_t(data[0]) | (uint32_t(data[1]) << 8) | (uint32_t(data[2]) << 16) |
                       (uint32_t(data[3]) << 24));
    in.block.assign(data + 4, data + size);
    return in;
}

inline std::vector<uint8_t> serialise(const Input& in)
{
    const uint32_t w = uint32_t(in.width);
    std::vector<uint8_t> out = {uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), uint8_t(w >> 24)};
    out.insert(out.end(), in.block.begin(), in.block.end());
    return out;
}

} // namespace uvctempfuzz
