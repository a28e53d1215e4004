// Temperature exports of the video page through real players on generated scene videos: the
// proposed file name, the matrix export's file and message, the GUI thread never waiting for
// the job, cancelling from the cover page, the writer's error code and the folder link.
#include "app/control/analysis/export/CoverPageHost.h"
#include "app/control/analysis/export/TempMartixInfoCache.h"
#include "app/ui/mainframe/coverpage.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "app/ui/videoAnalyz/videoexporttempmatrixdlg.h"
#include "app/ui/videoAnalyz/videosaveaspathcfgdlg.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/os/osservices.h"
#include "tests/app/ui/videoAnalyz/video_manager_fixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QTextDocumentFragment>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace Tarvik;

namespace {

// The cover page as the export sees it: each job on a thread of its own; the cancel
// handlers and the progress are kept.
class FakeCover : public CoverPageHost
{
public:
    // Destroying a std::thread that is still joinable ends the program, so the jobs are waited for
    // even when a test leaves early.
    ~FakeCover() override { join(); }
    // Passes an empty cancel handler, so cancelHandlers gets one entry per job whichever overload
    // is used.
    void runOnCoverPage(std::function<void()> job) override { runOnCoverPage(std::move(job), {}); }
    void runOnCoverPage(std::function<void()> job, std::function<void()> onCancel) override
    {
        // Stored before the thread starts, so the handler is already there when the job begins to
        // run.
        cancelHandlers.push_back(std::move(onCancel));
        m_threads.emplace_back(std::move(job));
    }
    void setCoverPageProgress(int percent) override { progress.push_back(percent); }
    void join()
    {
        // Blocks until each job has returned, so a writer hold that a job depends on has to be
        // released first. Clearing the list makes a second call harmless, since a thread can be
        // joined only once.
        for (std::thread& t : m_threads)
            t.join();
        m_threads.clear();
    }
    // One entry per job, in starting order, so back() belongs to the latest export.
    std::vector<std::function<void()>> cancelHandlers;
    // The percentages in the order of their arrival. Tests that run several exports clear the list
    // between them.
    std::vector<int> progress;

private:
    std::vector<std::thread> m_threads;
};

// Holds every export writer at its start until released.
class WriterHold
{
public:
    WriterHold()
    {
        // The hook has its own share of the semaphore, so a writer still waiting in acquire()
        // keeps it alive even after this object is gone.
        TempMartixInfoCache::setWriterHoldForTests([go = m_go] { go->acquire(); });
    }
    ~WriterHold()
    {
        // Releasing before the hook is removed frees a writer that is already waiting, also when a
        // failed ASSERT leaves the test before its own release(). Removing the hook lets later
        // exports start freely.
        release();
        TempMartixInfoCache::setWriterHoldForTests({});
    }
    // Each writer takes one permit at its start, so 1000 are plenty for a test. A second call from
    // the destructor only adds more.
    void release() { m_go->release(1000); }

private:
    std::shared_ptr<QSemaphore> m_go = std::make_shared<QSemaphore>();
};

const BrixControl::Testing::MessageCall* lastMessage()
{
    // messageCalls() is held in a local list that ends with this function, so the last entry is
    // copied to a static object and the pointer stays valid. The next call overwrites that same
    // object.
    static BrixControl::Testing::MessageCall kept;
    const auto calls = BrixControl::Testing::messageCalls();
    // Null means that nothing has been logged since the last clearLogs(), which is what
    // waitForResult() polls for.
    if (calls.empty())
        return nullptr;
    kept = calls.back();
    return &kept;
}

} // namespace

