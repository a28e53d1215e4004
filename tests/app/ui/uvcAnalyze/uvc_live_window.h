// The live camera window on a simulated camera in step mode: the device manager with one
// standard camera, the tab window with its controller, and helpers that connect the camera
// through the connect panel, push frames and wait until the window handled them.
#pragma once

#include "app/control/usbdevicemanager.h"
#include "app/ui/uvcAnalyze/uvcanalyztabwindow.h"
#include "app/ui/uvcAnalyze/uvcanalyzwidgetmag.h"
#include "platform/usbplug/usbplug.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <optional>

namespace UvcLive {

class LiveWindow : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Plugs in a standard camera of the size and builds the window.
    void plugCamera(uint32_t width = 256, uint32_t height = 192);
    // Connects camera 1 through the connect panel and waits until its stream runs.
    bool connectCamera();
    // Pushes n frames one by one, each handled by the window before the next.
    bool pushFrames(int n);
    int32_t userId() const;
    Tarvik::USBDevice* device() const;

    Tarvik::USBDeviceManager* devices = nullptr;
    UsbPlug::FakeMonitor* plug = nullptr;
    std::unique_ptr<Tarvik::UVCAnalyzTabWindow> tab;
    Tarvik::UvcAnalyzWidgetMag* mag = nullptr;
    // "start", "stop" and "recorder-error" in the order the controller emitted them.
    QStringList events;
    qint64 clockMs = 0;
    // The simulator's number of the camera plugCamera added.
    int32_t simNumber = 0;
    // What the camera plugCamera adds shows (the simulator's own scene when unset).
    std::optional<VexSim::Scene> cameraScene;
};

// The window with room on the disk for recordings (64 GiB free for the window's own checks),
// and the steps of a recording.
class LiveRecordingWindow : public LiveWindow
{
protected:
    void SetUp() override;
    void TearDown() override;
    bool recording() const;
    // The text of the window's last note (empty when none is shown).
    QString toast() const;
    // A start as the recording panel asks for it: its recording look first.
    void startRecording(const QString& folder, uint32_t rate);
};

} // namespace UvcLive
