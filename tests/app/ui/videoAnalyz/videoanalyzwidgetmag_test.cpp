// The video page's manager over real players on generated scene videos: opening behind the
// busy overlay, the state table, playing to the end, pause, stop with its reopening, steps
// and speed; replaced openings and the players' lifetimes; the tool bar's edit actions,
// removal of the open group, the stop question, importing, drops and the dock headers.
#include "app/control/library/collection/collectionmanager.h"
#include "app/ui/MaterialTakedAnalyze/fileanalysistabwindow.h"
#include "app/ui/MaterialTakedAnalyze/fileanalyzewidgetcontrol.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/mainframe/dockheader.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/PublicChart/View/sourcedatamodel.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "app/ui/videoAnalyz/videoanalyztabwindow.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "engine/offline_video.h"
#include "app/ui/videoAnalyz/videoanlyztoolbar.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/playcontrolbarwidget.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixtesting.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "tasks/lasterror.h"
#include "tests/app/ui/videoAnalyz/video_fixture.h"
#include "tests/app/ui/videoAnalyz/video_manager_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QLayoutItem>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace Tarvik;
using BrixControl::Testing::ModalCall;
using BrixControl::Testing::ModalKind;
using BrixControl::Testing::ScopedModalAnswerer;
using PostedWaits::drainPosts;
using PostedWaits::waitFor;


namespace {

int playerState(VideoAnalyzWidgetMag& manager)
{
    return manager.player() ? int(manager.player()->getPlayerState()) : -1;
}

int playStrategy(VideoAnalyzWidgetMag& manager)
{
    return manager.player() ? int(manager.player()->getPlayStrategy()) : -1;
}

// The chart's rule-list entries as (id, name, mark).
using RuleEntry = std::tuple<int, std::string, int>;
std::vector<RuleEntry> ruleEntries(const std::vector<publicchartwork::RuleChange>& changes)
{
    std::vector<RuleEntry> entries;
    for (const publicchartwork::RuleChange& change : changes)
        entries.emplace_back(change.id, change.name, change.action);
    return entries;
}

// One entry with the mark for every rule of the parameter model.
std::vector<RuleEntry> ruleEntries(const ParamSettingModel& parameters, int mark)
{
    std::vector<RuleEntry> entries;
    for (const auto& rule : parameters.getRuleMap())
        entries.emplace_back(rule.first, rule.second.param.strName, mark);
    return entries;
}

} // namespace

