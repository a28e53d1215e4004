// The matrix writer of the video temperature export, 100 frames of a 640 x 512 global rule,
// against numpy.savetxt(fmt='%.1f', delimiter=',') writing the same values (Debian's
// python3 with numpy started by the benchmark, timing its own write). Rates in MB/s of the
// file written.
#include "app/control/analysis/export/TempCsvWriters.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <thread>

using namespace Tarvik;

namespace {

// The numpy script further down repeats these three sizes as literals, so a change here has to be
// made there too or the two rates no longer cover the same values.
constexpr int kWidth = 640;
constexpr int kHeight = 512;
constexpr int kFrames = 100;

// The temperature of pixel i in frame f, in 1/8192 degree: 20.00 .. 59.99 degrees.
int32_t storedTemperature(int f, int i)
{
    // The cast drops the fraction, as np.trunc does in the numpy script. For f = 1, i = 1 the
    // remainder is 20, giving 20.2 * 8192 = 165478.4, stored as 165478.
    return static_cast<int32_t>((20.0 + ((i * 7 + f * 13) % 4000) * 0.01) * 8192);
}

const std::vector<std::shared_ptr<RuleStatistics>>& frames()
{
    // Built once, on the first call; every iteration then pushes these same records again.
    static const std::vector<std::shared_ptr<RuleStatistics>> made = [] {
        std::vector<std::shared_ptr<RuleStatistics>> all;
        for (int f = 0; f < kFrames; ++f) {
            auto record = std::make_shared<RuleStatistics>();
            // The same id keys ruleInfoMap, ruleIdVec and each frame's statistics map in the
            // benchmark below.
            record->ruleId = 1;
            record->points.resize(size_t(kWidth) * kHeight);
            for (int i = 0; i < kWidth * kHeight; ++i)
                record->points[size_t(i)].temperature = storedTemperature(f, i);
            all.push_back(record);
        }
        return all;
    }();
    return made;
}

void BM_MatrixWriter(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("matrix.csv"));
    ExportSetup setup;
    RuleDescription global;
    global.type = RuleType_Global;
    global.param.strName = "Global";
    setup.ruleInfoMap[1] = global;
    setup.frameInfo = MatrixFrameInfo::fromSize(kWidth, kHeight);
    setup.exportInfo.allFrames = true;
    setup.exportInfo.totalFrameCount = kFrames;
    setup.exportInfo.ruleIdVec = {1};
    // Builds the records ahead of the loop, so that their cost stays out of the measured time.
    frames();
    int64_t bytes = 0;
    for (auto _ : state) {
        // A new state for each iteration, because endReceived stays set once a run is over.
        auto exportState = std::make_shared<ExportState>();
        std::thread writer([&] { runMatrixWriter(exportState, setup, path); });
        for (int f = 0; f < kFrames; ++f) {
            auto info = std::make_shared<TempMartixInfo>();
            info->timeText = std::to_string(f);
            info->mapRuleID2Staticstics[1] = frames()[size_t(f)];
            // A push that returns false is tried again with the same frame, so none is skipped
            // when the writer lags behind.
            while (!exportState->push(info))
                std::this_thread::yield();
        }
        // Set only after the last push was accepted; the join then waits for the writer, so the
        // size is read from a finished file.
        exportState->endReceived.store(true);
        writer.join();
        bytes = QFileInfo(path).size();
    }
    state.counters["MB/s"] = benchmark::Counter(double(bytes) * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}
// The writing happens on another thread, so wall time is measured, and the rate counter divides by
// it.
BENCHMARK(BM_MatrixWriter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The arrays are ready before the clock starts, so interpreter start, imports and data set-up are
// not counted, while closing the file is. The output is "seconds bytes", split at the space below.
const char kNumpy[] = R"(
import sys, time
import numpy as np
w, h, frames = 640, 512, 100
i = np.arange(w * h, dtype=np.int64)
data = [np.trunc((20.0 + ((i * 7 + f * 13) % 4000) * 0.01) * 8192).astype(np.int32).reshape(h, w) / 8192.0
        for f in range(frames)]
start = time.perf_counter()
with open(sys.argv[1], 'w', newline='') as out:
    for f in range(frames):
        np.savetxt(out, data[f], fmt='%.1f', delimiter=',')
elapsed = time.perf_counter() - start
import os
print(elapsed, os.path.getsize(sys.argv[1]))
)";

void BM_NumpySavetxt(benchmark::State& state)
{
    // Debian's interpreter carries numpy (python3-numpy).
    QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo::exists(python))
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("numpy.csv"));
    double bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        QProcess process;
        process.start(python, {QStringLiteral("-c"), QLatin1String(kNumpy), path});
        // Also false when the interpreter cannot be started; a failed numpy import shows as a
        // non-zero exit code.
        if (!process.waitForFinished(1800000) || process.exitCode() != 0) {
            state.SkipWithError("python3 with numpy failed");
            break;
        }
        const QList<QByteArray> answer = process.readAllStandardOutput().trimmed().split(' ');
        const double elapsed = answer.value(0).toDouble();
        bytes = answer.value(1).toDouble();
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    if (seconds > 0)
        state.counters["MB/s"] = bytes * state.iterations() / 1e6 / seconds;
}
BENCHMARK(BM_NumpySavetxt)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
