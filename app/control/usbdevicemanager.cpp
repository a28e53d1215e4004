/*
 * Keeps the attached cameras, keyed by number, in step with plug events and announces changes by
 * signals. Enumeration and login run on the camera lane with copied data, and their results come
 * back through PostedCall, so m_devices is changed only on the manager's side. A plug event leads
 * through startEnumeration and finishEnumeration to applyEnumeration, which drops missing cameras
 * before it adds new ones. A camera that returns gets its former number from m_remembered. init
 * has to come first, because onDeviceChanged refuses to work without the SDK marker.
 */
#include "app/control/usbdevicemanager.h"

#include "app/control/usb/cameralane.h"
#include "core/app/tserver.h"
#include "core/posting/postedcall.h"
#include "platform/usbplug/usbplug.h"
#include "tasks/lasterror.h"

#include <QDebug>
#include <QPointer>

#include <atomic>

namespace Tarvik {

namespace {

// Shared by all managers in the process. It is incremented before use, so the first number is 1
// and 0 can mean "no number".
std::atomic<muint32> g_idCounter{0};

// Changes only the ASCII letters A to Z, independent of the locale.
std::string lowerCase(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

} // namespace

// Serial numbers match regardless of letter case: "Ab12" equals "aB12". The size test avoids
// making two copies when the lengths already differ.
bool sameSerial(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && lowerCase(a) == lowerCase(b);
}

// ---- DevicePluggingWidget ----

DevicePluggingWidget::DevicePluggingWidget(std::unique_ptr<UsbPlug::Monitor> monitor)
{
    // A monitor passed in takes precedence; the udev monitor is created only when none was given.
    if (!monitor)
        monitor = UsbPlug::UdevMonitor::create();
    if (!monitor)
        return;   // the monitor's creation logged why
    // Ownership passes from the unique_ptr to the Qt parent, which deletes the monitor together
    // with this widget.
    m_monitor = monitor.release();
    m_monitor->setParent(this);
    connect(m_monitor, &UsbPlug::Monitor::deviceAdded, this, &DevicePluggingWidget::signalDeviceInsert);
    connect(m_monitor, &UsbPlug::Monitor::deviceRemoved, this, &DevicePluggingWidget::signalDevicePullingOut);
}

DevicePluggingWidget::~DevicePluggingWidget() = default;

// ---- USBDeviceManager ----

USBDeviceManager::USBDeviceManager(std::unique_ptr<UsbPlug::Monitor> monitor)
    : m_plugWidget(new DevicePluggingWidget(std::move(monitor))), m_lane(std::make_unique<CameraLane>())
{
    registerUsbDeviceInfoTypes();
    qRegisterMetaType<QList<muint32>>("QList<muint32>");
    qRegisterMetaType<muint32>("muint32");
}

USBDeviceManager::~USBDeviceManager()
{
    // The source of plug events goes first, so no new enumeration can be queued while the lane is
    // shut down.
    delete m_plugWidget;
    m_plugWidget = nullptr;
    // No camera task outlives the manager: the queue is dropped, a retry wait ends at once
    // and the running task is awaited; its result, posted to this object, is never delivered.
    VexUSBSdkInterface::stopWaits();
    // Must come before the cameras are cleared and the SDK is released, since a running task may
    // still be using the SDK.
    m_lane->stop();
    VexUSBSdkInterface::allowWaits();
    // Logging out needs a working SDK, so this precedes releaseSdk.
    if (!clearAllDevices())
        qWarning() << "Clear All USB Device Failed.";
    if (!m_sdkMarker || !releaseSdk())
        qWarning() << "UnInitUSB SDK failed.";
    m_sdkMarker.reset();
}

bool USBDeviceManager::init()
{
    setParent(applicationPointer());
    setObjectName(QStringLiteral("USBDeviceManager"));
    // Set before initialisation and kept if that fails; it records that the SDK was requested, not
    // that it is ready.
    m_sdkMarker = std::make_unique<SdkMarker>();
    if (!VexUSBSdkInterface::initSDKLib())
        return false;
    // Connected only after the SDK has started, so a failed init leaves plug events without
    // effect.
    connect(m_plugWidget, &DevicePluggingWidget::signalDeviceInsert, this, &USBDeviceManager::onDeviceChanged);
    connect(m_plugWidget, &DevicePluggingWidget::signalDevicePullingOut, this, &USBDeviceManager::onDeviceRemoved);
    registerUsbDeviceInfoTypes();
    // Cameras attached before the start are found without waiting for a plug event.
    onDeviceChanged();
    return true;
}

USBDevice* USBDeviceManager::device(muint32 id) const
{
    return m_devices.value(id, nullptr);
}

QList<USBDevice*> USBDeviceManager::devices() const
{
    return m_devices.values();
}

int USBDeviceManager::deviceCount() const
{
    return m_devices.size();
}

// Takes ownership of the argument in every case, and the caller must not use it afterwards without
// looking it up by number. It has to be a different object from the one stored, which is deleted
// before the argument's serial number is read.
void USBDeviceManager::replaceDevice(USBDevice* device)
{
    if (!device)
        return;
    const muint32 id = muint32(device->id());
    if (!m_devices.contains(id)) {
        delete device;
        return;
    }
    delete m_devices.take(id);
    // Keeps serial numbers unique in the map: if another camera already has this one, the
    // replacement is discarded and the number stays unoccupied.
    for (USBDevice* other : qAsConst(m_devices)) {
        if (sameSerial(other->serialNumber(), device->serialNumber())) {
            delete device;
            return;
        }
    }
    m_devices.insert(id, device);
}

bool USBDeviceManager::removeDevice(muint32 id)
{
    USBDevice* camera = m_devices.value(id, nullptr);
    if (!camera)
        return false;
    // A camera that was pulled out cannot answer the logout, so a failure is only logged and the
    // removal goes on.
    if (camera->state() == USBDevice::kStateLoggedIn) {
        if (!camera->logoutDevice())
            qWarning() << "Logout Device Failed. May Device has been pulled off.";
        camera->setState(USBDevice::kStateLoggedOut);
    }
    m_devices.remove(id);
    delete camera;
    return true;
}

bool USBDeviceManager::clearAllDevices()
{
    QList<muint32> ids;
    for (auto it = m_devices.begin(); it != m_devices.end(); ++it) {
        if (!it.value()->logoutDevice())
            qWarning() << "Disconnect Device Failed.";
        ids << it.key();
        delete it.value();
    }
    // Until this point the map still holds pointers to deleted cameras, so the signal is sent only
    // after it is empty.
    m_devices.clear();
    emit signalUsbDeviceBreakOff(ids);
    return true;
}

bool USBDeviceManager::clearAllDevicesLogged()
{
    const bool ok = clearAllDevices();
    if (!ok)
        qWarning() << "Clear All USB Device Failed.";
    return ok;
}

bool USBDeviceManager::reinitSdk()
{
    m_sdkMarker = std::make_unique<SdkMarker>();
    return VexUSBSdkInterface::initSDKLib();
}

bool USBDeviceManager::releaseSdk()
{
    if (!m_sdkMarker)
        return false;
    return VexUSBSdkInterface::unInitSDKLib();
}

void USBDeviceManager::resetIdCounterForTests()
{
    g_idCounter = 0;
}

bool USBDeviceManager::knowsSerial(const std::string& serial) const
{
    for (USBDevice* camera : m_devices)
        if (sameSerial(camera->serialNumber(), serial))
            return true;
    return false;
}

// Answers 0 for a serial number that has not been remembered.
muint32 USBDeviceManager::rememberedId(const std::string& serial) const
{
    for (auto it = m_remembered.cbegin(); it != m_remembered.cend(); ++it)
        if (sameSerial(it.value(), serial))
            return it.key();
    return 0;
}

void USBDeviceManager::remember(muint32 id, const std::string& serial)
{
    // The first number remembered for a serial number stays; later calls with the same one change
    // nothing.
    if (rememberedId(serial) == 0)
        m_remembered.insert(id, serial);
}

// ---- enumeration ----

bool USBDeviceManager::onDeviceChanged()
{
    if (!m_sdkMarker)
        return false;
    // Events during a running enumeration are merged: five of them lead to one further pass, not
    // five.
    if (m_enumPending) {
        m_enumAgain = true;
        return true;
    }
    startEnumeration();
    return true;
}

void USBDeviceManager::startEnumeration()
{
    m_enumPending = true;
    emit signalBeginEnumDevice();
    // The lane must not read m_devices, so it works from a copy of the serial numbers taken here.
    std::vector<std::string> known;
    for (USBDevice* camera : qAsConst(m_devices))
        known.push_back(camera->serialNumber());
    m_lane->post([this, known] {
        EnumResult result;
        result.ok = VexUSBSdkInterface::enumerateUsbDevices(result.entries);
        if (result.ok) {
            // Starts with the known cameras and grows with each probed one, so known cameras are
            // not probed again and a duplicate entry is probed once.
            std::vector<std::string> seen = known;
            for (const USB_DEVICE_INFO& entry : result.entries) {
                Probe probe;
                probe.serial = entry.serial();
                bool skip = false;
                for (const std::string& s : seen)
                    skip = skip || sameSerial(s, probe.serial);
                if (skip)
                    continue;
                seen.push_back(probe.serial);
                USBDevice::fillFromEntry(probe.snapshot, entry);
                probe.ok = USBDevice::probe(probe.snapshot);
                result.probes.push_back(std::move(probe));
            }
        }
        // Delivered only while the manager lives (it joins the lane before it goes).
        PostedCall::post(this, [this, result] { finishEnumeration(result); });
    });
}

bool USBDeviceManager::event(QEvent* event)
{
    // The lane's results: complete before they are posted (the hand-over is seen by the
    // thread checker too).
    if (PostedCall::runIf(event))
        return true;
    return QObject::event(event);
}

void USBDeviceManager::finishEnumeration(const EnumResult& result)
{
    emit signalEnumDeviceFinished(result.ok, result.entries);
    applyEnumeration(result.ok, result.entries, &result.probes);
    // Cleared only after the result has been applied, so a plug event raised by a slot during that
    // time is noted in m_enumAgain and does not start a second, overlapping pass.
    m_enumPending = false;
    if (m_enumAgain) {
        m_enumAgain = false;
        startEnumeration();
    }
}

void USBDeviceManager::onEnumDeviceFinished(bool bRes, std::vector<USB_DEVICE_INFO> entries)
{
    applyEnumeration(bRes, entries, nullptr);
}

void USBDeviceManager::applyEnumeration(bool ok, const std::vector<USB_DEVICE_INFO>& entries,
                                        const std::vector<Probe>* probes)
{
    // A failed enumeration says nothing about which cameras are present, so the map is kept and
    // only the end signal is sent.
    if (ok) {
        QList<muint32> departed;
        // keys() returns a separate list, which allows removeDevice to change the map inside the
        // loop.
        for (muint32 id : m_devices.keys()) {
            const std::string serial = m_devices.value(id)->serialNumber();
            bool present = false;
            for (const USB_DEVICE_INFO& entry : entries)
                present = present || sameSerial(entry.serial(), serial);
            if (present || !removeDevice(id))
                continue;
            departed << id;
            remember(id, serial);
        }
        emit signalUsbDeviceBreakOff(departed);

        QList<muint32> added;
        for (const USB_DEVICE_INFO& entry : entries) {
            const std::string serial = entry.serial();
            if (knowsSerial(serial))
                continue;
            muint32 id = rememberedId(serial);
            // The number is taken before the probe result is checked. If the counter is at 3 and a
            // new camera fails its probe, 4 is used up and its next attempt gets 5.
            if (id == 0)
                id = ++g_idCounter;
            USBDeviceSnapshot snapshot;
            bool probed = false;
            bool found = false;
            if (probes) {
                for (const Probe& p : *probes) {
                    if (p.serial == serial) {
                        snapshot = p.snapshot;
                        probed = p.ok;
                        found = true;
                        break;
                    }
                }
            }
            // Happens without lane probes, as from onEnumDeviceFinished, or when a camera known at
            // the start of the pass was removed before the result arrived. The probe then runs
            // here and blocks this thread.
            if (!found) {
                USBDevice::fillFromEntry(snapshot, entry);
                snapshot.id = int32_t(id);
                probed = USBDevice::probe(snapshot);
            }
            // A camera that failed its probe is left out of the map, so the next enumeration tries
            // it again.
            if (!probed)
                continue;
            snapshot.id = int32_t(id);
            m_devices.insert(id, new USBDevice(snapshot));
            added << id;
        }
        emit signalUsbDeviceDetected(added);
        qInfo().noquote() << QStringLiteral("USB cameras known: %1").arg(m_devices.size());
    }
    emit signalEndEnumDevice();
}

void USBDeviceManager::onDeviceRemoved(QString strDevSerialNo)
{
    const std::string serial = strDevSerialNo.toStdString();
    // Numbers are collected first, because removeDevice changes the map and would invalidate the
    // iterator.
    QList<muint32> ids;
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        if (sameSerial(it.value()->serialNumber(), serial)) {
            ids << it.key();
            remember(it.key(), it.value()->serialNumber());
        }
    }
    for (muint32 id : ids)
        removeDevice(id);
    emit signalUsbDeviceBreakOff(ids);
}

// ---- login ----

bool USBDeviceManager::loginDeviceAsync(muint32 id)
{
    USBDevice* camera = device(id);
    // One login at a time for all cameras together. True means the login was queued; its outcome
    // arrives with signalLoginFinished.
    if (!camera || m_loginPending)
        return false;
    m_loginPending = true;
    const USBDeviceSnapshot snapshot = camera->snapshot();
    m_lane->post([this, id, snapshot] {
        USBDeviceSnapshot d = snapshot;
        const bool ok = USBDevice::login(d);
        // Read on the lane directly after the login, before another operation there can replace
        // it.
        const Quillon::ErrorCode error = Quillon::lastErrorCode();
        const int64_t userId = d.userId;
        PostedCall::post(
            this,
            [this, id, ok, error, userId] {
                m_loginPending = false;
                // The camera is looked up again because it may have been removed meanwhile; the
                // signal is sent even then, so a waiting caller gets its answer.
                if (USBDevice* camera = device(id))
                    camera->applyLogin(ok, userId);
                // The error travels with the result: the last error is per thread.
                Quillon::setLastErrorCode(error);
                emit signalLoginFinished(id, ok, error.module, error.code);
            });
    });
    return true;
}

} // namespace Tarvik
