// The device manager on simulated cameras with a fake plug monitor: ids that survive
// unplugging in any letter case, failed enumerations that keep the cameras, the camera lane
// (one SDK sequence at a time, logins off the GUI thread, a retry wait ended by destruction),
// the family object hand-over and a plug notifier that cannot be made.
#include "app/control/usb/uvcdevicefamilies.h"
#include "app/control/usbdevicemanager.h"
#include "platform/usbplug/usbplug.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "tests/app/control/usb/usb_test_support.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>

namespace {

using Tarvik::muint32;
using Tarvik::USBDevice;
using Tarvik::USBDeviceManager;
using IdList = QList<muint32>;

// Every announcement of a manager, in order.
struct Announcements
{
    // The lists hold one element per signal, so a signal that carried no ids still shows up as an
    // empty list inside them.
    QList<IdList> detected;
    QList<IdList> brokenOff;
    int begins = 0;
    int ends = 0;

    void watch(USBDeviceManager* m)
    {
        // The connections have no receiver object, so they last until the manager is destroyed and
        // run directly in the thread that emits. This object must therefore outlive the manager.
        QObject::connect(m, &USBDeviceManager::signalUsbDeviceDetected, [this](IdList ids) { detected << ids; });
        QObject::connect(m, &USBDeviceManager::signalUsbDeviceBreakOff, [this](IdList ids) { brokenOff << ids; });
        QObject::connect(m, &USBDeviceManager::signalBeginEnumDevice, [this] { ++begins; });
        QObject::connect(m, &USBDeviceManager::signalEndEnumDevice, [this] { ++ends; });
    }
    void clear()
    {
        detected.clear();
        brokenOff.clear();
        begins = ends = 0;
    }
};

class DeviceManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UsbTests::resetSimulator();
        // Ids are handed out by a counter shared by all managers. Resetting it lets each test
        // expect its first camera to be 1.
        USBDeviceManager::resetIdCounterForTests();
        auto fake = std::make_unique<UsbPlug::FakeMonitor>();
        // The manager takes ownership of the monitor, so the plain pointer is fetched before the
        // move and is usable just as long as the manager lives.
        plug = fake.get();
        manager = new USBDeviceManager(std::move(fake));
        ASSERT_TRUE(manager->init());
        // Starting the manager may begin an enumeration of its own. It is waited out before the
        // watching starts, so a test counts only what it causes itself.
        ASSERT_TRUE(idle());
        seen.watch(manager);
    }
    void TearDown() override
    {
        // The manager goes first, while the simulator its lane may still be using is intact.
        // Deleting null is harmless for a test that has already destroyed its manager.
        delete manager;
        VexSim::setCallHook(nullptr);
        VexSim::reset();
    }

    bool idle() { return PostedWaits::waitFor([this] { return !manager->enumerationPending(); }); }
    // A plug-in notification and the enumeration it starts.
    bool plugInAndWait()
    {
        // The count is taken before the notification, and a newly ended enumeration is required as
        // well as none pending. A check for none pending alone could pass before the new one had
        // begun.
        const int ends = seen.ends;
        plug->plugIn();
        return PostedWaits::waitFor([&] { return seen.ends > ends && !manager->enumerationPending(); });
    }
    int32_t addCamera(const std::string& serial) { return VexSim::addDevice(VexSim::standardDevice(serial)); }

    USBDeviceManager* manager = nullptr;
    UsbPlug::FakeMonitor* plug = nullptr;
    Announcements seen;
};

