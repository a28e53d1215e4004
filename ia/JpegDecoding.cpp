#include "ia/JpegDecoding.h"

#include "engine/jpeg/plexa_jpgd.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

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

} // namespace

bool decodeJpegToNV16(uint8_t* out, uint64_t outSize, const uint8_t* jpeg, uint64_t jpegSize, int32_t expectedWidth,
                      int32_t expectedHeight)
{
    if (out == nullptr || jpeg == nullptr || jpegSize == 0 || jpegSize > uint64_t(INT32_MAX))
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
    const uint64_t n = uint64_t(w) * uint64_t(h);
    if (outSize != 2 * n)
        return false;

    DecodeResources res;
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
    PlexaJpegOutput output;
    std::memset(&output, 0, sizeof output);
    uint8_t* block = static_cast<uint8_t*>(res.planes[0].base);
    for (int i = 0; i < 4; ++i)
        output.plane[i] = block + i * d;
    if (PlexaJPGD_Process(handle, &input, &output) != PLEXA_JPGD_OK)
        return false;
    const bool grey = output.format == PLEXA_FMT_GREY;
    if (!grey && (info.components != 3 || output.format == PLEXA_FMT_RGB))
        return false;

    // Where each component's sample of pixel (x, y) lies: its coded sampling against the
    // largest factors.
    const uint32_t code = output.sampling_code;
    const int comps = grey ? 1 : 3;
    int hs[3] = {1, 1, 1}, vs[3] = {1, 1, 1}, hmax = 1, vmax = 1;
    for (int c = 0; c < comps; ++c) {
        hs[c] = samplingFactor(code, c, 0);
        vs[c] = samplingFactor(code, c, 1);
        if (hs[c] <= 0 || vs[c] <= 0)
            return false;
        hmax = hs[c] > hmax ? hs[c] : hmax;
        vmax = vs[c] > vmax ? vs[c] : vmax;
    }
    for (int c = 0; c < comps; ++c) {
        // A plane must hold every row and column the picture needs, inside its 4 d bytes.
        const uint64_t cols = (uint64_t(w) * hs[c] + hmax - 1) / hmax;
        const uint64_t rows = (uint64_t(h) * vs[c] + vmax - 1) / vmax;
        if (output.pitch[c] <= 0 || uint64_t(output.pitch[c]) < cols ||
            uint64_t(output.pitch[c]) * rows > 4 * d - uint64_t(output.plane[c] - block))
            return false;
    }

    // Even-sized 4:2:0, the common case: packed planar 4:2:0, then the engine's 4:2:0-to-NV16
    // step.
    if (!grey && hs[0] == 2 && vs[0] == 2 && hs[1] == 1 && vs[1] == 1 && hs[2] == 1 && vs[2] == 1 && w % 2 == 0 &&
        h % 2 == 0) {
        // Y, then U at n and V at 2n as the conversion step reads them; filled before use.
        std::unique_ptr<uint8_t[]> planarBlock(new uint8_t[size_t(3 * n)]);
        uint8_t* planar = planarBlock.get();
        const int cw = w / 2, ch = h / 2;
        for (int y = 0; y < h; ++y)
            std::memcpy(planar + uint64_t(y) * w, output.plane[0] + int64_t(y) * output.pitch[0], size_t(w));
        for (int c = 1; c <= 2; ++c) {
            uint8_t* dst = planar + uint64_t(c) * n;
            for (int y = 0; y < ch; ++y)
                std::memcpy(dst + uint64_t(y) * cw, output.plane[c] + int64_t(y) * output.pitch[c], size_t(cw));
        }
        return DEMO_YUV420P2NV16(planar, w, h, out) == 1;
    }

    uint8_t* yOut = out;
    uint8_t* cOut = out + n;
    std::vector<int> columnOf[3];
    for (int c = 0; c < comps; ++c) {
        columnOf[c].resize(size_t(w));
        for (int x = 0; x < w; ++x)
            columnOf[c][size_t(x)] = int(int64_t(x) * hs[c] / hmax);
    }
    for (int y = 0; y < h; ++y) {
        const uint8_t* row[3];
        for (int c = 0; c < comps; ++c)
            row[c] = output.plane[c] + int64_t(int64_t(y) * vs[c] / vmax) * output.pitch[c];
        uint8_t* yRow = yOut + uint64_t(y) * w;
        if (hs[0] == hmax) {
            std::memcpy(yRow, row[0], size_t(w));
        } else {
            for (int x = 0; x < w; ++x)
                yRow[x] = row[0][columnOf[0][size_t(x)]];
        }
        uint8_t* cRow = cOut + uint64_t(y) * w;
        if (grey) {
            std::memset(cRow, 128, size_t(w));
            continue;
        }
        const int* cbCol = columnOf[1].data();
        const int* crCol = columnOf[2].data();
        int x = 0;
        for (; x + 1 < w; x += 2) {
            // The pair's chroma: both pixels' samples averaged (equal samples for 4:2:x).
            cRow[x] = uint8_t((row[1][cbCol[x]] + row[1][cbCol[x + 1]] + 1) / 2);
            cRow[x + 1] = uint8_t((row[2][crCol[x]] + row[2][crCol[x + 1]] + 1) / 2);
        }
        if (x < w)
            cRow[x] = row[1][cbCol[x]];
    }
    return true;
}

} // namespace OndraSDK
