// Saving the video page's file in place and under a new name, through real players on
// generated scene videos, behind a cover page that runs each job on a thread of its own (or
// holds it until the test lets it go). Files are locked against writing by their permission
// bits or, for the super-user, by the immutable flag; the save's test controls refuse the
// file everywhere, also where neither lock takes.
#include "app/control/analysis/export/CoverPageHost.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "app/ui/videoAnalyz/videofilecopy.h"
#include "app/ui/videoAnalyz/videosaveaspathcfgdlg.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "core/app/tserver.h"
#include "core/cache/imagecaches.h"
#include "core/paths/locationssetting.h"
#include "engine/offline_video.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/os/osservices.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "tests/app/ui/videoAnalyz/video_manager_fixture.h"
#include "tests/fixtures/write_lock.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>

#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace Testing = BrixControl::Testing;

namespace {

// The cover page of these tests: every job on a thread of its own, started at once or held
// until release(); the progress it was shown.
class TestCoverPage : public Tarvik::CoverPageHost
{
public:
    ~TestCoverPage() override { join(); }
    void runOnCoverPage(std::function<void()> job) override { runOnCoverPage(std::move(job), {}); }
    void runOnCoverPage(std::function<void()> job, std::function<void()> onCancel) override
    {
        ++m_runs;
        m_lastCancel = std::move(onCancel);
        if (m_hold)
            m_held.push_back(std::move(job));
        else
            start(std::move(job));
    }
    void setCoverPageProgress(int percent) override { m_progress.push_back(percent); }

    void hold() { m_hold = true; }
    void release()
    {
        m_hold = false;
        for (std::function<void()>& job : m_held)
            start(std::move(job));
        m_held.clear();
    }
    void join()
    {
        for (std::thread& thread : m_threads)
            thread.join();
        m_threads.clear();
    }
    bool idle() const { return m_running.load() == 0 && m_held.empty(); }
    int runs() const { return m_runs; }
    // The cancel handler of the last run (empty: the run had no Cancel button).
    const std::function<void()>& lastCancel() const { return m_lastCancel; }
    const std::vector<int>& progress() const { return m_progress; }

private:
    void start(std::function<void()> job)
    {
        ++m_running;
        m_threads.emplace_back([this, job = std::move(job)] {
            job();
            --m_running;
        });
    }

    bool m_hold = false;
    int m_runs = 0;
    std::atomic<int> m_running{0};
    std::vector<std::function<void()>> m_held;
    std::vector<std::thread> m_threads;
    std::vector<int> m_progress;
    std::function<void()> m_lastCancel;
};

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOfFolder(const QString& folder)
{
    QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    entries.sort();
    return entries;
}

class VideoSaveTest : public VideoManagerTest
{
protected:
    void SetUp() override
    {
        VideoManagerTest::SetUp();
        Tarvik::CoverPageHost::setCurrent(&m_cover);
        Os::TestControl::setFreeBytes(Tarvik::VideoSaveAsPathCfgDlg::kRequiredFreeBytes);
        Testing::clearModalCalls();
        ASSERT_TRUE(openAndWait(m_clip));
    }
    void TearDown() override
    {
        EXPECT_TRUE(waitFor([&] { return m_cover.idle(); }));
        m_cover.join();
        ASSERT_TRUE(drainPosts());
        for (const QString& path : m_locked)
            WriteLock::unlock(path);
        Tarvik::failNthVideoCopyWriteForTests(0);
        Tarvik::setVideoReadOnlyForTests(false);
        Tarvik::failPlayerSaveForTests(false);
        Os::TestControl::clearFreeBytes();
        Tarvik::CoverPageHost::setCurrent(nullptr);
        VideoManagerTest::TearDown();
    }

    // No write reaches the file any more (false when this user and file system cannot lock it).
    bool lockAgainstWriting(const QString& path)
    {
        m_locked << path;
        return WriteLock::lock(path);
    }

