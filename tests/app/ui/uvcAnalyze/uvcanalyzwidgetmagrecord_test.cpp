// Recording the live stream, the player's recording states, capturing a picture, recording
// temperature data, and the live tab window's quit, leave, layout and show/hide handling.
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/control/usb/usbdevice.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcanalyzetoolbar.h"
#include "app/ui/uvcAnalyze/uvcinfrareddiagram.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/uvcAnalyze/uvcrecordvideowidget.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "app/ui/uvcAnalyze/uvctempreordhelper.h"
#include "app/ui/videoAnalyz/videoinfodock.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "core/settings/basesetting.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_fixtures.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_window.h"
#include "tests/fixtures/posted_waits.h"

#include <QDialog>
#include <QLabel>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrl>

namespace {

using namespace Tarvik;
using BrixControl::Testing::ModalCall;
using BrixControl::Testing::ScopedModalAnswerer;

class LiveRecording : public UvcLive::LiveRecordingWindow
{
protected:
    void stream()
    {
        plugCamera();
        ASSERT_TRUE(connectCamera());
        ASSERT_TRUE(pushFrames(1));
    }
    // Records the path the recorder is started with, answering `accept`.
    void fakeRecorder(bool accept)
    {
        mag->setRecorderStartForTests([this, accept](OndraSDK::ZelRVPlayer*, const std::string& path,
                                                     const OndraSDK::RVRecordParam& param) {
            startedPaths << QString::fromLocal8Bit(path.c_str());
            startedRates << param.uRecordingRate;
            return accept;
        });
    }
    QStringList startedPaths;
    QList<uint32_t> startedRates;
    QTemporaryDir folder;
};

// The texts of a dialog's labels, joined by "|".
QString labelTexts(QDialog* dialog)
{
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    return texts.join(QLatin1Char('|'));
}

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST_F(LiveRecording, TheFirstFreeNumberInTheChosenFolderIsTaken)
{
    stream();
    touch(folder.filePath("TR_001.rv"));
    touch(folder.filePath("TR_002.hrv"));
    // A recording still being finished, or kept unfinished, holds its name too.
    touch(folder.filePath("TR_003.hrv.part"));
    touch(folder.filePath("TR_004.rv.part"));
    fakeRecorder(true);
    startRecording(folder.path(), 25);
    ASSERT_EQ(startedPaths.size(), 1);
    EXPECT_EQ(startedPaths[0], folder.filePath("TR_005"));
    EXPECT_EQ(startedRates, QList<uint32_t>{25});
    EXPECT_TRUE(recording());
    EXPECT_FALSE(mag->toolBar()->pointAction()->isEnabled());
    EXPECT_EQ(mag->recordingFolder(), folder.path());
}

TEST_F(LiveRecording, RefusedStartsLeaveTheWindowIdle)
{
    stream();
    struct Case {
        const char* name;
        uint32_t rate;
        bool allTaken;
        bool recorderAccepts;
    };
    const Case cases[] = {
        {"rate 0", 0, false, true},
        {"all 999 names taken", 25, true, true},
        {"recorder refuses", 25, false, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir target;
        if (c.allTaken) {
            for (int i = 1; i <= 999; ++i)
                touch(target.filePath(QStringLiteral("TR_%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(i % 2 ? "rv" : "hrv")));
        }
        startedPaths.clear();
        events.clear();
        fakeRecorder(c.recorderAccepts);
        const QStringList before = QDir(target.path()).entryList(QDir::Files);
        startRecording(target.path(), c.rate);
        EXPECT_EQ(toast(), QStringLiteral("The recording could not be started.")) << c.name;
        EXPECT_EQ(events, QStringList{"recorder-error"}) << c.name;
        EXPECT_FALSE(recording()) << c.name;
        EXPECT_TRUE(mag->toolBar()->pointAction()->isEnabled()) << c.name;
        EXPECT_TRUE(mag->centralWidget()->recordWidget()->beginButton()->isEnabled()) << c.name;
        EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), before) << c.name;
        EXPECT_EQ(startedPaths.size(), c.recorderAccepts && !c.allTaken && c.rate ? 1 : (c.recorderAccepts ? 0 : 1))
            << c.name;
    }
}

TEST_F(LiveRecording, ARecordingOfTheStreamPlaysWithTheLiveRules)
{
    stream();
    auto* item = new PointMeasureItem(-1);
    item->setPos(100, 60);
    mag->centralWidget()->previewWidget()->infraredDiagram()->scene()->addMeasureItem(item);
    ASSERT_GT(item->ruleId(), 0);
    // At the camera's own rate every pushed frame is recorded.
    ASSERT_EQ(device()->frameRate(), 30);
    startRecording(folder.path(), 30);
    ASSERT_TRUE(recording());
    ASSERT_TRUE(pushFrames(62));
    mag->onStopRVRecorder();
    EXPECT_FALSE(recording());
    const QString text = toast();
    ASSERT_TRUE(text.startsWith(QStringLiteral("Saved. <a "))) << text.toStdString();
    const QRegularExpressionMatch href = QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).match(text);
    ASSERT_TRUE(href.hasMatch());
    EXPECT_EQ(QDir::cleanPath(QUrl(href.captured(1)).toLocalFile()), QDir::cleanPath(folder.path()));

    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("TR_001.*")}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
    OndraSDK::ZelRVPlayer player;
    ASSERT_TRUE(player.openFileRV(folder.filePath(files[0]).toStdString()));
    std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> first;
    ASSERT_TRUE(player.prepare(first));
    ASSERT_TRUE(first);
    EXPECT_EQ(player.frameTotal(), 62u);
    // The camera's range (its range 2, -20 .. 150) is the recording's.
    ASSERT_NE(player.streamInfo(), nullptr);
    EXPECT_EQ(player.streamInfo()->deviceInfo.rangeIndex, 2);
    EXPECT_EQ(player.streamInfo()->deviceInfo.rangeLow, -20 * 512);
    EXPECT_EQ(player.streamInfo()->deviceInfo.rangeHigh, 150 * 512);
    bool hasRule = false;
    for (const OndraSDK::MeasureRule& rule : first->measureRuleInfo.rules)
        hasRule = hasRule || (rule.id == item->ruleId() && rule.type == 2);
    EXPECT_TRUE(hasRule);
}

// What the video information shows of a recording is what the live window showed of the
// camera: its resolution, frame rate, temperature range and serial number; its lens as the
// optical zoom (lens code 1 the factor 1.0, code 3 the factor 2.0); the frames and time
// recorded.
class LiveRecordingOfALens : public LiveRecording, public ::testing::WithParamInterface<std::pair<int, const char*>>
{
protected:
    void SetUp() override
    {
        LiveRecording::SetUp();
        // The live window's labels as the user reads them.
        ASSERT_TRUE(m_english.load(QStringLiteral(CALIDREX_BIN_DIR "/translations/Editor_en.qm")));
        QCoreApplication::installTranslator(&m_english);
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&m_english);
        LiveRecording::TearDown();
    }

private:
    QTranslator m_english;
};