// Adds an output folder, the fake cover page and a set amount of free disk space to the manager
// fixture. A test opens a clip, installs an answerer for the two dialogs, starts an export and
// reads the outcome from the logged message.
class VideoExportTest : public VideoManagerTest
{
protected:
    void SetUp() override
    {
        // The base comes first, because m_dir is already used in the next line.
        VideoManagerTest::SetUp();
        m_out = m_dir.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(m_out));
        CoverPageHost::setCurrent(&m_cover);
        // The folder dialog asks for room for a whole video.
        Os::TestControl::setFreeBytes(quint64(64) << 30);
    }
    void TearDown() override
    {
        // Jobs are joined before anything else is taken down, so none is running while the cover
        // page is unregistered and the base cleans up.
        m_cover.join();
        Os::TestControl::clearFreeBytes();
        CoverPageHost::setCurrent(nullptr);
        VideoManagerTest::TearDown();
    }

    // Confirms the export dialog (after the caller's changes) and names the file in the
    // folder dialog.
    BrixControl::Testing::Answerer answerer(const QString& folder, const QString& name,
                                            std::function<void(VideoExportTempMatrixDlg&)> choose = {})
    {
        // The strings and the callback are captured by value, because the answerer is called
        // later, when the arguments of this function are gone.
        return [folder, name, choose](QDialog* dialog, const BrixControl::Testing::ModalCall& call) {
            if (auto* exportDialog = qobject_cast<VideoExportTempMatrixDlg*>(dialog)) {
                // The changes have to be made before the confirm click, as the dialog is closed
                // after it.
                if (choose)
                    choose(*exportDialog);
                return BrixControl::Testing::clickConfirm()(dialog, call);
            }
            if (auto* names = qobject_cast<VideoSaveAsPathCfgDlg*>(dialog)) {
                names->videoPathSelectEdit()->setText(folder);
                names->fileNameEdit()->setText(name);
                // Closes the folder dialog with done() once both fields are filled, with no click
                // on one of its buttons.
                dialog->done(QDialog::Accepted);
                return int(QDialog::Accepted);
            }
            // A dialog of another type is recorded as a failure and also rejected, so that it does
            // not stay open and block the test.
            ADD_FAILURE() << "unexpected dialog " << call.className.toStdString();
            dialog->reject();
            return 0;
        };
    }

    // Waits for the export's message and for the run to be over.
    const BrixControl::Testing::MessageCall* waitForResult()
    {
        // The message and the end of the run are two separate events, so each gets its own wait of
        // up to 60 seconds. Null tells the caller that one of them did not happen.
        if (!waitFor([] { return lastMessage() != nullptr; }, 60000))
            return nullptr;
        if (!waitFor([this] { return m_manager->exportCache() == nullptr; }, 60000))
            return nullptr;
        // Read again after the second wait, so a message logged meanwhile is the one returned.
        return lastMessage();
    }

    // A message still shown takes the next text without showing (and logging) again.
    void dismissMessage()
    {
        if (BrixControl::CNomalMessage* message = m_manager->playerWidget()->messageWidget())
            message->hide();
    }

    // Lists the files named matrix_* in the application's temporary folder. Tests expect none once
    // an export is over, whether it finished or was cancelled.
    QStringList tempLeftovers() const
    {
        return QDir(LocationsSetting::tempDir()).entryList({QStringLiteral("matrix_*")}, QDir::Files);
    }

    QString m_out;
    FakeCover m_cover;
};

