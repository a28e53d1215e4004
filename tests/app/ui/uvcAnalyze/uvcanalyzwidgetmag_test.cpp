// The live window's controller on a simulated camera in step mode: starting and stopping the
// stream, its failures, the frame path into the preview, the arrival rate, reports of a
// replaced player, and repeated start/stop cycles.
#include "app/control/usb/usbdevice.h"
#include "app/control/usb/uvcdevicefamilies.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcanalyzetoolbar.h"
#include "app/ui/uvcAnalyze/uvcconnectwidget.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/uvcAnalyze/uvcrecordvideowidget.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_window.h"
#include "tests/fixtures/posted_waits.h"

#include <QAction>

#include <set>
#include <QCoreApplication>
#include <QTranslator>
#include <QDialog>
#include <QLabel>

namespace {

using namespace Tarvik;
using BrixControl::Testing::ModalCall;
using BrixControl::Testing::ScopedModalAnswerer;

class LiveStream : public UvcLive::LiveWindow
{
};

TEST_F(LiveStream, StartShowsThePushedFramesAndSetsTheArrivalRateOncePerWindow)
{
    plugCamera();
    ASSERT_FALSE(mag->toolBar()->pointAction()->isEnabled());
    ASSERT_TRUE(connectCamera());
    EXPECT_EQ(events, QStringList{"start"});
    EXPECT_TRUE(mag->toolBar()->pointAction()->isEnabled());
    EXPECT_EQ(device()->state(), USBDevice::kStateLoggedIn);

    // The rate labels change only when a window of more than 999 ms closes.
    QStringList rates;
    BrixControl::CLabel* label = mag->centralWidget()->recordWidget()->timeFrameRateLabel();
    QString shown = label->text();
    QStringList shownRates;
    for (int frame = 1; frame <= 60; ++frame) {
        ASSERT_TRUE(pushFrames(1));
        shownRates << label->text();
        if (label->text() != shown)
            rates << QStringLiteral("%1:%2").arg(frame).arg(label->text());
        shown = label->text();
    }
    EXPECT_EQ(mag->handledFrames(), 60u);
    EXPECT_EQ(mag->centralWidget()->previewWidget()->shownPictureCount(), 60);
    EXPECT_EQ(mag->liveModel()->frameCount(), 60);
    // Frames 1 .. 26 span 1000 ms in 25 intervals of 40 ms: 25 frames a second. Frame 26 opens
    // the next window, which frame 51 closes with the same rate.
    ASSERT_EQ(rates.size(), 1) << rates.join(' ').toStdString();
    EXPECT_EQ(rates[0], QStringLiteral("26:25.0fps"));
    EXPECT_EQ(shownRates.mid(25).count(QStringLiteral("25.0fps")), 35) << shownRates.join(' ').toStdString();
}

} // namespace

namespace {

// Answers every dialog with its cancel button and keeps what it showed.
struct DialogLog
{
    std::vector<ModalCall> calls;
    QStringList texts; // the labels of each dialog
    std::unique_ptr<ScopedModalAnswerer> answer(int result = 0)
    {
        return std::make_unique<ScopedModalAnswerer>([this, result](QDialog* dialog, const ModalCall& call) {
            calls.push_back(call);
            QStringList labels;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                labels << label->text();
            texts << labels.join(QLatin1Char('|'));
            return result;
        });
    }
};

// Texts of their own with arguments, over the program's English texts, so that the tests read the
// arguments apart from the words.
class ArgumentTexts : public QTranslator
{
public:
    ArgumentTexts() { QCoreApplication::installTranslator(this); }
    ~ArgumentTexts() override { QCoreApplication::removeTranslator(this); }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) != "Tarvik::UvcAnalyzWidgetMag")
            return QString();
        const QByteArray key(source);
        if (key == "DifficultationfailuMsgError")
            return QStringLiteral("failed [%1, %2]");
        if (key == "TheFrameRateHasBeenRevisedToMsg")
            return QStringLiteral("rate %1");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

TEST_F(LiveStream, ADeviceTheManagerNoLongerListsShowsTheFailureAndStops)
{
    ArgumentTexts texts;
    plugCamera();
    DialogLog dialogs;
    auto answer = dialogs.answer();
    mag->onStartTakingStream(77);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_TRUE(dialogs.texts[0].contains("failed [0x06, 0x63f0]")) << dialogs.texts[0].toStdString();
    EXPECT_EQ(events, QStringList{"stop"});
    EXPECT_EQ(mag->player(), nullptr);
}

