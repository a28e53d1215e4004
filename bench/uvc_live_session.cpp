// A whole live session: the live camera tab offscreen on a simulated standard camera streaming
// in real time at 30 frames a second (256 x 192, and 512 x 384 with super resolution), with the
// global rule and up to 32 drawn point rules, the chart panel and the real-time curve shown.
// The run lasts `--minutes` (default 0.5 so that scripts/bench stays short; the long check is
// `--minutes 10`).
//
// Counters: at the end of the session the simulator's frames so far are the cut; the session
// goes on until the player has delivered, the controller handled and the preview shown that
// many (the frames in flight drained, "drained" 1), then the stream stops. "generated" is the
// cut, "delivered", "handled" and "shown" the stages' counts up to it and "lost" the cut minus
// the smallest of them (must be 0); "queue_max" the largest number of frame signals waiting for
// the GUI thread at once during the session (aim at most 2); "gui_budget" the GUI thread's CPU
// time per handled frame up to the cut as a share of the 33.3 ms frame budget (aim at most 0.5);
// "rss_first_mb" the resident memory after the first minute (after half the run when it is
// shorter), "rss_end_mb" at the end of the session (before the stream stops) and "rss_growth"
// their ratio minus one: the gross growth, which includes the curve history the live chart is
// meant to hold (one sample of every curve each 100 ms, up to its capacity). "held_first_mb"
// and "held_end_mb" are that history at the same two moments: the entries of every rule
// curve's time, value and converted-value lists in the chart's model, 8 bytes each (a list
// reserves its storage once and touches its pages only as entries are written; the
// placeholder curve and the common time lists are full size from the start and not counted).
// "rss_net_growth" = (rss_end_mb - held_end_mb) / (rss_first_mb - held_first_mb) - 1, the
// growth net of the samples held (aim at most 0.05).
#include "app/control/usbdevicemanager.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/PublicChart/View/sourcedatamodel.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcanalyztabwindow.h"
#include "app/ui/uvcAnalyze/uvcanalyzwidgetmag.h"
#include "app/ui/uvcAnalyze/uvcconnectwidget.h"
#include "app/ui/uvcAnalyze/uvcinfrareddiagram.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "bench/material_bench_library.h"
#include "core/paths/locationssetting.h"
#include "platform/usbplug/usbplug.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>

#include <time.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tarvik;