// Needs no player: the name is made from the source path, the target folder and the suffix alone.
TEST(VideoExportNames, TheProposedNameCountsUpPastExistingFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString suffix = QStringLiteral("_video_Data.csv");
    // The folder is empty for the whole table below, so none of those names carries a number.
    const auto propose = [&](const QString& source) {
        return VideoAnalyzWidgetMag::makeUniqueExportFileName(source, dir.path(), suffix);
    };
    // The folder part is cut at either kind of slash and the name at its first dot, so
    // clip.part.hrv gives clip. Leading dots are dropped, so .hrv gives hrv. When nothing remains,
    // as for three dots, the result is empty and the suffix is not added either.
    const struct
    {
        const char* source;
        const char* expected;
    } names[] = {
        {"/data/clip.part.hrv", "clip_video_Data.csv"},
        {"D:\\data\\clip.hrv", "clip_video_Data.csv"},
        {"D:/data/clip.hrv", "clip_video_Data.csv"},
        {".hrv", "hrv_video_Data.csv"},
        {"/data/.hrv", "hrv_video_Data.csv"},
        {"", ""},
        {"///", ""},
        {"/data/...", ""},
    };
    for (const auto& row : names)
        EXPECT_EQ(propose(QString::fromUtf8(row.source)), QString::fromUtf8(row.expected)) << row.source;

    // Existing files count, a folder of that name does not.
    const auto touch = [&](const QString& name) {
        // Opening for writing is enough to create an empty file. The name alone counts, not the
        // content.
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly);
    };
    ASSERT_TRUE(touch(QStringLiteral("clip_video_Data.csv")));
    EXPECT_EQ(propose(QStringLiteral("/data/clip.hrv")), QStringLiteral("clip_1_video_Data.csv"));
    ASSERT_TRUE(touch(QStringLiteral("clip_1_video_Data.csv")));
    EXPECT_EQ(propose(QStringLiteral("/data/clip.hrv")), QStringLiteral("clip_2_video_Data.csv"));
    // The folder takes the very name that is next in line, and the proposal still has to be
    // clip_2.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("clip_2_video_Data.csv")));
    EXPECT_EQ(propose(QStringLiteral("/data/clip.hrv")), QStringLiteral("clip_2_video_Data.csv"));
    // A folder from older settings with backslashes.
    QString backslashed = dir.path();
    // Where the backslash is no separator, an unconverted folder would not be found. No file would
    // then count as existing and the proposal would have no number instead of clip_2.
    backslashed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_EQ(VideoAnalyzWidgetMag::makeUniqueExportFileName(QStringLiteral("/data/clip.hrv"), backslashed, suffix),
              QStringLiteral("clip_2_video_Data.csv"));
}

// Reads the written file back and compares each value with the temperature that the scene formula
// gives for its pixel.
TEST_F(VideoExportTest, AMatrixExportWritesEveryFrameOfEveryRuleAtTheScenesTemperatures)
{
    const QString clip = m_dir.filePath(QStringLiteral("sixty.hrv"));
    ASSERT_TRUE(videotest::writeSceneVideo(clip, 64, 48, 25, 60));
    ASSERT_TRUE(openAndWait(clip));
    // Cleared after the clip is open, so a message from opening it cannot be taken for the
    // export's result.
    BrixControl::Testing::clearLogs();
    BrixControl::Testing::ScopedModalAnswerer answer(answerer(m_out, QStringLiteral("matrix.csv")));
    m_manager->onExportTemp();
    // The dialogs are answered inside onExportTemp(), and the run is still going when it returns.
    // Without this check, a start that failed silently would show only as a timeout.
    ASSERT_NE(m_manager->exportCache(), nullptr);
    const auto* message = waitForResult();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->state, 0);
    EXPECT_TRUE(message->text.startsWith(QStringLiteral("Export finished. "))) << message->text.toStdString();
    EXPECT_TRUE(message->text.contains(QStringLiteral("href="))) << message->text.toStdString();
    ASSERT_EQ(m_cover.cancelHandlers.size(), 1u);
    EXPECT_TRUE(bool(m_cover.cancelHandlers.front()));
    EXPECT_FALSE(m_cover.progress.empty());
    // The folder confirmed in the dialog is also remembered in the settings.
    EXPECT_EQ(LocationsSetting().exportVideoTempMatrixPath(), m_out);

    QFile file(QDir(m_out).filePath(QStringLiteral("matrix.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // Per rule a name line, then per frame a time line and the rule's rows.
    const OndraScene::Scene scene = videotest::sceneOf(64, 48);
    // Sections in ascending rule id: the whole picture, then the rectangle.
    std::vector<int> blocks;
    int row = 0;
    double worst = 0;
    int values = 0;
    // Starts at 1 because the first line of the file belongs to no rule.
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty())
            continue;
        // A time line opens the next frame of the current section, so the row number starts again
        // at 0.
        if (line.contains(QStringLiteral("time:"))) {
            ++blocks.back();
            row = 0;
            continue;
        }
        // Values begin with a digit or a minus sign and anything else is taken as a rule's name.
        // Rules in this clip must therefore not have names that begin with either.
        if (!line.front().isDigit() && line.front() != QLatin1Char('-')) {
            blocks.push_back(0); // a rule's name
            continue;
        }
        ASSERT_FALSE(blocks.empty());
        const QStringList cells = line.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The global rule covers the frame; the rectangle starts at (w / 6, h / 5).
        const bool global = blocks.size() == 1;
        // Integer division puts the rectangle's corner at x = 64 / 6 = 10 and, below, y = 48 / 5 =
        // 9. The third cell of its second row is then the pixel (12, 10).
        const int x0 = global ? 0 : 64 / 6;
        const int y0 = global ? 0 : 48 / 5;
        for (int c = 0; c < cells.size(); ++c) {
            const double expected = OndraScene::expectedTemperature(scene, x0 + c, y0 + row);
            worst = std::max(worst, std::abs(cells[c].toDouble() - expected));
            ++values;
        }
        ++row;
    }
    EXPECT_EQ(blocks, (std::vector<int>{60, 60}));
    // The whole picture alone gives 60 * 64 * 48 = 184320 values, so a larger count shows that the
    // rectangle's values were compared too.
    EXPECT_GT(values, 60 * 64 * 48);
    // Measured within 0.05 degrees, written with one decimal (up to 0.05 more).
    EXPECT_LE(worst, 0.1);
    EXPECT_TRUE(tempLeftovers().isEmpty());
    // The player is paused and plays on.
    m_manager->onPlayVideo();
    EXPECT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayPlaying));
}