    // Answers the save-as dialog with the folder and name, agrees to replace a file, and
    // records the texts and buttons of the error dialogs.
    Testing::Answerer answerSaveAs(const QString& folder, const QString& name)
    {
        return [this, folder, name](QDialog* dialog, const Testing::ModalCall& call) {
            if (auto* saveAs = qobject_cast<Tarvik::VideoSaveAsPathCfgDlg*>(dialog)) {
                saveAs->videoPathSelectEdit()->setText(folder);
                saveAs->fileNameEdit()->setText(name);
                return Testing::clickConfirm()(dialog, call);
            }
            if (qobject_cast<Tarvik::CheckBoxDialogWithButton*>(dialog)) {
                m_errors << dialog->findChild<QLabel*>(QStringLiteral("pixmapMsg"))->text();
                m_errorButtons << call.buttons;
                return Testing::reject()(dialog, call);
            }
            return Testing::clickConfirm()(dialog, call);
        };
    }

    bool messageShown(const QString& start) const
    {
        for (const Testing::MessageCall& call : Testing::messageCalls())
            if (call.state == 0 && call.text.startsWith(start))
                return true;
        return false;
    }
    QString lastMessage() const
    {
        const auto calls = Testing::messageCalls();
        return calls.empty() ? QString() : calls.back().text;
    }
    // A new opening of the file has been prepared.
    bool reopenedAfter(uint64_t opening)
    {
        return waitFor([&] { return m_manager->currentOpening() > opening; }) &&
               waitFor([&] { return m_manager->player() != nullptr; }) && drainPosts();
    }

    TestCoverPage m_cover;
    QStringList m_locked;
    QStringList m_errors;
    QList<QStringList> m_errorButtons;
};

} // namespace

