// The ways a live recording ends besides its stop button, and what the window is afterwards:
// the camera disconnected, changed or replaced during a recording; a camera pulled out
// without a removal notice (its stream only stops); frames the disk could not keep up with;
// and a stop, a new start and a reconnection while the disk stalls.
#include "app/control/usb/usbdevice.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcanalyzetoolbar.h"
#include "app/ui/uvcAnalyze/uvcconnectwidget.h"
#include "app/ui/uvcAnalyze/uvcinfrareddiagram.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/uvcAnalyze/uvcrecordvideowidget.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osservices.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "rvrecorder/include/ThermalRawDataRecorder.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_window.h"
#include "tests/fixtures/posted_waits.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>

// Named, not anonymous: the suite is compiled in unity batches.
namespace recordingends {

using namespace Tarvik;
using BrixControl::Testing::ModalCall;
using BrixControl::Testing::ScopedModalAnswerer;

// The simulated camera's rate, asked for the recordings: every pushed frame is recorded.
constexpr uint32_t kRate = 30;

// The texts of a dialog's labels, joined by "|".
QString labelTexts(QDialog* dialog)
{
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    return texts.join(QLatin1Char('|'));
}

// A disk that does not take the recorder's writes: another recording whose file work holds
// the process's one record worker (its query does not answer) until it is released, or until
// a minute has passed.
class StalledDisk
{
public:
    explicit StalledDisk(const QString& folder)
    {
        auto query = std::make_shared<HeldQuery>(m_state);
        m_recorder.setAddiInfoQuery(query);
        m_recorder.init();
        OndraRVR::RawRecordParam request;
        request.fileType = 1;
        request.frameRate = 1;
        request.path = (folder + QStringLiteral("/stalled")).toStdString();
        m_recorder.start(request);
        OndraRVR::STREAM_FRAME_INFO frame;
        frame.header = std::make_shared<OndraRVR::RVFRAME_PAYLOAD_HEADER>();
        *frame.header = OndraRVR::RVFRAME_PAYLOAD_HEADER{};
        frame.header->FrameRate = 1;
        frame.header->FrameWidth = 4;
        frame.header->FrameHeight = 6;
        frame.data = std::make_shared<std::vector<uint8_t>>(48, 7);
        frame.header->StreamLen = 48;
        frame.header->RawDataLen = 48;
        m_recorder.inputData(frame);
    }
    ~StalledDisk()
    {
        release();
        m_recorder.stop();
    }
    // The worker is held once the first write asked the query.
    bool held()
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        return m_state->changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_state->entered; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->released = true;
        m_state->changed.notify_all();
    }
    // The minute passed before the test released the disk: something waited for it.
    bool ranOut() const
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->ranOut;
    }

private:
    struct State
    {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool entered = false;
        bool released = false;
        bool ranOut = false;
    };
    class HeldQuery : public OndraRVR::AddiInfoQuery
    {
    public:
        explicit HeldQuery(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        OndraSDK::MeasureRuleInfo getMeasureRuleInfo() override { return {}; }
        OndraSDK::MeasureModelParameters getEnvironmentParam() override { return {}; }
        OndraSDK::TempInitParameters getTempInitParam() override { return {}; }
        OndraSDK::AGCParameters getAGCParam() override { return {}; }
        OndraSDK::ImagePaletteParameters getPaletteParam() override { return {}; }
        OndraSDK::DeviceInfo getDeviceParam() override { return {}; }
        int32_t getMeasureParamMode() override { return 0; }
        bool getAddiInfo(OndraSDK::SharedBlock&) override { return false; }
        OndraSDK::mResolution getRawResolution() const override
        {
            std::unique_lock<std::mutex> lock(m_state->mutex);
            m_state->entered = true;
            m_state->changed.notify_all();
            if (!m_state->changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_state->released; }))
                m_state->ranOut = true;
            return OndraSDK::mResolution{4, 4};
        }

    private:
        std::shared_ptr<State> m_state;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
    OndraRVR::CThermalRawDataRecorder m_recorder;
};

