// Marker search over a JPEG byte stream, shared by the image-information query and the
// decoder's marker loop. All positions are checked against the buffer size.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plexa_jpgd {

// A marker is 0xFF followed by 0xC0..0xCF or 0xD8..0xFE (not 0x00, 0xFF, nor RST0..RST7).
constexpr bool isMarkerCode(uint8_t c)
{
    return (c >= 0xC0 && c <= 0xCF) || (c >= 0xD8 && c <= 0xFE);
}

// Markers that carry no length field.
constexpr bool markerHasLength(uint8_t c)
{
    return !(c == 0xC8 || (c >= 0xD0 && c <= 0xD9) || c == 0xDE || (c >= 0xF0 && c <= 0xFD));
}

inline uint32_t readBe16(const uint8_t* p)
{
    return (uint32_t(p[0]) << 8) | p[1];
}

struct MarkerHit {
    uint8_t code = 0;
    size_t lengthPos = 0; // index of the byte after the code (the length field, if any)
    size_t length = 0;    // segment length counting itself; 0 for markers without one
    size_t extent = 0;    // bytes from lengthPos up to the next marker or the buffer end
};

// Finds the next marker at or after pos. Returns 1 or the corrupt-stream status
// (no marker, a segment longer than the bytes left, a length field below 2).
int32_t findMarker(const uint8_t* buf, size_t size, size_t pos, MarkerHit* hit);

} // namespace plexa_jpgd