// Holds the writer so that the frame buffer fills up, and then shows that the GUI thread still
// handles events while the job cannot go on.
TEST_F(VideoExportTest, TheGuiThreadRunsWhileTheJobWaitsForAFullRing)
{
    // indexOfSignal() returns -1 for an unknown signature: the manager must have no signal that
    // hands matrix frames over one by one.
    EXPECT_EQ(m_manager->metaObject()->indexOfSignal(
                  "signalHandleRVPlayerMatrixFrameCB(muint32,std::shared_ptr<OndraSDK::TempMatrixCallBackData>)"),
              -1);
    const QString clip = m_dir.filePath(QStringLiteral("long.hrv"));
    // The 130 frames have to exceed kCapacity. A shorter clip would end before the ring is full,
    // and the wait below would time out.
    ASSERT_TRUE(videotest::writeSceneVideo(clip, 64, 48, 25, 130));
    ASSERT_TRUE(openAndWait(clip));
    BrixControl::Testing::clearLogs();
    auto hold = std::make_unique<WriterHold>();
    BrixControl::Testing::ScopedModalAnswerer answer(answerer(m_out, QStringLiteral("held.csv")));
    m_manager->onExportTemp();
    TempMartixInfoCache* cache = m_manager->exportCache();
    ASSERT_NE(cache, nullptr);
    // With the writer held nothing leaves the ring, so the count climbs to the capacity and stays
    // there.
    ASSERT_TRUE(waitFor([cache] { return cache->framesWaiting() == TempMartixInfoCache::kCapacity; }, 60000));
    // The job waits on its own thread: the GUI thread goes on with its work meanwhile.
    bool ran = false;
    // Posted to the GUI thread and run by the event loop inside waitFor(). It would never run if
    // that thread were waiting for the job.
    execOnMain([&ran] { ran = true; });
    ASSERT_TRUE(waitFor([&ran] { return ran; }));
    // Still full and still the same run: the posted work got through while the job was stuck, not
    // after it had moved on.
    EXPECT_EQ(cache->framesWaiting(), TempMartixInfoCache::kCapacity);
    EXPECT_EQ(m_manager->exportCache(), cache);
    hold->release();
    const auto* message = waitForResult();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->state, 0);
    QFile file(QDir(m_out).filePath(QStringLiteral("held.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Two rules with 130 frames each give 260 time lines, so the wait for the full ring lost no
    // frame.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).count(QStringLiteral("time:")), 2 * 130);
}

// Cancels while the writer has not yet begun, for both kinds of export. The halfway test below
// covers a writer that is already at work.
TEST_F(VideoExportTest, CancellingStopsTheJobAndTheWriterAndLeavesNoFile)
{
    const QString clip = m_dir.filePath(QStringLiteral("sixty.hrv"));
    ASSERT_TRUE(videotest::writeSceneVideo(clip, 64, 48, 25, 60));
    ASSERT_TRUE(openAndWait(clip));
    const struct
    {
        const char* name;
        bool curves;
    } cases[] = {{"matrix export", false}, {"curve export", true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A message left from the first round would take the new text without logging it, and
        // waitForResult() would run into its timeout.
        dismissMessage();
        BrixControl::Testing::clearLogs();
        const QString target = QDir(m_out).filePath(QStringLiteral("cancelled.csv"));
        {
            // The inner scope closes the file, so its content is on disk before the export starts.
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("earlier\r\n");
        }
        auto hold = std::make_unique<WriterHold>();
        BrixControl::Testing::ScopedModalAnswerer answer(answerer(m_out, QStringLiteral("cancelled.csv")));
        // Remembered so that the check below can show that this export added exactly one handler,
        // the one that back() then calls.
        const size_t handlers = m_cover.cancelHandlers.size();
        if (row.curves)
            m_manager->onExportTempCurveCsv({{0, {0}}});
        else
            m_manager->onExportTemp();
        TempMartixInfoCache* cache = m_manager->exportCache();
        ASSERT_NE(cache, nullptr);
        // Waits until frames are queued, so the cancel has to discard waiting work. 20 is well
        // within the 60 frames of the clip.
        ASSERT_TRUE(waitFor([cache] { return cache->framesWaiting() >= 20; }, 60000));
        ASSERT_EQ(m_cover.cancelHandlers.size(), handlers + 1);
        // The cancel comes before the release, so the writer finds the run already cancelled when
        // it starts.
        m_cover.cancelHandlers.back()();
        hold->release();
        const auto* message = waitForResult();
        ASSERT_NE(message, nullptr);
        // A cancel the user asked for is reported with state 0, the same as a finished export, and
        // only the text tells them apart.
        EXPECT_EQ(message->state, 0);
        EXPECT_EQ(message->text, QStringLiteral("Export cancelled. No file was written."));
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("earlier\r\n"));
        // The earlier file is the only one left in the folder, so no partial file lies beside it.
        EXPECT_EQ(QDir(m_out).entryList(QDir::Files), QStringList{QStringLiteral("cancelled.csv")});
        EXPECT_TRUE(tempLeftovers().isEmpty());
        m_cover.join();
    }
    m_manager->onPlayVideo();
    EXPECT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayPlaying));
}