TEST_F(VideoManagerTest, OpensPlaysPausesStopsAndSteps)
{
    rvfix::LogCapture log;
    QSignalSpy inited(m_manager->paramSettingModel(), &ParamSettingModel::signalModelInited);
    m_manager->openVideoFile(m_clip);
    ASSERT_NE(m_manager->progressOverlay(), nullptr);
    EXPECT_TRUE(m_manager->progressOverlay()->isVisible());
    EXPECT_TRUE(m_manager->progressOverlay()->isBusy());
    // The opening's state was handled inside the call: ready with the file's rate and total.
    EXPECT_EQ(model()->playState(), VideoTakedMaterialModel::PlayReady);
    EXPECT_EQ(model()->frameRate(), 25);
    EXPECT_EQ(model()->frameTotal(), 30);
    // Until the preparation's result is back its thread alone uses the player: a play
    // meanwhile does nothing.
    EXPECT_EQ(m_manager->player(), nullptr);
    m_manager->onPlayVideo();
    ASSERT_TRUE(waitFor([&] { return inited.count() == 1; }));
    ASSERT_TRUE(drainPosts());
    ASSERT_TRUE(waitFor([&] { return !m_manager->progressOverlay()->isVisible(); }));
    EXPECT_EQ(inited.count(), 1);
    EXPECT_EQ(playerState(*m_manager), int(OndraSDK::StatePrepared));
    EXPECT_EQ(model()->filePath(), m_clip);
    EXPECT_FALSE(model()->isEmpty());
    EXPECT_EQ(model()->getChangeType(), 2u);
    EXPECT_EQ(m_manager->paramSettingModel()->getRuleMap().size(), 2u);
    EXPECT_TRUE(saveEnabled());
    EXPECT_TRUE(toolBar()->moreAction()->isEnabled());
    EXPECT_EQ(m_manager->currentOpening(), 1u);

    // Playing to the end: every frame up to 29, then finished with Save enabled again.
    m_manager->onPlayVideo();
    EXPECT_EQ(model()->playState(), VideoTakedMaterialModel::PlayPlaying);
    EXPECT_FALSE(saveEnabled());
    ASSERT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayFinished));
    ASSERT_TRUE(waitFor([&] { return model()->currentFrame() == 29; }));
    EXPECT_EQ(model()->getChangeType(), 7u);
    EXPECT_TRUE(saveEnabled());

    // A step past the last frame stays on it (no failed seek).
    m_manager->onJumpOneFrameFront();
    EXPECT_EQ(m_manager->frameGate().seekTarget(), 29);
    EXPECT_FALSE(log.contains("Jump to frame"));
    EXPECT_FALSE(log.contains("RVPlayer->lastError"));

    // Pause while playing.
    m_manager->onPlayVideo();
    m_manager->onPausePlayVideo();
    EXPECT_EQ(model()->playState(), VideoTakedMaterialModel::PlayPaused);
    EXPECT_TRUE(saveEnabled());

    // Stop: a fresh opening of the same file at frame 0, the old player gone a second later.
    // The stop resets the parameter model, so the chart's rule list loses nothing before it
    // gets the rules of the new binding (mark 1).
    ASSERT_EQ(m_manager->paramSettingModel()->getRuleMap().size(), 2u);
    publicchartwork::AdvancedSequenceChart::TestControl::record(true);
    m_manager->onStopPlayVideo();
    EXPECT_EQ(m_manager->currentOpening(), 2u);
    ASSERT_TRUE(waitFor([&] { return inited.count() == 2; }));
    ASSERT_TRUE(drainPosts());
    const std::vector<RuleEntry> entries = ruleEntries(publicchartwork::AdvancedSequenceChart::TestControl::ruleChanges());
    publicchartwork::AdvancedSequenceChart::TestControl::record(false);
    const auto firstAdded =
        std::find_if(entries.begin(), entries.end(), [](const RuleEntry& e) { return std::get<2>(e) != 2; });
    EXPECT_EQ(std::vector<RuleEntry>(entries.begin(), firstAdded), std::vector<RuleEntry>());
    EXPECT_EQ(std::vector<RuleEntry>(firstAdded, entries.end()), ruleEntries(*m_manager->paramSettingModel(), 1));
    EXPECT_EQ(m_manager->frameGate().lastFrameNo(), 0);
    EXPECT_EQ(model()->playState(), VideoTakedMaterialModel::PlayReady);
    ASSERT_TRUE(waitFor([] { return VideoAnalyzWidgetMag::livePlayers() == 1; }, 20000));

    // A step back at frame 0 seeks frame 0.
    m_manager->onJumpOneFrameBack();
    EXPECT_EQ(m_manager->frameGate().seekTarget(), 0);
    ASSERT_TRUE(waitFor([&] { return !m_manager->frameGate().seekPending(); }));

    // Speed 2 plays dropping frames; the frame-drop switch turned off afterwards plays every
    // frame at that speed; whichever came last decides.
    EXPECT_EQ(playStrategy(*m_manager), int(OndraSDK::PlayEveryFrame));
    m_manager->onSpeedChanged(2.0);
    EXPECT_EQ(playStrategy(*m_manager), int(OndraSDK::PlayDropFrame));
    m_manager->onDropFrame(false);
    EXPECT_EQ(playStrategy(*m_manager), int(OndraSDK::PlayEveryFrame));
    m_manager->onDropFrame(true);
    EXPECT_EQ(playStrategy(*m_manager), int(OndraSDK::PlayDropFrame));
    m_manager->onSpeedChanged(1.0);
    EXPECT_EQ(playStrategy(*m_manager), int(OndraSDK::PlayEveryFrame));
    EXPECT_FALSE(log.contains("RVPlayer->lastError"));
    // An unsupported speed is reported with the player's code.
    m_manager->onSpeedChanged(40.0);
    EXPECT_TRUE(log.contains("RVPlayer->lastError"));
    EXPECT_EQ(Quillon::lastErrorCode().module, 10);
    EXPECT_EQ(Quillon::lastErrorCode().code, 0xA033);
}