// In-place save: the action stays disabled until the task has ended; the outcome is shown and
// the file is opened again whenever the player wrote into it.
TEST_F(VideoSaveTest, SaveInPlaceOutcomes)
{
    // The locked rows run where this user cannot pass the lock; the refusing rows (the save's
    // test controls) stand for them everywhere.
    enum Lock { Unlocked, LockedBeforeSave, LockedBeforeWrite, RefusedBeforeSave, RefusedWrite };
    struct Row
    {
        const char* name;
        Lock lock;
        bool taskRuns;
        bool success;
        QString error;
        QStringList buttons;
        bool reopened;
    };
    const Row table[] = {
        {"writable file", Unlocked, true, true, QString(), {}, true},
        {"read-only file", LockedBeforeSave, false, false, QStringLiteral("You have no permission to write there. Choose another folder or check the file's permissions."),
         {QStringLiteral("OK")}, false},
        {"the player's write failing", LockedBeforeWrite, true, false, QStringLiteral("The video could not be saved."),
         {QStringLiteral("OK")}, true},
        {"file refused as read-only", RefusedBeforeSave, false, false, QStringLiteral("You have no permission to write there. Choose another folder or check the file's permissions."),
         {QStringLiteral("OK")}, false},
        {"the player's write refused", RefusedWrite, true, false, QStringLiteral("The video could not be saved."),
         {QStringLiteral("OK")}, true},
    };
    const QString probe = m_dir.filePath(QStringLiteral("probe"));
    {
        QFile file(probe);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const bool canLock = WriteLock::lock(probe);
    WriteLock::unlock(probe);
    ASSERT_TRUE(QFile::remove(probe));
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        if ((row.lock == LockedBeforeSave || row.lock == LockedBeforeWrite) && !canLock)
            continue;
        Testing::clearLogs();
        m_errors.clear();
        m_errorButtons.clear();
        if (row.lock == LockedBeforeSave)
            ASSERT_TRUE(lockAgainstWriting(m_clip));
        const QByteArray before = bytesOf(m_clip);
        Tarvik::setVideoReadOnlyForTests(row.lock == RefusedBeforeSave);
        Tarvik::failPlayerSaveForTests(row.lock == RefusedWrite);
        const uint64_t opening = m_manager->currentOpening();
        const int runs = m_cover.runs();
        m_cover.hold();
        {
            Testing::ScopedModalAnswerer answerer(answerSaveAs(QString(), QString()));
            m_manager->onSaveVideo();
            EXPECT_EQ(m_cover.runs() - runs, row.taskRuns ? 1 : 0);
            if (row.taskRuns) {
                EXPECT_FALSE(toolBar()->saveAction()->isEnabled());
                // An in-place save cannot be cancelled.
                EXPECT_FALSE(m_cover.lastCancel());
            }
            if (row.lock == LockedBeforeWrite)
                ASSERT_TRUE(lockAgainstWriting(m_clip));
            m_cover.release();
            ASSERT_TRUE(waitFor([&] { return m_cover.idle(); }));
            ASSERT_TRUE(waitFor([&] { return toolBar()->saveAction()->isEnabled(); }));
            ASSERT_TRUE(drainPosts());
        }
        EXPECT_FALSE(toolBar()->saveAction()->signalsBlocked());
        EXPECT_EQ(messageShown(QStringLiteral("Saved. ")), row.success);
        if (row.success) {
            // The link opens the file's folder.
            const QRegularExpressionMatch link =
                QRegularExpression(QStringLiteral("href=\"([^\"]+)\">(<span[^>]*>)?Open folder(</span>)?</a>")).match(lastMessage());
            ASSERT_TRUE(link.hasMatch()) << lastMessage().toStdString();
            EXPECT_EQ(QUrl(link.captured(1)).toLocalFile(), m_dir.path());
        }
        EXPECT_EQ(m_errors, row.error.isEmpty() ? QStringList() : QStringList{row.error});
        if (!row.error.isEmpty()) {
            EXPECT_EQ(m_errorButtons.value(0), row.buttons);
        }
        if (row.reopened) {
            EXPECT_TRUE(reopenedAfter(opening));
        } else {
            EXPECT_EQ(m_manager->currentOpening(), opening);
        }
        // A save that failed left the file as it was.
        if (!row.success)
            EXPECT_EQ(bytesOf(m_clip), before);
        Tarvik::setVideoReadOnlyForTests(false);
        Tarvik::failPlayerSaveForTests(false);
        for (const QString& path : m_locked)
            WriteLock::unlock(path);
        m_locked.clear();
    }
}