TEST_F(DeviceManager, IdsSurviveUnplugInAnyLetterCase)
{
    const int32_t a = addCamera("CAM-AAA");
    addCamera("CAM-BBB");
    ASSERT_TRUE(plugInAndWait());
    ASSERT_EQ(seen.detected.last(), (IdList{1, 2}));
    ASSERT_EQ(manager->deviceCount(), 2);
    EXPECT_EQ(manager->device(1)->serialNumber(), "CAM-AAA");
    EXPECT_EQ(manager->device(1)->state(), USBDevice::kStateLoggedOut);

    struct Step {
        const char* name;
        std::function<void()> act;
        IdList brokenOff;
        IdList detected;
    };
    // The steps run in order on one manager, and each builds on the state the last one left.
    // Camera 1 gets its id back after unplugging, even with its serial in other letters, while the
    // third camera gets the next number.
    const Step steps[] = {
        {"unplug camera 1", [&] { plug->pullOut("CAM-AAA"); }, {1}, {}},
        {"plug it again", [&] { ASSERT_TRUE(plugInAndWait()); }, {}, {1}},
        {"unplug in lower case", [&] { plug->pullOut("cam-aaa"); }, {1}, {}},
        {"back with a lower-case serial",
         [&] {
             VexSim::update(a, [](VexSim::SimDevice& d) { d.serial = "cam-aaa"; });
             ASSERT_TRUE(plugInAndWait());
         },
         {}, {1}},
        {"a third camera",
         [&] {
             addCamera("CAM-CCC");
             ASSERT_TRUE(plugInAndWait());
         },
         {}, {3}},
        {"a removal without serial", [&] { plug->pullOut(""); }, {}, {}},
    };
    for (const Step& s : steps) {
        seen.clear();
        s.act();
        // A removal without a serial is still announced, with an empty list. It has to be picked
        // out by name, because its empty expectation would otherwise mean that the step is not
        // checked.
        if (!s.brokenOff.isEmpty() || std::string(s.name) == "a removal without serial")
            EXPECT_EQ(seen.brokenOff, (QList<IdList>{s.brokenOff})) << s.name;
        if (!s.detected.isEmpty())
            EXPECT_EQ(seen.detected, (QList<IdList>{s.detected})) << s.name;
    }
    EXPECT_EQ(manager->deviceCount(), 3);
    for (muint32 id : {1u, 2u, 3u})
        ASSERT_NE(manager->device(id), nullptr) << id;
    // The id stays with the camera, while the serial text follows the spelling last reported.
    EXPECT_EQ(manager->device(1)->serialNumber(), "cam-aaa");
    // Ids start at 1, so 0 belongs to no camera and looking it up gives null.
    EXPECT_EQ(manager->device(0), nullptr);
}

TEST_F(DeviceManager, FailedEnumerationAndKnownSerialsChangeNothing)
{
    const int32_t b = addCamera("CAM-AAA");
    addCamera("CAM-BBB");
    ASSERT_TRUE(plugInAndWait());
    struct Case {
        const char* name;
        std::function<void()> fault;
    };
    // The 6 in the third row covers the first attempt and the five retries that resetSimulator()
    // has set. With fewer failures a later attempt would succeed.
    const Case cases[] = {
        {"enumeration error 37", [] { VexSim::failCall("USB_EnumDevices", 37); }},
        {"count error 5", [] { VexSim::failCall("USB_GetDeviceCountEx", 5); }},
        {"900 on the enumeration and every retry", [] { VexSim::failCall("USB_EnumDevices", 900, 1, 6); }},
        {"known serial in other case", [b] { VexSim::update(b, [](VexSim::SimDevice& d) { d.serial = "cam-aaa"; }); }},
    };
    for (const Case& c : cases) {
        c.fault();
        VexSim::clearCallLog();
        seen.clear();
        ASSERT_TRUE(plugInAndWait()) << c.name;
        EXPECT_EQ(manager->deviceCount(), 2) << c.name;
        EXPECT_EQ(seen.ends, 1) << c.name;
        // A signal may still be emitted in these cases, but it must not name a camera.
        for (const IdList& ids : seen.brokenOff)
            EXPECT_TRUE(ids.isEmpty()) << c.name;
        for (const IdList& ids : seen.detected)
            EXPECT_TRUE(ids.isEmpty()) << c.name;
    }
    // The log is cleared in each round, so this count covers the last row alone, the one with the
    // changed letter case.
    EXPECT_EQ(VexSim::callCount("USB_Login"), 0u);   // the known camera was not probed again
}

TEST_F(DeviceManager, LaneRunsOneEnumerationAtATimeAndOneMoreForLateRequests)
{
    addCamera("CAM-AAA");
    std::atomic<bool> held{false}, release{false};
    VexSim::setCallHook([&](const std::string& function) {
        // The exchange lets exactly one enumeration be held: the first finds false and waits, the
        // second finds true and passes. Other functions return before the flag is touched.
        if (function != "USB_EnumDevices" || held.exchange(true))
            return;
        while (!release.load())
            QThread::msleep(1);
    });
    VexSim::clearCallLog();
    seen.clear();
    ASSERT_TRUE(manager->onDeviceChanged());
    ASSERT_TRUE(PostedWaits::waitFor([&] { return held.load(); }));
    // Four requests arrive while the first enumeration is held. They are merged into a single
    // further one, so five requests lead to two enumerations.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(manager->onDeviceChanged());
    release = true;
    ASSERT_TRUE(PostedWaits::waitFor([&] { return seen.ends == 2 && !manager->enumerationPending(); }));
    EXPECT_EQ(seen.begins, 2);
    EXPECT_EQ(VexSim::callCount("USB_EnumDevices"), 2u);
    // Each sequence ends before the next begins: configuration, count, enumeration (and
    // the probe of a new camera) in turn, all on one thread other than the GUI thread.
    std::vector<std::string> order;
    // A default thread id stands for no thread. The first record replaces it, and the records
    // after it must carry the same id.
    std::thread::id lane;
    for (const VexSim::CallRecord& r : VexSim::callLog()) {
        if (r.function == "USB_SetSDKLocalCfg" || r.function == "USB_EnumDevices")
            order.push_back(r.function);
        if (lane == std::thread::id())
            lane = r.thread;
        EXPECT_EQ(r.thread, lane) << r.function;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"USB_SetSDKLocalCfg", "USB_EnumDevices", "USB_SetSDKLocalCfg",
                                               "USB_EnumDevices"}));
    EXPECT_NE(lane, std::this_thread::get_id());
    // The second enumeration finds the camera already known, so its announcement is an empty list.
    EXPECT_EQ(seen.detected, (QList<IdList>{{1}, {}}));
}

