// A minimal zip archive writer (no zip64, no encryption), header only and without outside
// dependencies: used by the generator of the image library's built-in tables and by the
// test fixtures that make parameter archives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace iazip {

inline uint32_t crc32(const uint8_t* data, size_t n)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

struct Entry {
    std::string name;
    uint16_t method = 0;           // 0 stored, 8 deflated
    std::vector<uint8_t> stored;   // the bytes as they stand in the archive
    uint32_t crc = 0;
    uint32_t uncompressedSize = 0; // as declared in both headers
    int64_t declaredStoredSize = -1; // when >= 0, declared instead of stored.size()
    uint32_t storedSizeField() const
    {
        return static_cast<uint32_t>(declaredStoredSize >= 0 ? declaredStoredSize : int64_t(stored.size()));
    }
};

// A stored entry of the given bytes.
inline Entry storedEntry(const std::string& name, const std::vector<uint8_t>& bytes)
{
    Entry e;
    e.name = name;
    e.stored = bytes;
    e.crc = crc32(bytes.data(), bytes.size());
    e.uncompressedSize = static_cast<uint32_t>(bytes.size());
    return e;
}

inline void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The fields a local header and a directory entry share: version needed, flags, method,
// time, date, CRC, sizes, name length and extra length. The time stamp is fixed at
// 2024-01-01 00:00 so the output depends on the content only.
inline void putCommonFields(std::vector<uint8_t>& out, const Entry& e)
{
    put16(out, 20);
    put16(out, 0);
    put16(out, e.method);
    put16(out, 0);
    put16(out, ((2024 - 1980) << 9) | (1 << 5) | 1);
    put32(out, e.crc);
    put32(out, e.storedSizeField());
    put32(out, e.uncompressedSize);
    put16(out, static_cast<uint32_t>(e.name.size()));
    put16(out, 0);
}

// Local headers with data, the central directory and its end record.
inline std::vector<uint8_t> writeZip(const std::vector<Entry>& entries)
{
    std::vector<uint8_t> out;
    std::vector<uint32_t> offsets;
    for (const Entry& e : entries) {
        offsets.push_back(static_cast<uint32_t>(out.size()));
        put32(out, 0x04034b50);
        putCommonFields(out, e);
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), e.stored.begin(), e.stored.end());
    }
    const uint32_t directoryStart = static_cast<uint32_t>(out.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        put32(out, 0x02014b50);
        put16(out, 20); // made by
        putCommonFields(out, e);
        put16(out, 0);
        put16(out, 0);
        put16(out, 0);
        put32(out, 0);
        put32(out, offsets[i]);
        out.insert(out.end(), e.name.begin(), e.name.end());
    }
    const uint32_t directorySize = static_cast<uint32_t>(out.size()) - directoryStart;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<uint32_t>(entries.size()));
    put16(out, static_cast<uint32_t>(entries.size()));
    put32(out, directorySize);
    put32(out, directoryStart);
    put16(out, 0);
    return out;
}

} // namespace iazip