TEST_P(LiveRecordingOfALens, ShowsTheCameraAsTheLiveWindowShowedIt)
{
    plugCamera();
    ASSERT_TRUE(VexSim::update(simNumber, [](VexSim::SimDevice& d) { d.lensCode = uint8_t(GetParam().first); }));
    ASSERT_TRUE(connectCamera());
    ASSERT_TRUE(pushFrames(1));
    UvcRecordVideoWidget* panel = mag->centralWidget()->recordWidget();
    const QString liveResolution = panel->resolutionLabel()->text();
    const QString liveRate = panel->deviceRadioButton()->text();
    const QString liveRange = panel->rangeComboBox()->currentText();
    const QString liveSerial = device()->displaySerial();
    const int rate = device()->frameRate();
    startRecording(folder.path(), uint32_t(rate));
    ASSERT_TRUE(recording());
    const int frames = 2 * rate;
    ASSERT_TRUE(pushFrames(frames));
    mag->onStopRVRecorder();
    // The recording gets its name once it is finished.
    QStringList files;
    ASSERT_TRUE(PostedWaits::waitFor([&] {
        files = QDir(folder.path()).entryList({QStringLiteral("TR_001.*")}, QDir::Files);
        return files == QStringList{QStringLiteral("TR_001.hrv")};
    })) << files.join(' ').toStdString();

    OndraSDK::ZelRVPlayer player;
    ASSERT_TRUE(player.openFileRV(folder.filePath(files[0]).toStdString()));
    std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> first;
    ASSERT_TRUE(player.prepare(first));
    ASSERT_NE(player.streamInfo(), nullptr);
    VideoTakedMaterialModel model;
    model.setFilePath(folder.filePath(files[0]));
    model.setTakedMaterial(new OfflinePicTakedMaterial(first), 7, nullptr, true);
    model.setStreamInfo(*player.streamInfo());
    VideoInfoDock dock;
    dock.setMainTakedMaterialModel(&model);
    dock.onVideoPrepared();
    const auto shown = [&](VideoInfoDock::Row row) {
        return dock.titleLabel(row)->isHidden() || dock.valueLabel(row)->isHidden() ? QStringLiteral("(hidden)")
                                                                                   : dock.valueLabel(row)->text();
    };

    EXPECT_EQ(shown(VideoInfoDock::OpticalZoom), QLatin1String(GetParam().second));
    EXPECT_TRUE(liveResolution.endsWith(shown(VideoInfoDock::ThermalRes))) << liveResolution.toStdString();
    EXPECT_TRUE(liveRate.contains(QStringLiteral("(%1 fps)").arg(rate))) << liveRate.toStdString();
    EXPECT_EQ(shown(VideoInfoDock::Fps), QString::number(rate) + VideoInfoDock::tr("frameName"));
    EXPECT_EQ(shown(VideoInfoDock::FrameCount), QString::number(frames));
    EXPECT_EQ(shown(VideoInfoDock::SerialNo), liveSerial);
    // The calibration values the camera reported (optics code 17, lens 15, optics ratio 1000
    // thousandths) are stored as the FPGA camera's: 17, 15 x 64 and 1.0 x 512.
    const auto& stored = player.streamInfo()->deviceInfo;
    EXPECT_EQ(int(stored.opticsCode), 17);
    EXPECT_EQ(stored.lens, 960);
    EXPECT_EQ(stored.opticsRatio, 512);
    // The live list's "-20°C~150°C" and the recording's "-20.0~150.0 °C": the same bounds.
    const QRegularExpression bounds(QStringLiteral("^(-?[0-9.]+)[^~]*~(-?[0-9.]+)"));
    const QRegularExpressionMatch live = bounds.match(liveRange), recorded = bounds.match(shown(VideoInfoDock::TempRange));
    ASSERT_TRUE(live.hasMatch()) << liveRange.toStdString();
    ASSERT_TRUE(recorded.hasMatch()) << shown(VideoInfoDock::TempRange).toStdString();
    EXPECT_DOUBLE_EQ(live.captured(1).toDouble(), recorded.captured(1).toDouble());
    EXPECT_DOUBLE_EQ(live.captured(2).toDouble(), recorded.captured(2).toDouble());
}

