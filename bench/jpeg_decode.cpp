// JPEG decoding speed: our decoder against libjpeg-turbo, same inputs, same run.
// Both loops copy the stream into a scratch buffer first (ours compacts it in place).
//   taskset -c 1 build-rel/bench/jpeg_decode --benchmark_repetitions=10
#include "engine/jpeg/plexa_jpgd.h"
#include "tests/fixtures/jpeg_fixtures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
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

struct Input {
    const char* name;
    int width;
    int height;
    bool progressive;
    bool arithmetic;
};

const Input kInputs[] = {
    {"baseline420_q90_640x512", 640, 512, false, false},
    {"baseline420_q90_4000x3000", 4000, 3000, false, false},
    {"progressive420_q90_1920x1080", 1920, 1080, true, false},
    {"arithmetic420_q90_1920x1080", 1920, 1080, false, true},
};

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
        it = cache.emplace(i, jpegfix::encode(o)).first;
    }
    return it->second;
}

void BM_Ours(benchmark::State& state)
{
    const Bytes& jpeg = stream(int(state.range(0)));
    Bytes scratch(jpeg.size());
    PlexaJpegStream s{scratch.data(), int32_t(scratch.size())};
    std::memcpy(scratch.data(), jpeg.data(), jpeg.size());
    PlexaJpegImageInfo info{};
    PlexaJPGD_GetImageInfo(&s, &info);
    PlexaMemTab mem[2];
    PlexaJPGD_GetMemSize(&info, mem);
    Plexa_AllocMemTab(mem);
    PlexaJpgdHandle h = nullptr;
    PlexaJPGD_Create(&info, mem, &h);
    const size_t planeBytes = size_t((info.width + 31) / 32 * 32) * size_t((info.height + 31) / 32 * 32);
    std::vector<uint8_t> planes[4];
    PlexaJpegOutput out{};
    for (int i = 0; i < 4; ++i) {
        planes[i].assign(planeBytes, 0);
        out.plane[i] = planes[i].data();
    }
    for (auto _ : state) {
        std::memcpy(scratch.data(), jpeg.data(), jpeg.size());
        const int32_t st = PlexaJPGD_Process(h, &s, &out);
        if (st != PLEXA_JPGD_OK) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(planes[0].data());
    }
    Plexa_FreeMemTab(mem, 2);
    state.SetLabel(kInputs[state.range(0)].name);
}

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
    std::vector<JSAMPARRAY> arrays;
    try {
        for (auto _ : state) {
            std::memcpy(scratch.data(), jpeg.data(), jpeg.size());
            jpeg_mem_src(&d, scratch.data(), static_cast<unsigned long>(scratch.size()));
            jpeg_read_header(&d, TRUE);
            d.raw_data_out = TRUE;
            d.dct_method = JDCT_ISLOW;
            d.do_block_smoothing = FALSE;
            d.out_color_space = d.jpeg_color_space;
            jpeg_start_decompress(&d);
            const int n = d.num_components;
            if (planes.empty()) {
                planes.resize(size_t(n));
                rows.resize(size_t(n));
                arrays.resize(size_t(n));
                for (int c = 0; c < n; ++c) {
                    const size_t stride = size_t(d.MCUs_per_row) * d.comp_info[c].h_samp_factor * 8;
                    const size_t height = size_t(d.total_iMCU_rows) * d.comp_info[c].v_samp_factor * 8;
                    planes[size_t(c)].assign(stride * height, 0);
                    for (size_t r = 0; r < height; ++r)
                        rows[size_t(c)].push_back(planes[size_t(c)].data() + r * stride);
                }
            }
            unsigned imcu = 0;
            while (d.output_scanline < d.output_height) {
                for (int c = 0; c < n; ++c)
                    arrays[size_t(c)] = rows[size_t(c)].data() + size_t(imcu) * d.comp_info[c].v_samp_factor * 8;
                jpeg_read_raw_data(&d, arrays.data(), JDIMENSION(d.max_v_samp_factor * DCTSIZE));
                ++imcu;
            }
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
BENCHMARK(BM_TurboJpegYuvPlanes)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_Ours)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegTurboRaw)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
