// The live camera windows on simulated cameras: the connect panel (login through the camera
// lane, its failure dialog, choosing, unplugging, refreshing), its pop-up list (sizes, rows,
// the guarded connect click) and the USB developer panel.
#include "app/control/usb/uvcdevicefamilies.h"
#include "app/control/usbdevicemanager.h"
#include "app/ui/uvcAnalyze/usbtestwidget.h"
#include "app/ui/uvcAnalyze/uvcconnectwidget.h"
#include "app/ui/uvcAnalyze/uvclivedevicemodel.h"
#include "app/ui/uvcAnalyze/uvcpopupwidget.h"
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/usbplug/usbplug.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "tests/app/control/usb/usb_test_support.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

using namespace Tarvik;
using BrixControl::Testing::ModalCall;
using IdList = QList<muint32>;

class LiveModelDouble : public UvcLiveDeviceModel
{
public:
    uint32_t deviceId() const override { return m_id; }
    void setDeviceId(uint32_t id) override { m_id = id; }

private:
    uint32_t m_id = 0;
};

// The panel's signals in order ("begin", "end", "start 1", "stop", "breakoff", "change 2").
struct PanelSignals
{
    QStringList events;
    void watch(UvcConnectWidget* panel)
    {
        QObject::connect(panel, &UvcConnectWidget::signalProgressBegin, [this] { events << "begin"; });
        QObject::connect(panel, &UvcConnectWidget::signalProgressEnd, [this] { events << "end"; });
        QObject::connect(panel, &UvcConnectWidget::signalStartTakingStream,
                         [this](muint32 id) { events << QStringLiteral("start %1").arg(id); });
        QObject::connect(panel, &UvcConnectWidget::signalStopTakeStream, [this] { events << "stop"; });
        QObject::connect(panel, &UvcConnectWidget::signalUsbDeviceBreakOff, [this] { events << "breakoff"; });
        QObject::connect(panel, &UvcConnectWidget::signalChangeDevice,
                         [this](muint32 id) { events << QStringLiteral("change %1").arg(id); });
    }
};

class LiveWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UsbTests::resetSimulator();
        USBDeviceManager::resetIdCounterForTests();
        UvcConnectWidget::setCompletionDelayForTests(0);
        auto fake = std::make_unique<UsbPlug::FakeMonitor>();
        plug = fake.get();
        manager = new USBDeviceManager(std::move(fake));
        ASSERT_TRUE(manager->init());
        ASSERT_TRUE(idle());
        panel = std::make_unique<UvcConnectWidget>();
        panel->setLiveModel(&model);
        panel->show();
        seen.watch(panel.get());
    }
    void TearDown() override
    {
        panel.reset();
        delete manager;
        VexSim::setCallHook(nullptr);
        VexSim::reset();
        ListView::setClockForTests(nullptr);
        UvcConnectWidget::setCompletionDelayForTests(1000);
    }
    bool idle()
    {
        return PostedWaits::waitFor([this] { return !manager->enumerationPending() && !manager->loginPending(); });
    }
    bool plugIn(std::initializer_list<const char*> serials)
    {
        for (const char* s : serials)
            VexSim::addDevice(VexSim::standardDevice(s));
        plug->plugIn();
        return idle();
    }

    USBDeviceManager* manager = nullptr;
    UsbPlug::FakeMonitor* plug = nullptr;
    LiveModelDouble model;
    std::unique_ptr<UvcConnectWidget> panel;
    PanelSignals seen;
};

