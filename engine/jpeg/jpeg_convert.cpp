// PlexaJPGD_ConvertOutput and its scalar converters.
#include "engine/jpeg/jpeg_convert.h"

#include "engine/jpeg/jpeg_layout.h"

#include <cstring>

namespace plexa_jpgd {

namespace {

// log2 of n for the sampling ratios the converter serves (1, 2 or 4).
int ratioShift(int n)
{
    return n >= 4 ? 2 : (n >= 2 ? 1 : 0);
}

// Where one output row reads: the source row of each component and the shift that turns an
// output column into the component's column. The factors are 1, 2 or 4 and the largest one
// is a multiple of every other, so x * h / hmax == x >> shift: the rows are worked out once
// per output row and the columns without a division.
struct RowSources {
    const uint8_t* row[4] = {};
    int shift[4] = {};
    RowSources(const ConvertJob& j, int yy)
    {
        for (int c = 0; c < j.ncomp; ++c) {
            row[c] = j.plane[c] + int64_t(j.row(c, yy)) * j.pitch[c];
            shift[c] = ratioShift(j.hmax / j.h[c]);
        }
    }
    uint8_t at(int c, int x) const { return row[c][x >> shift[c]]; }
};

// One output row of an RGB, CMYK or YCCK picture from column x0 on (x0 and the width are
// even), the pixels in pairs: the first of a pair gives the chroma on the rows that carry it
// (uRow null on the others). The kind is fixed for the whole row and the source
// rows and shifts are held in locals, so a sample costs one load.
template <ConvertKind Kind>
void rgbRow(const RowSources& src, int x0, int width, uint8_t* yRow, uint8_t* uRow, uint8_t* vRow)
{
    const uint8_t* const p0 = src.row[0];
    const uint8_t* const p1 = src.row[1];
    const uint8_t* const p2 = src.row[2];
    const uint8_t* const p3 = src.row[3];
    const int s0 = src.shift[0], s1 = src.shift[1], s2 = src.shift[2], s3 = src.shift[3];
    auto rgb = [&](int x, int* r, int* g, int* b) {
        if constexpr (Kind == ConvertKind::CMYK) {
            const int k = p3[x >> s3];
            *r = inkTimesK(p0[x >> s0], k);
            *g = inkTimesK(p1[x >> s1], k);
            *b = inkTimesK(p2[x >> s2], k);
        } else if constexpr (Kind == ConvertKind::YCCK) {
            int c = 0, m = 0, ye = 0;
            ycckToCmy(p0[x >> s0], p1[x >> s1], p2[x >> s2], &c, &m, &ye);
            const int k = p3[x >> s3];
            *r = inkTimesK(c, k);
            *g = inkTimesK(m, k);
            *b = inkTimesK(ye, k);
        } else {
            *r = p0[x >> s0];
            *g = p1[x >> s1];
            *b = p2[x >> s2];
        }
    };
    for (int x = x0; x + 1 < width; x += 2) {
        int r = 0, g = 0, b = 0;
        rgb(x, &r, &g, &b);
        yRow[x] = lumaOf(r, g, b);
        if (uRow) {
            uRow[x / 2] = blueDiffOf(r, g, b);
            vRow[x / 2] = redDiffOf(r, g, b);
        }
        rgb(x + 1, &r, &g, &b);
        yRow[x + 1] = lumaOf(r, g, b);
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
        const RowSources src(j, yy);
        switch (j.kind) {
        case ConvertKind::YCbCr:
        case ConvertKind::Grey:
            if (x0 < j.width)
                std::memcpy(yRow + x0, j.plane[0] + int64_t(yy) * j.pitch[0] + x0, size_t(j.width - x0));
            if (!chromaRow || x0 / 2 >= cw)
                break;
            if (j.kind == ConvertKind::Grey) {
                std::memset(uRow + x0 / 2, 128, size_t(cw - x0 / 2));
                std::memset(vRow + x0 / 2, 128, size_t(cw - x0 / 2));
                break;
            }
            for (int x = x0 / 2; x < cw; ++x) {
                uRow[x] = src.at(1, 2 * x);
                vRow[x] = src.at(2, 2 * x);
            }
            break;
        case ConvertKind::CMYK:
            rgbRow<ConvertKind::CMYK>(src, x0, j.width, yRow, chromaRow ? uRow : nullptr, vRow);
            break;
        case ConvertKind::YCCK:
            rgbRow<ConvertKind::YCCK>(src, x0, j.width, yRow, chromaRow ? uRow : nullptr, vRow);
            break;
        case ConvertKind::RGB:
            rgbRow<ConvertKind::RGB>(src, x0, j.width, yRow, chromaRow ? uRow : nullptr, vRow);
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
