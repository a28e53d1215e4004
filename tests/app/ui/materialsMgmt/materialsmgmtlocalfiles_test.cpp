// The library window's trash for local files (Delete and Delete all on the local side): the
// chunks over the worker pool, the busy overlay, one message when every chunk has reported,
// failures, a stopped pool and a window that goes mid-run; the user's trash is inside the
// test's folder. Also the elevated restart, which never starts anything here.
#include "tests/app/ui/materialsMgmt/materialsmgmt_files_fixture.h"

#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "tasks/backgroundworkgroup.h"

#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileSystemModel>

#include <future>
#include <set>

#include <unistd.h>

using namespace MgmtWindowFixture;

namespace {

// The processes whose parent is this one, running or ended and not yet reaped (read from
// /proc: other suites of the same test process may still have children of their own).
std::set<qint64> childProcesses()
{
    std::set<qint64> children;
    const qint64 self = getpid();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == self)
            children.insert(pid);
    }
    return children;
}

// Holds every worker of a pool until released, so that what is queued behind waits.
class WorkerGate
{
public:
    explicit WorkerGate(Quillon::BackgroundWorkGroup& pool)
        : m_open(m_promise.get_future().share())
    {
        const std::size_t n = pool.workerCount();
        for (std::size_t i = 0; i < n; ++i)
            pool.enqueue(nullptr, [open = m_open, started = m_started] {
                started->fetch_add(1);
                open.wait();
            });
        EXPECT_TRUE(waitFor([&] { return m_started->load() == int(n); }, 30000));
    }
    ~WorkerGate() { release(); }
    void release()
    {
        if (!m_released) {
            m_released = true;
            m_promise.set_value();
        }
    }

private:
    std::promise<void> m_promise;
    std::shared_future<void> m_open;
    std::shared_ptr<std::atomic<int>> m_started = std::make_shared<std::atomic<int>>(0);
    bool m_released = false;
};

class TrashTest : public FilesTest
{
protected:
    void TearDown() override
    {
        MaterialsMgmt::useTrashWorkers(nullptr);
        FilesTest::TearDown();
        m_pool.reset();
    }
    Quillon::BackgroundWorkGroup& pool(std::size_t workers)
    {
        m_pool = std::make_unique<Quillon::BackgroundWorkGroup>(workers);
        MaterialsMgmt::useTrashWorkers(m_pool.get());
        return *m_pool;
    }
    QString trashed(const QString& name) const
    {
        return trashFolder() + QStringLiteral("/files/") + name;
    }
    bool trashInfo(const QString& name) const
    {
        return QFile::exists(
            trashFolder() + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
    }
    bool overlayBusy() const
    {
        auto* overlay
            = qobject_cast<ProgressWidget*>(m_window ? m_window->progressWidget() : nullptr);
        return overlay && overlay->isVisible() && overlay->isBusy();
    }
    bool settled()
    {
        const bool ended = waitFor([&] { return !m_window->trashRunning(); }, 60000);
        const bool drained = drainPosts();
        return ended && drained;
    }

    std::unique_ptr<Quillon::BackgroundWorkGroup> m_pool;
};

} // namespace

TEST(TrashChunks, SplitOverTheWorkers)
{
    const auto paths = [](int n) {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << QStringLiteral("/p%1").arg(i);
        return out;
    };
    struct Case
    {
        int paths;
        std::size_t workers;
        std::vector<int> sizes;
    };
    const Case cases[] {
        { 10, 4, { 2, 2, 2, 4 } },
        { 3, 4, { 3 } },
        { 4, 4, { 1, 1, 1, 1 } },
        { 9, 2, { 4, 5 } },
        { 5, 0, { 5 } },
        { 0, 0, { 0 } },
        { 0, 3, { 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.paths) + " over " + std::to_string(c.workers));
        const std::vector<QStringList> chunks
            = MaterialsMgmt::splitPathsIntoChunks(paths(c.paths), c.workers);
        std::vector<int> sizes;
        QStringList joined;
        for (const QStringList& chunk : chunks) {
            sizes.push_back(chunk.size());
            joined += chunk;
        }
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(joined, paths(c.paths));
    }
}