// The player's job still delivering (each frame held back), the cover page's Cancel arrives
// half way: the job, the frame it holds and the writer stop, the file the writer had begun is
// gone and an earlier file of that name stays as it was.
TEST_F(VideoExportTest, CancellingHalfWayWhileTheJobStillDeliversLeavesNoPartOfTheFile)
{
    const QString clip = m_dir.filePath(QStringLiteral("sixty.hrv"));
    ASSERT_TRUE(videotest::writeSceneVideo(clip, 64, 48, 25, 60));
    ASSERT_TRUE(openAndWait(clip));
    // Scoped, so the pause is removed however the test ends. With 50 ms for each of the 60 frames
    // a full export takes at least 3 seconds, which leaves time to cancel in the middle.
    struct FramePause
    {
        FramePause()
        {
            VideoAnalyzWidgetMag::setExportFramePauseForTests([] { return std::chrono::milliseconds(50); });
        }
        ~FramePause() { VideoAnalyzWidgetMag::setExportFramePauseForTests({}); }
    } pause;
    const struct
    {
        const char* name;
        bool curves;
        const char* earlier; // the target's content before the export; null: no such file
    } cases[] = {
        {"matrix export to a new file", false, nullptr},
        {"matrix export over an earlier file", false, "earlier\r\n"},
        {"curve export to a new file", true, nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        dismissMessage();
        BrixControl::Testing::clearLogs();
        const QString target = QDir(m_out).filePath(QStringLiteral("halfway.csv"));
        // The rounds share one file name, so the target of the round before must go first.
        // Otherwise the rows for a new file would start with an old one.
        QFile::remove(target);
        if (row.earlier) {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(row.earlier);
        }
        // The last value of the round before is 40 or more and would end the wait below at once,
        // before this export has got anywhere.
        m_cover.progress.clear();
        const size_t handlers = m_cover.cancelHandlers.size();
        BrixControl::Testing::ScopedModalAnswerer answer(answerer(m_out, QStringLiteral("halfway.csv")));
        if (row.curves)
            m_manager->onExportTempCurveCsv({{0, {0}}});
        else
            m_manager->onExportTemp();
        ASSERT_NE(m_manager->exportCache(), nullptr);
        ASSERT_TRUE(waitFor([this] { return !m_cover.progress.empty() && m_cover.progress.back() >= 40; }, 60000));
        // Makes sure that the cancel really falls within the run. After 100 the checks below would
        // say nothing about cancelling.
        ASSERT_LT(m_cover.progress.back(), 100) << "the export ended before the cancel";
        ASSERT_EQ(m_cover.cancelHandlers.size(), handlers + 1);
        m_cover.cancelHandlers.back()();
        const auto* message = waitForResult();
        ASSERT_NE(message, nullptr) << "the cancelled export did not end";
        EXPECT_EQ(message->state, 0);
        EXPECT_EQ(message->text.toStdString(), "Export cancelled. No file was written.");
        // Looks at the highest value, including those that arrived after the cancel. The list
        // cannot be empty here, because the wait above needed an entry.
        EXPECT_LT(*std::max_element(m_cover.progress.begin(), m_cover.progress.end()), 100)
            << "the export ran on to its end after the cancel";
        if (row.earlier) {
            QFile kept(target);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray(row.earlier));
        } else {
            EXPECT_FALSE(QFile::exists(target));
        }
        // Nothing else: no temporary file of the target beside it, none in the temp folder.
        EXPECT_EQ(QDir(m_out).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).toStdString(),
                  row.earlier ? "halfway.csv" : "");
        EXPECT_TRUE(tempLeftovers().isEmpty());
        // Ends this round's job thread before the next round clears the progress list.
        m_cover.join();
    }
    m_manager->onPlayVideo();
    EXPECT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayPlaying));
}

