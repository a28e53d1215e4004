// JPEG decoding speed: our decoder against libjpeg-turbo, same inputs, same run.
// Both loops copy the stream into a scratch buffer first (ours compacts it in place).
//   taskset -c 1 build-rel/bench/jpeg_decode --benchmark_repetitions=10
#include "platform/cpu/plexa_cpu.h"
#include "engine/jpeg/plexa_jpgd.h"
#include "tests/fixtures/jpeg_fixtures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <stdexcept>
#include <vector>

extern "C" {
#include <jpeglib.h>
}
#ifdef CALIDREX_HAVE_TURBOJPEG
#include <turbojpeg.h>
#endif

namespace {

using jpegfix::Bytes;

// One generated test picture. A benchmark's first argument is an index into kInputs, so the same
// number selects the same picture for our decoder and for the peers.
struct Input {
    const char* name;
    int width;
    int height;
    bool progressive;
    bool arithmetic;
    int restart;
};

// Indexes 0 to 4 are written out again in the registrations of BM_Ours, BM_LibjpegTurboRaw and
// BM_TurboJpegYuvPlanes. A row added here runs only once those ranges include it, and an index
// past the end is not checked.
const Input kInputs[] = {
    {"baseline420_q90_640x512", 640, 512, false, false, 0},
    {"baseline420_q90_4000x3000", 4000, 3000, false, false, 0},
    {"progressive420_q90_1920x1080", 1920, 1080, true, false, 0},
    {"arithmetic420_q90_1920x1080", 1920, 1080, false, true, 0},
    {"baseline420_q90_1920x1080_restart64", 1920, 1080, false, false, 64},
};

// Encodes picture i on first use and keeps it, so encoding stays outside the timed loops and every
// decoder gets identical bytes. The returned reference stays valid while other pictures are added,
// because std::map does not move its elements on insertion.
const Bytes& stream(int i)
{
    static std::map<int, Bytes> cache;
    auto it = cache.find(i);
    if (it == cache.end()) {
        jpegfix::EncodeOptions o;
        o.width = kInputs[i].width;
        o.height = kInputs[i].height;
        o.quality = 90;
        o.progressive = kInputs[i].progressive;
        o.arithmetic = kInputs[i].arithmetic;
        o.restartInterval = kInputs[i].restart;
        it = cache.emplace(i, jpegfix::encode(o)).first;
    }
    return it->second;
}

// Our decoder created once for a stream's parameters, with preallocated planes.
struct OurDecoder {
    PlexaMemTab mem[2] = {};
    PlexaJpgdHandle handle = nullptr;
    // out.plane points into these vectors, so they must not be resized or reassigned once the
    // constructor has filled them.
    std::vector<uint8_t> planes[4];
    PlexaJpegOutput out{};