TEST_F(LiveStream, ADeviceKindOtherThanZeroAndOneStopsTheStream)
{
    plugCamera();
    ASSERT_TRUE(connectCamera());
    ASSERT_TRUE(mag->centralWidget()->recordWidget()->rangeComboBox()->count() > 0);
    events.clear();
    const size_t logouts = VexSim::callCount("USB_Logout");
    device()->setKind(5);
    mag->onStartTakingStream(1);
    // The stop ran: logged out, the panel without a stream, no start announced.
    EXPECT_EQ(events, QStringList{"stop"});
    EXPECT_EQ(VexSim::callCount("USB_Logout"), logouts + 1);
    EXPECT_EQ(device()->state(), USBDevice::kStateLoggedOut);
}

TEST_F(LiveStream, StopLogsOutAndLeavesThePanelWithoutStream)
{
    plugCamera();
    ASSERT_TRUE(connectCamera());
    ASSERT_TRUE(pushFrames(3));
    events.clear();
    UvcRecordVideoWidget* panel = mag->centralWidget()->recordWidget();
    ASSERT_FALSE(panel->resolutionLabel()->text().isEmpty());
    const size_t logouts = VexSim::callCount("USB_Logout");
    mag->onStopTakeStream();
    EXPECT_EQ(VexSim::callCount("USB_Logout"), logouts + 1);
    EXPECT_EQ(device()->state(), USBDevice::kStateLoggedOut);
    EXPECT_EQ(events, QStringList{"stop"});
    EXPECT_FALSE(mag->toolBar()->pointAction()->isEnabled());
    EXPECT_FALSE(panel->beginButton()->isEnabled());
    // The connect panel forgets the camera.
    EXPECT_EQ(mag->liveModel()->deviceId(), 0u);
}

TEST_F(LiveStream, ReportsOfAReplacedPlayerAreIgnored)
{
    plugCamera();
    ASSERT_TRUE(connectCamera());
    ASSERT_TRUE(pushFrames(2));
    OndraSDK::ZelRVPlayer* first = mag->player();
    // The stream restarts on a new player (as after a frame-rate change).
    mag->reStartTakingStream(1);
    ASSERT_NE(mag->player(), first);
    EXPECT_EQ(mag->detachedPlayerCount(), 1u);
    const uint64_t handled = mag->handledFrames();
    const int shown = mag->centralWidget()->previewWidget()->shownPictureCount();
    auto record = std::make_shared<OndraSDK::OndraAnalysisDataCallBack>();
    mag->reportPlayerFrame(first, 3, record);
    DialogLog dialogs;
    auto answer = dialogs.answer();
    mag->reportPlayerState(first, OndraSDK::State(10));
    ASSERT_TRUE(PostedWaits::waitFor([&] { return mag->pendingFrameReports() == 0; }));
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_EQ(mag->handledFrames(), handled);
    EXPECT_EQ(mag->centralWidget()->previewWidget()->shownPictureCount(), shown);
    EXPECT_TRUE(dialogs.calls.empty());
    // The replaced player goes a second later.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return mag->detachedPlayerCount() == 0; }));
}

TEST_F(LiveStream, FiftyStartStopCyclesAreClean)
{
    plugCamera();
    for (int cycle = 0; cycle < 50; ++cycle) {
        ASSERT_TRUE(connectCamera()) << cycle;
        ASSERT_TRUE(pushFrames(1)) << cycle;
        mag->centralWidget()->connectWidget()->onDisconnectDevice();
        ASSERT_EQ(device()->state(), USBDevice::kStateLoggedOut) << cycle;
    }
    EXPECT_EQ(events.count("start"), 50);
    EXPECT_EQ(events.count("stop"), 50);
    EXPECT_LE(mag->detachedPlayerCount(), 50u);
}

} // namespace