// Uses the real cover page of the main frame in place of the fake one, so the cancel travels from
// a mouse click to the export.
TEST_F(VideoExportTest, TheCoverPagesCancelButtonCancelsTheExport)
{
    // The fake is unregistered first, so the check below can pass only if the main frame has
    // registered a host of its own.
    CoverPageHost::setCurrent(nullptr);
    EditorMainFrame frame;
    frame.resize(800, 600);
    frame.show();
    ASSERT_EQ(CoverPageHost::current() != nullptr, true);
    BrixControl::Testing::clearLogs();
    // With the writer held the export cannot finish before the button is visible and clicked.
    auto hold = std::make_unique<WriterHold>();
    BrixControl::Testing::ScopedModalAnswerer answer(answerer(m_out, QStringLiteral("button.csv")));
    ASSERT_TRUE(openAndWait(m_clip));
    m_manager->onExportTemp();
    QPushButton* button = frame.coverPage()->cancelButton();
    ASSERT_TRUE(waitFor([button] { return button->isVisible(); }));
    QTest::mouseClick(button, Qt::LeftButton);
    // The button goes off with the first click, so a second cancel cannot be sent while the run is
    // ending.
    EXPECT_FALSE(button->isEnabled());
    hold->release();
    const auto* message = waitForResult();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, QStringLiteral("Export cancelled. No file was written."));
    EXPECT_FALSE(QFile::exists(QDir(m_out).filePath(QStringLiteral("button.csv"))));
    // The cover page is waited for separately, since it may disappear a little after the message.
    ASSERT_TRUE(waitFor([&frame] { return !frame.coverPage()->isVisible(); }));
}

