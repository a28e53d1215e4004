#include "tests/app/ui/uvcAnalyze/uvc_live_window.h"

#include "app/control/usb/usbdevice.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcconnectwidget.h"
#include "app/ui/uvcAnalyze/uvcrecordvideowidget.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "tests/app/control/usb/usb_test_support.h"
#include "tests/fixtures/posted_waits.h"

namespace UvcLive {

void LiveWindow::SetUp()
{
    UsbTests::resetSimulator();
    VexSim::setPace(VexSim::Pace::Step);
    Tarvik::USBDeviceManager::resetIdCounterForTests();
    Tarvik::UvcConnectWidget::setCompletionDelayForTests(0);
    BrixControl::Testing::clearModalCalls();
    auto fake = std::make_unique<UsbPlug::FakeMonitor>();
    plug = fake.get();
    devices = new Tarvik::USBDeviceManager(std::move(fake));
    ASSERT_TRUE(devices->init());
    ASSERT_TRUE(PostedWaits::waitFor([this] { return !devices->enumerationPending() && !devices->loginPending(); }));
}

void LiveWindow::TearDown()
{
    tab.reset();
    delete devices;
    devices = nullptr;
    VexSim::reset();
    Tarvik::UvcConnectWidget::setCompletionDelayForTests(1000);
}

void LiveWindow::plugCamera(uint32_t width, uint32_t height)
{
    VexSim::SimDevice camera = VexSim::standardDevice("LIVE-0001", width, height);
    if (cameraScene)
        camera.scene = *cameraScene;
    simNumber = VexSim::addDevice(camera);
    plug->plugIn();
    ASSERT_TRUE(PostedWaits::waitFor([this] { return !devices->enumerationPending() && !devices->loginPending(); }));
    ASSERT_NE(devices->device(1), nullptr);
    tab = std::make_unique<Tarvik::UVCAnalyzTabWindow>();
    ASSERT_TRUE(tab->initModule());
    mag = tab->manager();
    // Frames come only when a test pushes them: a stream is never taken as stalled, unless a
    // test asks for it.
    mag->setStallTimeoutForTests(0);
    // Every handled frame is 40 ms after the one before.
    mag->setClockForTests([this] { return clockMs + 40 * qint64(mag->handledFrames()); });
    QObject::connect(mag, &Tarvik::UvcAnalyzWidgetMag::signalStartTakingStream, [this] { events << "start"; });
    QObject::connect(mag, &Tarvik::UvcAnalyzWidgetMag::signalStopTakingStream, [this] { events << "stop"; });
    QObject::connect(mag, &Tarvik::UvcAnalyzWidgetMag::signalStartRVRecorderError,
                     [this] { events << "recorder-error"; });
}

bool LiveWindow::connectCamera()
{
    const int starts = events.count("start");
    mag->centralWidget()->connectWidget()->connectDevice(1);
    return PostedWaits::waitFor([&] {
        return events.count("start") > starts && mag->player() && VexSim::channelRunning(userId());
    });
}

bool LiveWindow::pushFrames(int n)
{
    for (int i = 0; i < n; ++i) {
        const uint64_t before = mag->handledFrames();
        if (!VexSim::pushFrames(userId(), 1))
            return false;
        if (!PostedWaits::waitFor([&] { return mag->handledFrames() > before; }))
            return false;
    }
    return true;
}

int32_t LiveWindow::userId() const
{
    Tarvik::USBDevice* camera = device();
    return camera ? int32_t(camera->userId()) : -1;
}

Tarvik::USBDevice* LiveWindow::device() const
{
    return devices ? devices->device(1) : nullptr;
}

void LiveRecordingWindow::SetUp()
{
    LiveWindow::SetUp();
    Os::TestControl::setFreeBytes(quint64(64) << 30);
}

void LiveRecordingWindow::TearDown()
{
    Os::TestControl::clearFreeBytes();
    LiveWindow::TearDown();
}

bool LiveRecordingWindow::recording() const
{
    return mag->centralWidget()->isRecording();
}

QString LiveRecordingWindow::toast() const
{
    BrixControl::CNomalMessage* message = mag->centralWidget()->toast();
    return message ? message->msgText() : QString();
}

void LiveRecordingWindow::startRecording(const QString& folder, uint32_t rate)
{
    mag->centralWidget()->recordWidget()->showRecordingUi();
    mag->onStartRVRecorder(folder, rate);
}

} // namespace UvcLive
