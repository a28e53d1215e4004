// The synthetic raw frame of a hot picture (HotPicTakedMaterial::temperaturesToRaw16) of a
// 1280 x 1024 temperature matrix against NumPy doing the same work with its min/max pass,
// np.clip(np.rint((t - low) * scale * 0.1), 0, 16384).astype(np.uint16) (python3 started by
// the benchmark, timing its own loop), and against a plain std::minmax_element +
// std::transform in this binary. All single-threaded, each producing a new 16-bit frame.
#include "app/control/material/hotpictakedmaterial.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

// A smooth scene of about 18 .. 42 degrees, the same formula as the Python side.
float sceneValue(int x, int y)
{
    return 20.0f + 0.015f * float(x) + 0.004f * float(y) + 2.0f * float(std::sin(x * 0.01) * std::cos(y * 0.02));
}

const std::vector<float>& scene()
{
    static const std::vector<float> values = [] {
        std::vector<float> v(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                v[size_t(y) * kWidth + x] = sceneValue(x, y);
        return v;
    }();
    return values;
}

void BM_TemperaturesToRaw16(benchmark::State& state)
{
    OndraSDK::IRDataInfo info;
    info.width = kWidth;
    info.height = kHeight;
    info.data.assign(reinterpret_cast<const uint8_t*>(scene().data()), scene().size() * sizeof(float));
    for (auto _ : state) {
        OndraSDK::RawDataInfo raw = Tarvik::HotPicTakedMaterial::temperaturesToRaw16(info);
        benchmark::DoNotOptimize(raw.data.bytes());
    }
}
BENCHMARK(BM_TemperaturesToRaw16)->Unit(benchmark::kMillisecond);

// The plain C++ form of the same arithmetic.
void BM_MinmaxTransform(benchmark::State& state)
{
    const std::vector<float>& t = scene();
    for (auto _ : state) {
        const auto [lo, hi] = std::minmax_element(t.begin(), t.end());
        const double maxQ = std::trunc(double(*hi) * 8192.0) / 8192.0;
        const double minQ = std::trunc(double(*lo) * 8192.0) / 8192.0;
        const double half = (maxQ - minQ) * 0.5;
        const float low = float(minQ - half);
        const float scale = float(std::trunc(16384.0 / ((half + maxQ) - (minQ - half))));
        std::vector<uint16_t> out(t.size());
        std::transform(t.begin(), t.end(), out.begin(), [low, scale](float v) {
            const double r = std::round(double((v - low) * scale) * 0.1);
            return uint16_t(std::clamp(r, 0.0, 16384.0));
        });
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MinmaxTransform)->Unit(benchmark::kMillisecond);

const char* const kPython = R"(
import sys, time
import numpy as np
w, h, reps = 1280, 1024, int(sys.argv[1])
x = np.arange(w, dtype=np.float64)[None, :]
y = np.arange(h, dtype=np.float64)[:, None]
t = (20.0 + 0.015 * x.astype(np.float32) + 0.004 * y.astype(np.float32)
     + 2.0 * (np.sin(x * 0.01) * np.cos(y * 0.02))).astype(np.float32)
def raw16(t):
    lo, hi = float(t.min()), float(t.max())
    maxq, minq = int(hi * 8192) / 8192, int(lo * 8192) / 8192
    half = (maxq - minq) * 0.5
    low = minq - half
    scale = float(int(16384.0 / ((half + maxq) - low)))
    return np.clip(np.rint((t - np.float32(low)) * np.float32(scale) * 0.1), 0, 16384).astype(np.uint16)
raw16(t)
start = time.perf_counter()
for _ in range(reps):
    out = raw16(t)
print((time.perf_counter() - start) / reps)
)";

QString pythonWithNumpy()
{
    // Debian's interpreter carries python3-numpy; another python3 first on PATH may not.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

void BM_NumpyRaw16(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess python;
        python.start(pythonWithNumpy(), {QStringLiteral("-c"), QLatin1String(kPython), QStringLiteral("20")});
        if (!python.waitForFinished(600000) || python.exitCode() != 0) {
            state.SkipWithError("python3 with numpy failed");
            break;
        }
        state.SetIterationTime(python.readAllStandardOutput().trimmed().toDouble());
    }
}
BENCHMARK(BM_NumpyRaw16)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
