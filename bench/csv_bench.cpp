// CSVHelper::writeCsv of a 1280x1024 table of "%.2f" texts against Python's csv.writer
// writing the same table (python3 started by the benchmark, timing its own write loop).
#include "core/files/csvhelper.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kColumns = 1280;
constexpr int kRows = 1024;

// Texts repeat after 100000 cells: row 78, column 160 (78 * 1280 + 160 = 100000) gives 0.00 again,
// and the largest is 14285.57. The Python script repeats this formula and the table size, so a
// change here must be made there too.
QString cellText(int row, int column)
{
    return QString::number((row * kColumns + column) % 100000 / 7.0, 'f', 2);
}

const QList<QStringList>& table()
{
    // Built on the first call and kept, so a caller that fetches the table before its timed loop
    // keeps the building out of the measurement.
    static const QList<QStringList> rows = [] {
        QList<QStringList> made;
        for (int r = 0; r < kRows; ++r) {
            QStringList row;
            row.reserve(kColumns);
            for (int c = 0; c < kColumns; ++c)
                row << cellText(r, c);
            made << row;
        }
        return made;
    }();
    return rows;
}

void BM_WriteCsv(benchmark::State& state)
{
    const QList<QStringList>& rows = table();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    for (auto _ : state) {
        if (CSVHelper::writeCsv(rows, path) != 0)
            state.SkipWithError("writeCsv failed");
    }
}
BENCHMARK(BM_WriteCsv)->Unit(benchmark::kMillisecond)->Iterations(5);

// Python builds the same texts, then times only its writer loop and prints the seconds.
const char* const kPython = R"(
import csv, sys, time, os
cols, rows, path = 1280, 1024, sys.argv[1]
table = [["%.2f" % ((r * cols + c) % 100000 / 7.0) for c in range(cols)] for r in range(rows)]
start = time.perf_counter()
with open(path, "w", newline="", encoding="utf-8") as f:
    w = csv.writer(f)
    for row in table:
        w.writerow(row + [""])
print(time.perf_counter() - start)
)";

void BM_PythonCsvWriter(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("python.csv"));
    for (auto _ : state) {
        QProcess python;
        // With -c, the script finds the path in sys.argv[1].
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QLatin1String(kPython), path});
        // The wait also returns false when python3 cannot be started, or after ten minutes.
        // Leaving the loop here means no time is set for a failed run.
        if (!python.waitForFinished(600000) || python.exitCode() != 0) {
            state.SkipWithError("python3 failed");
            break;
        }
        // The printed seconds become the iteration's time, as UseManualTime below requires, so
        // interpreter start-up and table building are not counted.
        state.SetIterationTime(python.readAllStandardOutput().trimmed().toDouble());
    }
}
BENCHMARK(BM_PythonCsvWriter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
