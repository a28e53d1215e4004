// The report editor's summary refresh, offscreen: 100 content pages whose chief pictures are
// offline pictures written as files (320 x 240), and a summary page. The refresh opens every
// chief picture and fills the summary table. A 16 ms timer on the GUI thread ticks meanwhile;
// the counter "gap_budget" is the longest time between two of its ticks over the 100 ms a
// user may wait for the window (target <= 1), "gap_ms" that gap and "ms_per_picture" the wall
// time of the refresh per picture.
//
// Benchmarks:
// - BM_SummaryRefresh/0: the page menu's update (pictures opened on the worker pool);
// - BM_SummaryRefresh/1: the refresh of a new summary page (opened and analysed there);
// - BM_PeerOpenOnGuiThread: the peer, the same 100 pictures opened and their records made one
//   per free-time task on the GUI thread, then the table sized at once and filled one row per
//   free-time task, as a refresh that keeps its work on the GUI thread does it (same opening
//   call, same records, same table).
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "bench/gui_tick_gap.h"
#include "bench/report_editor_bench.h"
#include "core/posting/posting.h"
#include "tests/fixtures/posted_waits.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace Tarvik;

constexpr int kPictures = 100;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The application object with the registry and collections the editor finds, the pictures
// and an editor holding one content page per picture (its chief cell showing it) and a
// summary page.
struct Environment
{
    Environment()
    {
        ReportEditorBench::application(QDir(dir.path()), "report_summary_refresh",
                                       QStringLiteral("ReportSummaryRefresh"));
        for (int i = 0; i < kPictures; ++i) {
            const QString path = dir.filePath(QStringLiteral("IR_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            if (!ReportEditorBench::writeOfflinePicture(path, kWidth, kHeight, i + 1))
                return;
            paths.push_back(path.toStdString());
        }
        editor = std::make_unique<ExportReportWidget>();
        editor->init();
        editor->resize(1280, 800);
        editor->show();
        const std::vector<TakedMaterial*> made = MaterialTakedManager().createTakedMaterialsParallel(paths);
        for (TakedMaterial* material : made) {
            if (!material)
                return;
            auto* page = new ContentPageItemObj;
            if (page->lineCount() == 0)
                page->appendLine();
            auto* cell = new RadiometricCellItem(30, 20);
            page->lineAt(0)->insertCell(cell);
            cell->setTakedMaterial(material);
            page->setChiefCell(cell);
            if (!editor->appendEntryItem(editor->entryContainer(), new ContentPageEntryItem(page)))
                return;
        }
        auto* summary = new SummaryPageEntryItem;
        if (!editor->appendEntryItem(editor->entryContainer(), summary))
            return;
        summaryPage = dynamic_cast<SummaryPageItemObj*>(summary->contentItem());
        ready = summaryPage != nullptr && PostedWaits::drainPosts();
    }

    // Every run starts from a summary table without rows.
    [[nodiscard]] bool emptyTable()
    {
        summaryPage->fitRowCount({});
        return PostedWaits::drainPosts();
    }
    ProgressWidget* overlay() const { return editor->window()->findChild<ProgressWidget*>(); }

    QTemporaryDir dir;
    std::vector<std::string> paths;
    std::unique_ptr<ExportReportWidget> editor;
    SummaryPageItemObj* summaryPage = nullptr;
    bool ready = false;
};

// Dropped by main() after the run: the editor's widgets cannot go once exit() has begun (the
// application object, kept for the whole run, goes then).
std::unique_ptr<Environment> g_environment;

Environment& environment()
{
    if (!g_environment)
        g_environment = std::make_unique<Environment>();
    return *g_environment;
}

// Runs the refresh once per iteration from an empty table, with the GUI thread's tick gap
// measured; run starts it and tells whether every picture was listed once it was done.
void measure(benchmark::State& state, const std::function<bool(Environment&)>& run)
{
    Environment& env = environment();
    if (!env.ready) {
        state.SkipWithError("the pictures or the editor could not be made");
        return;
    }
    double gap = 0;
    double elapsed = 0;
    int iterations = 0;
    for (auto _ : state) {
        if (!env.emptyTable()) {
            state.SkipWithError("the table was not emptied");
            return;
        }
        QElapsedTimer clock;
        BenchGui::TickGap ticks;
        clock.start();
        const bool listed = run(env);
        elapsed += double(clock.elapsed());
        gap = std::max(gap, double(ticks.longest));
        ++iterations;
        if (!listed) {
            state.SkipWithError("the refresh did not list every picture");
            return;
        }
    }
    state.counters["gap_ms"] = gap;
    state.counters["gap_budget"] = gap / 100.0;
    state.counters["ms_per_picture"] = iterations > 0 ? elapsed / iterations / kPictures : 0.0;
}

void BM_SummaryRefresh(benchmark::State& state)
{
    const bool analysed = state.range(0) == 1;
    measure(state, [analysed](Environment& env) {
        if (analysed)
            env.editor->refreshChiefEntries();
        else
            env.editor->onUpdateSummaryPageItem();
        return PostedWaits::waitFor([&] { return !(env.overlay() && env.overlay()->isVisible()); }, 600000)
            && env.summaryPage->summaryItem->rowCount() == kPictures + 1;
    });
}
BENCHMARK(BM_SummaryRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeerOpenOnGuiThread(benchmark::State& state)
{
    measure(state, [](Environment& env) {
        auto records = std::make_shared<std::vector<SummaryEntry>>();
        for (const std::string& path : env.paths) {
            execOnIdle([path, records] {
                const std::vector<TakedMaterial*> made = MaterialTakedManager().createTakedMaterialsParallel({path});
                std::unique_ptr<TakedMaterial> material(made.empty() ? nullptr : made.front());
                SummaryEntry entry;
                materialEntryFromTakedMaterial(&entry, material.get());
                records->push_back(entry);
            });
        }
        // Then the table, as the refresh fills it: sized at once, one row per free-time task.
        bool filled = false;
        execOnIdle([&env, records, &filled] {
            QList<SummaryEntry*> entries;
            for (SummaryEntry& entry : *records)
                entries.append(&entry);
            env.summaryPage->fitRowCount(entries);
            env.summaryPage->setSummaryRows(entries, true);
            execOnIdle([&filled] { filled = true; });
        });
        return PostedWaits::waitFor([&] { return filled; }, 600000) && int(records->size()) == kPictures
            && env.summaryPage->summaryItem->rowCount() == kPictures + 1;
    });
}
BENCHMARK(BM_PeerOpenOnGuiThread)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return BenchApplication::runThenDrop(argc, argv, [] {
        const bool drained = !g_environment || PostedWaits::drainPosts();
        g_environment.reset();
        return drained;
    });
}
