// PlexaJPGD_ConvertOutput and its scalar converters.
#include "engine/jpeg/jpeg_convert.h"

#include "engine/jpeg/jpeg_layout.h"

#include <cstring>

namespace plexa_jpgd {

namespace {

void sampleRgb(const ConvertJob& j, int x, int yy, int* r, int* g, int* b)
{
    int s[4];
    for (int c = 0; c < j.ncomp; ++c)
        s[c] = j.plane[c][int64_t(j.row(c, yy)) * j.pitch[c] + j.col(c, x)];
    switch (j.kind) {
    case ConvertKind::CMYK:
        *r = inkTimesK(s[0], s[3]);
        *g = inkTimesK(s[1], s[3]);
        *b = inkTimesK(s[2], s[3]);
        break;
    case ConvertKind::YCCK: {
        int c = 0, m = 0, ye = 0;
        ycckToCmy(s[0], s[1], s[2], &c, &m, &ye);
        *r = inkTimesK(c, s[3]);
        *g = inkTimesK(m, s[3]);
        *b = inkTimesK(ye, s[3]);
        break;
    }
    default:
        *r = s[0];
        *g = s[1];
        *b = s[2];
        break;
    }
}

} // namespace

void convertScalar(const ConvertJob& j, int x0)
{
    const int cw = j.width / 2;
    for (int yy = 0; yy < j.height; ++yy) {
        uint8_t* yRow = j.y + int64_t(yy) * j.width;
        const bool chromaRow = (yy & 1) == 0;
        uint8_t* uRow = j.u + int64_t(yy / 2) * cw;
        uint8_t* vRow = j.v_ + int64_t(yy / 2) * cw;
        switch (j.kind) {
        case ConvertKind::YCbCr:
        case ConvertKind::Grey:
            if (x0 < j.width)
                std::memcpy(yRow + x0, j.plane[0] + int64_t(yy) * j.pitch[0] + x0, size_t(j.width - x0));
            if (!chromaRow)
                break;
            for (int x = x0 / 2; x < cw; ++x) {
                if (j.kind == ConvertKind::Grey) {
                    uRow[x] = 128;
                    vRow[x] = 128;
                } else {
                    uRow[x] = j.plane[1][int64_t(j.row(1, yy)) * j.pitch[1] + j.col(1, 2 * x)];
                    vRow[x] = j.plane[2][int64_t(j.row(2, yy)) * j.pitch[2] + j.col(2, 2 * x)];
                }
            }
            break;
        default:
            for (int x = x0; x < j.width; ++x) {
                int r = 0, g = 0, b = 0;
                sampleRgb(j, x, yy, &r, &g, &b);
                yRow[x] = lumaOf(r, g, b);
                if (chromaRow && (x & 1) == 0) {
                    uRow[x / 2] = blueDiffOf(r, g, b);
                    vRow[x / 2] = redDiffOf(r, g, b);
                }
            }
            break;
        }
    }
}

} // namespace plexa_jpgd

using namespace plexa_jpgd;

int32_t PlexaJPGD_ConvertOutput(PlexaJpgdHandle handle, PlexaJpegOutput* output, uint8_t* destination[3])
{
    if (!handle || !output || !destination || !destination[0] || !destination[1] || !destination[2])
        return PLEXA_JPGD_ERR_NULL;
    ConvertJob j{};
    int needed = 0;
    switch (output->format) {
    case PLEXA_FMT_OTHER:
    case PLEXA_FMT_YUV422:
    case PLEXA_FMT_YUV444:
    case PLEXA_FMT_YUV12:
    case PLEXA_FMT_YUV181:
    case PLEXA_FMT_YUV182: j.kind = ConvertKind::YCbCr; needed = 3; break;
    case PLEXA_FMT_GREY: j.kind = ConvertKind::Grey; needed = 1; break;
    case PLEXA_FMT_RGB: j.kind = ConvertKind::RGB; needed = 3; break;
    case PLEXA_FMT_YCCK: j.kind = ConvertKind::YCCK; needed = 4; break;
    case PLEXA_FMT_CMYK: j.kind = ConvertKind::CMYK; needed = 4; break;
    default: return PLEXA_JPGD_ERR_NOT_FIT; // 4:2:0 needs no conversion
    }
    const uint32_t code = output->sampling_code;
    int present = 0;
    for (int c = 0; c < 4; ++c)
        present += samplingH(code, c) != 0 ? 1 : 0;
    if (present < needed)
        return PLEXA_JPGD_ERR_UNSUPPORTED; // e.g. two components: no third plane to read
    j.ncomp = needed;
    for (int c = 0; c < needed; ++c) {
        j.h[c] = samplingH(code, c);
        j.v[c] = samplingV(code, c);
        if (j.h[c] < 1 || j.h[c] > 4 || j.v[c] < 1 || j.v[c] > 4 || j.h[c] == 3 || j.v[c] == 3)
            return PLEXA_JPGD_ERR_UNSUPPORTED;
        j.hmax = j.h[c] > j.hmax ? j.h[c] : j.hmax;
        j.vmax = j.v[c] > j.vmax ? j.v[c] : j.vmax;
        if (!output->plane[c])
            return PLEXA_JPGD_ERR_NULL;
        j.plane[c] = output->plane[c];
        j.pitch[c] = output->pitch[c];
    }
    if (j.kind == ConvertKind::YCbCr && (j.h[0] != j.hmax || j.v[0] != j.vmax))
        return PLEXA_JPGD_ERR_UNSUPPORTED;
    if (j.kind == ConvertKind::Grey) {
        j.hmax = j.h[0];
        j.vmax = j.v[0];
    }
    j.width = output->width & ~1;
    j.height = output->height & ~1;
    if (j.width < 0 || j.height < 0)
        return PLEXA_JPGD_ERR_PARAM;
    j.y = destination[0];
    j.u = destination[1];
    j.v_ = destination[2];
    const Decoder* dec = static_cast<const Decoder*>(handle);
    const int x0 = dec->converter ? convertVector(j) : 0;
    convertScalar(j, x0);
    output->format = PLEXA_FMT_YUV420;
    output->sampling_code = 0x22111100u;
    output->width = j.width;
    output->height = j.height;
    output->pitch[0] = j.width;
    output->pitch[1] = j.width / 2;
    output->pitch[2] = j.width / 2;
    return PLEXA_JPGD_OK;
}