// A file opened over the one shown (no stop, so the parameter model still holds the old
// binding): the chart's rule list loses every rule of the old binding, each once (mark 2),
// before it gets those of the new one (mark 1).
// A clip whose header claims far more frames than it holds (2^31 - 1, 2^31 and 0xFFFFFFFF
// are the counts a damaged head carries; the last two are negative as an int) opens with the
// 30 frames it holds, its slider and curve counting those, and says what the header claimed.
TEST_F(VideoManagerTest, AHeaderClaimingMoreFramesOpensWithTheFramesTheFileHolds)
{
    for (const uint32_t claim : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(claim);
        const QString path = m_dir.filePath(QStringLiteral("claim%1.hrv").arg(claim));
        ASSERT_TRUE(videotest::writeSceneVideo(path));
        ASSERT_TRUE(rvfix::patchFile(path.toStdString(), 88, claim));
        BrixControl::Testing::clearLogs();
        ASSERT_TRUE(openAndWait(path));
        EXPECT_EQ(model()->frameTotal(), 30);
        EXPECT_EQ(model()->streamInfo()->basicInfo.frameTotal, 30u);
        EXPECT_EQ(m_manager->playerWidget()->sequenceChart()->model()->commonTimes().size(), 30u);
        const auto messages = BrixControl::Testing::messageCalls();
        const bool told = std::any_of(messages.begin(), messages.end(), [&](const auto& call) {
            return call.state == 2 && call.text.contains(QString::number(claim)) && call.text.contains(QStringLiteral("30 frames"));
        });
        EXPECT_TRUE(told);
    }
}

TEST_F(VideoManagerTest, OpeningOverAnOpenFileSwapsTheChartsRules)
{
    ASSERT_TRUE(openAndWait(m_clip));
    const std::vector<RuleEntry> old = ruleEntries(*m_manager->paramSettingModel(), 2);
    ASSERT_EQ(old.size(), 2u);
    publicchartwork::AdvancedSequenceChart::TestControl::record(true);
    const bool reopened = openAndWait(m_clip);
    const std::vector<RuleEntry> entries = ruleEntries(publicchartwork::AdvancedSequenceChart::TestControl::ruleChanges());
    publicchartwork::AdvancedSequenceChart::TestControl::record(false);
    ASSERT_TRUE(reopened);
    const auto firstAdded =
        std::find_if(entries.begin(), entries.end(), [](const RuleEntry& e) { return std::get<2>(e) != 2; });
    EXPECT_EQ(std::vector<RuleEntry>(entries.begin(), firstAdded), old);
    EXPECT_EQ(std::vector<RuleEntry>(firstAdded, entries.end()), ruleEntries(*m_manager->paramSettingModel(), 1));
    ASSERT_EQ(m_manager->paramSettingModel()->getRuleMap().size(), 2u);
}
TEST_F(VideoManagerTest, StateTable)
{
    ASSERT_TRUE(openAndWait(m_clip));
    const quint64 current = m_manager->currentOpening();
    struct Case { int state; int playState; };
    const Case cases[] = {{3, 2}, {4, 3}, {5, 5}, {6, 4}, {7, 0}, {8, 5}, {0, 0}, {9, 0}, {2, 1}, {1, 1}};
    int previous = model()->playState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        m_manager->setEditActionsEnabled(false);
        emit m_manager->signalHandleRVPlayerStateCB(m_manager->player(), OndraSDK::State(c.state), current);
        const int expected = c.state == 9 ? previous : c.playState;
        EXPECT_EQ(model()->playState(), expected);
        if (c.playState == 1) {
            EXPECT_EQ(model()->frameRate(), 25);
            EXPECT_EQ(model()->frameTotal(), 30);
        }
        EXPECT_EQ(saveEnabled(), c.state == 6);
        previous = model()->playState();
    }
    // A seek is cleared by the ready and the finished states.
    for (OndraSDK::State state : {OndraSDK::StateFinished, OndraSDK::StateOpened}) {
        m_manager->onJumpTo(12);
        EXPECT_EQ(m_manager->frameGate().seekTarget(), 12);
        emit m_manager->signalHandleRVPlayerStateCB(m_manager->player(), OndraSDK::StatePaused, current);
        emit m_manager->signalHandleRVPlayerStateCB(m_manager->player(), state, current);
        EXPECT_EQ(m_manager->frameGate().seekTarget(), 0);
        EXPECT_FALSE(m_manager->frameGate().seekPending());
    }
    // Code 16 without an export changes nothing; a report of another opening neither.
    const int before = model()->playState();
    emit m_manager->signalHandleRVPlayerStateCB(nullptr, OndraSDK::State(16), current);
    emit m_manager->signalHandleRVPlayerStateCB(m_manager->player(), OndraSDK::StatePlaying, current + 7);
    EXPECT_EQ(model()->playState(), before);
}

