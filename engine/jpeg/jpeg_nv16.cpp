// JPEG to NV16: the decoder driven over one picture in memory, its planes (converted to 4:2:0
// first when needed) written row by row into NV16; plus the 4:2:0-to-NV16 step and a plane
// dump.
#include "platform/clock/plexa_clock.h"
#include "engine/jpeg/plexa_jpgd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void freeAligned(void* p)
{
    if (!p)
        return;
    void* raw = nullptr;
    std::memcpy(&raw, static_cast<uint8_t*>(p) - 8, sizeof raw);
    std::free(raw);
}

// Everything the routine allocates; released on every way out.
struct Resources {
    PlexaMemTab mem[2] = {};
    uint8_t* stream = nullptr;
    uint8_t* planes = nullptr;
    uint8_t* converted = nullptr;
    ~Resources()
    {
        std::free(converted);
        freeAligned(planes);
        std::free(stream);
        Plexa_FreeMemTab(mem, 2);
    }
};

// Copies rows of `width` bytes from a pitched plane into a packed one.
void packRows(uint8_t* dst, const uint8_t* src, int32_t pitch, int width, int rows)
{
    for (int r = 0; r < rows; ++r)
        std::memcpy(dst + size_t(r) * width, src + size_t(r) * pitch, size_t(width));
}

// Pitched 4:2:0 planes (even w and h) to NV16 in dst: the luma rows, then each chroma row
// interleaved (Cb at even, Cr at odd bytes) and repeated for the second row of its pair.
void planesToNv16(const uint8_t* y, const uint8_t* u, const uint8_t* v, const int32_t pitch[3], int w, int h,
                  uint8_t* dst)
{
    packRows(dst, y, pitch[0], w, h);
    uint8_t* chroma = dst + size_t(w) * size_t(h);
    const int cw = w / 2;
    for (int r = 0; r < h / 2; ++r) {
        const uint8_t* uRow = u + int64_t(r) * pitch[1];
        const uint8_t* vRow = v + int64_t(r) * pitch[2];
        uint8_t* row = chroma + size_t(2 * r) * w;
        for (int x = 0; x < cw; ++x) {
            row[2 * x] = uRow[x];
            row[2 * x + 1] = vRow[x];
        }
        std::memcpy(row + w, row, size_t(w));
    }
}

} // namespace

int32_t DEMO_YUV420P2NV16(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst)
{
    if (!src || !dst)
        return -1;
    const size_t n = size_t(width) * size_t(height);
    std::memcpy(dst, src, n);
    const uint8_t* u = src + n;
    const uint8_t* v = src + 2 * n;
    uint8_t* chroma = dst + n;
    const int cw = width / 2;
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* row = chroma + size_t(2 * y) * width;
        for (int x = 0; x < cw; ++x) {
            row[2 * x] = u[size_t(y) * cw + x];
            row[2 * x + 1] = v[size_t(y) * cw + x];
        }
        std::memcpy(row + width, row, size_t(width)); // the same chroma serves rows 2y and 2y + 1
    }
    return 1;
}