class LiveRecordingEnds : public UvcLive::LiveRecordingWindow
{
protected:
    // Cameras 1 and 2 plugged in, the window shown, camera 1 streaming and the window's
    // refreshes done.
    void stream(uint32_t width = 256, uint32_t height = 192)
    {
        plugCamera(width, height);
        plugSecondCamera();
        tab->resize(1280, 800);
        tab->show();
        ASSERT_TRUE(connectCamera());
        ASSERT_TRUE(pushFrames(2));
        ASSERT_TRUE(PostedWaits::drainPosts());
    }
    void plugSecondCamera()
    {
        VexSim::addDevice(VexSim::standardDevice("LIVE-0002", 256, 192));
        plug->plugIn();
        ASSERT_TRUE(PostedWaits::waitFor([this] { return !devices->enumerationPending() && !devices->loginPending(); }));
        ASSERT_NE(devices->device(2), nullptr);
    }
    // n frames of camera `id`, each handled before the next.
    bool pushFramesOf(muint32 id, int n)
    {
        USBDevice* camera = devices->device(id);
        for (int i = 0; camera && i < n; ++i) {
            const uint64_t shown = mag->handledFrames();
            if (!VexSim::pushFrames(int32_t(camera->userId()), 1)
                || !PostedWaits::waitFor([&] { return mag->handledFrames() > shown; }))
                return false;
        }
        return camera != nullptr;
    }
    UvcAnalyzeCentralWidget* central() const { return mag->centralWidget(); }
    void startRecording(const QString& folder) { UvcLive::LiveRecordingWindow::startRecording(folder, kRate); }
    static QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    // Waits until the folder holds exactly these finished files (and nothing unfinished).
    static bool waitForFiles(const QString& folder, const QStringList& names)
    {
        return PostedWaits::waitFor([&] { return filesIn(folder) == names; });
    }
    // The frames of a finished recording as a player opens it (0 when it does not open).
    static uint32_t playableFrames(const QString& path)
    {
        OndraSDK::ZelRVPlayer player;
        std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> first;
        if (!player.openFileRV(path.toStdString()) || !player.prepare(first))
            return 0;
        return player.frameTotal();
    }
    // Which widgets a recording locks are enabled now, by name.
    std::map<std::string, bool> lockables() const
    {
        const auto& dock = mag->resultDock()->ui();
        UvcPreviewWidget* preview = central()->previewWidget();
        return {{"point tool", mag->toolBar()->pointAction()->isEnabled()},
                {"picture", preview->infraredDiagram()->isEnabled()},
                {"colour bar", preview->pseudoColorBar()->isEnabled()},
                {"ambient temperature", dock.EnvTempDoubleSpinBox->isEnabled()},
                {"humidity", dock.EnvHumiDoubleSpinBox->isEnabled()},
                {"emissivity", dock.EmissivityComboBox->isEnabled()},
                {"distance", dock.DistanceDoubleSpinBox->isEnabled()},
                {"reflected temperature", dock.ReflectTempDoubleSpinBox->isEnabled()},
                {"rule names", dock.ruleNameComboBox->isEnabled()},
                {"record", central()->recordWidget()->beginButton()->isEnabled()}};
    }
    // A point drawn with the tool bar's point tool on the middle of the live picture: the
    // number of rules the parameter model holds afterwards.
    size_t drawPoint()
    {
        mag->toolBar()->pointAction()->trigger();
        QWidget* viewport = central()->previewWidget()->infraredDiagram()->graphicsView()->viewport();
        const QPoint at = viewport->rect().center();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        return mag->paramModel()->getRuleMap().size();
    }
    QTemporaryDir folder;
};

