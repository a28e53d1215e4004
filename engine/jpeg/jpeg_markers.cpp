#include "engine/jpeg/jpeg_markers.h"

#include "engine/jpeg/plexa_jpgd.h"

#include <cstring>

namespace plexa_jpgd {

namespace {

// Index of the 0xFF of the first marker at or after pos, or size when there is none.
size_t scanToMarker(const uint8_t* buf, size_t size, size_t pos)
{
    while (pos + 1 < size) {
        const void* ff = std::memchr(buf + pos, 0xFF, size - 1 - pos);
        if (!ff)
            break;
        pos = size_t(static_cast<const uint8_t*>(ff) - buf);
        if (isMarkerCode(buf[pos + 1]))
            return pos;
        ++pos;
    }
    return size;
}

} // namespace

int32_t findMarker(const uint8_t* buf, size_t size, size_t pos, MarkerHit* hit)
{
    const size_t at = scanToMarker(buf, size, pos);
    if (at >= size)
        return PLEXA_JPGD_ERR_CORRUPT;
    hit->code = buf[at + 1];
    hit->lengthPos = at + 2;
    hit->length = 0;
    const size_t afterCode = size - (at + 1); // bytes from the code byte on
    if (markerHasLength(hit->code)) {
        if (afterCode < 3)
            return PLEXA_JPGD_ERR_CORRUPT;
        hit->length = readBe16(buf + hit->lengthPos);
        if (hit->length < 2 || afterCode < hit->length + 1)
            return PLEXA_JPGD_ERR_CORRUPT;
    }
    const size_t next = scanToMarker(buf, size, hit->lengthPos + hit->length);
    hit->extent = next - hit->lengthPos;
    return PLEXA_JPGD_OK;
}

} // namespace plexa_jpgd
