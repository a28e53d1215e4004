/*
 * Turns udev's USB events into Qt signals. create() builds a monitor and opens it at once. From
 * then on the socket notifier wakes readEvents(), which copies the action, device type and short
 * serial of each pending event, hands them to decide() and emits the signal that comes back.
 * decide() touches no udev object, so plain strings are enough to drive it. Two atomics are shared
 * by the whole process: one forces create() to fail, the other counts its failures.
 */
#include "platform/usbplug/usbplug.h"

#include <QDebug>
#include <QSocketNotifier>

#include <libudev.h>

#include <atomic>

namespace UsbPlug {

namespace {

std::atomic<bool> creationFails{false};
std::atomic<int> failedCreations{0};

} // namespace

PlugDecision decide(const QString& action, const QString& deviceType, const QHash<QString, QString>& properties)
{
    // Starts as None, so an action such as "change" or "bind" is dropped without a signal. The
    // device type matters for a removal alone: an "add" counts with any type.
    PlugDecision decision;
    if (action == QLatin1String("add")) {
        decision.signal = PlugSignal::Added;
    } else if (action == QLatin1String("remove") && deviceType == QLatin1String("usb_device")) {
        decision.signal = PlugSignal::Removed;
        decision.serial = properties.value(QStringLiteral("ID_SERIAL_SHORT"));
    }
    return decision;
}

struct UdevMonitor::Handles {
    udev* context = nullptr;
    udev_monitor* monitor = nullptr;
    QSocketNotifier* notifier = nullptr;
    // The notifier goes first because it watches a descriptor that belongs to the monitor; the
    // monitor goes before the context it was made from.
    ~Handles()
    {
        delete notifier;
        if (monitor != nullptr)
            udev_monitor_unref(monitor);
        if (context != nullptr)
            udev_unref(context);
    }
};

UdevMonitor::UdevMonitor(QObject* parent) : Monitor(parent), m_handles(std::make_unique<Handles>()) {}

UdevMonitor::~UdevMonitor() = default;

std::unique_ptr<UdevMonitor> UdevMonitor::create(QObject* parent)
{
    std::unique_ptr<UdevMonitor> monitor(new UdevMonitor(parent));
    if (creationFails.load() || !monitor->open()) {
        // Forced and real failures both count. Whatever open() had acquired is released when the
        // local monitor goes out of scope.
        ++failedCreations;
        qWarning() << "USB plug notifications are not available (udev cannot be reached); the camera list is "
                      "refreshed on request only.";
        return nullptr;
    }
    return monitor;
}

bool UdevMonitor::open()
{
    // Each handle is stored as soon as it exists, so an early return needs no cleanup here:
    // ~Handles releases what was reached.
    Handles& h = *m_handles;
    h.context = udev_new();
    if (h.context == nullptr)
        return false;
    h.monitor = udev_monitor_new_from_netlink(h.context, "udev");
    if (h.monitor == nullptr ||
        udev_monitor_filter_add_match_subsystem_devtype(h.monitor, "usb", "usb_device") < 0 ||
        udev_monitor_enable_receiving(h.monitor) < 0)
        return false;
    const int fd = udev_monitor_get_fd(h.monitor);
    if (fd < 0)
        return false;
    h.notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    // The notifier's signal has two overloads (one deprecated): connected by its signature.
    connect(h.notifier, SIGNAL(activated(QSocketDescriptor, QSocketNotifier::Type)), this, SLOT(readEvents()));
    return true;
}

void UdevMonitor::readEvents()
{
    // The socket is non-blocking: every pending event is handled, then the notifier waits.
    while (udev_device* device = udev_monitor_receive_device(m_handles->monitor)) {
        const char* action = udev_device_get_action(device);
        const char* type = udev_device_get_devtype(device);
        QHash<QString, QString> properties;
        if (const char* serial = udev_device_get_property_value(device, "ID_SERIAL_SHORT"))
            properties.insert(QStringLiteral("ID_SERIAL_SHORT"), QString::fromUtf8(serial));
        const PlugDecision decision = decide(QString::fromUtf8(action ? action : ""), QString::fromUtf8(type ? type : ""),
                                             properties);
        // The strings udev returned belong to the device, so they are copied into Qt strings
        // before this reference is dropped.
        udev_device_unref(device);
        if (decision.signal == PlugSignal::Added)
            emit deviceAdded();
        else if (decision.signal == PlugSignal::Removed)
            emit deviceRemoved(decision.serial);
    }
}

void setCreationFailsForTests(bool fails)
{
    creationFails = fails;
}

int failedCreationsForTests()
{
    return failedCreations.load();
}

} // namespace UsbPlug