INSTANTIATE_TEST_SUITE_P(Lenses, LiveRecordingOfALens,
                         ::testing::Values(std::make_pair(1, "1.00"), std::make_pair(3, "2.00")));

TEST_F(LiveRecording, PlayerStatesDuringARecording)
{
    stream();
    struct Case {
        int state;
        const char* toastPart;  // the toast after the state (empty: only the stop's own)
        const char* dialog;     // a dialog's text, or null
    };
    const Case cases[] = {
        {10, "Saved. ", "Recording stopped: less than 4 GB of disk space left"},
        {11, "The recording reached its size limit and was stopped.", nullptr},
        {12, "Saved. ", nullptr},
        {13, "The recording failed and was stopped.", nullptr},
        {15, "The recording failed and was stopped.", nullptr},
        {14, "Saved. ", nullptr},
    };
    for (const Case& c : cases) {
        QTemporaryDir target;
        events.clear();
        startRecording(target.path(), 25);
        ASSERT_TRUE(recording()) << c.state;
        std::vector<ModalCall> dialogs;
        QStringList texts;
        ScopedModalAnswerer answer([&](QDialog* dialog, const ModalCall& call) {
            dialogs.push_back(call);
            texts << labelTexts(dialog);
            return 0;
        });
        mag->dealUvcPlayerStateCB(mag->player(), OndraSDK::State(c.state));
        EXPECT_FALSE(recording()) << c.state;
        EXPECT_EQ(events, QStringList{"recorder-error"}) << c.state;
        EXPECT_TRUE(toast().contains(QLatin1String(c.toastPart))) << c.state << toast().toStdString();
        if (c.state == 14)
            EXPECT_TRUE(toast().endsWith(QLatin1String("</a>"))) << toast().toStdString();
        ASSERT_EQ(dialogs.size(), c.dialog ? 1u : 0u) << c.state;
        if (c.dialog) {
            EXPECT_TRUE(texts[0].contains(QLatin1String(c.dialog))) << texts[0].toStdString();
            EXPECT_TRUE(dialogs[0].buttons.contains(QStringLiteral("Open folder")));
        }
    }
}

