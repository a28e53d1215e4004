// ExifAnalysis::parseBuffer over 1,000 in-memory EXIF JPEGs made by the fixture code,
// against libexif loading the same buffers, in one run. The peer is set up as a reader:
// exif_data_new, without EXIF_DATA_OPTION_FOLLOW_SPECIFICATION (whose fix-up adds missing
// entries, most of exif_data_new_from_data's time), then exif_data_load_data.
#include "app/control/offlinePic/exifanalysis.h"
#include "tests/fixtures/exif_fixtures.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <libexif/exif-data.h>

#include <memory>
#include <vector>

namespace {

const std::vector<std::vector<uint8_t>>& buffers()
{
    static const std::vector<std::vector<uint8_t>> all = [] {
        // QGuiApplication holds argc by reference and needs argv for its whole life, so these are
        // static like the application itself.
        static int argc = 1;
        static char name[] = "exif_bench";
        static char* argv[] = {name, nullptr};
        // The platform is chosen while the application is constructed, so this has to come first;
        // offscreen needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
        std::vector<std::vector<uint8_t>> made;
        for (int i = 0; i < 1000; ++i) {
            exiffix::ExifSpec spec;
            // The three remainders mix the flags in a pattern that repeats every 30 buffers:
            // buffer 0 sets only intel, buffer 1 only the other two. Of the 1000 buffers, 500 set
            // intel, 666 latitudeBeforeReference and 800 withGps.
            spec.intel = (i % 2) == 0;
            spec.latitudeBeforeReference = (i % 3) != 0;
            spec.withGps = (i % 5) != 0;
            made.push_back(exiffix::exifJpeg(spec));
        }
        return made;
    }();
    return all;
}

void BM_ExifAnalysis(benchmark::State& state)
{
    const auto& all = buffers();
    size_t found = 0;
    for (auto _ : state) {
        for (const auto& buffer : all) {
            // A new object for each buffer, so no field of an earlier picture can be counted
            // again.
            ExifAnalysis exif;
            if (exif.parseBuffer(buffer.data(), static_cast<uint32_t>(buffer.size())) == 0)
                found += exif.DateTimeOriginal.size();
        }
    }
    benchmark::DoNotOptimize(found);
    // One iteration parses the whole set, so the reported time is for 1000 pictures while the item
    // rate counts single ones.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(all.size()));
}
BENCHMARK(BM_ExifAnalysis)->Unit(benchmark::kMicrosecond);

void BM_LibExif(benchmark::State& state)
{
    const auto& all = buffers();
    size_t found = 0;
    for (auto _ : state) {
        for (const auto& buffer : all) {
            ExifData* data = exif_data_new();
            if (data) {
                // Cleared before the load, because the fix-up runs as part of loading.
                exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
                exif_data_load_data(data, buffer.data(), static_cast<unsigned int>(buffer.size()));
                found += exif_data_get_byte_order(data);
                // Drops the only reference, which frees the data, so the release is timed here as
                // the ExifAnalysis destructor is above.
                exif_data_unref(data);
            }
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(all.size()));
}
BENCHMARK(BM_LibExif)->Unit(benchmark::kMicrosecond);

} // namespace