// A complete save-as: the copy differs from its source only in the information block and its
// length, nothing else is left in the folder, and the copy opens.
TEST_F(VideoSaveTest, SaveAsWritesACompleteCopy)
{
    const OndraSDK::StreamDataInfo* stream = m_manager->player()->streamInfo();
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->videoInfo.size(), sizeof(OFFLINE_VIDEO_INFO));
    OFFLINE_VIDEO_INFO video;
    std::memcpy(&video, stream->videoInfo.data(), sizeof video);
    const QByteArray source = bytesOf(m_clip);
    const QString folder = m_dir.filePath(QStringLiteral("copies"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/clip(2).hrv");
    const uint64_t opening = m_manager->currentOpening();
    {
        Testing::ScopedModalAnswerer answerer(answerSaveAs(folder + QLatin1Char('/'), QStringLiteral("clip(2).hrv")));
        m_manager->onSaveAsVideo();
        ASSERT_TRUE(waitFor([&] { return messageShown(QStringLiteral("Saved. ")); }));
    }
    EXPECT_EQ(bytesOf(m_clip), source);
    EXPECT_EQ(LocationsSetting().videoSaveAsPath(), folder + QLatin1Char('/'));
    const QByteArray copy = bytesOf(target);
    const qint64 lengthAt = qint64(video.first_raw_data_offset) + 16;
    const qint64 blockAt = qint64(video.extend_info_offset);
    ASSERT_GT(blockAt, lengthAt + 4);
    ASSERT_GE(copy.size(), blockAt);
    EXPECT_EQ(copy.left(lengthAt), source.left(lengthAt));
    EXPECT_EQ(copy.mid(lengthAt + 4, blockAt - lengthAt - 4), source.mid(lengthAt + 4, blockAt - lengthAt - 4));
    EXPECT_EQ(entriesOfFolder(folder), QStringList{QStringLiteral("clip(2).hrv")});
    EXPECT_TRUE(m_errors.isEmpty());
    // Without a current strip item the page keeps the old file, opened again.
    EXPECT_TRUE(reopenedAfter(opening));
    EXPECT_EQ(model()->filePath(), m_clip);
    ASSERT_FALSE(m_cover.progress().empty());
    EXPECT_EQ(m_cover.progress().back(), 100);

    // The copy is a video the player opens.
    OndraSDK::ZelRVPlayer player;
    EXPECT_TRUE(player.openFileRV(target.toStdString()));
    player.stop();
}

// A failing save-as leaves an earlier file of the target's name as it was, nothing else in
// the folder, and the player untouched when it never wrote.
TEST_F(VideoSaveTest, FailedSaveAsKeepsTheOldTarget)
{
    const QString target = m_dir.filePath(QStringLiteral("clip(2).hrv"));
    const QByteArray old("an earlier recording");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const QStringList before = entriesOfFolder(m_dir.path());
    const uint64_t opening = m_manager->currentOpening();
    Tarvik::failNthVideoCopyWriteForTests(3);
    {
        Testing::ScopedModalAnswerer answerer(answerSaveAs(m_dir.path() + QLatin1Char('/'), QStringLiteral("clip(2).hrv")));
        m_manager->onSaveAsVideo();
        ASSERT_TRUE(waitFor([&] { return !m_errors.isEmpty(); }));
    }
    EXPECT_EQ(m_errors, QStringList{QStringLiteral("The video could not be saved under the new name.")});
    EXPECT_EQ(m_errorButtons.value(0), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(bytesOf(target), old);
    EXPECT_EQ(entriesOfFolder(m_dir.path()), before);
    EXPECT_FALSE(messageShown(QStringLiteral("Saved. ")));
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(m_manager->currentOpening(), opening);
}

// Saving as the open file itself is a plain save: no copy, no second file.
TEST_F(VideoSaveTest, SaveAsOntoTheOpenFileSavesInPlace)
{
    const QStringList before = entriesOfFolder(m_dir.path());
    const int runs = m_cover.runs();
    {
        Testing::ScopedModalAnswerer answerer(answerSaveAs(m_dir.path() + QStringLiteral("//"), QStringLiteral("clip.hrv")));
        m_manager->onSaveAsVideo();
        ASSERT_TRUE(waitFor([&] { return messageShown(QStringLiteral("Saved. ")); }));
    }
    EXPECT_EQ(m_cover.runs() - runs, 1);
    EXPECT_EQ(entriesOfFolder(m_dir.path()), before);
    // The replace question was asked (the file exists) and the save kept the action usable.
    EXPECT_TRUE(waitFor([&] { return toolBar()->saveAction()->isEnabled(); }));
}

// After a save-as with a current strip item the page's material, model, item and group all
// refer to the new file, and the group's change is announced.
TEST_F(VideoSaveTest, SaveAsMovesThePageToTheNewFile)
{
    TakedCollection* work = workingSet();
    ASSERT_NE(work, nullptr);
    MaterialGroup* group = createMaterialGroupForFile(m_clip.toStdString());
    ASSERT_TRUE(work->addMaterialGroupsByPaths({group}, {{m_clip.toStdString()}}));
    ASSERT_TRUE(waitFor([&] { return !work->isParsing() && !group->getTakedIds().empty(); }));
    int key = 0;
    for (const auto& entry : work->materialGroups())
        if (entry.second == group)
            key = entry.first;
    ASSERT_NE(key, 0);
    const unsigned id = group->getTakedIds().front();
    auto* registry = qApp->findChild<Tarvik::MaterialTakedManager*>(QStringLiteral("MaterialTakedManager"));
    ASSERT_NE(registry, nullptr);
    Tarvik::TakedMaterial* old = registry->getTakedMaterial(id);
    ASSERT_NE(old, nullptr);

    // The strip keeps its scene: it goes with the page.
    auto* scene = new Tarvik::FileListScene(m_page.get());
    auto* item = new Tarvik::FileListItem;
    item->setGroupKey(key);
    item->setName(QStringLiteral("clip"));
    scene->addFileListItem(item);
    item->setSelected(true);
    scene->onSelectedItemChanged();
    ASSERT_EQ(scene->currentItem(), item);
    m_manager->playerWidget()->thumbnailWidget()->setFileListScene(scene);
    m_manager->setCurrentGroupKey(key);

    const QString target = m_dir.filePath(QStringLiteral("clip(2).hrv"));
    const Tarvik::TakedMaterialFileInfo info = old->getFileInfo();
    const ImageCacheKey thumbnail(info.iLibraryId, target.toStdString(), id, 2);
    PixmapCache* cache = Tarvik::TServer::pixmapCache();
    ASSERT_NE(cache, nullptr);
    QPixmap stale(16, 16);
    stale.fill(Qt::red);
    ASSERT_TRUE(cache->insert(thumbnail, stale));
    QSignalSpy changed(work, &TakedCollection::signalMaterialGroupchanged);
    {
        Testing::ScopedModalAnswerer answerer(answerSaveAs(m_dir.path() + QLatin1Char('/'), QStringLiteral("clip(2).hrv")));
        m_manager->onSaveAsVideo();
        ASSERT_TRUE(waitFor([&] { return changed.count() >= 1; }));
    }
    Tarvik::TakedMaterial* material = registry->getTakedMaterial(id);
    ASSERT_NE(material, nullptr);
    EXPECT_NE(material, old);
    EXPECT_EQ(QString::fromStdString(material->getFilePath()), target);
    EXPECT_FALSE(material->isModified());
    EXPECT_FALSE(cache->contains(thumbnail));
    EXPECT_EQ(model()->filePath(), target);
    EXPECT_EQ(item->name(), QStringLiteral("clip(2)"));
    EXPECT_EQ(item->toolTip(), QStringLiteral("clip(2)"));
    EXPECT_EQ(group->getFilePaths(), std::vector<std::string>{target.toStdString()});
    EXPECT_EQ(changed.front().front().value<QVector<int>>(), QVector<int>{key});
    // The page plays the new file.
    EXPECT_TRUE(waitFor([&] { return m_manager->filePath() == target && m_manager->player() != nullptr; }));
}

// The cover page's Cancel of a save-as: nothing is shown, no file is written or left, and the
// player goes on playing the open file.
TEST_F(VideoSaveTest, CancelledSaveAsChangesNothing)
{
    const QString folder = m_dir.filePath(QStringLiteral("copies"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const uint64_t opening = m_manager->currentOpening();
    m_cover.hold();
    {
        Testing::ScopedModalAnswerer answerer(answerSaveAs(folder + QLatin1Char('/'), QStringLiteral("clip(2).hrv")));
        m_manager->onSaveAsVideo();
    }
    ASSERT_EQ(m_cover.runs(), 1);
    ASSERT_TRUE(m_cover.lastCancel());
    m_cover.lastCancel()();
    m_cover.release();
    ASSERT_TRUE(waitFor([&] { return m_cover.idle(); }));
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(entriesOfFolder(folder).isEmpty());
    EXPECT_TRUE(m_errors.isEmpty());
    EXPECT_FALSE(messageShown(QStringLiteral("Saved. ")));
    EXPECT_EQ(m_manager->currentOpening(), opening);
    m_manager->onPlayVideo();
    EXPECT_TRUE(waitForPlayState(Tarvik::VideoTakedMaterialModel::PlayPlaying));
    m_manager->onPausePlayVideo();
}