TEST_F(DeviceManager, LoginRunsOnTheLaneWhileTheWindowGoesOn)
{
    addCamera("CAM-AAA");
    ASSERT_TRUE(plugInAndWait());
    std::atomic<bool> held{false}, release{false};
    // The hook runs in the thread that makes the SDK call, so waiting here holds up that thread
    // and leaves the test's event loop free.
    VexSim::setCallHook([&](const std::string& function) {
        if (function != "USB_Login")
            return;
        held = true;
        while (!release.load())
            QThread::msleep(1);
    });
    VexSim::clearCallLog();
    bool finished = false, ok = false;
    QObject::connect(manager, &USBDeviceManager::signalLoginFinished, [&](muint32 id, bool result, int, int) {
        EXPECT_EQ(id, 1u);
        finished = true;
        ok = result;
    });
    ASSERT_TRUE(manager->loginDeviceAsync(1));
    ASSERT_TRUE(PostedWaits::waitFor([&] { return held.load(); }));
    // The GUI thread keeps running posted work while the login is held.
    bool posted = false;
    // A timer of zero milliseconds fires from the event loop of this thread, which it can do only
    // if the pending login does not block it.
    QTimer::singleShot(0, manager, [&posted] { posted = true; });
    // An ASSERT would return with the release flag still false, and the login would stay held in
    // the hook while TearDown deletes the manager.
    EXPECT_TRUE(PostedWaits::waitFor([&] { return posted; }));
    // This has to be asked before the release, while the first login is certain to be pending. The
    // single login counted below shows that the refused request was not queued either.
    EXPECT_FALSE(manager->loginDeviceAsync(1));   // a second login while one is pending
    release = true;
    ASSERT_TRUE(PostedWaits::waitFor([&] { return finished; }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(manager->device(1)->state(), USBDevice::kStateLoggedIn);
    EXPECT_GE(manager->device(1)->userId(), 0);
    ASSERT_EQ(VexSim::callCount("USB_Login"), 1u);
    for (const VexSim::CallRecord& r : VexSim::callLog())
        if (r.function == "USB_Login")
            EXPECT_NE(r.thread, std::this_thread::get_id());
}

TEST_F(DeviceManager, DestructionEndsARetryWaitAtOnce)
{
    addCamera("CAM-AAA");
    // Real waits of (100 + 1) x 500 ms: only an ended wait lets the test finish soon, and an
    // enumeration that went on would start the SDK again.
    Tarvik::VexUSBSdkInterface::setSleepForTests(nullptr);
    UsbTests::setRetryCount(100);
    VexSim::failCall("USB_GetDeviceCountEx", 900, 0);
    VexSim::clearCallLog();
    ASSERT_TRUE(manager->onDeviceChanged());
    // The destruction has to hit a wait that is really running, so the test goes on only after one
    // has begun.
    ASSERT_TRUE(PostedWaits::waitFor([] { return Tarvik::VexUSBSdkInterface::retryWaitsRunning() == 1; }));
    delete manager;
    // TearDown deletes this pointer again, so it must be null by then.
    manager = nullptr;
    // No wait is left as soon as the destructor has returned, and the enumeration that was cut off
    // announces no end.
    EXPECT_EQ(Tarvik::VexUSBSdkInterface::retryWaitsRunning(), 0);
    EXPECT_EQ(VexSim::callCount("USB_Init"), 0u);
    EXPECT_EQ(seen.ends, 0);
    // Later managers wait again.
    UsbTests::resetSimulator();
    // The reset has allowed the waits again. A true result means that the wait ran to its end and
    // was not cut short.
    EXPECT_TRUE(Tarvik::VexUSBSdkInterface::retryWait(10));
}

TEST_F(DeviceManager, FamilyObjectHandOver)
{
    addCamera("CAM-AAA");
    addCamera("CAM-BBB");
    ASSERT_TRUE(plugInAndWait());
    const Tarvik::USBDeviceSnapshot first = manager->device(1)->snapshot();

    // An unknown id: the object is not stored and deleted.
    Tarvik::USBDeviceSnapshot unknown = first;
    unknown.id = 9;
    // The manager takes over the object even when it has no place for it. The guarded pointer
    // turns null on deletion, so the test can check this without touching a dead object.
    QPointer<USBDevice> stray = new Tarvik::AppUvcBDevice(unknown);
    manager->replaceDevice(stray);
    EXPECT_TRUE(stray.isNull());
    EXPECT_EQ(manager->deviceCount(), 2);

    // The family object replaces the base object under the same id.
    QPointer<USBDevice> family = new Tarvik::AppUvcBDevice(first);
    manager->replaceDevice(family);
    ASSERT_FALSE(family.isNull());
    EXPECT_EQ(manager->device(1), family.data());
    EXPECT_NE(qobject_cast<Tarvik::AppUvcBDevice*>(manager->device(1)), nullptr);

    // A serial held by another camera (any case): the old object goes, the new one too.
    Tarvik::USBDeviceSnapshot duplicate = manager->device(2)->snapshot();
    // The new object claims id 1 but carries the serial of camera 2 in lower case. Storing it
    // would give one serial to two ids, so neither object of id 1 survives and camera 2 is the one
    // left.
    duplicate.id = 1;
    duplicate.descriptor.serialNumber = "cam-bbb";
    QPointer<USBDevice> twin = new Tarvik::FPGAUvcDevice(duplicate);
    manager->replaceDevice(twin);
    EXPECT_TRUE(twin.isNull());
    EXPECT_TRUE(family.isNull());
    EXPECT_EQ(manager->deviceCount(), 1);
}

TEST(DeviceManagerTypes, EnumerationResultsCanTravelInQueuedSignals)
{
    USBDeviceManager manager;
    // A queued signal looks up its argument types by name at run time. Without a registered type
    // it would not be delivered.
    const int entry = QMetaType::type("USB_DEVICE_INFO");
    ASSERT_NE(entry, QMetaType::UnknownType);
    EXPECT_EQ(QMetaType::sizeOf(entry), 648);
    EXPECT_NE(QMetaType::type(QMetaObject::normalizedType("std::vector<USB_DEVICE_INFO>")), QMetaType::UnknownType);
    // A queued copy of a result keeps its bytes.
    std::vector<USB_DEVICE_INFO> sent(2);
    // The text goes into the second element, so the check also covers its position in the copied
    // vector.
    VexRec::wrText(sent[1].bytes.data(), VexRec::DeviceEntry::Serial, VexRec::DeviceEntry::SerialLen, "QUEUED");
    std::vector<USB_DEVICE_INFO> received;
    // A queued connection needs a receiver object, as its thread's event loop makes the call. The
    // result therefore stays empty until the wait below handles events.
    QObject::connect(&manager, &USBDeviceManager::signalEnumDeviceFinished, &manager,
                     [&](bool, std::vector<USB_DEVICE_INFO> entries) { received = entries; }, Qt::QueuedConnection);
    emit manager.signalEnumDeviceFinished(true, sent);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !received.empty(); }));
    EXPECT_EQ(received[1].serial(), "QUEUED");
}