// Ten files over four workers: the overlay stays busy and nothing is told while a chunk is
// out; then every file is in the trash with its information, and one message says so.
TEST_F(TrashTest, TenFilesOverFourWorkers)
{
    const QString folder = localPath(QStringLiteral("ten"));
    QStringList names;
    for (int i = 0; i < 10; ++i) {
        names << QStringLiteral("t%1.jpg").arg(i);
        ASSERT_TRUE(writeJpeg(folder + QLatin1Char('/') + names.last(), i));
    }
    Quillon::BackgroundWorkGroup& workers = pool(4);
    MaterialsMgmt* w = localWindow(folder, 10);
    ASSERT_NE(w, nullptr);
    selectLocal({ QStringLiteral("ten/t0.jpg"), QStringLiteral("ten/t1.jpg"),
        QStringLiteral("ten/t2.jpg"), QStringLiteral("ten/t3.jpg"), QStringLiteral("ten/t4.jpg"),
        QStringLiteral("ten/t5.jpg"), QStringLiteral("ten/t6.jpg"), QStringLiteral("ten/t7.jpg"),
        QStringLiteral("ten/t8.jpg"), QStringLiteral("ten/t9.jpg") });
    WorkerGate gate(workers);
    std::vector<Question> asked;
    {
        T::ScopedModalAnswerer answerer(scripted({ Answer::Accept }, asked));
        w->deleteLocalSelection(false);
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (Question { 3, QStringLiteral("-"), QStringLiteral("trash 10?") }));
    EXPECT_EQ(workers.pendingTaskCount(), 4u);
    ASSERT_TRUE(drainPosts());
    EXPECT_TRUE(w->trashRunning());
    EXPECT_TRUE(overlayBusy());
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(namesIn(folder).size(), 10);
    gate.release();
    ASSERT_TRUE(settled());
    EXPECT_EQ(namesIn(folder), QStringList());
    for (const QString& name : names) {
        EXPECT_TRUE(QFileInfo(trashed(name)).isFile()) << name.toStdString();
        EXPECT_TRUE(trashInfo(name)) << name.toStdString();
    }
    EXPECT_FALSE(overlayBusy());
    EXPECT_EQ(takeMessages(), QStringList { QStringLiteral("0:The selected items were moved to the trash.") });
    // The view shows the folder again.
    EXPECT_EQ(w->fileSystemModel()->rootPath(), folder);
}