TEST_F(LiveWindows, ConnectLogsInOnTheLaneAndHandsOverTheFamilyObject)
{
    ASSERT_TRUE(plugIn({"CAM-AAA"}));
    ASSERT_EQ(panel->popUp()->model()->rowCount(), 1);
    panel->connectDevice(1);
    panel->connectDevice(1);   // ignored while the first login is pending
    EXPECT_EQ(seen.events, QStringList{"begin"});
    ASSERT_TRUE(PostedWaits::waitFor([&] { return seen.events.size() == 3; }));
    EXPECT_EQ(seen.events, (QStringList{"begin", "end", "start 1"}));
    EXPECT_NE(qobject_cast<AppUvcBDevice*>(manager->device(1)), nullptr);
    EXPECT_EQ(manager->device(1)->state(), USBDevice::kStateLoggedIn);
    EXPECT_EQ(model.deviceId(), 1u);
    EXPECT_EQ(panel->titleButton()->text(), manager->device(1)->groupLabel());
    EXPECT_TRUE(panel->disconnectButton()->isEnabled());
    EXPECT_TRUE(UvcDeviceInfo::fromVariant(panel->popUp()->model()->index(0, 0).data(UvcPopUpWidget::kRole)).loggedIn);
    EXPECT_EQ(panel->currentDeviceSerial(), manager->device(1)->displaySerial());
    EXPECT_TRUE(idle());
    EXPECT_EQ(seen.events.size(), 3);
}

TEST_F(LiveWindows, CompletionStepOfAClosedPanelNeverRuns)
{
    ASSERT_TRUE(plugIn({"CAM-AAA"}));
    // The panel goes right after the login's outcome arrived, before its completion step.
    QObject::connect(manager, &USBDeviceManager::signalLoginFinished, [this](muint32, bool, int, int) { panel.reset(); });
    panel->connectDevice(1);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !panel; }));
    ASSERT_TRUE(PostedWaits::drainPosts());
    ASSERT_TRUE(idle());
    EXPECT_EQ(qobject_cast<AppUvcBDevice*>(manager->device(1)), nullptr);
    EXPECT_EQ(seen.events, QStringList{"begin"});
    EXPECT_EQ(model.deviceId(), 0u);
}

TEST_F(LiveWindows, FailedLoginClosesTheProgressBeforeTheErrorDialog)
{
    ASSERT_TRUE(plugIn({"CAM-AAA"}));
    const QString title = panel->titleButton()->text();
    VexSim::failCall("USB_Login", 900, 0);
    std::vector<ModalCall> dialogs;
    QStringList eventsAtDialog;
    BrixControl::Testing::ScopedModalAnswerer answer([&](QDialog*, const ModalCall& call) {
        dialogs.push_back(call);
        eventsAtDialog = seen.events;
        return 0;
    });
    model.setDeviceId(0);
    VexSim::clearCallLog();
    panel->connectDevice(1);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !dialogs.empty(); }));
    EXPECT_EQ(eventsAtDialog, (QStringList{"begin", "end"}));
    EXPECT_TRUE(dialogs[0].text.endsWith("[0x06, 0x6384]")) << dialogs[0].text.toStdString();
    EXPECT_EQ(dialogs[0].model, 1);
    EXPECT_EQ(model.deviceId(), 0u);
    EXPECT_EQ(panel->titleButton()->text(), title);
    EXPECT_FALSE(panel->disconnectButton()->isEnabled());
    EXPECT_EQ(VexSim::callCount("USB_Login"), 6u);   // the first attempt and five retries
    EXPECT_TRUE(idle());
}

TEST_F(LiveWindows, ChoosingTheCurrentCameraDoesNothingAnotherAsksToChange)
{
    ASSERT_TRUE(plugIn({"CAM-AAA", "CAM-BBB"}));
    model.setDeviceId(1);
    panel->onConnectDevice(1);
    EXPECT_TRUE(seen.events.isEmpty());
    panel->onConnectDevice(2);
    EXPECT_EQ(seen.events, QStringList{"change 2"});
    EXPECT_FALSE(manager->loginPending());
}