TEST(DeviceManagerPlug, WithoutNotifierOneWarningAndRefreshStillWorks)
{
    UsbTests::resetSimulator();
    USBDeviceManager::resetIdCounterForTests();
    VexSim::addDevice(VexSim::standardDevice("CAM-AAA"));
    UsbPlug::setCreationFailsForTests(true);
    // The capture must exist before the manager, because the warning is logged during
    // construction.
    UsbTests::LogCapture log;
    auto* manager = new USBDeviceManager;
    // The switch applies to the whole process, so it is put back as soon as the one manager that
    // needs it exists.
    UsbPlug::setCreationFailsForTests(false);
    EXPECT_EQ(log.countContaining("USB plug notifications are not available"), 1);
    ASSERT_TRUE(manager->init());
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !manager->enumerationPending(); }));
    IdList detected;
    // The connection is made after the first enumeration, so the first camera's announcement is
    // not seen and just id 2 is expected.
    QObject::connect(manager, &USBDeviceManager::signalUsbDeviceDetected, [&](IdList ids) { detected = ids; });
    VexSim::addDevice(VexSim::standardDevice("CAM-BBB"));
    // Nothing reports the new camera here, so the refresh is requested by hand and has to find it
    // without a notifier.
    ASSERT_TRUE(manager->onDeviceChanged());
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !manager->enumerationPending(); }));
    EXPECT_EQ(detected, (IdList{2}));
    EXPECT_EQ(manager->deviceCount(), 2);
    // This test has no fixture, so it deletes the manager and then empties the simulator itself,
    // in the order TearDown uses.
    delete manager;
    VexSim::reset();
}

} // namespace
