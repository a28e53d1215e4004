// Notifications of USB devices being plugged in and pulled out.
//
// UdevMonitor listens to udev's netlink socket for USB devices ("usb" / "usb_device") on the
// thread that creates it. Every arrival is announced, whatever the device (the camera list
// is enumerated again); a removal carries the device's short serial number, empty when udev
// knows none. FakeMonitor lets tests inject both.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

namespace UsbPlug {

class Monitor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void deviceAdded();
    void deviceRemoved(const QString& serial);
};

// What a udev event means for the camera list.
enum class PlugSignal { None, Added, Removed };
struct PlugDecision {
    PlugSignal signal = PlugSignal::None;
    QString serial; // for Removed: the property ID_SERIAL_SHORT, empty when absent
};
PlugDecision decide(const QString& action, const QString& deviceType, const QHash<QString, QString>& properties);

class UdevMonitor : public Monitor
{
    Q_OBJECT
public:
    // Use create(): a monitor whose socket could not be opened is not made.
    ~UdevMonitor() override;

    // A monitor on udev's netlink socket, or null (with one warning) when udev cannot be
    // reached, as in a container, or tests switched creation off.
    static std::unique_ptr<UdevMonitor> create(QObject* parent = nullptr);

private:
    explicit UdevMonitor(QObject* parent);
    bool open();

private slots:
    void readEvents();

private:

    struct Handles;
    std::unique_ptr<Handles> m_handles;
};

// Test control: makes UdevMonitor::create fail (or work again); a failed creation counted.
void setCreationFailsForTests(bool fails);
int failedCreationsForTests();

class FakeMonitor : public Monitor
{
    Q_OBJECT
public:
    using Monitor::Monitor;
    void plugIn() { emit deviceAdded(); }
    void pullOut(const QString& serial) { emit deviceRemoved(serial); }
};

} // namespace UsbPlug