// Disconnect, a change of camera (the curve shown, its question answered) and a confirmed
// replace, each during a recording: the recording ends as a stop ends it (its file under its
// name with every frame, the note), the window is unlocked as before the recording, and once
// a camera streams again a point drawn on its picture becomes a rule.
TEST_F(LiveRecordingEnds, EndingTheStreamDuringARecordingFinishesIt)
{
    stream();
    const std::map<std::string, bool> before = lockables();
    ASSERT_TRUE(before.at("point tool"));
    struct Case {
        const char* name;
        std::function<void()> end;
        muint32 next; // the camera streaming afterwards
    };
    UvcConnectWidget* panel = central()->connectWidget();
    const Case cases[] = {
        {"disconnect", [&] { panel->disconnectButton()->click(); }, 1},
        {"change of camera",
         [&] {
             central()->onSetRealTimeCurveVisible();
             ScopedModalAnswerer yes(BrixControl::Testing::accept());
             panel->onConnectDevice(2);
         },
         2},
        {"replace",
         [&] {
             ScopedModalAnswerer connect(BrixControl::Testing::clickConfirm());
             panel->onConnectDevice(1);
         },
         1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = folder.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(target));
        const muint32 streaming = mag->liveModel()->deviceId();
        startRecording(target);
        ASSERT_TRUE(recording());
        ASSERT_FALSE(lockables().at("point tool"));
        ASSERT_TRUE(pushFramesOf(streaming, int(kRate) + 5));
        const int starts = events.count("start");
        c.end();
        EXPECT_FALSE(recording());
        EXPECT_TRUE(toast().startsWith(QStringLiteral("Saved. "))) << toast().toStdString();
        ASSERT_TRUE(waitForFiles(target, {QStringLiteral("TR_001.hrv")})) << filesIn(target).join(' ').toStdString();
        EXPECT_EQ(playableFrames(target + QStringLiteral("/TR_001.hrv")), kRate + 5);
        if (c.next == 1 && events.count("start") == starts)
            panel->connectDevice(1);
        ASSERT_TRUE(PostedWaits::waitFor([&] {
            return events.count("start") > starts && mag->liveModel()->deviceId() == c.next && mag->player()
                   && VexSim::channelRunning(int32_t(devices->device(c.next)->userId()));
        }));
        ASSERT_TRUE(pushFramesOf(c.next, 2));
        ASSERT_TRUE(PostedWaits::drainPosts());
        EXPECT_EQ(lockables(), before);
        const size_t rules = mag->paramModel()->getRuleMap().size();
        EXPECT_EQ(drawPoint(), rules + 1) << "no rule can be drawn after the recording ended this way";
        ScopedModalAnswerer yes(BrixControl::Testing::clickConfirm());
        mag->onClearAllRule();
    }
}

// Without a removal notice (no udev) a camera pulled out only stops sending: a stream that
// delivers no frame for the watch's time is handled as the camera's removal. The window says
// so, the recording is finished with what was written, and the camera is no longer connected.
TEST_F(LiveRecordingEnds, AStreamThatStopsSendingIsTheCameraPulledOut)
{
    plugCamera();
    plugSecondCamera();
    // A minute while frames are pushed (one frame may take long in a slow build), a short
    // time once the camera is gone: no frame can come after that.
    mag->setStallTimeoutForTests(60000);
    ASSERT_TRUE(connectCamera());
    // The watch runs from the first frame on; frames that come keep the stream alive.
    EXPECT_FALSE(mag->isWatchingForStall());
    ASSERT_TRUE(pushFrames(3));
    ASSERT_TRUE(mag->isWatchingForStall());
    startRecording(folder.path());
    ASSERT_TRUE(recording());
    ASSERT_TRUE(pushFrames(int(kRate) + 5));
    QStringList texts;
    ScopedModalAnswerer answer([&](QDialog* dialog, const ModalCall& call) {
        texts << labelTexts(dialog) + QLatin1Char('|') + call.buttons.join(QLatin1Char(','));
        return 0;
    });
    // Pulled out: the simulator drops the camera, and nothing tells the program.
    ASSERT_TRUE(VexSim::removeDevice(simNumber));
    mag->setStallTimeoutForTests(300);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !recording() && !texts.isEmpty(); }));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("The camera was disconnected"))) << texts[0].toStdString();
    // The notice only acknowledges.
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("|OK"))) << texts[0].toStdString();
    EXPECT_TRUE(toast().startsWith(QStringLiteral("Saved. "))) << toast().toStdString();
    ASSERT_TRUE(waitForFiles(folder.path(), {QStringLiteral("TR_001.hrv")}))
        << filesIn(folder.path()).join(' ').toStdString();
    EXPECT_EQ(playableFrames(folder.filePath(QStringLiteral("TR_001.hrv"))), kRate + 5);
    EXPECT_EQ(mag->liveModel()->deviceId(), 0u);
    EXPECT_EQ(central()->connectWidget()->titleButton()->text(), QStringLiteral("No camera connected"));
    EXPECT_FALSE(mag->isWatchingForStall());
    // The list was asked again: the camera still attached is offered, the one pulled out is not.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !devices->enumerationPending(); }));
    EXPECT_EQ(devices->device(1), nullptr);
    EXPECT_NE(devices->device(2), nullptr);
}

