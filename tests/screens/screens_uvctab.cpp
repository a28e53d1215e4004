// The live camera tab window: without a camera; streaming a simulated 256 x 192 camera with
// three rules and the real-time curve shown (frames pushed before the grab); and recording.
#include "app/control/usbdevicemanager.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcanalyztabwindow.h"
#include "app/ui/uvcAnalyze/uvcanalyzwidgetmag.h"
#include "app/ui/uvcAnalyze/uvcconnectwidget.h"
#include "app/ui/uvcAnalyze/uvcinfrareddiagram.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/uvcAnalyze/uvcrecordvideowidget.h"
#include "core/app/tserver.h"
#include "core/posting/taskprocessers.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/os/osservices.h"
#include "platform/usbplug/usbplug.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/screens/gallery.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

using namespace Tarvik;

namespace {

// A device manager with one simulated camera in step mode (made before the window, whose
// connect panel finds it); it goes with the window.
USBDeviceManager* simulatedCamera()
{
    VexSim::reset();
    VexSim::setPace(VexSim::Pace::Step);
    USBDeviceManager::resetIdCounterForTests();
    UvcConnectWidget::setCompletionDelayForTests(0);
    auto fake = std::make_unique<UsbPlug::FakeMonitor>();
    UsbPlug::FakeMonitor* plug = fake.get();
    auto* devices = new USBDeviceManager(std::move(fake));
    if (!devices->init())
        return devices;
    const auto idle = [devices] { return !devices->enumerationPending() && !devices->loginPending(); };
    Screens::setUpStep(PostedWaits::waitFor(idle, 10000), QStringLiteral("the camera manager idle"));
    VexSim::addDevice(VexSim::standardDevice("GALLERY-0001", 256, 192));
    plug->plugIn();
    Screens::setUpStep(PostedWaits::waitFor(idle, 10000), QStringLiteral("the plugged camera logged in"));
    return devices;
}

// The task queues the program starts before its first window: the result dock fills its
// tables and parameter boxes in the GUI thread's free time, which the idle queue hands out.
void startTaskQueues()
{
    if (IdleProcesser::exists())
        return;
    if (auto* server = qobject_cast<TServer*>(QCoreApplication::instance())) {
        server->startContextThreads();
        server->createProcessers();
    }
}

UVCAnalyzTabWindow* tabWindow()
{
    startTaskQueues();
    auto* tab = new UVCAnalyzTabWindow;
    tab->setObjectName(QStringLiteral("UVC_ANALYSIS"));
    tab->initModule();
    tab->resize(1366, 768);
    return tab;
}

// The window streaming the simulated camera with three point rules, the curve shown and a
// second of frames.
UVCAnalyzTabWindow* streamingWindow(const QDateTime& now)
{
    USBDeviceManager* devices = simulatedCamera();
    UVCAnalyzTabWindow* tab = tabWindow();
    QObject::connect(tab, &QObject::destroyed, [devices] {
        delete devices;
        VexSim::reset();
        UvcConnectWidget::setCompletionDelayForTests(1000);
        UvcPreviewWidget::setClockForTests(nullptr);
    });
    UvcAnalyzWidgetMag* mag = tab->manager();
    // Frames come only when pushed: the stream is never taken as stalled.
    mag->setStallTimeoutForTests(0);
    UvcAnalyzeCentralWidget* central = mag->centralWidget();
    // Frames 40 ms apart on the gallery's clock: the rates and the curve's times are fixed.
    const qint64 start = now.toMSecsSinceEpoch();
    const auto frameClock = [mag, start] { return start + 40 * qint64(mag->handledFrames()); };
    mag->setClockForTests(frameClock);
    central->setClockForTests(frameClock);
    UvcPreviewWidget::setClockForTests(frameClock);
    central->connectWidget()->connectDevice(1);
    Screens::setUpStep(PostedWaits::waitFor([mag, devices] { return mag->player() && devices->device(1); }, 10000),
                       QStringLiteral("the camera connected and its player made"));
    const int32_t user = devices->device(1) ? int32_t(devices->device(1)->userId()) : -1;
    const auto push = [mag, user](int frames) {
        for (int i = 0; i < frames; ++i) {
            const uint64_t before = mag->handledFrames();
            if (!VexSim::pushFrames(user, 1) ||
                !PostedWaits::waitFor([mag, before] { return mag->handledFrames() > before; }, 10000))
                return;
        }
    };
    push(1);
    DiagramScene* scene = central->previewWidget()->infraredDiagram()->scene();
    const QPointF points[] = {{60, 50}, {128, 96}, {200, 150}};
    for (const QPointF& at : points) {
        auto* item = new PointMeasureItem(-1);
        item->setPos(at);
        scene->addMeasureItem(item);
    }
    // The first drawing is reported at once, the others half a second later.
    ParamSettingModel* params = mag->paramModel();
    Screens::setUpStep(PostedWaits::waitFor([params] { return params->getRuleMap().size() == 4; }, 10000),
                       QStringLiteral("the four rules of the camera"));
    central->onSetRealTimeCurveVisible();
    push(60);
    return tab;
}

// The streaming window recording into the home's "recordings".
UVCAnalyzTabWindow* recordingWindow(Screens::GalleryContext& context)
{
    UVCAnalyzTabWindow* tab = streamingWindow(context.now());
    const QString folder = context.homePath() + QStringLiteral("/recordings");
    QDir().mkpath(folder);
    Os::TestControl::setFreeBytes(quint64(64) << 30);
    // As the recording panel starts it: its recording look first.
    tab->manager()->centralWidget()->recordWidget()->showRecordingUi();
    tab->manager()->onStartRVRecorder(folder, 25);
    Os::TestControl::clearFreeBytes();
    return tab;
}

const bool uvctabRegistered = [] {
    Screens::registerScreen(QStringLiteral("UVCAnalyzTabWindow"), QStringLiteral("no-camera"),
                            [](Screens::GalleryContext&) { return tabWindow(); });
    Screens::registerScreen(QStringLiteral("UVCAnalyzTabWindow"), QStringLiteral("streaming"),
                            [](Screens::GalleryContext& context) { return streamingWindow(context.now()); });
    Screens::registerScreen(QStringLiteral("UVCAnalyzTabWindow"), QStringLiteral("recording"),
                            [](Screens::GalleryContext& context) { return recordingWindow(context); });
    // A recording ended by Disconnect: the window as before the recording, without a camera.
    Screens::registerScreen(QStringLiteral("UVCAnalyzTabWindow"), QStringLiteral("recording-ended-by-disconnect"),
                            [](Screens::GalleryContext& context) {
                                UVCAnalyzTabWindow* tab = recordingWindow(context);
                                tab->manager()->centralWidget()->connectWidget()->disconnectButton()->click();
                                return tab;
                            });
    return true;
}();

} // namespace
