// Per file, what the taken-material model does to list a V1 picture (fileType,
// getImageFeatureInfo and getProductionInfo of type 2, no picture object) against what a viewer spends on
// the same file as a plain JPEG without decoding pixels either: libexif on its thermal JPEG
// (exif_data_new without libexif's fix-up of missing entries, then exif_data_load_data) and
// libjpeg-turbo's header read of the 640 x 512 picture. 200 generated files: 640 x 512
// thermal JPEG with Exif, 1920 x 1080 visible JPEG, both at quality 90, a 640 x 512 raw
// picture with its add lines and every section. Also reports the bytes allocated per input
// byte (every malloc, calloc and realloc of the process, counted by interposition).
// Opening the picture (createImage, which copies its JPEGs and raw block into the picture)
// is not part of a listing; the "Open" row times it on its own.
//
// The first pass over the files of a process costs page faults on fresh memory: the
// "FirstPass" rows time it once for each side (registered first, run without interleaving
// by scripts/bench); the timed rows run one untimed pass first.
#include "tests/fixtures/rimage_v1_fixture.h"

#include "rimage/OndraJPEG.h"

#include <benchmark/benchmark.h>
#include <libexif/exif-data.h>
#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <thread>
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

File makeFile(uint32_t i)
{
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
    return {built.bytes, built.thermalLength};
}

const std::vector<File>& files()
{
    static const std::vector<File> all = [] {
        // Generated on several threads: the synthetic pictures take most of the program's time.
        std::vector<File> made(200);
        std::vector<std::thread> makers;
        const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
        for (unsigned t = 0; t < threads; ++t)
            makers.emplace_back([&made, t, threads] {
                for (uint32_t i = t; i < made.size(); i += threads)
                    made[i] = makeFile(i);
            });
        for (std::thread& maker : makers)
            maker.join();
        return made;
    }();
    return all;
}

uint64_t listAll()
{
    using namespace OndraSDK;
    uint64_t bytes = 0;
    for (const File& f : files()) {
        const BareBlock block(f.bytes.data(), f.bytes.size());
        const FileType type = fileType(block);
        ImageFeatureInfo feature;
        getImageFeatureInfo(feature, block, FileTypeOndraRImageV1);
        ProductionInfo production;
        getProductionInfo(production, block, FileTypeOndraRImageV1);
        benchmark::DoNotOptimize(type);
        benchmark::DoNotOptimize(feature.colorTag);
        benchmark::DoNotOptimize(production.shootTime);
        bytes += f.bytes.size();
    }
    return bytes;
}

uint64_t openAll()
{
    uint64_t bytes = 0;
    for (const File& f : files()) {
        std::unique_ptr<OndraSDK::ThermalImage> picture(
            OndraSDK::createImage(OndraSDK::BareBlock(f.bytes.data(), f.bytes.size()), OndraSDK::FileTypeOndraRImageV1));
        benchmark::DoNotOptimize(picture.get());
        bytes += f.bytes.size();
    }
    return bytes;
}

class ViewerPeer {
public:
    ViewerPeer() : tj(tjInitDecompress()) {}
    ~ViewerPeer() { tjDestroy(tj); }
    ViewerPeer(const ViewerPeer&) = delete;
    ViewerPeer& operator=(const ViewerPeer&) = delete;

    uint64_t listAll()
    {
        uint64_t bytes = 0;
        for (const File& f : files()) {
            ExifData* exif = exif_data_new();
            exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
            exif_data_load_data(exif, f.bytes.data(), unsigned(f.thermalLength));
            benchmark::DoNotOptimize(exif);
            exif_data_unref(exif);
            int w = 0, h = 0, subsampling = 0, colourspace = 0;
            tjDecompressHeader3(tj, f.bytes.data(), static_cast<unsigned long>(f.thermalLength), &w, &h, &subsampling,
                                &colourspace);
            benchmark::DoNotOptimize(w + h);
            bytes += f.bytes.size();
        }
        return bytes;
    }

private:
    tjhandle tj;
};

template <class List>
void timedListing(benchmark::State& state, List list, bool warmUp)
{
    if (warmUp)
        list();
    uint64_t bytes = 0;
    const uint64_t allocatedBefore = g_allocated.load();
    for (auto _ : state)
        bytes += list();
    state.counters["files/s"] =
        benchmark::Counter(double(state.iterations() * files().size()), benchmark::Counter::kIsRate);
    state.counters["alloc_per_input_byte"] = double(g_allocated.load() - allocatedBefore) / double(bytes);
}

void Listing_Ours(benchmark::State& state) { timedListing(state, [] { return listAll(); }, true); }

void Open_Ours(benchmark::State& state) { timedListing(state, [] { return openAll(); }, true); }

void Listing_Viewer(benchmark::State& state)
{
    ViewerPeer peer;
    timedListing(state, [&peer] { return peer.listAll(); }, true);
}

void FirstPass_Ours(benchmark::State& state)
{
    files();  // made before the pass, as the files of a real listing are on disk
    timedListing(state, [] { return listAll(); }, false);
}

void FirstPass_Viewer(benchmark::State& state)
{
    files();
    ViewerPeer peer;
    timedListing(state, [&peer] { return peer.listAll(); }, false);
}

} // namespace

BENCHMARK(FirstPass_Ours)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstPass_Viewer)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Listing_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(Listing_Viewer)->Unit(benchmark::kMillisecond);
BENCHMARK(Open_Ours)->Unit(benchmark::kMillisecond);