TEST_F(LiveWindows, UnplugOfAnotherOrOfTheCurrentCamera)
{
    ASSERT_TRUE(plugIn({"CAM-AAA", "CAM-BBB"}));
    struct Case {
        const char* pulled;
        QStringList events;
        int dialogs;
        uint32_t modelAfter;
        int rowsAfter;
    };
    const Case cases[] = {
        {"CAM-BBB", {"stop"}, 1, 1, 1},
        {"CAM-AAA", {"breakoff"}, 0, 0, 0},
    };
    model.setDeviceId(1);
    for (const Case& c : cases) {
        seen.events.clear();
        std::vector<ModalCall> dialogs;
        BrixControl::Testing::ScopedModalAnswerer answer([&](QDialog*, const ModalCall& call) {
            dialogs.push_back(call);
            return 0;
        });
        plug->pullOut(c.pulled);
        EXPECT_EQ(seen.events, c.events) << c.pulled;
        ASSERT_EQ(int(dialogs.size()), c.dialogs) << c.pulled;
        if (c.dialogs)
            EXPECT_EQ(dialogs[0].text, QStringLiteral("A camera was unplugged and the live view stopped. Connect the current camera again?"));
        EXPECT_EQ(model.deviceId(), c.modelAfter) << c.pulled;
        EXPECT_EQ(panel->popUp()->model()->rowCount(), c.rowsAfter) << c.pulled;
    }
    EXPECT_EQ(panel->titleButton()->text(), QStringLiteral("No camera connected"));
    EXPECT_FALSE(panel->disconnectButton()->isEnabled());
    EXPECT_EQ(panel->popUp()->pages()->currentIndex(), 0);
}

TEST_F(LiveWindows, RefreshNoticeAndTheButtonDuringAnEnumeration)
{
    VexSim::addDevice(VexSim::standardDevice("CAM-AAA"));
    std::atomic<bool> held{false}, release{false};
    VexSim::setCallHook([&](const std::string& function) {
        if (function != "USB_EnumDevices")
            return;
        held = true;
        while (!release.load())
            QThread::msleep(1);
    });
    BrixControl::Testing::clearLogs();
    panel->refreshButton()->click();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return held.load(); }));
    EXPECT_FALSE(panel->refreshButton()->isEnabled());
    release = true;
    ASSERT_TRUE(idle());
    EXPECT_TRUE(panel->refreshButton()->isEnabled());
    EXPECT_EQ(panel->popUp()->model()->rowCount(), 1);

    // A manager without the SDK marker refuses.
    manager->setObjectName(QString());
    auto* refusing = new USBDeviceManager(std::make_unique<UsbPlug::FakeMonitor>());
    refusing->setObjectName(QStringLiteral("USBDeviceManager"));
    refusing->setParent(applicationPointer());
    panel->onClickRefreshEvent();
    delete refusing;
    manager->setObjectName(QStringLiteral("USBDeviceManager"));
    const auto notices = BrixControl::Testing::messageCalls();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].state, 0);
    EXPECT_EQ(notices[0].text, QStringLiteral("Camera list refreshed"));
    EXPECT_EQ(notices[1].state, 1);
    EXPECT_EQ(notices[1].text, QStringLiteral("The camera list could not be refreshed"));
}

TEST(UvcPopUp, SizesPagesAndRows)
{
    UvcPopUpWidget popUp;
    struct Case {
        int rows;
        QSize size;
        int page;
    };
    const Case cases[] = {{0, {250, 129}, 0}, {1, {320, 69}, 1}, {3, {320, 199}, 1}, {4, {320, 229}, 1}};
    for (const Case& c : cases) {
        while (popUp.model()->rowCount() > c.rows)
            popUp.removeDevice(UvcDeviceInfo::fromVariant(popUp.model()->index(0, 0).data(UvcPopUpWidget::kRole)).deviceId);
        for (int id = popUp.model()->rowCount() + 1; id <= c.rows; ++id)
            popUp.addDevice({uint32_t(id), QStringLiteral("Camera %1").arg(id), QStringLiteral("SN : %1").arg(id), false});
        EXPECT_EQ(popUp.model()->rowCount(), c.rows);
        EXPECT_EQ(popUp.size(), c.size) << c.rows;
        EXPECT_EQ(popUp.minimumSize(), c.size) << c.rows;
        EXPECT_EQ(popUp.pages()->currentIndex(), c.page) << c.rows;
    }
    // A listed id keeps its row; only updateDevice changes it.
    popUp.addDevice({2, QStringLiteral("Other"), QStringLiteral("SN : x"), true});
    EXPECT_EQ(popUp.model()->rowCount(), 4);
    ASSERT_NE(popUp.rowWidget(1), nullptr);
    EXPECT_EQ(popUp.rowWidget(1)->deviceButton()->text(), QStringLiteral("Camera 2"));
    popUp.updateDevice({2, QStringLiteral("Renamed"), QStringLiteral("SN : 22"), true});
    EXPECT_EQ(popUp.rowWidget(1)->deviceButton()->text(), QStringLiteral("Renamed"));
    EXPECT_EQ(popUp.rowWidget(1)->serialLabel()->text(), QStringLiteral("SN : 22"));
    EXPECT_FALSE(popUp.rowWidget(1)->connectLabel()->isEnabled());
    EXPECT_FALSE(popUp.rowWidget(1)->statusButton()->icon().isNull());
    EXPECT_TRUE(popUp.rowWidget(0)->statusButton()->icon().isNull());
    // A stored value of another type reads as the default record.
    popUp.model()->setData(popUp.model()->index(3, 0), QStringLiteral("text"), UvcPopUpWidget::kRole);
    EXPECT_EQ(UvcDeviceInfo::fromVariant(popUp.model()->index(3, 0).data(UvcPopUpWidget::kRole)).deviceId, 0u);
}

