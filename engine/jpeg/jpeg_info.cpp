// PlexaJPGD_GetImageInfo: frame size, sampling and quality estimate without decoding.
// Kept apart from the decoder so that a library needing only this query links only it.
#include "engine/jpeg/jpeg_markers.h"
#include "engine/jpeg/jpeg_tables.h"
#include "engine/jpeg/plexa_jpgd.h"

namespace plexa_jpgd {
namespace {

// Quality estimate from the first table with destination 0 in a DQT segment.
// Returns true when such a table was found and complete.
bool estimateQuality(const uint8_t* seg, size_t len, int32_t* quality)
{
    size_t pos = 0;
    while (pos < len) {
        const uint8_t pqtq = seg[pos++];
        const bool wide = (pqtq >> 4) != 0;
        const size_t need = wide ? 128 : 64;
        if (need > len - pos)
            return false;
        if ((pqtq & 15) != 0) {
            pos += need;
            continue;
        }
        uint32_t table[64];
        for (int k = 0; k < 64; ++k) {
            const uint32_t v = wide ? readBe16(seg + pos + 2 * k) : seg[pos + k];
            table[kZigZag[k]] = v;
        }
        double sum = 0;
        bool allOnes = true;
        for (int i = 0; i < 64; ++i) {
            allOnes = allOnes && table[i] == 1;
            if (table[i] == 0)
                sum += 999.99;
            else if (!wide)
                sum += table[i] * 100.0 / kStdLuminanceQuant[i];
            else
                sum += 100.0;
        }
        const double a = sum / 64.0;
        const double q = a <= 100.0 ? (200.0 - a) / 2.0 : 5000.0 / a;
        *quality = allOnes ? 100 : static_cast<int32_t>(q + 0.5);
        return true;
    }
    return false;
}

} // namespace
} // namespace plexa_jpgd

using namespace plexa_jpgd;

int32_t PlexaJPGD_GetImageInfo(const PlexaJpegStream* stream, PlexaJpegImageInfo* info)
{
    if (!stream || !info || !stream->stream_buf)
        return PLEXA_JPGD_ERR_NULL;
    if (stream->stream_len <= 0)
        return PLEXA_JPGD_ERR_PARAM;
    const uint8_t* buf = stream->stream_buf;
    const size_t size = static_cast<size_t>(stream->stream_len);
    size_t pos = 0;
    int count = 0;
    while (pos < size) {
        MarkerHit hit;
        if (findMarker(buf, size, pos, &hit) != PLEXA_JPGD_OK)
            return PLEXA_JPGD_ERR_NOT_FIT;
        const uint8_t code = hit.code;
        const uint8_t* seg = buf + hit.lengthPos;
        if (code == 0xC3)
            return PLEXA_JPGD_ERR_UNSUPPORTED;
        if (code == 0xC0 || code == 0xC1 || code == 0xC2 || code == 0xC9 || code == 0xCA) {
            info->mode = (code == 0xC2 || code == 0xCA) ? PLEXA_MODE_PROGRESSIVE : PLEXA_MODE_SEQUENTIAL;
            // length(2) precision(1) height(2) width(2) count(1), then 3 bytes per component
            if (hit.length < 8)
                return PLEXA_JPGD_ERR_NOT_FIT;
            const int n = seg[7];
            if (n < 1 || n > 4 || hit.length != size_t(8 + 3 * n))
                return PLEXA_JPGD_ERR_NOT_FIT;
            info->height = static_cast<int32_t>(readBe16(seg + 3));
            info->width = static_cast<int32_t>(readBe16(seg + 5));
            info->components = n;
            uint32_t sampling = 0;
            for (int i = 0; i < n; ++i)
                sampling |= uint32_t(seg[8 + 3 * i + 1]) << (24 - 8 * i);
            info->sampling_code = sampling;
            ++count;
            pos = hit.lengthPos + hit.length;
        } else if (code == 0xDB) {
            const size_t len = hit.length < hit.extent ? hit.length : hit.extent;
            if (estimateQuality(seg + 2, len - 2, &info->quality))
                ++count;
            pos = hit.lengthPos + hit.extent;
        } else if (code == 0xD8 || code == 0xD9) {
            pos = hit.lengthPos + hit.extent;
        } else {
            // Every other marker is stepped over by the 16-bit value stored after it.
            if (hit.lengthPos + 2 > size)
                return PLEXA_JPGD_ERR_NOT_FIT;
            pos = hit.lengthPos + readBe16(seg);
        }
        if (count >= 2)
            return PLEXA_JPGD_OK;
    }
    return PLEXA_JPGD_ERR_NOT_FIT;
}
