#include "ia/JpegDecoding.h"

#include "engine/jpeg/plexa_jpgd.h"

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace OndraSDK {

namespace {

constexpr int32_t kPlaneAlignment = 128;

// Everything one decode allocates; released on every way out.
struct DecodeResources {
    PlexaMemTab mem[2] = {};
    PlexaMemTab planes[1] = {};
    ~DecodeResources()
    {
        Plexa_FreeMemTab(planes, 1);
        Plexa_FreeMemTab(mem, 2);
    }
};

// Sampling factor nibble: component c, horizontal (0) or vertical (1), from the top down.
int samplingFactor(uint32_t code, int c, int vertical)
{
    const int shift = 28 - (c * 2 + vertical) * 4;
    return int((code >> shift) & 0xF);
}

// One decoded picture: the engine's planes with their pitches and where each component's
// sample of pixel (x, y) lies (its coded sampling against the largest factors).
struct DecodedPlanes {
    DecodeResources res;
    PlexaJpegOutput output;
    int w = 0, h = 0;
    bool grey = false;
    int comps = 1;
    int hs[3] = {1, 1, 1}, vs[3] = {1, 1, 1}, hmax = 1, vmax = 1;

    // 4:2:0 of any size: every chroma sample serves a 2 x 2 block (the last row and column
    // serve an odd last row or column).
    bool is420() const
    {
        return !grey && hs[0] == 2 && vs[0] == 2 && hs[1] == 1 && vs[1] == 1 && hs[2] == 1 && vs[2] == 1;
    }
    const uint8_t* planeRow(int c, int y) const
    {
        return output.plane[c] + int64_t(int64_t(y) * vs[c] / vmax) * output.pitch[c];
    }
};

// Decodes jpeg into planes; false for the refusals listed at decodeJpegToNV16 (except the
// output size, which the caller checks against planes.w and planes.h).
bool decodePlanes(DecodedPlanes& planes, const uint8_t* jpeg, uint64_t jpegSize, int32_t expectedWidth,
                  int32_t expectedHeight)
{
    if (jpeg == nullptr || jpegSize == 0 || jpegSize > uint64_t(INT32_MAX))
        return false;
    // The decoder compacts its stream in place: it works on a private copy.
    std::vector<uint8_t> stream(jpeg, jpeg + jpegSize);
    PlexaJpegStream input;
    input.stream_buf = stream.data();
    input.stream_len = int32_t(jpegSize);
    PlexaJpegImageInfo info;
    std::memset(&info, 0, sizeof info);
    if (PlexaJPGD_GetImageInfo(&input, &info) < 0 || info.width <= 0 || info.height <= 0)
        return false;
    if ((expectedWidth > 0 && info.width != expectedWidth) || (expectedHeight > 0 && info.height != expectedHeight))
        return false;
    const int w = info.width, h = info.height;
    planes.w = w;
    planes.h = h;

    DecodeResources& res = planes.res;
    if (PlexaJPGD_GetMemSize(&info, res.mem) < 0 || Plexa_AllocMemTab(res.mem) < 0)
        return false;
    PlexaJpgdHandle handle = nullptr;
    if (PlexaJPGD_Create(&info, res.mem, &handle) < 0 || handle == nullptr)
        return false;
    const uint64_t d = uint64_t((h + 31) / 32 * 32) * uint64_t((w + 31) / 32 * 32);
    res.planes[0].size = 4 * d;
    res.planes[0].alignment = kPlaneAlignment;
    res.planes[0].base = Plexa_AlignedAlloc(size_t(4 * d), kPlaneAlignment);
    if (res.planes[0].base == nullptr)
        return false;
    PlexaJpegOutput& output = planes.output;
    std::memset(&output, 0, sizeof output);
    uint8_t* block = static_cast<uint8_t*>(res.planes[0].base);
    for (int i = 0; i < 4; ++i)
        output.plane[i] = block + i * d;
    if (PlexaJPGD_Process(handle, &input, &output) != PLEXA_JPGD_OK)
        return false;
    planes.grey = output.format == PLEXA_FMT_GREY;
    if (!planes.grey && (info.components != 3 || output.format == PLEXA_FMT_RGB))
        return false;

    const uint32_t code = output.sampling_code;
    planes.comps = planes.grey ? 1 : 3;
    for (int c = 0; c < planes.comps; ++c) {
        planes.hs[c] = samplingFactor(code, c, 0);
        planes.vs[c] = samplingFactor(code, c, 1);
        if (planes.hs[c] <= 0 || planes.vs[c] <= 0)
            return false;
        planes.hmax = planes.hs[c] > planes.hmax ? planes.hs[c] : planes.hmax;
        planes.vmax = planes.vs[c] > planes.vmax ? planes.vs[c] : planes.vmax;
    }
    for (int c = 0; c < planes.comps; ++c) {
        // A plane must hold every row and column the picture needs, inside its 4 d bytes.
        const uint64_t cols = (uint64_t(w) * planes.hs[c] + planes.hmax - 1) / planes.hmax;
        const uint64_t rows = (uint64_t(h) * planes.vs[c] + planes.vmax - 1) / planes.vmax;
        if (output.pitch[c] <= 0 || uint64_t(output.pitch[c]) < cols ||
            uint64_t(output.pitch[c]) * rows > 4 * d - uint64_t(output.plane[c] - block))
            return false;
    }
    return true;
}

// Row y of the picture as NV16: its luma (returned; a plane row, or lumaRow filled when the
// luma is subsampled) and its chroma written to cRow (w bytes each).
class Nv16Rows {
public:
    explicit Nv16Rows(const DecodedPlanes& planes) : p(planes)
    {
        for (int c = 0; c < p.comps; ++c) {
            columnOf[c].resize(size_t(p.w));
            for (int x = 0; x < p.w; ++x)
                columnOf[c][size_t(x)] = int(int64_t(x) * p.hs[c] / p.hmax);
        }
    }

    const uint8_t* luma(int y, uint8_t* lumaRow) const
    {
        const uint8_t* row = p.planeRow(0, y);
        if (p.hs[0] == p.hmax)
            return row;
        for (int x = 0; x < p.w; ++x)
            lumaRow[x] = row[columnOf[0][size_t(x)]];
        return lumaRow;
    }

    void chroma(int y, uint8_t* cRow) const
    {
        const int w = p.w;
        if (p.grey) {
            std::memset(cRow, 128, size_t(w));
            return;
        }
        const uint8_t* cb = p.planeRow(1, y);
        const uint8_t* cr = p.planeRow(2, y);
        if (p.is420()) { // one sample per pair: interleaved as they are
            int x = 0;
#if defined(__SSE2__)
            for (; x + 32 <= w; x += 32) {
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cb + (x >> 1)));
                const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cr + (x >> 1)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(cRow + x), _mm_unpacklo_epi8(b, r));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(cRow + x + 16), _mm_unpackhi_epi8(b, r));
            }
#endif
            for (; x + 1 < w; x += 2) {
                cRow[x] = cb[x >> 1];
                cRow[x + 1] = cr[x >> 1];
            }
            if (x < w)
                cRow[x] = cb[x >> 1];
            return;
        }
        const int* cbCol = columnOf[1].data();
        const int* crCol = columnOf[2].data();
        int x = 0;
        for (; x + 1 < w; x += 2) {
            // The pair's chroma: both pixels' samples averaged (equal samples for 4:2:x).
            cRow[x] = uint8_t((cb[cbCol[x]] + cb[cbCol[x + 1]] + 1) / 2);
            cRow[x + 1] = uint8_t((cr[crCol[x]] + cr[crCol[x + 1]] + 1) / 2);
        }
        if (x < w)
            cRow[x] = cb[cbCol[x]];
    }

    // Whether row y takes the same chroma as row y - 1.
    bool sameChromaAsAbove(int y) const
    {
        if (y == 0 || p.grey)
            return y != 0;
        for (int c = 1; c < 3; ++c)
            if (int64_t(y) * p.vs[c] / p.vmax != int64_t(y - 1) * p.vs[c] / p.vmax)
                return false;
        return true;
    }

