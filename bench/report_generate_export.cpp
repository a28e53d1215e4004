// A report made from the basket and written, offscreen: 50 content pages from 100 generated
// offline pictures (groups of two, a template with two picture cells) made by the client
// report generator, then exported by the report generator as an OpenDocument text. A 16 ms
// timer on the GUI thread ticks through both phases; the counter "gap_budget" is the longest
// time between two of its ticks over the 100 ms a user may wait for the window (target <= 1),
// "generate_gap_ms" and "export_gap_ms" the longest gaps of each phase.
#include "app/control/material/materialtakedmanager.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/document/clientreportgenerator.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportgenerator.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "app/control/library/collection/takedcollection.h"
#include "bench/report_editor_bench.h"
#include "core/app/tserver.h"
#include "rimage/OndraRImageV1.h"
#include "tests/fixtures/posted_waits.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

using namespace Tarvik;

// Setup takes pictures two at a time, so this has to be even. 100 pictures give 50 groups, and the
// literal 50 checked after the export must change with it.
constexpr int kPictures = 100;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The application object with its context, posting and worker pool in a temporary home; the
// pictures, their groups and the two-picture template.
struct Environment
{
    // Each early return leaves ready false, which the benchmark tests before it touches the groups
    // or the template.
    Environment()
    {
        // Qt picks its platform plugin while the application object is constructed, so the
        // environment has to be set before TServer is made.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        // Qt keeps references to argc and argv for as long as the application lives, hence statics
        // and not locals of this constructor.
        static int argc = 1;
        static char name[] = "report_generate_export";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<TServer>(argc, argv, QStringLiteral("CalidrexBench"), QStringLiteral("ReportGenerate"));
        app->createContext();
        app->installApplicationPointer();
        app->startContextThreads();
        TServer::registerFunctionType();
        app->createProcessers();
        registerReportCells();
        for (int i = 0; i < kPictures; i += 2) {
            std::vector<std::string> files;
            std::vector<ReportMaterialUrl> urls;
            for (int j = i; j < i + 2; ++j) {
                const QString path = dir.filePath(QStringLiteral("IR_%1.jpg").arg(j, 4, 10, QLatin1Char('0')));
                if (!ReportEditorBench::writeOfflinePicture(path, kWidth, kHeight, j + 1))
                    return;
                files.push_back(path.toStdString());
                urls.emplace_back(0, path);
            }
            // With i = 4 the group holds IR_0004.jpg and IR_0005.jpg, drawn from seeds 5 and 6;
            // files and urls list the same two paths in the same order.
            auto group = std::make_unique<MaterialGroup>(std::vector<unsigned>(), files, 1);
            group->setMaterialUrls(urls);
            groups.push_back(std::move(group));
        }
        ContentPageItemObj page(false);
        auto* chief = new RadiometricCellItem(30, 20);
        page.lineAt(0)->insertCell(chief);
        page.setChiefCell(chief);
        page.lineAt(1)->insertCell(new RadiometricCellItem(30, 20));
        ReportTemplateV2 art;
        const std::string templatePath = dir.filePath(QStringLiteral("Two.art")).toStdString();
        if (!art.save(&page, templatePath))
            return;
        // The template is read back from the saved file, so ready also depends on that file
        // loading again.
        pageTemplate.reset(ReportTemplate::createBySuffix(templatePath));
        ready = pageTemplate != nullptr;
    }

    QTemporaryDir dir;
    std::unique_ptr<TServer> app;
    std::vector<std::unique_ptr<MaterialGroup>> groups;
    std::unique_ptr<ReportTemplate> pageTemplate;
    // Default initializers run before the constructor body, so this exists before the TServer
    // does. A member that needs the application has to be made in the body, as pageTemplate is.
    TakedCollection collection{1, "basket"};
    bool ready = false;
};

Environment& environment()
{
    // Made once and never deleted, so no destructor of the application or its members runs during
    // static teardown. A failed setup is kept too: later calls return the same object with ready
    // false.
    static Environment* made = new Environment;
    return *made;
}

// The longest time between two ticks of a 16 ms GUI-thread timer while it lives.
class TickGap
{
public:
    // restart() returns the milliseconds since the previous tick and begins the next interval. If
    // the GUI thread is blocked for 250 ms, the tick comes late and longest becomes about 250. The
    // first interval counts from construction, so create this just before the work to be measured.
    TickGap()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            longest = std::max(longest, clock.restart());
        });
        clock.start();
        timer.start(16);
    }
    qint64 longest = 0;

private:
    QTimer timer;
    QElapsedTimer clock;
};

void BM_ReportGenerateAndExport(benchmark::State& state)
{
    Environment& env = environment();
    if (!env.ready) {
        state.SkipWithError("the pictures or the template could not be made");
        return;
    }
    double generateGap = 0;
    double exportGap = 0;
    for (auto _ : state) {
        // Declared outside the generation scope because the entries must outlive the generator:
        // the export below works on raw page pointers taken from them.
        std::vector<std::unique_ptr<EntryItem>> entries;
        {
            ClientReportGenerator generator;
            bool finished = false;
            // Connected before startGenerate so that no page is missed. The unique_ptr takes
            // ownership of each entry, and null entries are dropped.
            QObject::connect(&generator, &ClientReportGenerator::signalGeneratePage, [&](EntryItem* entry) {
                if (entry)
                    entries.emplace_back(entry);
            });
            QObject::connect(&generator, &ClientReportGenerator::signalGenerateReportFinished, [&] { finished = true; });
            ClientReportGenerateParam param;
            param.collection = &env.collection;
            // The key equals the number of pictures in each group and of picture cells in the
            // template. Template, groups and collection are lent as raw pointers and stay owned by
            // the environment.
            param.contentTemplates.insert(2, env.pageTemplate.get());
            for (const auto& group : env.groups)
                param.groups.push_back(group.get());
            TickGap gap;
            generator.startGenerate(param);
            if (!PostedWaits::waitFor([&] { return finished; }, 600000)) {
                state.SkipWithError("the generation did not finish");
                return;
            }
            generateGap = std::max(generateGap, double(gap.longest));
        }
        QList<ReportPageItemObj*> pages;
        // The cast is unchecked and relies on the generator emitting only entries whose content is
        // a report page.
        for (const auto& entry : entries)
            pages << static_cast<ReportPageItemObj*>(entry->contentItem()->toGraphicsObject());
        {
            ReportGenerator exporter;
            bool ended = false;
            bool success = false;
            QObject::connect(&exporter, &ReportGenerator::signalEndGenerateReport, [&](bool ok, const QString&) {
                ended = true;
                success = ok;
            });
            // A fresh TickGap keeps the export's gaps apart from those of generation.
            TickGap gap;
            exporter.exportDocument(env.dir.filePath(QStringLiteral("report.odt")), pages);
            // Fails after ten minutes without the end signal, or when that signal reports an
            // unsuccessful export.
            if (!PostedWaits::waitFor([&] { return ended; }, 600000) || !success) {
                state.SkipWithError("the export failed");
                return;
            }
            exportGap = std::max(exportGap, double(gap.longest));
        }
        if (pages.size() != 50)
            state.SkipWithError("not 50 pages");
    }
    state.counters["generate_gap_ms"] = generateGap;
    state.counters["export_gap_ms"] = exportGap;
    // The worse phase decides: gaps of 40 ms and 120 ms give 1.2, above the target of 1.
    state.counters["gap_budget"] = std::max(generateGap, exportGap) / 100.0;
}
BENCHMARK(BM_ReportGenerateAndExport)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