// The recorder could not keep up: the note of the finished file tells how many frames are
// missing from it.
TEST_F(LiveRecordingEnds, TheNoteOfAFileThatLostFramesSaysHowMany)
{
    // Frames of this size fill the queue's two seconds before its floor.
    stream(640, 512);
    startRecording(folder.path());
    ASSERT_TRUE(recording());
    ASSERT_TRUE(pushFrames(int(kRate)));
    const QString stalled = folder.filePath(QStringLiteral("stalled"));
    ASSERT_TRUE(QDir().mkpath(stalled));
    {
        StalledDisk disk(stalled);
        ASSERT_TRUE(disk.held());
        // Queued behind the stalled writes: more than the two seconds the queue holds.
        ASSERT_TRUE(pushFrames(int(kRate) * 3));
        mag->onStopRVRecorder();
    }
    ASSERT_TRUE(waitForFiles(folder.path(), {QStringLiteral("TR_001.hrv")}));
    ASSERT_TRUE(PostedWaits::waitFor([&] { return toast().contains(QStringLiteral(" frames were not recorded: the disk did not keep up.")); }))
        << toast().toStdString();
    const uint32_t written = playableFrames(folder.filePath(QStringLiteral("TR_001.hrv")));
    ASSERT_GT(written, 0u);
    ASSERT_LT(written, 4 * kRate);
    ASSERT_NE(mag->player(), nullptr);
    EXPECT_EQ(mag->player()->droppedRecordFrames() + written, 4 * kRate);
    // The number the note tells is the count of frames missing from the file.
    const QRegularExpressionMatch told =
        QRegularExpression(QStringLiteral("(\\d+) frames were not recorded")).match(toast());
    ASSERT_TRUE(told.hasMatch()) << toast().toStdString();
    EXPECT_EQ(told.captured(1).toUInt(), 4 * kRate - written) << toast().toStdString();
}

