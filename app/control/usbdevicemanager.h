// The USB cameras of the whole run. The manager initialises the camera SDK at start-up,
// hears plug notifications through a hidden DevicePluggingWidget, enumerates the attached
// cameras whenever a device arrives or a window asks, turns the result into camera objects,
// drops cameras that went away, and announces both by signals. A camera keeps the id it got
// first while the program runs, also across unplugging and plugging again, whatever the
// letter case its serial number arrives in; no camera has id 0 ("no camera").
//
// The SDK sequences run on one camera lane (a single worker) one after another: each
// enumeration together with the probing of its new cameras, and each login with its
// retries. The GUI thread posts them and applies their results (it creates, stores and
// announces the camera objects and sets a login's state and user id). A request for an
// enumeration while one is queued or running makes exactly one more run afterwards.
// Other parts find the manager as the application object's child "USBDeviceManager".
#pragma once

#include "app/control/usb/usbdevice.h"
#include "platform/usbplug/usbplug.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

class CameraLane;

// Hidden, never shown and without a native window: re-emits the plug notifier's signals.
class DevicePluggingWidget : public QWidget
{
    Q_OBJECT
public:
    // Takes the monitor (null: a udev monitor; when that cannot be made, one warning is
    // logged and no notification ever arrives).
    explicit DevicePluggingWidget(std::unique_ptr<UsbPlug::Monitor> monitor = nullptr);
    ~DevicePluggingWidget() override;
    bool hasMonitor() const { return m_monitor != nullptr; }

signals:
    void signalDeviceInsert();
    void signalDevicePullingOut(QString strDevSerialName);

private:
    UsbPlug::Monitor* m_monitor = nullptr;   // a child of this widget
};

class USBDeviceManager : public QObject
{
    Q_OBJECT
public:
    explicit USBDeviceManager(std::unique_ptr<UsbPlug::Monitor> monitor = nullptr);
    // Stops the lane (queued tasks dropped, retry waits ended, the running task awaited),
    // then clears every camera and releases the SDK.
    ~USBDeviceManager() override;

    // Becomes the application object's child "USBDeviceManager" and initialises the SDK
    // (false: plug notifications stay unconnected, enumerations still run). On success the
    // cameras already attached are enumerated.
    bool init();

    USBDevice* device(muint32 id) const;
    QList<USBDevice*> devices() const;
    int deviceCount() const;
    // Puts a family object in place of the camera with its id; an object it does not store
    // (unknown id, or its serial number held by another camera) is deleted.
    void replaceDevice(USBDevice* device);
    bool removeDevice(muint32 id);
    bool clearAllDevices();
    bool clearAllDevicesLogged();
    bool reinitSdk();
    bool releaseSdk();

    // Posts a login of the camera (with its retries) to the lane; false when the camera is
    // unknown or a login is already pending. signalLoginFinished brings the outcome.
    bool loginDeviceAsync(muint32 id);
    bool loginPending() const { return m_loginPending; }
    bool enumerationPending() const { return m_enumPending; }

    // The counter new ids come from (process-wide) starts again at 0 (tests).
    static void resetIdCounterForTests();

signals:
    void signalUsbDeviceDetected(QList<muint32> ids);
    void signalUsbDeviceBreakOff(QList<muint32> ids);
    void signalBeginEnumDevice();
    void signalEndEnumDevice();
    // On the GUI thread, when an enumeration's result arrives (before it is applied).
    void signalEnumDeviceFinished(bool bRes, std::vector<USB_DEVICE_INFO> entries);
    // A login posted by loginDeviceAsync ended; the error is the lane's last error.
    void signalLoginFinished(muint32 id, bool ok, int errorModule, int errorCode);

public slots:
    bool onDeviceChanged();
    void onDeviceRemoved(QString strDevSerialNo);
    // Applies an enumeration result, probing new cameras on the calling thread.
    void onEnumDeviceFinished(bool bRes, std::vector<USB_DEVICE_INFO> entries);

protected:
    // Results of the camera lane arrive as posted calls.
    bool event(QEvent* event) override;

private:
    struct Probe
    {
        std::string serial;
        bool ok = false;
        USBDeviceSnapshot snapshot;
    };
    struct EnumResult
    {
        bool ok = false;
        std::vector<USB_DEVICE_INFO> entries;
        std::vector<Probe> probes;
    };

    void startEnumeration();
    void finishEnumeration(const EnumResult& result);
    void applyEnumeration(bool ok, const std::vector<USB_DEVICE_INFO>& entries, const std::vector<Probe>* probes);
    bool knowsSerial(const std::string& serial) const;
    muint32 rememberedId(const std::string& serial) const;
    void remember(muint32 id, const std::string& serial);

    QMap<muint32, USBDevice*> m_devices;
    QMap<muint32, std::string> m_remembered;
    struct SdkMarker {};
    std::unique_ptr<SdkMarker> m_sdkMarker;
    DevicePluggingWidget* m_plugWidget = nullptr;
    std::unique_ptr<CameraLane> m_lane;
    bool m_enumPending = false;
    bool m_enumAgain = false;
    bool m_loginPending = false;
};

// Serial numbers compare without regard to letter case.
bool sameSerial(const std::string& a, const std::string& b);

} // namespace Tarvik

// The start-up wiring names the manager without its namespace.
using Tarvik::USBDeviceManager;