TEST(UvcPopUp, ConnectClickIsGuardedAndIgnoresLoggedInRows)
{
    qint64 clock = 0;
    ListView::setClockForTests([&clock] { return clock; });
    UvcPopUpWidget popUp;
    popUp.addDevice({5, QStringLiteral("Free"), QStringLiteral("SN : 5"), false});
    popUp.addDevice({6, QStringLiteral("Taken"), QStringLiteral("SN : 6"), true});
    QList<uint32_t> asked;
    QObject::connect(&popUp, &UvcPopUpWidget::signalConnectDevice, [&](uint32_t id) { asked << id; });
    popUp.show();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return popUp.isVisible(); }));
    QWidget* viewport = popUp.listView()->viewport();
    const auto clickRow = [&](int row, QPoint inRow) {
        const QRect rect = popUp.listView()->visualRect(popUp.model()->index(row, 0));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rect.topLeft() + inRow);
    };
    struct Case {
        qint64 at;
        int row;
        QPoint inRow;
        QList<uint32_t> asked;
    };
    const Case cases[] = {
        {100, 0, {240, 10}, {}},         // within 300 ms of showing
        {1000, 0, {240, 10}, {5}},       // the connect area
        {1200, 0, {240, 10}, {5}},       // 200 ms after the previous click
        {3000, 0, {40, 40}, {5}},        // elsewhere in the row
        {5000, 1, {240, 10}, {5}},       // a logged-in camera
        {9000, 0, {298, 35}, {5, 5}},    // the area's far corner
    };
    for (const Case& c : cases) {
        clock = c.at;
        clickRow(c.row, c.inRow);
        EXPECT_EQ(asked, c.asked) << c.at;
    }
    popUp.close();
    ListView::setClockForTests(nullptr);
}

TEST_F(LiveWindows, DeveloperPanelListsEveryRefreshAndScalesPictures)
{
    ASSERT_TRUE(plugIn({"CAM-AAA"}));
    USBTestWidget testPanel;
    testPanel.onRefreshList();
    ASSERT_TRUE(idle());
    testPanel.onRefreshList();
    ASSERT_TRUE(idle());
    ASSERT_EQ(testPanel.model()->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(testPanel.model()->item(row)->text(), QString::fromStdString(manager->device(1)->descriptorTexts()[2]));
        EXPECT_EQ(testPanel.model()->item(row)->data(257).toInt(), 1);
    }
    EXPECT_EQ(testPanel.model()->item(0)->text(), QStringLiteral("USB Video"));

    struct Case {
        QSize image;
        QSize shown;
    };
    const Case cases[] = {{{1024, 768}, {512, 384}}, {{640, 480}, {512, 384}}, {{400, 400}, {384, 384}}};
    for (const Case& c : cases) {
        QImage image(c.image, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        testPanel.playWnd()->showImage(image);
        EXPECT_EQ(testPanel.playWnd()->pixmap().size(), c.shown) << c.image.width();
    }
    // A short RGB buffer changes nothing.
    const std::vector<uint8_t> rgb(10 * 10 * 3 - 1, 128);
    testPanel.showRgbPicture(rgb.data(), 10, 10, rgb.size());
    EXPECT_EQ(testPanel.playWnd()->pixmap().size(), QSize(384, 384));
}

} // namespace
