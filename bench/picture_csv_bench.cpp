// The temperature-matrix CSV of the picture page, 1280 x 1024 with the global parameters and
// statistics (options 0, 2 and 3): our export from the snapshot to the committed file, against
// a plain C loop writing the same values with fprintf(f, "%.1f,", v) and "\r\n" per row, and
// against Python's csv.writer writing the same "%.1f" texts (python3 started by the benchmark,
// timing its own write loop as csv_bench does). Our export reports its peak heap growth: the
// program's allocations are counted through glibc's malloc entry points. Also the rule CSV of a
// 640 x 512 rectangle (512 records of 640 values).
#include "app/ui/MaterialTakedAnalyze/picturecsvrows.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

using namespace Tarvik;

// ---- heap accounting: every allocation of the process passes here ----
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void account(long long delta)
{
    const long long now = g_live.fetch_add(delta, std::memory_order_relaxed) + delta;
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

long long usable(void* pointer)
{
    return pointer ? static_cast<long long>(malloc_usable_size(pointer)) : 0;
}

} // namespace

extern "C" {
void* malloc(size_t size)
{
    void* p = __libc_malloc(size);
    account(usable(p));
    return p;
}
void* calloc(size_t count, size_t size)
{
    void* p = __libc_calloc(count, size);
    account(usable(p));
    return p;
}
void* realloc(void* pointer, size_t size)
{
    const long long before = usable(pointer);
    void* p = __libc_realloc(pointer, size);
    if (p || size == 0)
        account(usable(p) - before);
    return p;
}
void* memalign(size_t alignment, size_t size)
{
    void* p = __libc_memalign(alignment, size);
    account(usable(p));
    return p;
}
void* aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size)
{
    void* p = memalign(alignment, size);
    if (!p)
        return 12; // ENOMEM
    *out = p;
    return 0;
}
void free(void* pointer)
{
    account(-usable(pointer));
    __libc_free(pointer);
}
}

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

// 10.00 .. 89.99 degrees in 1/8192 degree, not on a 0.05 grid, so rounding is exercised.
int32_t storedTemperature(int i)
{
    return static_cast<int32_t>((10.0 + (int64_t(i) * 7919 % 80000) * 0.001) * 8192);
}

const PictureCsvSnapshot& snapshot()
{
    static const PictureCsvSnapshot made = [] {
        PictureCsvSnapshot s;
        s.options.globalMatrix = true;
        s.options.globalTempInfo = true;
        s.options.globalDetailInfo = true;
        s.labels.filePath = QStringLiteral("File path");
        s.labels.temperatureUnit = QStringLiteral("Temperature unit");
        s.labels.lengthUnit = QStringLiteral("Distance unit");
        s.labels.temperatureUnitName = QStringLiteral("Celsius");
        s.labels.lengthUnitSymbol = QStringLiteral("m");
        s.labels.global = QStringLiteral("Whole picture");
        s.labels.parameter = QStringLiteral("Parameters");
        s.labels.emissivity = QStringLiteral("Emissivity");
        s.labels.statistical = QStringLiteral("Statistics");
        s.width = kWidth;
        s.height = kHeight;
        s.hasRuleResults = s.hasRuleConfigs = s.hasGlobalTemperatures = true;
        s.emissivity = 0.95f;
        s.matrix.resize(size_t(kWidth) * kHeight);
        for (int i = 0; i < kWidth * kHeight; ++i)
            s.matrix[size_t(i)] = storedTemperature(i);
        return s;
    }();
    return made;
}

void BM_PictureCsv_Ours(benchmark::State& state)
{
    QTemporaryDir dir;
    PictureCsvSnapshot s = snapshot();
    s.path = dir.filePath(QStringLiteral("matrix.csv"));
    long long peakGrowth = 0;
    for (auto _ : state) {
        const long long live = g_live.load();
        g_peak.store(live);
        if (!writePictureCsv(s))
            state.SkipWithError("the export failed");
        peakGrowth = std::max(peakGrowth, g_peak.load() - live);
    }
    state.counters["peak_heap_MiB"] = double(peakGrowth) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PictureCsv_Ours)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PictureCsv_Fprintf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("fprintf.csv")).toLocal8Bit();
    const std::vector<int32_t>& matrix = snapshot().matrix;
    for (auto _ : state) {
        FILE* f = std::fopen(path.constData(), "wb");
        if (!f) {
            state.SkipWithError("cannot open the file");
            break;
        }
        const int32_t* v = matrix.data();
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                std::fprintf(f, "%.1f,", double(*v++) / 8192.0);
            std::fputs("\r\n", f);
        }
        std::fclose(f);
    }
}
BENCHMARK(BM_PictureCsv_Fprintf)->Unit(benchmark::kMillisecond)->Iterations(5);

// Python builds the same texts from the same values, then times only its writer loop.
const char* const kPython = R"(
import csv, sys, time
cols, rows, path = 1280, 1024, sys.argv[1]
def stored(i):
    return int((10.0 + (i * 7919 % 80000) * 0.001) * 8192)
table = [["%.1f" % (stored(r * cols + c) / 8192.0) for c in range(cols)] + [""] for r in range(rows)]
start = time.perf_counter()
with open(path, "w", newline="", encoding="utf-8") as f:
    w = csv.writer(f)
    for row in table:
        w.writerow(row)
print(time.perf_counter() - start)
)";

void BM_PictureCsv_PythonCsvWriter(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("python.csv"));
    for (auto _ : state) {
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QLatin1String(kPython), path});
        if (!python.waitForFinished(600000) || python.exitCode() != 0) {
            state.SkipWithError("python3 failed");
            break;
        }
        state.SetIterationTime(python.readAllStandardOutput().trimmed().toDouble());
    }
}
BENCHMARK(BM_PictureCsv_PythonCsvWriter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_RuleCsv_Rectangle640x512(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rule.csv"));
    std::vector<int32_t> values(size_t(640) * 512);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = storedTemperature(int(i));
    for (auto _ : state) {
        if (!writeRuleCsv(values, 512, 0, path))
            state.SkipWithError("the export failed");
    }
}
BENCHMARK(BM_RuleCsv_Rectangle640x512)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
