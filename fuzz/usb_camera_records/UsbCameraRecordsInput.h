// The input of the USB camera records harness: a byte of flags, up to four 648-byte
// enumeration entries (a count byte, then the entries), then the records 2011, 2030, 2077,
// 2083 and 2068 as u16-length-prefixed blocks. Shared by the harness and the code that makes
// its seeds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace usbfuzz {

using std::size_t;

constexpr std::array<unsigned, 5> kCommands = {2011, 2030, 2077, 2083, 2068};
constexpr std::size_t kEntrySize = 648;
constexpr std::size_t kMaxEntries = 4;

struct Input
{
    uint8_t flags = 0;   // bit 0: the cameras are of the FPGA kind
    std::vector<std::vector<uint8_t>> entries;
    std::array<std::vector<uint8_t>, kCommands.size()> records;
};

// Reads what the bytes hold; missing parts stay empty (or short).
inline Input parse(const uint8_t* data, size_t size)
{
    Input in;
    size_t at = 0;
    auto take = [&](size_t n) {
        const size_t got = n < size - at ? n : size - at;
        const uint8_t* p = data + at;
        at += got;
        return std::vector<uint8_t>(p, p + got);
    };
    auto u8 = [&] {
        const std::vector<uint8_t> b = take(1);
        return b.empty() ? 0u : unsigned(b[0]);
    };
    auto u16 = [&] {
        const std::vector<uint8_t> b = take(2);
        return b.size() == 2 ? size_t(b[0] | b[1] << 8) : size_t(0);
    };
    in.flags = uint8_t(u8());
    const size_t count = u8() % (kMaxEntries + 1);
    for (size_t i = 0; i < count; ++i)
        in.entries.push_back(take(kEntrySize));
    for (auto& r : in.records)
        r = take(u16());
    return in;
}

inline std::vector<uint8_t> serialise(const Input& in)
{
    std::vector<uint8_t> out{in.flags, uint8_t(in.entries.size())};
    for (const auto& e : in.entries) {
        std::vector<uint8_t> entry = e;
        entry.resize(kEntrySize, 0);
        out.insert(out.end(), entry.begin(), entry.end());
    }
    for (const auto& r : in.records) {
        out.push_back(uint8_t(r.size()));
        out.push_back(uint8_t(r.size() >> 8));
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

} // namespace usbfuzz
