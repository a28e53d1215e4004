// The video page's temperature-matrix export through its manager: a generated 640 x 512, 30 fps
// ".hrv" of 300 frames with the global rule and a 160 x 128 rectangle, the rectangle's matrix
// exported for every frame through the whole path (the player's job, the frame ring, the CSV
// writer and its merge), the dialogs answered as a user confirms them. Its budget is the video's
// own pace: exporting may take as long as playing, 33.3 ms a frame. Counters:
//  - "fps": exported frames per second, from the request to the result on the page;
//  - "of33ms": the time per exported frame as a share of the 33.3 ms a frame has at 30 fps
//    (at most 1: the export is no slower than playing);
//  - "gap_ms": the largest gap between two runs of a 10 ms GUI timer during the export (the
//    GUI thread never waits for the job).
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "app/ui/videoAnalyz/videoexporttempmatrixdlg.h"
#include "app/ui/videoAnalyz/videosaveaspathcfgdlg.h"
#include "bench/video_bench_environment.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/ui/videoAnalyz/video_fixture.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace {

using namespace videobench;

std::vector<OndraSDK::MeasureRule> exportRules()
{
    using videotest::sceneRule;
    // The rectangle spans 160 x 128 pixels.
    return {sceneRule(1, 0, {{0, 0}, {kW - 1, kH - 1}}), sceneRule(4, 1, {{200, 160}, {359, 287}})};
}

void BM_VideoExport(benchmark::State& state)
{
    using namespace Tarvik;
    Environment& env = environment(exportRules());
    if (!env.written) {
        state.SkipWithError("the video could not be written");
        return;
    }
    const QString folder = env.dir.filePath(QStringLiteral("exports"));
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(QStringLiteral("matrix.csv"));
    double fps = 0, gap = 0;
    int runs = 0;
    for (auto _ : state) {
        OpenedPage page;
        VideoAnalyzWidgetMag& manager = page.manager;
        if (!page.open(env.video)) {
            state.SkipWithError("the video did not open");
            return;
        }
        // The rectangle alone, all frames, into the bench's folder.
        BrixControl::Testing::ScopedModalAnswerer answer([&](QDialog* dialog, const BrixControl::Testing::ModalCall& call) {
            if (qobject_cast<VideoExportTempMatrixDlg*>(dialog)) {
                if (auto* whole = dialog->findChild<QCheckBox*>(QStringLiteral("ruleSelectionWidget_0_0_Item")))
                    whole->setChecked(false);
                return BrixControl::Testing::clickConfirm()(dialog, call);
            }
            if (auto* names = qobject_cast<VideoSaveAsPathCfgDlg*>(dialog)) {
                names->videoPathSelectEdit()->setText(folder);
                names->fileNameEdit()->setText(QStringLiteral("matrix.csv"));
                dialog->done(QDialog::Accepted);
                return int(QDialog::Accepted);
            }
            dialog->reject();
            return 0;
        });
        QEventLoop loop;
        bool ok = false;
        QObject::connect(&manager, &VideoAnalyzWidgetMag::signalWriteResult, &loop, [&](bool result) { ok = result; });
        QObject::connect(&manager, &VideoAnalyzWidgetMag::signalExportTempButtonEnabled, &loop, &QEventLoop::quit);
        QTimer::singleShot(600000, &loop, &QEventLoop::quit);
        QElapsedTimer sinceTick;
        qint64 largestGap = 0;
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            largestGap = std::max(largestGap, sinceTick.restart());
        });
        QElapsedTimer elapsed;
        elapsed.start();
        manager.onExportTemp();
        // From here the job and the writer run while the GUI thread turns its loop.
        sinceTick.start();
        tick.start();
        loop.exec();
        tick.stop();
        const double seconds = elapsed.nsecsElapsed() / 1e9;
        if (!ok || QFileInfo(target).size() == 0) {
            state.SkipWithError("the export did not succeed");
            return;
        }
        QFile::remove(target);
        fps += kFrames / seconds;
        gap = std::max(gap, double(largestGap));
        ++runs;
        if (!PostedWaits::drainPosts()) {
            state.SkipWithError("the posted work did not finish");
            return;
        }
    }
    state.counters["fps"] = fps / runs;
    state.counters["of33ms"] = (1000.0 / (fps / runs)) / kFrameMs;
    state.counters["gap_ms"] = gap;
}
BENCHMARK(BM_VideoExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return videobench::runBenchmarks(argc, argv);
}