// A recording a kill left unfinished in the recordings' folder is finished at the start of the
// live window, and the user is told which it is and how long it is; one that cannot be
// recovered is named too and kept.
TEST_F(LiveRecordingEnds, ARecordingLeftUnfinishedIsRecoveredAtTheStartAndTold)
{
    stream();
    startRecording(folder.path());
    ASSERT_TRUE(pushFrames(int(kRate) + 12));
    // What a kill leaves: the file as the disk holds it now (two frames' pixels at least, so
    // one whole frame), and its companion.
    const QString part = folder.filePath(QStringLiteral("TR_001.hrv.part"));
    const qint64 twoFrames = 120 + 2 * 256 * 192 * 2;
    ASSERT_TRUE(PostedWaits::waitFor(
        [&] { return QFileInfo(part).size() >= twoFrames && QFileInfo::exists(part + QStringLiteral(".info")); }));
    const QString killed = folder.filePath(QStringLiteral("killed"));
    ASSERT_TRUE(QDir().mkpath(killed));
    ASSERT_TRUE(QFile::copy(part, killed + QStringLiteral("/TR_001.hrv.part")));
    ASSERT_TRUE(QFile::copy(part + QStringLiteral(".info"), killed + QStringLiteral("/TR_001.hrv.part.info")));
    QFile broken(killed + QStringLiteral("/broken.hrv.part"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    ASSERT_EQ(broken.write(QByteArray(150, '\x07')), 150);
    broken.close();
    mag->onStopRVRecorder();
    ASSERT_TRUE(waitForFiles(folder.path(), {QStringLiteral("TR_001.hrv")}));

    UserDataRecord().setRecVideoPath(killed);
    mag->recoverRecordingsAtStart();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return toast().contains(QStringLiteral("has been recovered")); }))
        << toast().toStdString();
    ASSERT_TRUE(waitForFiles(killed, {QStringLiteral("TR_001.hrv"), QStringLiteral("broken.hrv.part")}))
        << filesIn(killed).join(' ').toStdString();
    const uint32_t frames = playableFrames(killed + QStringLiteral("/TR_001.hrv"));
    ASSERT_GT(frames, 1u);
    EXPECT_EQ(toast(), QStringLiteral("The recording TR_001.hrv was left unfinished and has been recovered: %1 s, %2 frames.\n"
                                      "The unfinished recording broken.hrv.part could not be recovered; it is kept as it is.")
                           .arg(QString::number(double(frames) / kRate, 'f', 1))
                           .arg(frames));
}

// The note is counted: one frame, or several.
TEST(LiveRecordingNote, TheDroppedFramesNoteIsCounted)
{
    const std::pair<unsigned, const char*> cases[] = {
        {1, "1 frame was not recorded: the disk did not keep up."},
        {2, "2 frames were not recorded: the disk did not keep up."},
        {37, "37 frames were not recorded: the disk did not keep up."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UvcAnalyzWidgetMag::droppedFramesNote(c.first), QString::fromLatin1(c.second));
}

// While the disk stalls, a stop, a new recording right after it and a reconnection (its
// replaced player destroyed a second later) all return at once: the window keeps answering
// while the files are finished.
TEST_F(LiveRecordingEnds, AStalledDiskNeverHoldsTheWindow)
{
    stream();
    const QString stalled = folder.filePath(QStringLiteral("stalled"));
    ASSERT_TRUE(QDir().mkpath(stalled));
    startRecording(folder.path());
    ASSERT_TRUE(pushFrames(int(kRate)));
    auto disk = std::make_unique<StalledDisk>(stalled);
    ASSERT_TRUE(disk->held());
    ASSERT_TRUE(pushFrames(5));
    mag->onStopRVRecorder();
    EXPECT_FALSE(disk->ranOut()) << "the stop waited for the disk";
    EXPECT_FALSE(recording());
    startRecording(folder.path());
    EXPECT_FALSE(disk->ranOut()) << "the next recording's start waited for the disk";
    EXPECT_TRUE(recording());
    ASSERT_TRUE(pushFrames(5));
    mag->onStopRVRecorder();
    central()->connectWidget()->disconnectButton()->click();
    ASSERT_TRUE(connectCamera());
    ASSERT_TRUE(PostedWaits::waitFor([&] { return mag->detachedPlayerCount() == 0; }));
    EXPECT_FALSE(disk->ranOut()) << "the replaced player's destruction waited for the disk";
    // The disk takes the writes again: both recordings are finished.
    disk.reset();
    EXPECT_TRUE(waitForFiles(folder.path(), {QStringLiteral("TR_001.hrv"), QStringLiteral("TR_002.hrv")}))
        << filesIn(folder.path()).join(' ').toStdString();
}

} // namespace recordingends
