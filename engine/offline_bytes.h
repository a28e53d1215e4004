// Little-endian byte access over caller memory. Every value of the container formats is
// read and written through these helpers: explicit byte order, no struct overlays and no
// unaligned pointer casts. Range checks are done in 64-bit arithmetic by the callers with
// `offline_fits`.
#pragma once

#include <cstdint>
#include <cstring>

// True when [offset, offset + size) lies inside a buffer of `length` bytes.
inline bool offline_fits(uint64_t offset, uint64_t size, uint64_t length)
{
    return offset <= length && size <= length - offset;
}

inline uint16_t offline_ld_u16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint16_t offline_ld_u16_be(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

inline uint32_t offline_ld_u32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8)
        | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline int32_t offline_ld_i32(const uint8_t* p)
{
    const uint32_t u = offline_ld_u32(p);
    int32_t v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

inline float offline_ld_f32(const uint8_t* p)
{
    const uint32_t u = offline_ld_u32(p);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

inline void offline_st_u16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void offline_st_u32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

inline void offline_st_i32(uint8_t* p, int32_t v)
{
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    offline_st_u32(p, u);
}

inline void offline_st_f32(uint8_t* p, float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    offline_st_u32(p, u);
}

// True when the four bytes at p are the characters of `magic` in file order.
inline bool offline_is_magic(const uint8_t* p, const char* magic)
{
    return std::memcmp(p, magic, 4) == 0;
}