TEST_F(VideoExportTest, AWriterFailureShowsTheWritersErrorCode)
{
    ASSERT_TRUE(openAndWait(m_clip));
    BrixControl::Testing::clearLogs();
    // Room for the folder dialog's check is not asked here; the writer finds 1 MiB.
    Os::TestControl::setFreeBytes(quint64(1) << 20);
    BrixControl::Testing::ScopedModalAnswerer answer(answerer(m_out, QStringLiteral("short.csv")));
    m_manager->onExportTemp();
    const auto* message = waitForResult();
    ASSERT_NE(message, nullptr);
    // A failure has state 2, unlike the 0 of finished and cancelled runs, and the message has to
    // carry the writer's own number.
    EXPECT_EQ(message->state, 2);
    EXPECT_EQ(message->text, QStringLiteral("Export failed. Error code 12349"));
    EXPECT_FALSE(QFile::exists(QDir(m_out).filePath(QStringLiteral("short.csv"))));
}

TEST_F(VideoExportTest, TheFolderLinkGivesTheFolderBackWhateverItsCharacters)
{
    ASSERT_TRUE(openAndWait(m_clip));
    // Each name is awkward in another way: a space, # and ; in a URL, then &, < and > in HTML,
    // then a character outside ASCII and a percent sign.
    const QString names[] = {QStringLiteral("my data#1;x"), QStringLiteral("a&b<c>"), QStringLiteral("\u0394 20%")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = m_dir.filePath(name);
        ASSERT_TRUE(QDir().mkpath(folder));
        dismissMessage();
        BrixControl::Testing::clearLogs();
        BrixControl::Testing::ScopedModalAnswerer answer(answerer(folder, QStringLiteral("linked.csv"), [](VideoExportTempMatrixDlg& dialog) {
            // Only the rectangle's matrix: a small export.
            dialog.findChild<QCheckBox*>(QStringLiteral("ruleSelectionWidget_0_0_Item"))->setChecked(false);
        }));
        m_manager->onExportTemp();
        const auto* message = waitForResult();
        ASSERT_NE(message, nullptr);
        ASSERT_EQ(message->state, 0);
        // Captures up to the next double quote, so a quote that came unescaped from the folder
        // would cut the link short.
        const QRegularExpressionMatch href = QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).match(message->text);
        ASSERT_TRUE(href.hasMatch()) << message->text.toStdString();
        // The attribute is HTML text: "&" appears as "&amp;", no "<" or ">" from the folder.
        const QString attribute = href.captured(1);
        EXPECT_FALSE(attribute.contains(QLatin1Char('<')) || attribute.contains(QLatin1Char('>')));
        if (name.contains(QLatin1Char('&'))) {
            EXPECT_TRUE(attribute.contains(QStringLiteral("&amp;")));
        }
        // Undoes the two encodings in turn: the HTML step makes &amp; into & again, then QUrl
        // decodes the path. A # left unencoded would start a fragment, and my data#1;x would come
        // back as my data.
        const QString url = QTextDocumentFragment::fromHtml(attribute).toPlainText();
        EXPECT_EQ(QUrl(url).toLocalFile(), folder);
        EXPECT_EQ(LocationsSetting().exportVideoTempMatrixPath(), folder);
        // The link alone could be right while the file went elsewhere, so the file is looked for
        // in the same folder.
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("linked.csv"))));
    }
}
