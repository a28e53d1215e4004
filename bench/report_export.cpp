// Writing a 50-page report through the report writer - 100 pictures of 640 x 480, a 6 x 4
// table and a text on every page - as an OpenDocument text and as a PDF (offscreen), against
// LibreOffice converting the produced ODT to PDF (`soffice --headless --convert-to pdf`, wall
// time, a profile of its own made once before the runs). Ours runs as the program runs it:
// the pages are filled on the calling thread, the pictures' files and the package parts are
// written on the delayed-task thread; the PNG encoding of the ODT runs on the calling thread
// (the benchmark has no worker pool), which only makes ours slower. The counter
// "add_wait_budget" is the longest addResource call over the 100 ms a user may wait.
#include "app/ui/ExportReport/writer/reportwriter.h"
#include "core/posting/taskprocessers.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

using Tarvik::ReportWriter;

struct Setup {
    QTemporaryDir dir;
    QThread delayed;
    std::vector<QImage> pictures;
    Setup()
    {
        static int argc = 1;
        static char name[] = "report_export";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            new QGuiApplication(argc, argv);
        }
        delayed.start();
        createProcesserOn<DelayedProcesser>(&delayed);
        for (int i = 0; i < 100; ++i) {
            QImage image(640, 480, QImage::Format_RGB32);
            for (int y = 0; y < 480; ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < 640; ++x) {
                    const double t = 0.5 + 0.5 * std::sin((x + i * 7) * 0.02) * std::cos(y * 0.015);
                    const int v = int(t * 255);
                    line[x] = qRgb(v, (v * 3 + i) & 255, 255 - v);
                }
            }
            pictures.push_back(image);
        }
    }
};

Setup& setup()
{
    static Setup* made = new Setup;
    return *made;
}

// The whole report through the writer; the longest addResource call in ms.
double writeReport(const QString& path, bool* ok)
{
    Setup& s = setup();
    ReportWriter writer(path);
    double longest = 0;
    bool good = writer.write();
    writer.startPackage();
    for (int page = 0; page < 50; ++page) {
        writer.beginPage(3);
        writer.beginLine(1.0);
        ReportWriter::TextContent text;
        text.text = QStringLiteral("Inspection point %1: switchgear cabinet, north wall").arg(page + 1);
        writer.addText(text, ReportWriter::Format());
        writer.beginLine(0);
        ReportWriter::TableContent table;
        table.rows = 6;
        table.cols = 4;
        table.title = QStringLiteral("Measurements %1").arg(page + 1);
        for (int i = 0; i < 24; ++i)
            table.cells << QStringLiteral("%1.%2 °C").arg(20 + (page * 24 + i) % 60).arg(i % 10);
        ReportWriter::Format wide;
        wide.width = 16;
        writer.addTable(table, wide);
        writer.beginLine(0);
        for (int k = 0; k < 2; ++k) {
            QElapsedTimer timer;
            timer.start();
            ReportWriter::ImageContent image;
            image.url = writer.addResource(QSizeF(8, 6), s.pictures[size_t(page * 2 + k)]);
            longest = std::max(longest, timer.nsecsElapsed() / 1e6);
            ReportWriter::Format picture;
            picture.width = 8;
            picture.height = 6;
            writer.addImage(image, picture);
        }
    }
    good = writer.writeToFile() && good;
    good = writer.close() && good;
    *ok = good;
    return longest;
}

void runOurs(benchmark::State& state, const char* suffix)
{
    const QString path = setup().dir.filePath(QStringLiteral("ours.") + suffix);
    double longest = 0;
    for (auto _ : state) {
        bool ok = false;
        longest = std::max(longest, writeReport(path, &ok));
        if (!ok)
            state.SkipWithError("the report could not be written");
    }
    state.counters["add_wait_budget"] = longest / 100.0;
}

void BM_ReportOdt(benchmark::State& state)
{
    runOurs(state, "odt");
}
BENCHMARK(BM_ReportOdt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_ReportPdf(benchmark::State& state)
{
    runOurs(state, "pdf");
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_SofficePdf(benchmark::State& state)
{
    Setup& s = setup();
    const QString odt = s.dir.filePath(QStringLiteral("peer.odt"));
    bool ok = false;
    writeReport(odt, &ok);
    const QString profile = QStringLiteral("-env:UserInstallation=file://") + s.dir.filePath(QStringLiteral("profile"));
    auto convert = [&] {
        QProcess soffice;
        soffice.start(QStringLiteral("soffice"), {QStringLiteral("--headless"), QStringLiteral("--norestore"), profile,
                                                  QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                                  QStringLiteral("--outdir"), s.dir.filePath(QStringLiteral("peer")), odt});
        return soffice.waitForFinished(600000) && soffice.exitCode() == 0;
    };
    if (!ok || !convert()) // the profile is made here, outside the timed runs
        state.SkipWithError("soffice could not convert the report");
    for (auto _ : state)
        if (!convert())
            state.SkipWithError("soffice failed");
}
BENCHMARK(BM_SofficePdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
