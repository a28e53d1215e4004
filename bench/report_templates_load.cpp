// 100 ".art" templates over the three kinds: the template manager from its constructor until
// the last row has arrived (its loading on the delayed-task thread, the rows made on the GUI
// thread), against the shell reading the same files' manifests, in the same run:
//   for f in */*.art; do unzip -p "$f" manifest.xml | xmllint --noout -; done
// The manager's run also reports the longest gap between the ticks of a 16 ms GUI timer while
// it loads, against a budget of 100 ms.
#include "app/ui/ExportReport/template/reporttemplatepackage.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "bench/bench_application.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kTemplates = 100;

Tarvik::TServer& application()
{
    static Tarvik::TServer& app = [] () -> Tarvik::TServer& {
        Tarvik::TServer& made = BenchApplication::server("report_templates_load", QStringLiteral("ReportTemplatesLoad"));
        // The missing shipped templates are reported at every start; not here.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return made;
    }();
    return app;
}

// A page-sized thumbnail of its own for each template.
QByteArray thumbnailPng(int seed)
{
    QImage image(300, 424, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(20, 20, 260, 30), QColor::fromHsv((seed * 37) % 360, 160, 210));
    QLinearGradient heat(QPointF(20, 70), QPointF(280, 230));
    heat.setColorAt(0, QColor(20 + seed % 50, 10, 110));
    heat.setColorAt(1, QColor(250, 220, 60 + seed % 100));
    painter.fillRect(QRect(20, 70, 260, 160), heat);
    for (int row = 0; row < 12; ++row)
        painter.drawLine(20, 250 + row * 12, 280, 250 + row * 12);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The data root with the 100 templates, made once.
struct Templates
{
    Templates()
    {
        application();
        LocationsSetting::setPublicUsersDir(root.path());
        LocationsSetting::setApplicationDirForTests(programDir.path());
        for (int i = 0; i < kTemplates; ++i) {
            const int kind = 1 + i % 3;
            Tarvik::ReportTemplatePackage package;
            package.setPath((LocationsSetting::reportTemplatesDir(kind) + QStringLiteral("template %1.art").arg(i))
                                .toStdString());
            QDir().mkpath(LocationsSetting::reportTemplatesDir(kind));
            const QByteArray content = QByteArray("<?xml version=\"1.0\"?>\n<Page seed=\"") + QByteArray::number(i) + "\"/>\n";
            const QByteArray png = thumbnailPng(i);
            const std::vector<char> contentBytes(content.constBegin(), content.constEnd());
            const std::vector<char> pngBytes(png.constBegin(), png.constEnd());
            ok = package.openWriter() &&
                 !package.addEntry(contentBytes, contentBytes.size(), Tarvik::ReportTemplatePackage::Content).id.empty() &&
                 !package.addEntry(pngBytes, pngBytes.size(), Tarvik::ReportTemplatePackage::Thumbnail).id.empty() &&
                 package.writeManifest() && package.closeWriter() && ok;
        }
    }
    QString dataDir() const { return LocationsSetting::reportTemplatesDir(1) + QStringLiteral(".."); }
    QTemporaryDir root;
    QTemporaryDir programDir;
    bool ok = true;
};

Templates& templates()
{
    static Templates made;
    return made;
}

int rows(Tarvik::ReportTemplateMgr& manager)
{
    int count = 0;
    for (int kind : {1, 2, 3})
        count += manager.templateModel(kind)->rowCount();
    return count;
}

void BM_TemplateMgr_LoadAll(benchmark::State& state)
{
    Templates& fixture = templates();
    if (!fixture.ok) {
        state.SkipWithError("templates not written");
        return;
    }
    qint64 longestGap = 0;
    for (auto _ : state) {
        QElapsedTimer tick;
        tick.start();
        qint64 gap = 0;
        QTimer timer;
        timer.setInterval(16);
        QObject::connect(&timer, &QTimer::timeout, [&tick, &gap] { gap = std::max(gap, tick.restart()); });
        timer.start();
        Tarvik::ReportTemplateMgr manager;
        while (rows(manager) < kTemplates)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        gap = std::max(gap, tick.elapsed());
        longestGap = std::max(longestGap, gap);
        state.PauseTiming();
        timer.stop();
        state.ResumeTiming();
    }
    state.counters["templates"] = kTemplates;
    state.counters["longest_gui_gap_ms"] = double(longestGap);
    state.counters["gap_budget_ratio"] = double(longestGap) / 100.0;
}
BENCHMARK(BM_TemplateMgr_LoadAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_UnzipXmllint_Peer(benchmark::State& state)
{
    Templates& fixture = templates();
    if (!fixture.ok) {
        state.SkipWithError("templates not written");
        return;
    }
    for (auto _ : state) {
        QProcess shell;
        shell.setWorkingDirectory(fixture.dataDir());
        shell.start(QStringLiteral("sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("for f in */*.art; do unzip -p \"$f\" manifest.xml | xmllint --noout -; done")});
        if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
            state.SkipWithError("unzip or xmllint failed");
    }
    state.counters["templates"] = kTemplates;
}
BENCHMARK(BM_UnzipXmllint_Peer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