TEST_F(VideoManagerTest, ReplacedOpeningsChangeNothing)
{
    const QString other = m_dir.filePath(QStringLiteral("other.hrv"));
    ASSERT_TRUE(videotest::writeSceneVideo(other, 64, 48, 25, 50));
    QSignalSpy inited(m_manager->paramSettingModel(), &ParamSettingModel::signalModelInited);
    m_manager->openVideoFile(m_clip);
    const quint64 first = m_manager->currentOpening();
    m_manager->openVideoFile(other);
    ASSERT_TRUE(waitFor([&] { return inited.count() == 1; }));
    ASSERT_TRUE(drainPosts());
    // The first preparation's result was dropped: only the second one was bound.
    EXPECT_EQ(inited.count(), 1);
    EXPECT_EQ(model()->filePath(), other);
    EXPECT_EQ(model()->frameTotal(), 50);
    // Late reports of the first opening.
    auto record = std::make_shared<OndraSDK::OndraAnalysisDataCallBack>();
    record->frameIndex = 5;
    record->doneFlags = 3;
    emit m_manager->signalHandleRVPlayerFrameCB(nullptr, 5, record, first);
    emit m_manager->signalHandleRVPlayerStateCB(nullptr, OndraSDK::StateFinished, first);
    EXPECT_EQ(model()->currentFrame(), -1);
    EXPECT_EQ(model()->playState(), VideoTakedMaterialModel::PlayReady);
    EXPECT_EQ(m_manager->frameGate().lastFrameNo(), 0);

    // Fifty openings in a row with their preparations outstanding.
    for (int i = 0; i < 50; ++i)
        m_manager->openVideoFile(i % 2 ? m_clip : other);
    ASSERT_TRUE(waitFor([&] { return inited.count() == 2; }));
    ASSERT_TRUE(waitFor([] { return VideoAnalyzWidgetMag::livePlayers() == 1; }, 20000));
    EXPECT_EQ(model()->filePath(), m_clip);

    // A manager destroyed while its preparation runs.
    {
        VideoAnalyzWidgetMag doomed;
        VideoAnalyzTabWindow window;
        doomed.attachWindow(&window);
        doomed.addDockWidgets(&window);
        doomed.openVideoFile(m_clip);
    }
    ASSERT_TRUE(drainPosts());
    ASSERT_TRUE(waitFor([] { return VideoAnalyzWidgetMag::livePlayers() == 1; }, 20000));
}