TEST_F(LiveRecording, PlayerStatesWithoutARecordingOnlyShow)
{
    stream();
    std::vector<ModalCall> dialogs;
    QStringList texts;
    ScopedModalAnswerer answer([&](QDialog* dialog, const ModalCall& call) {
        dialogs.push_back(call);
        texts << labelTexts(dialog);
        return 0;
    });
    mag->dealUvcPlayerStateCB(mag->player(), OndraSDK::State(11));
    EXPECT_TRUE(toast().contains(QLatin1String("The recording reached its size limit and was stopped.")));
    mag->dealUvcPlayerStateCB(mag->player(), OndraSDK::State(10));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Recording stopped: less than 4 GB of disk space left"))) << texts[0].toStdString();
    EXPECT_TRUE(events.filter("recorder-error").isEmpty());
    // A state of another player changes nothing.
    mag->dealUvcPlayerStateCB(nullptr, OndraSDK::State(10));
    EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(LiveRecording, CaptureSavesAPictureAndTemperatureRecordingFollowsTheSwitch)
{
    stream();
    const QString captures = folder.filePath(QStringLiteral("captures"));
    UserDataRecord().setCapPicturePath(captures);
    const QStringList before = QDir(captures).entryList({QStringLiteral("IR_*.jpeg")}, QDir::Files);
    mag->onCapturePic();
    const QStringList after = QDir(captures).entryList({QStringLiteral("IR_*.jpeg")}, QDir::Files);
    ASSERT_EQ(after.size(), before.size() + 1);
    // The note says where the picture went: its file, and a link to its folder.
    const QString saved = QDir(captures).filePath(QStringLiteral("IR_001.jpeg"));
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_TRUE(toast().startsWith(QStringLiteral("The picture was saved as %1. ").arg(saved))) << toast().toStdString();
    EXPECT_TRUE(toast().contains(QUrl::fromLocalFile(captures).toString(QUrl::FullyEncoded))) << toast().toStdString();
    EXPECT_TRUE(toast().contains(QStringLiteral("Open folder"))) << toast().toStdString();

    mag->onRecordTemp(true);
    DebugAndTest::UVCTempReordHelper* recorder = mag->liveModel()->temperatureRecorder();
    ASSERT_NE(recorder, nullptr);
    ASSERT_TRUE(recorder->isRecording());
    const int rows = recorder->rowNumber();
    // The live model samples every fifth frame.
    ASSERT_TRUE(pushFrames(10));
    EXPECT_EQ(recorder->rowNumber(), rows + 2);
    mag->onRecordTemp(false);
    EXPECT_EQ(mag->liveModel()->temperatureRecorder(), nullptr);
}

// The camera streams in its range 2 (-20 .. 150, its selector byte 10 is 2): a picture
// captured from the stream carries that range as its range type, so that whoever reads it
// (the information dock, the manual colour-bar limits) finds -20 .. 150, not the camera's
// range 1 (30 .. 45).
TEST_F(LiveRecording, ACaptureCarriesTheCamerasRange)
{
    stream();
    ASSERT_EQ(device()->thermometryParams()[10], 2);
    const QString captures = folder.filePath(QStringLiteral("captures"));
    UserDataRecord().setCapPicturePath(captures);
    mag->onCapturePic();
    ASSERT_TRUE(toast().startsWith(QStringLiteral("The picture was saved as "))) << toast().toStdString();
    const QStringList names = QDir(captures).entryList({QStringLiteral("IR_*.jpeg")}, QDir::Files);
    ASSERT_EQ(names.size(), 1);
    const std::unique_ptr<OndraSDK::ThermalImage> picture = UvcLive::readPicture(QDir(captures).filePath(names[0]));
    ASSERT_NE(picture, nullptr);
    const OndraSDK::DeviceInfo info = picture->deviceInfo();
    EXPECT_EQ(info.rangeIndex, 2);
    EXPECT_EQ(info.rangeLow, -20 * 512);
    EXPECT_EQ(info.rangeHigh, 150 * 512);
    const OndraSDK::ImageCapabilitySet capabilities = picture->capability();
    const auto range = capabilities.find(12 + int32_t(info.rangeIndex));
    ASSERT_NE(range, capabilities.end());
    EXPECT_EQ(range->second.minimum, -20 * 512);
    EXPECT_EQ(range->second.maximum, 150 * 512);
}

// ---------------------------------------------------------------- the tab window

class LiveTab : public LiveRecording
{
};

TEST_F(LiveTab, CanQuit)
{
    stream();
    struct Case {
        const char* name;
        bool recordingNow;
        bool connected;
        int answer; // -1: no question expected
        bool result;
    };
    const Case cases[] = {
        {"streaming, no", false, true, 0, false},
        {"recording", true, true, -1, false},
        {"streaming, yes", false, true, 1, true},
        {"no camera", false, false, -1, true},
    };
    fakeRecorder(true);
    for (const Case& c : cases) {
        if (c.recordingNow)
            startRecording(folder.path(), 25);
        std::vector<ModalCall> dialogs;
        ScopedModalAnswerer answer([&](QDialog* dialog, const ModalCall& call) {
            dialogs.push_back(call);
            if (c.answer == 1)
                dialog->accept();
            else
                dialog->reject();
            return dialog->result();
        });
        EXPECT_EQ(tab->canQuit(), c.result) << c.name;
        if (c.answer >= 0) {
            ASSERT_EQ(dialogs.size(), 1u) << c.name;
            EXPECT_EQ(dialogs[0].text, QStringLiteral("A camera is streaming. Stop it and quit?"));
        } else if (c.recordingNow) {
            ASSERT_EQ(dialogs.size(), 1u) << c.name;
            EXPECT_EQ(dialogs[0].text, QStringLiteral("Recording is running. Please stop the recording first."));
        } else {
            EXPECT_TRUE(dialogs.empty()) << c.name;
        }
        if (c.recordingNow) {
            mag->centralWidget()->recordWidget()->showIdleRecordUi();
            mag->centralWidget()->leaveRecordingState();
        }
    }
    EXPECT_EQ(device()->state(), USBDevice::kStateLoggedOut);
}

TEST_F(LiveTab, TheFirstLayoutShownIsKeptAsTheDefault)
{
    plugCamera();
    AppearanceSetting().setDockStateUvcAnalyz(QByteArray());
    tab->resize(1200, 800);
    tab->enterModule();
    const QByteArray first = AppearanceSetting().dockStateUvcAnalyz();
    ASSERT_FALSE(first.isEmpty());
    tab->dockMainWindow()->resize(900, 700);
    mag->dockWidget()->setFloating(true);
    tab->leaveModule();
    tab->enterModule();
    EXPECT_EQ(AppearanceSetting().dockStateUvcAnalyz(), first);
}

TEST_F(LiveTab, HidingDisconnectsAndShowingReconnectsTheCamera)
{
    stream();
    const size_t logouts = VexSim::callCount("USB_Logout");
    tab->onTabHide();
    EXPECT_EQ(VexSim::callCount("USB_Logout"), logouts + 1);
    EXPECT_EQ(device()->state(), USBDevice::kStateLoggedOut);
    EXPECT_EQ(mag->liveModel()->deviceId(), 1u);
    const int starts = events.count("start");
    tab->onTabShow();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return events.count("start") > starts; }));
    EXPECT_EQ(device()->state(), USBDevice::kStateLoggedIn);
    ASSERT_TRUE(pushFrames(2));
}

