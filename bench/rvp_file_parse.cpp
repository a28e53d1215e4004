// The file input (reads of 2 077 440 bytes) feeding the file parser (default ring), with
// parseStream and takePacket until the input is drained, on the 640 x 512, 25 fps, 300-frame
// video; against cat FILE > /dev/null (best of three) after a warm-up read. Reports MB/s of
// both, their ratio and the time per frame as a fraction of a 25 fps frame (40 ms).
#include "bench/rvp_bench_common.h"
#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"
#include "rvplayModule/stream/zelStreamParser/byteInParser/ZelRawParser.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <chrono>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Seconds to parse the whole file; the packets taken go to `frames`.
double parseSeconds(uint64_t* frames)
{
    OndraSDK::ZelFileIO io;
    OndraSDK::ZelRawParser parser;
    parser.setDataConfig(std::make_shared<OndraSDK::ZelRVDataConfig>());
    io.openFile(rvpbench::videoPath());
    const auto start = std::chrono::steady_clock::now();
    parser.setStreamIO(&io);
    uint64_t taken = 0;
    OndraSDK::RVPacket packet;
    for (;;) {
        const bool read = io.read(rvpbench::kReadBlock);
        while (parser.parseStream())
            while (parser.takePacket(packet))
                ++taken;
        if (!read && io.isEnd() && parser.isInputDrained())
            break;
    }
    *frames = taken;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FileParserAgainstCat(benchmark::State& state)
{
    qInstallMessageHandler(quiet);
    const double mb = double(rvpbench::videoSize()) / 1e6;
    rvpbench::warmUp();
    double cat = 0, ours = 1e30;
    uint64_t frames = 0;
    for (auto _ : state) {
        cat = rvpbench::catSeconds();
        for (int r = 0; r < 3; ++r)
            ours = std::min(ours, parseSeconds(&frames));
    }
    if (frames != rvpbench::kFrames)
        state.SkipWithError("the parser did not deliver every frame");
    state.counters["cat_MBps"] = mb / cat;
    state.counters["parser_MBps"] = mb / ours;
    state.counters["ratio_parser_to_cat"] = cat / ours;
    state.counters["frame_time_of_40ms"] = ours / double(rvpbench::kFrames) / 0.040;
}

} // namespace

BENCHMARK(BM_FileParserAgainstCat)->Iterations(1)->Unit(benchmark::kMillisecond);