TEST_F(VideoManagerTest, EditActionsAndRemoval)
{
    rvfix::LogCapture log;
    struct Case { const char* path; bool enabled; bool expected; };
    const Case cases[] = {{"x.hrv", true, true}, {"x.rv", true, false}, {"x.HRV", true, false}, {"x.hrv", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A file that cannot be opened still becomes the manager's path.
        m_manager->openVideoFile(m_dir.filePath(QLatin1String(c.path)));
        m_manager->setEditActionsEnabled(c.enabled);
        EXPECT_EQ(saveEnabled(), c.expected);
    }
    EXPECT_TRUE(log.contains("RVPlayer->lastError"));
    ASSERT_FALSE(BrixControl::Testing::messageCalls().empty());
    EXPECT_EQ(BrixControl::Testing::messageCalls().back().state, 2);

    ASSERT_TRUE(openAndWait(m_clip));
    EXPECT_TRUE(saveEnabled());
    m_manager->onFileCountChanged(0);
    EXPECT_FALSE(saveEnabled());
    EXPECT_FALSE(toolBar()->moreAction()->isEnabled());

    ASSERT_TRUE(openAndWait(m_clip));
    m_manager->setCurrentGroupKey(5);
    m_manager->onRemoveMaterialGroup(4);
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(m_manager->currentGroupKey(), 5);
    m_manager->onRemoveMaterialGroup(5);
    EXPECT_EQ(m_manager->currentGroupKey(), 0);
    EXPECT_FALSE(saveEnabled());
    EXPECT_FALSE(toolBar()->moreAction()->isEnabled());
    EXPECT_EQ(playerState(*m_manager), OndraSDK::StateStopped);
}

TEST_F(VideoManagerTest, StopQuestionAndImport)
{
    const QString longClip = m_dir.filePath(QStringLiteral("long.hrv"));
    ASSERT_TRUE(videotest::writeSlowSceneVideo(longClip));
    // Nothing playing: no question.
    EXPECT_TRUE(m_manager->confirmStopPlaying());
    ASSERT_TRUE(openAndWait(longClip));
    EXPECT_TRUE(m_manager->confirmStopPlaying());
    EXPECT_TRUE(BrixControl::Testing::modalCalls().empty());

    m_manager->onPlayVideo();
    ASSERT_TRUE(m_manager->isPlaying());
    {
        ScopedModalAnswerer answer(BrixControl::Testing::reject());
        EXPECT_FALSE(m_manager->confirmStopPlaying());
    }
    EXPECT_TRUE(m_manager->isPlaying());
    ASSERT_EQ(BrixControl::Testing::modalCalls().size(), 1u);
    EXPECT_EQ(BrixControl::Testing::modalCalls()[0].size, 1);
    EXPECT_EQ(BrixControl::Testing::modalCalls()[0].model, 3);
    const quint64 before = m_manager->currentOpening();
    QSignalSpy reopened(m_manager->paramSettingModel(), &ParamSettingModel::signalModelInited);
    {
        ScopedModalAnswerer answer(BrixControl::Testing::clickConfirm());
        EXPECT_TRUE(m_manager->confirmStopPlaying());
    }
    EXPECT_EQ(m_manager->currentOpening(), before + 1);
    // The reopening's preparation runs on a worker: the question below needs its player.
    ASSERT_TRUE(waitFor([&] { return reopened.count() >= 1; }));
    ASSERT_TRUE(drainPosts());
    ASSERT_TRUE(waitFor([&] { return m_manager->player() != nullptr; }));

    // Import while a video is open: the question first, then the chooser.
    BrixControl::Testing::clearModalCalls();
    {
        ScopedModalAnswerer answer(BrixControl::Testing::reject());
        m_manager->onImportVideoFile();
    }
    ASSERT_EQ(BrixControl::Testing::modalCalls().size(), 1u);
    EXPECT_EQ(BrixControl::Testing::modalCalls()[0].kind, ModalKind::Exec);
    EXPECT_EQ(m_manager->currentOpening(), before + 1);

    BrixControl::Testing::clearModalCalls();
    const QString chosen = m_clip;
    {
        ScopedModalAnswerer answer([chosen](QDialog* dialog, const ModalCall& call) {
            if (call.kind == ModalKind::OpenFileChooser) {
                BrixControl::Testing::setAnswerText(chosen);
                return 1;
            }
            return BrixControl::Testing::clickConfirm()(dialog, call);
        });
        m_manager->onImportVideoFile();
    }
    const auto calls = BrixControl::Testing::modalCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, ModalKind::OpenFileChooser);
    EXPECT_TRUE(calls[1].buttons.value(0).endsWith(QLatin1String("(*.rv *.hrv)")));
    EXPECT_EQ(m_manager->filePath(), m_clip);
    EXPECT_EQ(m_manager->currentOpening(), before + 2);
    ASSERT_TRUE(openAndWait(m_clip));
}