namespace {

using LiveCamera = LiveStream;

// The thermometry records written to the camera (command 2031), byte 10 of each.
std::vector<int> rangeWrites()
{
    std::vector<int> bytes;
    for (const VexSim::CallRecord& call : VexSim::callLog()) {
        if (call.command == 2031 && call.input.size() > 10)
            bytes.push_back(call.input[10]);
    }
    return bytes;
}

// The camera's selector is the id of its range, as it reports it: the camera at its range 2
// (-20 .. 150) is shown there from the start, a range chosen is written as its id, and the
// camera object keeps what the camera took.
TEST_F(LiveCamera, ARangeOfTheCamerasMapIsWrittenAsItsId)
{
    plugCamera();
    ASSERT_TRUE(connectCamera());
    EXPECT_EQ(mag->centralWidget()->currentTempRangeId(), 2);
    VexSim::clearCallLog();
    mag->onTempRangeChanged(3);
    EXPECT_EQ(rangeWrites(), std::vector<int>{3});
    EXPECT_EQ(device()->thermometryParams()[10], 3);
    EXPECT_EQ(VexSim::device(simNumber)->range, 3);
    int32_t read = 0;
    auto* camera = qobject_cast<AppUvcBDevice*>(device());
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->readThermometryRangeIndex(read));
    EXPECT_EQ(read, 3);
    // An id outside the camera's map writes nothing and says so.
    DialogLog dialogs;
    auto answer = dialogs.answer();
    mag->onTempRangeChanged(9);
    EXPECT_EQ(rangeWrites(), std::vector<int>{3});
    EXPECT_EQ(device()->thermometryParams()[10], 3);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts[0].contains("The camera's temperature range could not be changed.")) << dialogs.texts[0].toStdString();
}

TEST_F(LiveCamera, RangeChangesOfAnFpgaCameraInOneTurnWriteOnce)
{
    VexSim::addDevice(VexSim::fpgaDevice("FPGA-0001"));
    plugCamera();
    ASSERT_TRUE(connectCamera());
    ASSERT_EQ(device()->kind(), 0);
    VexSim::clearCallLog();
    mag->onTempRangeChanged(1);
    mag->onTempRangeChanged(2);
    EXPECT_TRUE(rangeWrites().empty());
    ASSERT_TRUE(PostedWaits::drainPosts());
    ASSERT_EQ(rangeWrites().size(), 1u);
}

TEST_F(LiveCamera, AFrameOfAnotherRangeSwitchesTheBoxWithoutWritingToTheCamera)
{
    plugCamera();
    // The camera's frames carry the bounds of its range 3 (100 .. 350), which it does not
    // report as its current range.
    ASSERT_TRUE(VexSim::update(simNumber, [](VexSim::SimDevice& d) {
        d.lowerLimit = 100.0;
        d.upperLimit = 350.0;
    }));
    ASSERT_TRUE(connectCamera());
    ASSERT_NE(mag->centralWidget()->currentTempRangeId(), 3);
    VexSim::clearCallLog();
    ASSERT_TRUE(pushFrames(2));
    EXPECT_EQ(mag->centralWidget()->currentTempRangeId(), 3);
    EXPECT_TRUE(rangeWrites().empty());
}

TEST_F(LiveCamera, FrameRateChanges)
{
    ArgumentTexts texts;
    plugCamera();
    ASSERT_TRUE(connectCamera());
    int failures = 0;
    QObject::connect(mag, &UvcAnalyzWidgetMag::signalFrameRateSettingFailed, [&] { ++failures; });
    DialogLog dialogs;
    auto answer = dialogs.answer();
    // Refused by the camera (above its highest rate).
    mag->onFrameRateChanged(99);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(mag->centralWidget()->toast(), nullptr);
    mag->onFrameRateChanged(25);
    EXPECT_EQ(failures, 1);
    ASSERT_NE(mag->centralWidget()->toast(), nullptr);
    EXPECT_EQ(mag->centralWidget()->toast()->msgText(), QStringLiteral("rate 25fps"));
    EXPECT_EQ(device()->frameRate(), 25);
}

TEST_F(LiveCamera, ARestartedStreamMeasuresTheModelsRules)
{
    plugCamera();
    ASSERT_TRUE(connectCamera());
    ASSERT_TRUE(pushFrames(1));
    for (int id = 1; id <= 3; ++id) {
        RuleInfo info;
        info.strName = "P" + std::to_string(id);
        info.iPointCount = 1;
        info.points[0] = RulePoint{100 * id, 200 * id};
        ASSERT_TRUE(mag->paramModel()->addNormalRule(uint32_t(id), info, RuleType_Point));
    }
    OndraSDK::ZelRVPlayer* first = mag->player();
    mag->reStartTakingStream(1);
    ASSERT_NE(mag->player(), first);
    EXPECT_TRUE(mag->isRestarted());
    OndraSDK::MeasureRuleInfo measured;
    ASSERT_TRUE(mag->player()->tempMeasureRule(measured));
    std::set<int> ids;
    for (const OndraSDK::MeasureRule& rule : measured.rules) {
        if (rule.type != 1)
            ids.insert(rule.id);
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3}));
    // The frames of the new player keep the window's material and rules.
    ASSERT_TRUE(pushFrames(2));
    EXPECT_EQ(mag->paramModel()->getRuleMap().size(), 4u);
}

} // namespace
