// Per file, what the material library does to list a V1 picture (fileType, createImage
// as type 2, getImageFeatureInfo and getProductionInfo) against what a viewer spends on
// the same file as a plain JPEG (libexif on its thermal JPEG and a libjpeg-turbo decode of
// the 640 x 512 picture). 200 generated files: 640 x 512 thermal JPEG with Exif, 1920 x
// 1080 visible JPEG, both at quality 90, a 640 x 512 raw picture with its add lines and
// every section. Also reports the bytes allocated per input byte (every malloc, calloc
// and realloc of the process, counted by interposition).
#include "tests/fixtures/rimage_v1_fixture.h"

#include "rimage/OndraJPEG.h"

#include <benchmark/benchmark.h>
#include <libexif/exif-data.h>
#include <turbojpeg.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<uint64_t> g_allocated{0};
}

extern "C" void* malloc(size_t n)
{
    g_allocated.fetch_add(n, std::memory_order_relaxed);
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size)
{
    g_allocated.fetch_add(uint64_t(n) * size, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n)
{
    g_allocated.fetch_add(n, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
extern "C" void free(void* p) { __libc_free(p); }

namespace {

struct File
{
    std::vector<uint8_t> bytes;
    size_t thermalLength = 0;
};

const std::vector<File>& files()
{
    static const std::vector<File> all = [] {
        std::vector<File> made;
        for (uint32_t i = 0; i < 200; ++i) {
            rimage_fixtures::FullV1Values v;
            v.visibleWidth = 1920;
            v.visibleHeight = 1080;
            v1fix::PictureSpec spec = rimage_fixtures::rimageFullV1Spec(v);
            if (i > 0) {  // other pictures of the same kind
                spec.thermalJpeg = rimage_fixtures::rimageTaggedJpeg(640, 512, 100 + i, {v.dateTime, v.make, v.description, {}});
                if (i % 20 == 0)
                    spec.visibleJpeg = rimage_fixtures::rimageTaggedJpeg(1920, 1080, 1000 + i);
            }
            const v1fix::BuiltPicture built = v1fix::build(spec);
            made.push_back({built.bytes, built.thermalLength});
        }
        return made;
    }();
    return all;
}

void BM_LibraryListing(benchmark::State& state)
{
    using namespace OndraSDK;
    const auto& all = files();
    uint64_t bytes = 0;
    const uint64_t allocatedBefore = g_allocated.load();
    for (auto _ : state) {
        for (const File& f : all) {
            const BareBlock block(f.bytes.data(), f.bytes.size());
            const FileType type = fileType(block);
            std::unique_ptr<ThermalImage> picture(createImage(block, FileTypeOndraRImageV1));
            ImageFeatureInfo feature;
            getImageFeatureInfo(feature, block, FileTypeOndraRImageV1);
            ProductionInfo production;
            getProductionInfo(production, block, FileTypeOndraRImageV1);
            benchmark::DoNotOptimize(type);
            benchmark::DoNotOptimize(picture.get());
            bytes += f.bytes.size();
        }
    }
    state.counters["files/s"] = benchmark::Counter(double(state.iterations() * all.size()), benchmark::Counter::kIsRate);
    state.counters["alloc_per_input_byte"] = double(g_allocated.load() - allocatedBefore) / double(bytes);
}

void BM_ViewerExifAndDecode(benchmark::State& state)
{
    const auto& all = files();
    tjhandle tj = tjInitDecompress();
    std::vector<uint8_t> pixels(640 * 512 * 3);
    uint64_t bytes = 0;
    const uint64_t allocatedBefore = g_allocated.load();
    for (auto _ : state) {
        for (const File& f : all) {
            ExifData* exif = exif_data_new_from_data(f.bytes.data(), unsigned(f.thermalLength));
            benchmark::DoNotOptimize(exif);
            exif_data_unref(exif);
            tjDecompress2(tj, f.bytes.data(), static_cast<unsigned long>(f.thermalLength), pixels.data(), 640, 0, 512,
                          TJPF_RGB, 0);
            benchmark::DoNotOptimize(pixels.data());
            bytes += f.bytes.size();
        }
    }
    tjDestroy(tj);
    state.counters["files/s"] = benchmark::Counter(double(state.iterations() * all.size()), benchmark::Counter::kIsRate);
    state.counters["alloc_per_input_byte"] = double(g_allocated.load() - allocatedBefore) / double(bytes);
}

} // namespace

BENCHMARK(BM_LibraryListing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerExifAndDecode)->Unit(benchmark::kMillisecond);