TEST_F(LiveTab, BeforeInitialisingShowAndHideDoNothing)
{
    plugCamera();
    UVCAnalyzTabWindow fresh;
    fresh.manager()->liveModel()->setDeviceId(1);
    const size_t logins = VexSim::callCount("USB_Login");
    fresh.onTabShow();
    fresh.onTabHide();
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_FALSE(fresh.isInitialised());
    EXPECT_EQ(VexSim::callCount("USB_Login"), logins);
    EXPECT_EQ(fresh.manager()->liveModel()->deviceId(), 1u);
}

TEST_F(LiveTab, LeavingWithTheCurveShownAsksFirst)
{
    stream();
    mag->centralWidget()->onSetRealTimeCurveVisible();
    ASSERT_TRUE(mag->centralWidget()->isRealtimeCurveVisible());
    for (bool yes : {false, true}) {
        std::vector<ModalCall> dialogs;
        ScopedModalAnswerer answer([&](QDialog* dialog, const ModalCall& call) {
            dialogs.push_back(call);
            if (yes)
                dialog->accept();
            else
                dialog->reject();
            return dialog->result();
        });
        EXPECT_EQ(tab->prepareLeave(), yes);
        EXPECT_EQ(dialogs.size(), 1u);
    }
    EXPECT_FALSE(mag->centralWidget()->isRealtimeCurveVisible());
}

} // namespace

