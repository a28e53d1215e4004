/*
 * Checks how USB plug events become arrival and removal signals. One test passes actions, device
 * types and properties straight to the decision function; the other receives a fake monitor's
 * signals and makes creation of the real monitor fail through a test switch.
 */
#include "platform/usbplug/usbplug.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

namespace {

TEST(UsbPlug, EventsMapToArrivalsAndRemovals)
{
    // serial is what the event carries, removed what the decision reports. An arrival reports an
    // empty serial even when the event has one.
    struct Case {
        const char* action;
        const char* type;
        const char* serial; // null: no ID_SERIAL_SHORT
        UsbPlug::PlugSignal signal;
        const char* removed;
    };
    const Case cases[] = {
        {"add", "usb_device", "A1B2", UsbPlug::PlugSignal::Added, ""},
        {"add", "usb_interface", nullptr, UsbPlug::PlugSignal::Added, ""}, // any arrival
        {"remove", "usb_device", "A1B2", UsbPlug::PlugSignal::Removed, "A1B2"},
        {"remove", "usb_device", nullptr, UsbPlug::PlugSignal::Removed, ""},
        {"remove", "usb_interface", "A1B2", UsbPlug::PlugSignal::None, ""},
        {"change", "usb_device", "A1B2", UsbPlug::PlugSignal::None, ""},
        {"bind", "usb_device", "A1B2", UsbPlug::PlugSignal::None, ""},
    };
    for (const Case& c : cases) {
        QHash<QString, QString> properties;
        // A null serial leaves the property out altogether, which is not the same as inserting an
        // empty one.
        if (c.serial != nullptr)
            properties.insert("ID_SERIAL_SHORT", c.serial);
        properties.insert("ID_VENDOR_ID", "1234");
        const UsbPlug::PlugDecision decision = UsbPlug::decide(c.action, c.type, properties);
        EXPECT_EQ(decision.signal, c.signal) << c.action << " " << c.type;
        EXPECT_EQ(decision.serial, QString(c.removed)) << c.action << " " << c.type;
    }
}

TEST(UsbPlug, FakeMonitorAndFailedCreation)
{
    UsbPlug::FakeMonitor monitor;
    int added = 0;
    QStringList removed;
    // A connection without a receiver object calls the lambda directly, so no event loop is
    // needed.
    QObject::connect(&monitor, &UsbPlug::Monitor::deviceAdded, [&] { ++added; });
    QObject::connect(&monitor, &UsbPlug::Monitor::deviceRemoved, [&](const QString& serial) { removed << serial; });
    monitor.plugIn();
    monitor.plugIn();
    monitor.pullOut("SER9");
    monitor.pullOut("");
    EXPECT_EQ(added, 2);
    EXPECT_EQ(removed, (QStringList{"SER9", ""}));

    UsbPlug::setCreationFailsForTests(true);
    // The counter is compared with its earlier value, so failures counted before do not matter.
    const int before = UsbPlug::failedCreationsForTests();
    EXPECT_EQ(UsbPlug::UdevMonitor::create(), nullptr);
    EXPECT_EQ(UsbPlug::failedCreationsForTests(), before + 1);
    UsbPlug::setCreationFailsForTests(false);
}

} // namespace