int32_t decodeJpegToNV16(const uint8_t* jpeg, int32_t jpeg_size, uint8_t* dst, int32_t dst_size)
{
    PlexaJpegOutput out;
    PlexaJpegImageInfo info;
    PlexaJpegStream stream;
    std::memset(&out, 0, sizeof out);
    std::memset(&info, 0, sizeof info);
    std::memset(&stream, 0, sizeof stream);
    Resources res;
    const int32_t size = (jpeg && jpeg_size > 0) ? jpeg_size : 0;
    res.stream = static_cast<uint8_t*>(std::malloc(size_t(size) + 1));
    if (!res.stream) {
        std::printf("DemoError: malloc stream.stream_buf failed.\n");
        return -1;
    }
    if (size)
        std::memcpy(res.stream, jpeg, size_t(size));
    stream.stream_buf = res.stream;
    stream.stream_len = size;

    PlexaJPGD_GetImageInfo(&stream, &info); // the record holds whatever was read
    const int64_t w2 = info.width & ~1;
    const int64_t h2 = info.height & ~1;
    if (2 * w2 * h2 > int64_t(dst_size < 0 ? 0 : dst_size)) {
        std::printf("DemoError: picture %dx%d does not fit dst_size %d.\n", info.width, info.height, dst_size);
        return -1;
    }
    int32_t st = PlexaJPGD_GetMemSize(&info, res.mem);
    if (st < 0) {
        std::printf("PlexaJPGD_GetMemSize fail!\n");
        return st;
    }
    st = Plexa_AllocMemTab(res.mem);
    if (st < 0) {
        std::printf("Plexa_AllocMemTab fail!\n");
        return st;
    }
    PlexaJpgdHandle handle = nullptr;
    st = PlexaJPGD_Create(&info, res.mem, &handle);
    if (st < 0) {
        std::printf("PlexaJPGD_Create fail!\n");
        return st;
    }
    const size_t c = size_t((info.height + 31) / 32 * 32) * size_t((info.width + 31) / 32 * 32);
    res.planes = static_cast<uint8_t*>(Plexa_AlignedAlloc(4 * c, 128));
    if (!res.planes) {
        std::printf("DemoError: malloc output_buf failed.\n");
        return 0;
    }
    for (int i = 0; i < 4; ++i)
        out.plane[i] = res.planes + i * c;

    st = PLEXA_JPGD_ERR_NULL;
    if (handle) {
        out.decoded_percent = 0;
        plexaClockMicros();
        st = PlexaJPGD_Process(handle, &stream, &out);
        plexaClockMicros();
    }
    if (st != PLEXA_JPGD_OK) {
        std::printf("PlexaJPGD_Process fail! result=0x%x\n", unsigned(st));
        return -1;
    }

    // Any sampling other than 4:2:0 is converted first; the planes are then read row by row
    // from row 0.
    const int w = int(w2);
    const int h = int(h2);
    const uint8_t* planeY = out.plane[0];
    const uint8_t* planeU = out.plane[1];
    const uint8_t* planeV = out.plane[2];
    int32_t pitch[3] = {out.pitch[0], out.pitch[1], out.pitch[2]};
    if (out.format != PLEXA_FMT_YUV420) {
        const size_t n = size_t(w) * size_t(h);
        res.converted = static_cast<uint8_t*>(std::malloc(n + n / 2 + 1));
        if (!res.converted) {
            std::printf("DemoError: malloc imageBuf failed.\n");
            return -1;
        }
        uint8_t* dest[3] = {res.converted, res.converted + n, res.converted + n + n / 4};
        st = PlexaJPGD_ConvertOutput(handle, &out, dest);
        if (st != PLEXA_JPGD_OK) {
            std::printf("PlexaJPGD_ConvertOutput fail! result=0x%x\n", unsigned(st));
            return -1;
        }
        planeY = dest[0];
        planeU = dest[1];
        planeV = dest[2];
        pitch[0] = w;
        pitch[1] = w / 2;
        pitch[2] = w / 2;
    }
    // The 2 W' H' bytes fit dst (checked above): the planes go straight into it, the same
    // bytes as packing them and converting the packed copy with DEMO_YUV420P2NV16, without
    // two frame-sized copies in between.
    if (dst)
        planesToNv16(planeY, planeU, planeV, pitch, w, h, dst);
    return 1;
}

namespace {

size_t writeRows(FILE* f, const uint8_t* plane, int32_t pitch, int width, int rows, size_t last)
{
    for (int r = 0; r < rows; ++r)
        last = std::fwrite(plane + int64_t(r) * pitch, 1, size_t(width), f);
    return last;
}

} // namespace

int32_t DEMO_DumpPlanes(int32_t width, int32_t rows, int32_t messageFormat, const PlexaJpegOutput* picture,
                        uint8_t* const planes[4], FILE* file)
{
    if (!picture || !planes || !file || width < 0 || rows < 0)
        return 0;
    const int32_t* p = picture->pitch;
    size_t last = 0;
    switch (uint32_t(picture->format)) {
    case 1:
        last = writeRows(file, planes[0], p[0], width, rows, last);
        break;
    case 103:
        last = writeRows(file, planes[0], p[0], width, rows, last);
        last = writeRows(file, planes[1], p[1], width / 2, rows, last);
        last = writeRows(file, planes[2], p[2], width / 2, rows, last);
        break;
    case 105:
        for (int i = 0; i < 3; ++i)
            last = writeRows(file, planes[i], p[i], width, rows, last);
        break;
    case 180:
        last = writeRows(file, planes[0], p[0], width, rows, last);
        last = writeRows(file, planes[1], p[1], width, rows / 2, last);
        last = writeRows(file, planes[2], p[2], width, rows / 2, last);
        break;
    case 181:
        last = writeRows(file, planes[0], p[0], width, rows, last);
        last = writeRows(file, planes[1], p[1], width / 2, rows, last);
        last = writeRows(file, planes[2], p[2], width, rows / 2, last);
        break;
    case 182:
        last = writeRows(file, planes[0], p[0], width, rows, last);
        last = writeRows(file, planes[1], p[1], width, rows / 2, last);
        last = writeRows(file, planes[2], p[2], width / 2, rows, last);
        break;
    case 500:
        for (int i = 0; i < 4; ++i)
            last = writeRows(file, planes[i], p[i], width, rows, last);
        break;
    case 0x22111100u:
        // 4:2:0, written row by row from row 0 like the other layouts.
        last = writeRows(file, planes[0], p[0], width, rows, last);
        last = writeRows(file, planes[1], p[1], width / 2, rows / 2, last);
        last = writeRows(file, planes[2], p[2], width / 2, rows / 2, last);
        break;
    default:
        std::printf("error: Unhandled pixel format 0x%x\n", unsigned(messageFormat));
        return 0;
    }
    return int32_t(last);
}
