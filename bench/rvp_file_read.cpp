// The player's file input reading a 640 x 512, 25 fps, 300-frame video in blocks of
// 2 077 440 bytes (a callback that only counts), against cat FILE > /dev/null on the same
// file from the page cache; best of three each. Reports MB/s of both and the ratio.
#include "bench/rvp_bench_common.h"
#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <chrono>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

double fileIOSeconds(uint64_t* bytes)
{
    double best = 1e30;
    for (int r = 0; r < 3; ++r) {
        OndraSDK::ZelFileIO io;
        io.openFile(rvpbench::videoPath());
        uint64_t counted = 0;
        io.setDataCallBack([&](int64_t, const uint8_t*, int64_t n) {
            counted += uint64_t(n);
            return true;
        });
        const auto start = std::chrono::steady_clock::now();
        while (io.read(rvpbench::kReadBlock)) {
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        *bytes = counted;
    }
    return best;
}

void BM_FileInputAgainstCat(benchmark::State& state)
{
    qInstallMessageHandler(quiet);
    const double mb = double(rvpbench::videoSize()) / 1e6;
    rvpbench::warmUp();
    double cat = 0, ours = 0;
    uint64_t bytes = 0;
    for (auto _ : state) {
        cat = rvpbench::catSeconds();
        ours = fileIOSeconds(&bytes);
    }
    if (bytes != rvpbench::videoSize())
        state.SkipWithError("the file input did not deliver every byte");
    state.counters["cat_MBps"] = mb / cat;
    state.counters["zelfileio_MBps"] = mb / ours;
    state.counters["ratio_zelfileio_to_cat"] = cat / ours;
}

} // namespace

BENCHMARK(BM_FileInputAgainstCat)->Iterations(1)->Unit(benchmark::kMillisecond);