TEST_F(VideoManagerTest, DroppedFiles)
{
    TakedCollection* work = workingSet();
    ASSERT_NE(work, nullptr);
    QSignalSpy batches(work, &TakedCollection::signalMaterialsBatchParseBegin);
    const QString text = m_dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain text");
    }
    const QString picture = m_dir.filePath(QStringLiteral("plain.jpg"));
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture, "JPG"));

    QList<QUrl> none;
    m_manager->onFilesBeDragIn(none);
    QList<QUrl> remote{QUrl(QStringLiteral("http://example.org/a.jpg"))};
    m_manager->onFilesBeDragIn(remote);
    EXPECT_TRUE(BrixControl::Testing::messageCalls().empty());
    EXPECT_EQ(batches.count(), 0);

    QList<QUrl> one{QUrl::fromLocalFile(text)};
    m_manager->onFilesBeDragIn(one);
    ASSERT_EQ(BrixControl::Testing::messageCalls().size(), 1u);
    const auto message = BrixControl::Testing::messageCalls()[0];
    EXPECT_EQ(message.state, 2);
    const QString invalid = VideoAnalyzWidgetMag::tr("IsInvalidMaterialKaODWzboYK");
    EXPECT_EQ(message.text, (invalid.contains(QLatin1String("%1")) ? invalid.arg(text) : invalid) +
                                VideoAnalyzWidgetMag::tr("FailedToAddToWorkingmOYIptUr"));
    EXPECT_EQ(batches.count(), 0);

    QList<QUrl> two{QUrl::fromLocalFile(text), QUrl::fromLocalFile(picture)};
    m_manager->onFilesBeDragIn(two);
    ASSERT_EQ(batches.count(), 1);
    EXPECT_EQ(batches[0].at(0).toUInt(), 2u);
    ASSERT_TRUE(drainPosts());
}

TEST_F(VideoManagerTest, WindowAndDockHeaders)
{
    // A fresh manager ignores a missing window.
    {
        VideoAnalyzWidgetMag alone;
        VideoAnalyzTabWindow window;
        alone.attachWindow(nullptr);
        alone.addDockWidgets(nullptr);
        EXPECT_EQ(window.areaWidget(), nullptr);
        EXPECT_EQ(alone.temperatureMeasurementDockHeader(), nullptr);
        alone.startDockHeaders();
        alone.stopDockHeaders();
    }
    EXPECT_EQ(m_page->areaWidget(), m_manager->playerWidget());
    QDockWidget* measure = m_manager->temperatureMeasurementDock();
    QDockWidget* info = m_manager->videoInfoDockWidget();
    EXPECT_EQ(measure->objectName(), QStringLiteral("TemperatureMeasurementDock"));
    EXPECT_EQ(info->objectName(), QStringLiteral("VideoInfoDock"));
    EXPECT_EQ(measure->windowTitle(), VideoAnalyzWidgetMag::tr("ThermAnalysisName"));
    EXPECT_EQ(info->windowTitle(), VideoAnalyzWidgetMag::tr("Video messageName"));
    EXPECT_EQ(m_page->dockWidgets().size(), 2);

    // The first show (after the layout put both panels away) opens the measurement dock.
    m_manager->stopDockHeaders();
    m_manager->startDockHeaders();
    ASSERT_TRUE(waitFor([&] { return measure->isVisible(); }));
    EXPECT_FALSE(info->isVisible());
    const auto stopped = [this] {
        return !m_manager->temperatureMeasurementDockHeader()->isStateMachineRunning() &&
               !m_manager->videoInfoDockHeader()->isStateMachineRunning();
    };
    QAbstractButton* measureButton = m_manager->temperatureMeasurementDockHeader()->buddyButton();
    QAbstractButton* infoButton = m_manager->videoInfoDockHeader()->buddyButton();
    ASSERT_NE(measureButton, nullptr);
    ASSERT_NE(infoButton, nullptr);
    // The user closes it; leaving and coming back opens it again.
    measureButton->click();
    ASSERT_TRUE(waitFor([&] { return !measure->isVisible(); }));
    m_manager->stopDockHeaders();
    ASSERT_TRUE(waitFor(stopped));
    EXPECT_FALSE(info->isVisible());
    m_manager->startDockHeaders();
    ASSERT_TRUE(waitFor([&] { return measure->isVisible(); }));
    // With the information panel left open, nothing more is opened.
    infoButton->click();
    ASSERT_TRUE(waitFor([&] { return info->isVisible(); }));
    measureButton->click();
    ASSERT_TRUE(waitFor([&] { return !measure->isVisible(); }));
    m_manager->stopDockHeaders();
    ASSERT_TRUE(waitFor(stopped));
    m_manager->startDockHeaders();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(measure->isVisible());
    m_manager->stopDockHeaders();
    ASSERT_TRUE(waitFor(stopped));
}