// Delete and Delete all: what goes, what stays, and what is told.
TEST_F(TrashTest, DeleteCases)
{
    pool(2);
    struct Case
    {
        const char* name;
        QStringList files; // under the case's folder; a trailing '/' makes a folder
        int rows; // what the view lists in the case's folder
        QStringList selected; // relative to the case's folder
        bool whole;
        bool blockTrash;
        bool accept;
        QString question;
        QStringList left; // what stays in the case's folder (files and folders, sorted)
        QStringList inTrash;
        QString message;
    };
    const Case cases[] {
        { "Delete all on a folder takes its folders too",
            { "f/a.jpg", "f/sub/", "f/sub/b.jpg", "f/c.txt" }, 1, { "f" }, true, false, true,
            QStringLiteral("trash 2?"), { "f", "f/c.txt" }, { "a.jpg", "sub" },
            QStringLiteral("0:The selected items were moved to the trash.") },
        { "Delete leaves folders out", { "a.jpg", "sub/", "sub/b.jpg" }, 2, { "a.jpg", "sub" },
            false, false, true, QStringLiteral("trash 1?"), { "sub", "sub/b.jpg" }, { "a.jpg" },
            QStringLiteral("0:The selected items were moved to the trash.") },
        { "declined", { "a.jpg" }, 1, { "a.jpg" }, false, false, false, QStringLiteral("trash 1?"),
            { "a.jpg" }, {}, {} },
        { "the trash refuses", { "a.jpg" }, 1, { "a.jpg" }, false, true, true,
            QStringLiteral("trash 1?"), { "a.jpg" }, {},
            QStringLiteral("2:Some of the selected items could not be moved to the trash.") },
        { "Delete all with no path", { "empty/" }, 1, { "empty" }, true, false, true,
            QStringLiteral("trash 0?"), { "empty" }, {},
            QStringLiteral("0:The selected items were moved to the trash.") },
    };
    // The folders are there before the window lists their parent.
    int round = 0;
    for (const Case& c : cases) {
        const QString folder = localPath(QStringLiteral("del%1").arg(round++));
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& name : c.files) {
            if (name.endsWith(QLatin1Char('/')))
                ASSERT_TRUE(QDir().mkpath(folder + QLatin1Char('/') + name));
            else
                ASSERT_TRUE(name.endsWith(QLatin1String(".jpg"))
                        ? writeJpeg(folder + QLatin1Char('/') + name)
                        : writeFile(folder + QLatin1Char('/') + name));
        }
    }
    MaterialsMgmt* w = localWindow(localPath(QStringLiteral("empty")), 0);
    ASSERT_NE(w, nullptr);
    round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(trashFolder()).removeRecursively();
        QFile::remove(trashFolder());
        const QString relative = QStringLiteral("del%1").arg(round++);
        const QString folder = localPath(relative);
        if (c.blockTrash) {
            // A file where the trash's "files" folder belongs (permissions would not stop the
            // super-user).
            ASSERT_TRUE(QDir().mkpath(trashFolder()));
            ASSERT_TRUE(writeFile(trashFolder() + QStringLiteral("/files")));
        }
        show(folder, c.rows);
        QStringList selected;
        for (const QString& name : c.selected)
            selected << relative + QLatin1Char('/') + name;
        selectLocal(selected);
        // Delete all lists the selected folder's entries: the view loads them first.
        if (c.whole && c.selected.size() == 1) {
            const QString inner = folder + QLatin1Char('/') + c.selected.first();
            w->fileSystemModel()->fetchMore(w->fileSystemModel()->index(inner));
            ASSERT_TRUE(waitFor([&] {
                return w->localFileView()->folderRowCount(inner) == int(c.inTrash.size());
            }));
        }
        std::vector<Question> asked;
        {
            T::ScopedModalAnswerer answerer(
                scripted({ c.accept ? Answer::Accept : Answer::Decline }, asked));
            w->deleteLocalSelection(c.whole);
        }
        ASSERT_TRUE(settled());
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, c.question);
        QStringList left;
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            left << QDir(folder).relativeFilePath(it.next());
        left.sort();
        EXPECT_EQ(left, c.left);
        for (const QString& name : c.inTrash) {
            EXPECT_TRUE(QFileInfo::exists(trashed(name))) << name.toStdString();
            EXPECT_TRUE(trashInfo(name)) << name.toStdString();
        }
        EXPECT_FALSE(overlayBusy());
        EXPECT_EQ(takeMessages(), c.message.isEmpty() ? QStringList() : QStringList { c.message });
    }
}

// A name with a trailing blank is its own file: only it goes.
TEST_F(TrashTest, NamesAreNotTrimmed)
{
    const QString folder = localPath(QStringLiteral("blank"));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/b.jpg"), "plain"));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/b.jpg "), "blank"));
    EXPECT_TRUE(MaterialsMgmt::removeLocalFileToRecycleBin({ folder + QStringLiteral("/b.jpg ") }));
    EXPECT_EQ(namesIn(folder), QStringList { QStringLiteral("b.jpg") });
    QFile file(trashed(QStringLiteral("b.jpg ")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("blank"));
    EXPECT_TRUE(MaterialsMgmt::removeLocalFileToRecycleBin({}));
    EXPECT_FALSE(
        MaterialsMgmt::removeLocalFileToRecycleBin({ folder + QStringLiteral("/missing.jpg") }));
}

// A pool that has stopped takes no chunk: the run fails at once and the overlay goes.
TEST_F(TrashTest, StoppedPool)
{
    pool(2).stop();
    const QString folder = localPath(QStringLiteral("stopped"));
    ASSERT_TRUE(writeJpeg(folder + QStringLiteral("/a.jpg")));
    MaterialsMgmt* w = localWindow(folder, 1);
    ASSERT_NE(w, nullptr);
    selectLocal({ QStringLiteral("stopped/a.jpg") });
    std::vector<Question> asked;
    {
        T::ScopedModalAnswerer answerer(scripted({ Answer::Accept }, asked));
        w->deleteLocalSelection(false);
    }
    ASSERT_TRUE(settled());
    EXPECT_EQ(namesIn(folder), QStringList { QStringLiteral("a.jpg") });
    EXPECT_FALSE(overlayBusy());
    EXPECT_EQ(takeMessages(), QStringList { QStringLiteral("2:Some of the selected items could not be moved to the trash.") });
}