double g_minutes = 0.5;
constexpr double kFrameSeconds = 1.0 / 30.0;

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The curve samples the live chart holds (MB): every rule curve's time and value lists and
// its converted values, 8 bytes an entry written (the lists' pages are touched only as they
// are written). The placeholder curve and the common time lists are full size from the start.
double heldCurveMb(UvcAnalyzeCentralWidget* central)
{
    const publicchartwork::AdvancedSequenceChart* chart = central->realtimeCurve();
    const publicchartwork::SourceDataModel* model = chart ? chart->model() : nullptr;
    if (!model)
        return 0;
    size_t entries = 0;
    for (const auto* lists : {&model->seriesTimes(), &model->seriesValues(), &model->convertedValues()}) {
        for (const auto& [key, list] : *lists)
            entries += key.empty() ? 0 : list.size();
    }
    return double(entries) * sizeof(double) / (1024.0 * 1024.0);
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the GUI thread's events until the condition holds or the time is over (waiting for
// events between checks, at most 5 ms at a time).
bool runUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void BM_UvcLiveSession(benchmark::State& state)
{
    Tarvik::TServer& app = MaterialBench::application("uvc_live_session");
    static QTemporaryDir data;
    LocationsSetting::setPublicUsersDir(data.path());
    const bool superResolution = state.range(0) != 0;
    VexSim::reset();
    VexSim::setPace(VexSim::Pace::RealTime);
    UvcConnectWidget::setCompletionDelayForTests(0);
    VexSim::SimDevice camera = VexSim::standardDevice("BENCH-0001", 256, 192, 30);
    camera.scene.rects = {OndraScene::RectShape{10, 10, 90, 60, 41.3}};
    camera.scene.hotSpot = OndraScene::HotSpot{20.0, 150.0, 12.0, 0.7, -0.3, 95.0};
    USBDeviceManager::resetIdCounterForTests();
    auto monitor = std::make_unique<UsbPlug::FakeMonitor>();
    UsbPlug::FakeMonitor* plug = monitor.get();
    auto devices = std::make_unique<USBDeviceManager>(std::move(monitor));
    // The connect panel finds the manager among the application's children.
    devices->setObjectName(QStringLiteral("USBDeviceManager"));
    devices->setParent(&app);
    if (!devices->init()) {
        state.SkipWithError("the device manager did not start");
        return;
    }
    runUntil([&] { return !devices->enumerationPending() && !devices->loginPending(); }, 10000);
    VexSim::addDevice(camera);
    plug->plugIn();
    if (!runUntil([&] { return !devices->enumerationPending() && !devices->loginPending() && devices->device(1); },
                  10000)) {
        state.SkipWithError("the simulated camera was not found");
        return;
    }
    auto tab = std::make_unique<UVCAnalyzTabWindow>();
    tab->resize(1600, 1000);
    tab->initModule();
    tab->show();
    UvcAnalyzWidgetMag* mag = tab->manager();
    UvcAnalyzeCentralWidget* central = mag->centralWidget();
    central->connectWidget()->connectDevice(1);
    const auto user = [&] { return devices->device(1) ? int32_t(devices->device(1)->userId()) : -1; };
    if (!runUntil([&] { return mag->player() && VexSim::channelRunning(user()) && mag->handledFrames() > 0; }, 10000)) {
        state.SkipWithError("the stream did not start");
        return;
    }
    if (superResolution)
        mag->onSetISROpened(true);
    // 32 point rules on a grid (the rule limit refuses those beyond it; "rules" tells how
    // many the player measures, the global rule included).
    DiagramScene* scene = central->previewWidget()->infraredDiagram()->scene();
    for (int i = 0; i < 32; ++i) {
        auto* point = new PointMeasureItem(-1);
        point->setPos(QPointF(12 + (i % 8) * 30, 12 + (i / 8) * 40));
        scene->addMeasureItem(point);
        QCoreApplication::processEvents();
    }
    if (!central->isRealtimeCurveVisible())
        central->onSetRealTimeCurveVisible();
    QCoreApplication::processEvents();

    const qint64 runMs = qint64(g_minutes * 60000);
    const qint64 firstMs = runMs >= 120000 ? 60000 : runMs / 2;
    double rssFirst = 0;
    double heldFirst = 0;
    double rssEnd = 0;
    double heldEnd = 0;
    uint64_t generated = 0;
    uint64_t delivered = 0;
    uint64_t handled = 0;
    uint64_t shown = 0;
    uint64_t handledAtCut = 0;
    double cpu = 0;
    bool drained = false;
    // Set-up (drawing the rules) is not part of the session's queue measure.
    runUntil([&] { return mag->pendingFrameReports() == 0; }, 5000);
    mag->resetMaxPendingFrameReports();
    const uint64_t handledBefore = mag->handledFrames();
    const double cpuBefore = threadCpuSeconds();
    for (auto _ : state) {
        // The GUI thread sleeps between events as in the program's own event loop.
        QEventLoop loop;
        QTimer::singleShot(int(firstMs), &loop, [&] {
            rssFirst = residentMb();
            heldFirst = heldCurveMb(central);
        });
        QTimer::singleShot(int(runMs), &loop, &QEventLoop::quit);
        loop.exec();
        // The cut: the simulator's frames so far. The session goes on until every stage has
        // passed them (the frames in flight drained), then the stream stops; later frames are
        // not counted.
        cpu = threadCpuSeconds() - cpuBefore;
        handledAtCut = mag->handledFrames();
        generated = VexSim::deliveredFrames(user());
        drained = runUntil(
            [&] {
                return mag->deliveredFrameRecords() >= generated && mag->handledFrames() >= generated &&
                       uint64_t(central->previewWidget()->shownPictureCount()) >= generated;
            },
            5000);
        delivered = std::min(generated, mag->deliveredFrameRecords());
        handled = std::min(generated, mag->handledFrames());
        shown = std::min(generated, uint64_t(central->previewWidget()->shownPictureCount()));
        // Both figures at one moment, at the end of the session before the stream stops.
        rssEnd = residentMb();
        heldEnd = heldCurveMb(central);
        mag->onStopTakeStream();
    }
    state.counters["generated"] = double(generated);
    state.counters["delivered"] = double(delivered);
    state.counters["handled"] = double(handled);
    state.counters["shown"] = double(shown);
    state.counters["lost"] = double(generated) - double(std::min({delivered, handled, shown}));
    state.counters["drained"] = drained ? 1 : 0;
    state.counters["queue_max"] = mag->maxPendingFrameReports();
    state.counters["gui_budget"] = handledAtCut > handledBefore ? cpu / double(handledAtCut - handledBefore) / kFrameSeconds : 0;
    state.counters["rules"] = double(mag->paramModel() ? mag->paramModel()->getRuleMap().size() : 0);
    state.counters["rss_first_mb"] = rssFirst;
    state.counters["rss_end_mb"] = rssEnd;
    state.counters["rss_growth"] = rssFirst > 0 ? rssEnd / rssFirst - 1 : 0;
    state.counters["held_first_mb"] = heldFirst;
    state.counters["held_end_mb"] = heldEnd;
    state.counters["rss_net_growth"] = rssFirst > heldFirst ? (rssEnd - heldEnd) / (rssFirst - heldFirst) - 1 : 0;
    tab.reset();
    devices.reset();
    VexSim::reset();
}
BENCHMARK(BM_UvcLiveSession)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // "--minutes N" is ours; the rest goes to Google Benchmark.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--minutes") == 0 && i + 1 < argc) {
            g_minutes = std::max(0.05, std::atof(argv[++i]));
            continue;
        }
        if (std::strncmp(argv[i], "--minutes=", 10) == 0) {
            g_minutes = std::max(0.05, std::atof(argv[i] + 10));
            continue;
        }
        rest.push_back(argv[i]);
    }
    int count = int(rest.size());
    rest.push_back(nullptr);
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