// The play control bar of an opened video in the file-analysis window that hosts the video
// page, with the widget library's style sheet the program runs with, at a roomy size and at
// the smallest the window allows: every control of the bar's row is shown whole (a button
// never narrower or lower than its icon, nothing below its least size), inside the bar and the
// window, and no two of them overlap.
TEST(VideoPageLayout, PlayControlBarKeepsEveryButtonWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bar.hrv"));
    ASSERT_TRUE(videotest::writeSceneVideo(path));
    const QString sheetBefore = qApp->styleSheet();
    qApp->setStyleSheet(BrixControl::libraryStyleSheet());
    {
        FileAnalysisTabWindow window;
        ASSERT_TRUE(window.initModule());
        window.setCurrentPage(1);
        window.resize(1366, 768);
        window.show();
        VideoAnalyzWidgetMag* video = window.controller()->videoController();
        QSignalSpy inited(video->paramSettingModel(), &ParamSettingModel::signalModelInited);
        video->openVideoFile(path);
        ASSERT_TRUE(waitFor([&] { return inited.count() == 1; }));
        ASSERT_TRUE(drainPosts());
        PlayControlBarWidget* bar = video->playerWidget()->controlBar();
        ASSERT_NE(bar, nullptr);
        auto* row = bar->findChild<QFrame*>(QStringLiteral("frame_2"));
        ASSERT_NE(row, nullptr);
        for (const bool smallest : {false, true}) {
            window.resize(smallest ? QSize(1, 1) : QSize(1366, 768)); // the window keeps its least size
            ASSERT_TRUE(drainPosts());
            SCOPED_TRACE(testing::Message() << window.width() << "x" << window.height());
            if (smallest)
                EXPECT_EQ(window.size(), window.minimumSize().expandedTo(window.minimumSizeHint()));
            int shown = 0;
            std::vector<std::pair<QString, QRect>> taken;
            for (QWidget* child : row->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!child->isVisible())
                    continue;
                ++shown;
                const QString name = child->objectName();
                const QRect inRow = child->geometry();
                const QRect inWindow(child->mapTo(&window, QPoint(0, 0)), child->size());
                EXPECT_TRUE(row->rect().contains(inRow)) << qPrintable(name);
                EXPECT_TRUE(window.rect().contains(inWindow)) << qPrintable(name);
                const QSize least = QWidgetItem(child).minimumSize();
                EXPECT_GE(child->width(), least.width()) << qPrintable(name);
                EXPECT_GE(child->height(), least.height()) << qPrintable(name);
                if (auto* button = qobject_cast<QAbstractButton*>(child); button && !button->icon().isNull()) {
                    EXPECT_GE(button->width(), button->iconSize().width()) << qPrintable(name);
                    EXPECT_GE(button->height(), button->iconSize().height()) << qPrintable(name);
                }
                for (const auto& other : taken)
                    EXPECT_FALSE(other.second.intersects(inRow)) << qPrintable(name) << " overlaps " << qPrintable(other.first);
                taken.emplace_back(name, inRow);
            }
            EXPECT_GE(shown, 10); // the transport buttons, counters, speed and the frame box
        }
    }
    qApp->setStyleSheet(sheetBefore);
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(waitFor([] { return VideoAnalyzWidgetMag::livePlayers() == 0; }, 20000));
}