namespace {

using LiveUnplug = LiveRecording;

TEST_F(LiveUnplug, UnpluggingDuringARecordingSaysSoAndEndsTheRecording)
{
    stream();
    startRecording(folder.path(), 30);
    ASSERT_TRUE(recording());
    ASSERT_TRUE(pushFrames(3));
    QStringList texts;
    ScopedModalAnswerer answer([&](QDialog* dialog, const ModalCall&) {
        texts << labelTexts(dialog);
        return 0;
    });
    mag->onUsbDeviceBreakOff();
    ASSERT_GE(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("The camera was disconnected"))) << texts[0].toStdString();
    EXPECT_FALSE(recording());
    EXPECT_TRUE(toast().startsWith(QStringLiteral("Saved. "))) << toast().toStdString();
    // The recorder finishes its file on its own thread: one recording is left once it has.
    EXPECT_TRUE(PostedWaits::waitFor(
        [&] { return QDir(folder.path()).entryList({QStringLiteral("TR_001.*")}, QDir::Files).size() == 1; }))
        << QDir(folder.path()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
}

// While the removal notice waits for the user the recording is already over: its file has its
// name, the panel is idle and the rates read no stream.
TEST_F(LiveUnplug, TheRecordingIsFinishedBeforeTheNoticeWaits)
{
    stream();
    startRecording(folder.path(), 30);
    ASSERT_TRUE(recording());
    ASSERT_TRUE(pushFrames(40));
    UvcRecordVideoWidget* panel = mag->centralWidget()->recordWidget();
    ASSERT_NE(panel->timeFrameRateLabel()->text(), QStringLiteral("- -"));
    int notices = 0;
    bool recordingWhileShown = true;
    bool finishedWhileShown = false;
    QStringList ratesWhileShown;
    ScopedModalAnswerer answer([&](QDialog* dialog, const ModalCall&) {
        if (!labelTexts(dialog).contains(QStringLiteral("The camera was disconnected")))
            return 0;
        ++notices;
        recordingWhileShown = recording();
        ratesWhileShown << panel->timeFrameRateLabel()->text() << panel->renderingFrameRateLabel()->text();
        finishedWhileShown = PostedWaits::waitFor([&] {
            const QDir dir(folder.path());
            return dir.exists(QStringLiteral("TR_001.hrv")) && !dir.exists(QStringLiteral("TR_001.hrv.part"));
        });
        return 0;
    });
    mag->onUsbDeviceBreakOff();
    ASSERT_EQ(notices, 1);
    EXPECT_FALSE(recordingWhileShown);
    EXPECT_TRUE(finishedWhileShown) << QDir(folder.path()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(ratesWhileShown, (QStringList{QStringLiteral("- -"), QStringLiteral("- -")}));
}

} // namespace