// The window goes while its chunks wait: they still run, and their reports change nothing.
TEST_F(TrashTest, WindowDestroyedMidRun)
{
    Quillon::BackgroundWorkGroup& workers = pool(2);
    const QString folder = localPath(QStringLiteral("mid"));
    ASSERT_TRUE(writeJpeg(folder + QStringLiteral("/a.jpg")));
    ASSERT_TRUE(writeJpeg(folder + QStringLiteral("/b.jpg")));
    MaterialsMgmt* w = localWindow(folder, 2);
    ASSERT_NE(w, nullptr);
    selectLocal({ QStringLiteral("mid/a.jpg"), QStringLiteral("mid/b.jpg") });
    WorkerGate gate(workers);
    std::vector<Question> asked;
    {
        T::ScopedModalAnswerer answerer(scripted({ Answer::Accept }, asked));
        w->deleteLocalSelection(false);
    }
    EXPECT_TRUE(w->trashRunning());
    m_frame.reset();
    m_window = nullptr;
    gate.release();
    ASSERT_TRUE(
        waitFor([&] { return workers.pendingTaskCount() == 0 && workers.busyWorkerCount() == 0; }));
    ASSERT_TRUE(drainPosts());
    EXPECT_EQ(namesIn(folder), QStringList());
}

// Nothing asks for elevation here: an elevated process is already what a restart would make,
// any other answers false without starting a process.
TEST(ElevatedRestart, StartsNothing)
{
    const std::set<qint64> before = childProcesses();
    EXPECT_EQ(MaterialsMgmt::isProcessElevated(), geteuid() == 0);
    EXPECT_EQ(MaterialsMgmt::restartElevated(), geteuid() == 0);
    struct Case
    {
        bool elevated;
        QStringList arguments;
        bool answer;
    };
    const Case cases[] {
        { false, { "prog", "runas" }, false },
        { false, { "prog" }, false },
        { false, { "prog", "-F", "runas" }, false },
        { false, {}, false },
        { true, { "prog" }, true },
        { true, { "prog", "runas" }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            c.arguments.join(QLatin1Char(' ')).toStdString() + (c.elevated ? " elevated" : ""));
        EXPECT_EQ(MaterialsMgmt::restartElevated(c.elevated, c.arguments), c.answer);
    }
    // No process was started.
    for (const qint64 child : childProcesses())
        EXPECT_TRUE(before.count(child)) << "a process was started: " << child;
}

// Folders made on disk after the window has listed their parent (another program made them)
// are shown like any other: the tree and the file view follow the model's new rows.
TEST_F(FilesTest, FoldersMadeAfterTheWindowListedTheirParentAreShown)
{
    MaterialsMgmt* w = localWindow(localPath(QStringLiteral("empty")), 0);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QDir().mkpath(localPath(QStringLiteral("late/dst"))));
    ASSERT_TRUE(writeJpeg(localPath(QStringLiteral("late/dst/a.jpg"))));
    show(localPath(QStringLiteral("late/dst")), 1);
    show(localPath(QStringLiteral("late")), 1);
    ASSERT_TRUE(QDir().mkpath(localPath(QStringLiteral("late/second"))));
    show(localPath(QStringLiteral("late/second")), 0);
    show(localPath(QStringLiteral("late")), 2);
}

// The folder tree and the file views draw the style's folder and file icons.
TEST_F(FilesTest, TheLocalModelGivesTheStylesFolderAndFileIcons)
{
    ASSERT_TRUE(QDir().mkpath(localPath(QStringLiteral("icons/inner"))));
    ASSERT_TRUE(writeJpeg(localPath(QStringLiteral("icons/a.jpg"))));
    MaterialsMgmt* w = localWindow(localPath(QStringLiteral("icons")), 2);
    ASSERT_NE(w, nullptr);
    QFileSystemModel* model = w->fileSystemModel();
    const QFileIconProvider plain;
    auto picture = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    for (const QString& name : { QStringLiteral("icons/inner"), QStringLiteral("icons/a.jpg") }) {
        const QString path = localPath(name);
        const QIcon shown = model->index(path).data(Qt::DecorationRole).value<QIcon>();
        ASSERT_FALSE(shown.isNull()) << name.toStdString();
        EXPECT_EQ(picture(shown), picture(plain.icon(QFileInfo(path)))) << name.toStdString();
    }
}