private:
    const DecodedPlanes& p;
    std::vector<int> columnOf[3];
};

} // namespace

bool decodeJpegToNV16(uint8_t* out, uint64_t outSize, const uint8_t* jpeg, uint64_t jpegSize, int32_t expectedWidth,
                      int32_t expectedHeight)
{
    if (out == nullptr)
        return false;
    DecodedPlanes planes;
    if (!decodePlanes(planes, jpeg, jpegSize, expectedWidth, expectedHeight))
        return false;
    const int w = planes.w, h = planes.h;
    const uint64_t n = uint64_t(w) * uint64_t(h);
    if (outSize != 2 * n)
        return false;

    // One pass over the decoder's rows, straight into out: no planar copy in between.
    const Nv16Rows rows(planes);
    for (int y = 0; y < h; ++y) {
        uint8_t* yRow = out + uint64_t(y) * w;
        const uint8_t* luma = rows.luma(y, yRow);
        if (luma != yRow)
            std::memcpy(yRow, luma, size_t(w));
        uint8_t* cRow = out + n + uint64_t(y) * w;
        if (rows.sameChromaAsAbove(y))
            std::memcpy(cRow, cRow - w, size_t(w));
        else
            rows.chroma(y, cRow);
    }
    return true;
}

bool decodeJpegToRgb(uint8_t* out, uint64_t outSize, const uint8_t* jpeg, uint64_t jpegSize, Nv16RowToRgb rowToRgb,
                     int32_t expectedWidth, int32_t expectedHeight)
{
    if (out == nullptr || rowToRgb == nullptr)
        return false;
    DecodedPlanes planes;
    if (!decodePlanes(planes, jpeg, jpegSize, expectedWidth, expectedHeight))
        return false;
    const int w = planes.w, h = planes.h;
    if (outSize != 3 * uint64_t(w) * uint64_t(h))
        return false;
    const Nv16Rows rows(planes);
    std::vector<uint8_t> scratch(2 * size_t(w));
    uint8_t* lumaRow = scratch.data();
    uint8_t* chromaRow = scratch.data() + w;
    for (int y = 0; y < h; ++y) {
        if (!rows.sameChromaAsAbove(y))
            rows.chroma(y, chromaRow);
        rowToRgb(rows.luma(y, lumaRow), chromaRow, w, out + uint64_t(y) * w * 3);
    }
    return true;
}

} // namespace OndraSDK