    // The order matters: the image info determines the memory sizes, the memory is allocated from
    // those, and creation needs both. The picture therefore fixes the decoder's dimensions, and
    // decode is meant for streams with the same parameters.
    explicit OurDecoder(const Bytes& jpeg)
    {
        // Works on a copy because the stream record takes a writable pointer, while the caller's
        // bytes are cached and used again for later runs.
        Bytes copy = jpeg;
        PlexaJpegStream s{copy.data(), int32_t(copy.size())};
        PlexaJpegImageInfo info{};
        PlexaJPGD_GetImageInfo(&s, &info);
        PlexaJPGD_GetMemSize(&info, mem);
        Plexa_AllocMemTab(mem);
        PlexaJPGD_Create(&info, mem, &handle);
        // Both dimensions are rounded up to a multiple of 32: 1920 x 1080 gives 1920 x 1088, or
        // 2088960 bytes. Each of the four planes gets this full size, so chroma fits whether it is
        // subsampled or 4:4:4.
        const size_t planeBytes = size_t((info.width + 31) / 32 * 32) * size_t((info.height + 31) / 32 * 32);
        for (int i = 0; i < 4; ++i) {
            planes[i].assign(planeBytes, 0);
            out.plane[i] = planes[i].data();
        }
    }
    ~OurDecoder() { Plexa_FreeMemTab(mem, 2); }
    int32_t decode(PlexaJpegStream* s) { return PlexaJPGD_Process(handle, s, &out); }
};

void BM_Ours(benchmark::State& state)
{
    // range(1) 0: the detected processor features; 1: scalar paths forced.
    if (state.range(1))
        plexa_cpu_control::setOverrideMask(0);
    const Bytes& jpeg = stream(int(state.range(0)));
    OurDecoder dec(jpeg);
    Bytes scratch(jpeg.size());
    PlexaJpegStream s{scratch.data(), int32_t(scratch.size())};
    for (auto _ : state) {
        std::memcpy(scratch.data(), jpeg.data(), jpeg.size());
        if (dec.decode(&s) != PLEXA_JPGD_OK) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(dec.planes[0].data());
    }
    // Reached after a failed decode too, since the loop is left with break and not return. A mask
    // left set would carry the scalar paths into the benchmarks that run afterwards.
    plexa_cpu_control::clearOverrideMask();
    state.SetLabel(std::string(kInputs[state.range(0)].name) + (state.range(1) ? " scalar" : ""));
}

// libjpeg requires that error_exit does not return, and its default handler ends the process.
// Throwing instead lets BM_LibjpegTurboRaw report the message as a skipped run.
[[noreturn]] void peerError(j_common_ptr cinfo)
{
    char msg[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, msg);
    throw std::runtime_error(msg);
}

// libjpeg-turbo raw-data decoding (accurate integer IDCT) into preallocated planes.
void BM_LibjpegTurboRaw(benchmark::State& state)
{
    const Bytes& jpeg = stream(int(state.range(0)));
    Bytes scratch(jpeg.size());
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    err.error_exit = peerError;
    jpeg_create_decompress(&d);
    std::vector<std::vector<uint8_t>> planes;
    std::vector<std::vector<JSAMPROW>> rows;
    // Raw output is addressed through three levels: one entry per component here, each pointing at
    // row pointers in rows, which point into planes.
    std::vector<JSAMPARRAY> arrays;
    try {
        for (auto _ : state) {
            std::memcpy(scratch.data(), jpeg.data(), jpeg.size());
            jpeg_mem_src(&d, scratch.data(), static_cast<unsigned long>(scratch.size()));
            jpeg_read_header(&d, TRUE);
            // These settings must come after jpeg_read_header, which resets them to defaults for
            // each picture, and before jpeg_start_decompress, which acts on them. Raw output skips
            // chroma upsampling and colour conversion.
            d.raw_data_out = TRUE;
            d.dct_method = JDCT_ISLOW;
            d.do_block_smoothing = FALSE;
            d.out_color_space = d.jpeg_color_space;
            jpeg_start_decompress(&d);
            const int n = d.num_components;
            // Allocated in the first iteration only, because the block layout is known once
            // decompression has started. Later iterations decode the same stream, so the sizes
            // still hold.
            if (planes.empty()) {
                planes.resize(size_t(n));
                rows.resize(size_t(n));
                arrays.resize(size_t(n));
                for (int c = 0; c < n; ++c) {
                    const size_t stride = size_t(d.MCUs_per_row) * d.comp_info[c].h_samp_factor * 8;
                    // Whole block rows are needed, not just the visible ones. For 4:2:0 at 1080
                    // lines there are 68 iMCU rows, giving 68 * 2 * 8 = 1088 luma rows and 544
                    // chroma rows.
                    const size_t height = size_t(d.total_iMCU_rows) * d.comp_info[c].v_samp_factor * 8;
                    planes[size_t(c)].assign(stride * height, 0);
                    for (size_t r = 0; r < height; ++r)
                        rows[size_t(c)].push_back(planes[size_t(c)].data() + r * stride);
                }
            }
            unsigned imcu = 0;
            // Each call delivers one iMCU row and advances output_scanline by its full height, 16
            // lines for 4:2:0. At 1080 lines the 68th call ends at 1088, which stops the loop.
            while (d.output_scanline < d.output_height) {
                for (int c = 0; c < n; ++c)
                    arrays[size_t(c)] = rows[size_t(c)].data() + size_t(imcu) * d.comp_info[c].v_samp_factor * 8;
                jpeg_read_raw_data(&d, arrays.data(), JDIMENSION(d.max_v_samp_factor * DCTSIZE));
                ++imcu;
            }
            // Returns the decompressor to its idle state, so the same object can read the next
            // iteration's header.
            jpeg_finish_decompress(&d);
            benchmark::DoNotOptimize(planes[0].data());
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    jpeg_destroy_decompress(&d);
    state.SetLabel(kInputs[state.range(0)].name);
}

#ifdef CALIDREX_HAVE_TURBOJPEG
void BM_TurboJpegYuvPlanes(benchmark::State& state)
{
    const Bytes& jpeg = stream(int(state.range(0)));
    Bytes scratch(jpeg.size());
    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, sub = 0, cs = 0;
    tjDecompressHeader3(tj, jpeg.data(), static_cast<unsigned long>(jpeg.size()), &w, &h, &sub, &cs);
    std::vector<uint8_t> planes[3];
    unsigned char* dst[3];
    for (int c = 0; c < 3; ++c) {
        // Stride 0 asks for rows without padding, which matches the null strides argument of the
        // decode call below.
        planes[c].assign(tjPlaneSizeYUV(c, w, 0, h, sub), 0);
        dst[c] = planes[c].data();
    }
    for (auto _ : state) {
        std::memcpy(scratch.data(), jpeg.data(), jpeg.size());
        if (tjDecompressToYUVPlanes(tj, scratch.data(), static_cast<unsigned long>(scratch.size()), dst, w, nullptr,
                                    h, 0) != 0) {
            state.SkipWithError(tjGetErrorStr2(tj));
            break;
        }
        benchmark::DoNotOptimize(dst[0]);
    }
    tjDestroy(tj);
    state.SetLabel(kInputs[state.range(0)].name);
}
BENCHMARK(BM_TurboJpegYuvPlanes)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
#endif

// 4:4:4 and RGB pictures of 1920 x 1080 converted to 4:2:0; range(1) 1 forces the scalar forms.
void BM_ConvertOutput(benchmark::State& state)
{
    if (state.range(1))
        plexa_cpu_control::setOverrideMask(0);
    jpegfix::EncodeOptions o;
    o.width = 1920;
    o.height = 1080;
    o.color = state.range(0) ? jpegfix::Color::RGB : jpegfix::Color::YCbCr;
    // One sample per block position for each component means no subsampling, so the conversion has
    // full-size chroma to reduce.
    o.h = {1, 1, 1};
    o.v = {1, 1, 1};
    Bytes jpeg = jpegfix::encode(o);
    OurDecoder dec(jpeg);
    PlexaJpegStream s{jpeg.data(), int32_t(jpeg.size())};
    // Decodes once before the loop, so only the conversion is timed. It reads the planes this call
    // filled through dec.out.
    dec.decode(&s);
    std::vector<uint8_t> y(1920 * 1080), u(960 * 540), v(960 * 540);
    uint8_t* dest[3] = {y.data(), u.data(), v.data()};
    for (auto _ : state) {
        // A fresh copy for each iteration, as the conversion takes a writable pointer and dec.out
        // must keep pointing at the decoded planes.
        PlexaJpegOutput out = dec.out;
        if (PlexaJPGD_ConvertOutput(dec.handle, &out, dest) != PLEXA_JPGD_OK) {
            state.SkipWithError("conversion failed");
            break;
        }
        benchmark::DoNotOptimize(y.data());
    }
    plexa_cpu_control::clearOverrideMask();
    state.SetLabel(std::string(state.range(0) ? "rgb" : "ycbcr444") + (state.range(1) ? " scalar" : " sse4.1"));
}

// decodeJpegToNV16 at 1080p against libjpeg-turbo's planes packed to NV16 the same way.
void BM_Nv16Ours(benchmark::State& state)
{
    jpegfix::EncodeOptions o;
    o.width = 1920;
    o.height = 1080;
    o.quality = 90;
    static const Bytes picture = jpegfix::encode(o);
    // NV16 holds a full luma plane and an equally large interleaved chroma plane: 2 * 1920 * 1080
    // = 4147200 bytes.
    std::vector<uint8_t> dst(size_t(2) * 1920 * 1080);
    for (auto _ : state) {
        if (decodeJpegToNV16(picture.data(), int32_t(picture.size()), dst.data(), int32_t(dst.size())) != 1) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(dst.data());
    }
}

void BM_Nv16Peer(benchmark::State& state)
{
    jpegfix::EncodeOptions o;
    o.width = 1920;
    o.height = 1080;
    o.quality = 90;
    static const Bytes picture = jpegfix::encode(o);
    Bytes scratch(picture.size());
    std::vector<uint8_t> dst(size_t(2) * 1920 * 1080);
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    err.error_exit = peerError;
    jpeg_create_decompress(&d);
    std::vector<uint8_t> planes[3];
    std::vector<JSAMPROW> rows[3];
    JSAMPARRAY arrays[3];
    const size_t strides[3] = {1920, 960, 960};
    for (int c = 0; c < 3; ++c) {
        // The 1080 lines rounded up to whole 16-line iMCU rows, 68 * 16 = 1088, and half of that
        // for chroma.
        const size_t height = c ? 544 : 1088;
        planes[c].assign(strides[c] * height, 0);
        for (size_t r = 0; r < height; ++r)
            rows[c].push_back(planes[c].data() + r * strides[c]);
    }
    for (auto _ : state) {
        std::memcpy(scratch.data(), picture.data(), picture.size());
        jpeg_mem_src(&d, scratch.data(), static_cast<unsigned long>(scratch.size()));
        jpeg_read_header(&d, TRUE);
        d.raw_data_out = TRUE;
        d.do_block_smoothing = FALSE;
        d.out_color_space = d.jpeg_color_space;
        jpeg_start_decompress(&d);
        unsigned imcu = 0;
        while (d.output_scanline < d.output_height) {
            for (int c = 0; c < 3; ++c)
                arrays[c] = rows[c].data() + size_t(imcu) * d.comp_info[c].v_samp_factor * 8;
            // The 16 lines are two 8-line blocks, the iMCU height of 4:2:0. This loop and the
            // fixed strides above depend on that sampling.
            jpeg_read_raw_data(&d, arrays, JDIMENSION(16));
            ++imcu;
        }
        jpeg_finish_decompress(&d);
        // The same packing: luma rows, then chroma rows 2y and 2y + 1 from row y.
        std::memcpy(dst.data(), planes[0].data(), size_t(1920) * 1080);
        uint8_t* chroma = dst.data() + size_t(1920) * 1080;
        // Only 540 of the 544 decoded chroma rows are used; the rest is block padding. The last
        // one, y = 539, fills output rows 1078 and 1079.
        for (int y = 0; y < 540; ++y) {
            uint8_t* row = chroma + size_t(2 * y) * 1920;
            for (int x = 0; x < 960; ++x) {
                row[2 * x] = planes[1][size_t(y) * 960 + x];
                row[2 * x + 1] = planes[2][size_t(y) * 960 + x];
            }
            std::memcpy(row + 1920, row, 1920);
        }
        benchmark::DoNotOptimize(dst.data());
    }
    jpeg_destroy_decompress(&d);
}

// Ten rows: each of the five pictures with detected processor features (0) and with scalar paths
// (1).
BENCHMARK(BM_Ours)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegTurboRaw)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertOutput)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nv16Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nv16Peer)->Unit(benchmark::kMillisecond);

} // namespace