// The curve button says whether the curve is drawn: with the curve shown, the next video
// opened (over the open one, or after it was closed) shows its curve under the pressed button
// or neither, so that one click always shows or hides it.
TEST_F(VideoManagerTest, TheCurveButtonFollowsTheCurveOnTheNextVideo)
{
    const QString other = m_dir.filePath(QStringLiteral("other.hrv"));
    ASSERT_TRUE(videotest::writeSceneVideo(other));
    QAction* curve = toolBar()->curveAction();
    publicchartwork::AdvancedSequenceChart* chart = m_manager->playerWidget()->sequenceChart();
    auto* drawing = chart->findChild<QWidget*>(QStringLiteral("m_chartWidget"));
    ASSERT_NE(drawing, nullptr);
    const auto curveDrawn = [&] { return chart->isVisible() && drawing->isVisible(); };
    for (bool closedFirst : {false, true}) {
        SCOPED_TRACE(closedFirst ? "after closing" : "over the open one");
        ASSERT_TRUE(openAndWait(m_clip));
        if (!curve->isChecked())
            curve->trigger();
        ASSERT_TRUE(curve->isChecked());
        ASSERT_TRUE(waitFor([&] { return curveDrawn(); })) << "the curve is not drawn after a click";
        if (closedFirst) {
            m_manager->onRemoveAllMaterialGroup();
            ASSERT_TRUE(drainPosts());
        }
        ASSERT_TRUE(openAndWait(other));
        ASSERT_TRUE(drainPosts());
        EXPECT_EQ(curve->isChecked(), curveDrawn()) << "pressed " << curve->isChecked() << ", panel shown "
                                                    << chart->isVisible() << ", curve drawn " << drawing->isVisible();
        // One click turns the curve over.
        const bool before = curveDrawn();
        curve->trigger();
        ASSERT_TRUE(drainPosts());
        EXPECT_NE(curveDrawn(), before) << "a click did not change the curve";
        EXPECT_EQ(curve->isChecked(), curveDrawn());
    }
}

// Whatever follows a video whose curve is shown (a video whose header gives no frame rate or no
// frames, one that cannot be opened, the working set cleared), the curve button is
// pressed exactly when the curve is drawn, and each click of it turns the curve over.
TEST_F(VideoManagerTest, TheCurveButtonIsPressedExactlyWhenTheCurveIsDrawn)
{
    struct Next
    {
        const char* what;
        uint64_t offset; // of the header field patched; 0: no file, the working set is cleared
        uint32_t value;
    };
    const Next cases[] = {
        // The head's frame rate and frame total, the first frame's payload magic.
        {"a header without a frame rate", 84, 0},
        {"a header without frames", 88, 0},
        {"a video that cannot be opened (its first frame unreadable)", OFFLINE_VIDEO_FIRST_FRAME + 60, 0},
        {"the working set cleared", 0, 0},
    };
    QAction* curve = toolBar()->curveAction();
    QToolButton* button = toolBar()->buttonOf(curve);
    ASSERT_NE(button, nullptr);
    publicchartwork::AdvancedSequenceChart* chart = m_manager->playerWidget()->sequenceChart();
    auto* drawing = chart->findChild<QWidget*>(QStringLiteral("m_chartWidget"));
    ASSERT_NE(drawing, nullptr);
    const auto curveDrawn = [&] { return chart->isVisible() && drawing->isVisible(); };
    const auto click = [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        return drainPosts();
    };
    int made = 0;
    for (const Next& next : cases) {
        SCOPED_TRACE(next.what);
        ASSERT_TRUE(openAndWait(m_clip));
        if (!curve->isChecked())
            ASSERT_TRUE(click());
        ASSERT_TRUE(curve->isChecked());
        ASSERT_TRUE(waitFor([&] { return curveDrawn(); })) << "the curve is not drawn after a click";
        if (next.offset == 0) {
            m_manager->onRemoveAllMaterialGroup();
        } else {
            const QString path = m_dir.filePath(QStringLiteral("next%1.hrv").arg(++made));
            ASSERT_TRUE(videotest::writeSceneVideo(path));
            ASSERT_TRUE(rvfix::patchFile(path.toStdString(), next.offset, next.value));
            m_manager->openVideoFile(path);
            ASSERT_TRUE(waitFor([&] { return m_manager->progressOverlay() && !m_manager->progressOverlay()->isVisible(); }));
        }
        ASSERT_TRUE(drainPosts());
        EXPECT_EQ(curve->isChecked(), curveDrawn()) << "pressed " << curve->isChecked() << ", panel shown "
                                                    << chart->isVisible() << ", curve drawn " << drawing->isVisible();
        for (int i = 0; i < 2; ++i) {
            const bool before = curveDrawn();
            ASSERT_TRUE(click());
            EXPECT_NE(curveDrawn(), before) << "click " << i + 1 << " did not turn the curve over";
            EXPECT_EQ(curve->isChecked(), curveDrawn()) << "after click " << i + 1;
        }
    }
}
