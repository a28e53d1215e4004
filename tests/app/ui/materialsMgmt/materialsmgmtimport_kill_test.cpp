// An import through the library window survives a process killed at any moment: the test
// program runs itself as the child that imports 8 pictures and a video into a custom
// collection (copy or cut mode). In cut mode the child stands still at every step of the
// import's commit order in turn; there the parent freezes the whole process (SIGSTOP: no thread
// writes any more, as after a kill) and copies the library as a kill would have left it, then
// lets the child go on. In copy mode the child is frozen at one step and later killed at a
// random moment. Every state left so is checked: the database is intact, no membership names a
// missing material, every complete row names an existing file and no source is lost; a single
// child then starts on each state in turn (the program's next start: load and repair), after
// which whole insert batches of complete rows are left.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/materialmanager.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/materialmagmttabwindow.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/materialsMgmt/materialsmgmtimport.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/fixtures/test_child_process.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using namespace Tarvik;

namespace {

const char kKillMode[] = "CALIDREX_IMPORT_KILL_CHILD";
const char kKillRoot[] = "CALIDREX_IMPORT_KILL_ROOT";
const char kKillPoint[] = "CALIDREX_IMPORT_KILL_POINT";
const char kKillRun[] = "CALIDREX_IMPORT_KILL_RUN";
const char kPrefix[] = "CHILD ";
constexpr int kPictures = 8;
constexpr int kVideos = 1;

void killChildSay(const std::string& line)
{
    std::fprintf(stdout, "%s%s\n", kPrefix, line.c_str());
    std::fflush(stdout);
}

// Source i of run `run`: its name starts with the run ("r3_p0.jpg").
QString sourceOf(const QString& root, int run, int i)
{
    return i < kPictures ? root + QStringLiteral("/src/r%1_p%2.jpg").arg(run).arg(i)
                         : root + QStringLiteral("/src/r%1_v%2.hrv").arg(run).arg(i);
}

// Memory where there is a writable /dev/shm: a kill ends the process, not the machine.
QString runFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return base + QStringLiteral("/calidrex-import-kill-XXXXXX");
}

} // namespace

// The child's side, run from main() before the tests.
CALIDREX_TEST_CHILD(MaterialsMgmtImportKillChild)
{
    const QByteArray mode = qgetenv(kKillMode);
    const QString root = QString::fromLocal8Bit(qgetenv(kKillRoot));
    LibraryFixture::usePublicRoot(root);
    LocationsSetting locations;
    locations.setManagePath(root + QStringLiteral("/lib"));
    locations.setPictureLeadMode(mode == "cut" ? 2 : 1);
    locations.setVideoLeadMode(mode == "cut" ? 2 : 1);
    if (mode == "load") {
        // The next start on every state the parent puts in place: a line "load" each.
        for (std::string line; std::getline(std::cin, line) && line == "load";) {
            auto* database = new FileMgmtDatabase(applicationPointer());
            bool loaded = database->openDatabase("/nonexistent/", "CollectionDatabase.db");
            auto* manager = new MaterialManager;
            loaded = loaded && manager->loadMaterialsFromDatabase();
            loaded = PostedWaits::drainPosts() && PostedWaits::drainPosts() && loaded;
            delete manager;
            delete database;
            loaded = PostedWaits::drainPosts() && loaded;
            killChildSay(loaded ? "loaded" : "load failed");
        }
        return 0;
    }
    auto* database = new FileMgmtDatabase(applicationPointer());
    if (!database->openDatabase("/nonexistent/", "CollectionDatabase.db"))
        return 2;
    const int run = qEnvironmentVariableIntValue(kKillRun);
    // The program's material manager, as its window finds it.
    new MaterialManager;
    auto* settings = new SettingManager(nullptr);
    settings->setParent(applicationPointer());
    settings->insertSettingItem(new PathSettingItem(settings));
    auto* collections = new CollectionManager();
    if (!collections->init())
        return 3;
    if (!PostedWaits::drainPosts())
        return 3;
    auto* frame = new EditorMainFrame;
    auto* tab = new MaterialMagmtTabWindow;
    frame->addModuleTab(tab, QStringLiteral("MATERIAL_MGMT"), QIcon());
    MaterialMagmtWidgetMag* installed = MaterialMagmtWidgetMag::installInto(tab);
    MaterialsMgmt* window = installed ? installed->materialsMgmt() : nullptr;
    if (!window)
        return 4;
    frame->resize(1000, 700);
    frame->show();
    if (!PostedWaits::drainPosts())
        return 4;
    if (!window->collectionsList()->addCollection(QStringLiteral("kill")))
        return 5;
    // At each named point (separated by "|") the child says "stopped" with the point and stands
    // still there until the parent answers "go".
    const QStringList stops = QString::fromLatin1(qgetenv(kKillPoint)).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    auto answers = std::make_shared<std::mutex>();
    setImportHook([stops, answers](const std::string& point, int count) {
        const std::string line = point + " " + std::to_string(count);
        killChildSay(line);
        if (!stops.contains(QString::fromStdString(line)))
            return;
        std::lock_guard<std::mutex> lock(*answers);
        killChildSay("stopped " + line);
        std::string go;
        if (!std::getline(std::cin, go) || go != "go")
            std::_Exit(6);
    });
    QStringList files;
    for (int i = 0; i < kPictures + kVideos; ++i)
        files << sourceOf(root, run, i);
    killChildSay("open");
    window->onDragMaterials(files);
    if (!PostedWaits::waitFor([&] { return !window->importRunning(); }, 600000) || !PostedWaits::drainPosts())
        return 7;
    killChildSay("finished");
    return 0;
}

class MaterialsMgmtImportKill : public ::testing::Test
{
protected:
    // A library as a kill left it, kept in a folder of its own until it is checked.
    struct State
    {
        QString folder;
        std::string label;
        std::map<QString, qint64> sources; // the run's sources and their sizes
    };

    void start(QProcess& child, const QString& mode, int run, const QString& points)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kKillMode), mode);
        environment.insert(QString::fromLatin1(kKillRoot), m_root);
        environment.insert(QString::fromLatin1(kKillPoint), points);
        environment.insert(QString::fromLatin1(kKillRun), QString::number(run));
        // The children's temporary folders (left behind when one is killed) go with the run's.
        environment.insert(QStringLiteral("TMPDIR"), m_base + QStringLiteral("/tmp"));
        child.setProcessChannelMode(QProcess::SeparateChannels);
        TestChildren::start(child, "MaterialsMgmtImportKillChild", environment);
        ASSERT_TRUE(child.waitForStarted(60000));
    }
    // The child's next line; empty once it has ended.
    static QString nextLine(QProcess& child)
    {
        const QDeadlineTimer deadline(300000);
        while (!deadline.hasExpired()) {
            while (child.canReadLine()) {
                const QString line = QString::fromUtf8(child.readLine()).trimmed();
                if (line.startsWith(QLatin1String(kPrefix)))
                    return line.mid(int(qstrlen(kPrefix)));
            }
            if (child.state() == QProcess::NotRunning)
                return QString();
            child.waitForReadyRead(100);
        }
        return QString();
    }
    static QStringList column(const QString& sql)
    {
        // Writable, so the journal of a transaction the kill cut off is rolled back first, as
        // the program's next start does.
        return LibraryFixture::sqliteTool(LibraryFixture::databasePath(), sql, false)
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static QString one(const QString& sql) { return column(sql).value(0); }

    // A fresh library in the run folder: database from the template, the library folder and the
    // run's sources.
    void prepare(int run)
    {
        ASSERT_TRUE(QDir(m_root).removeRecursively());
        LibraryFixture::usePublicRoot(m_root);
        QDir().mkpath(LocationsSetting::databaseFilePath(QString()));
        ASSERT_TRUE(QFile::copy(LibraryFixture::templatePath(), LibraryFixture::databasePath()));
        QFile::setPermissions(LibraryFixture::databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        QDir().mkpath(m_root + QStringLiteral("/src"));
        QDir().mkpath(m_root + QStringLiteral("/lib"));
        m_sizes.clear();
        for (int i = 0; i < kPictures + kVideos; ++i) {
            const QString path = sourceOf(m_root, run, i);
            if (i < kPictures) {
                QImage image(20 + (i + run) % 11, 14 + i % 5, QImage::Format_RGB32);
                image.fill(qRgb((i + 16 * run) % 256, 60, 120));
                ASSERT_TRUE(image.save(path, "JPG", 80));
            } else {
                QFile video(path);
                ASSERT_TRUE(video.open(QIODevice::WriteOnly));
                video.write(QByteArray(4096 + i + run, char(i)));
            }
            m_sizes[path] = QFileInfo(path).size();
        }
    }
    // The run folder as it is now, kept as a state.
    void keep(const std::string& label)
    {
        const QString folder = m_base + QStringLiteral("/state%1").arg(m_states.size());
        ASSERT_TRUE(QDir().mkpath(folder));
        for (QDirIterator it(m_root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString entry = it.next();
            const QString copy = folder + entry.mid(m_root.size());
            if (it.fileInfo().isDir())
                ASSERT_TRUE(QDir().mkpath(copy)) << label << ": " << copy.toStdString();
            else
                ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()) && QFile::copy(entry, copy))
                    << label << ": " << entry.toStdString();
        }
        m_states.push_back({folder, label, m_sizes});
    }
    // The process stopped, every thread of it: the state a kill would leave now.
    static bool stopped(qint64 pid)
    {
        const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
        const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& thread : threads) {
            QFile stat(tasks + QLatin1Char('/') + thread + QStringLiteral("/stat"));
            if (!stat.open(QIODevice::ReadOnly))
                return false;
            // "tid (name) state ...": the name may hold spaces and parentheses.
            const QByteArray line = stat.readAll();
            const int close = line.lastIndexOf(')');
            if (close < 0 || line.size() <= close + 2 || (line[close + 2] != 'T' && line[close + 2] != 't'))
                return false;
        }
        return !threads.isEmpty();
    }
    // One import: at each of the points the child is frozen and the library kept; after the
    // last point the child finishes (its end kept too) or is killed after `killAfter` more lines.
    void importRun(const QString& mode, int run, const QStringList& points, int killAfter)
    {
        prepare(run);
        QProcess child;
        start(child, mode, run, points.join(QLatin1Char('|')));
        const std::string name = mode.toStdString() + " mode";
        int stops = 0;
        int after = 0;
        for (QString line = nextLine(child); !line.isEmpty(); line = nextLine(child)) {
            if (line.startsWith(QLatin1String("stopped "))) {
                const qint64 pid = child.processId();
                ::kill(pid_t(pid), SIGSTOP);
                ASSERT_TRUE(PostedWaits::waitFor([pid] { return stopped(pid); }, 30000)) << line.toStdString();
                keep(name + ", killed at " + line.mid(8).toStdString());
                ::kill(pid_t(pid), SIGCONT);
                child.write("go\n");
                ++stops;
                continue;
            }
            if (line == QLatin1String("finished")) {
                child.waitForFinished(60000);
                keep(name + ", finished");
                break;
            }
            if (stops == points.size() && killAfter >= 0 && ++after > killAfter) {
                ::kill(pid_t(child.processId()), SIGKILL);
                child.waitForFinished(60000);
                keep(name + ", killed " + std::to_string(killAfter) + " lines after its last stop");
                break;
            }
        }
        if (child.state() != QProcess::NotRunning) {
            ::kill(pid_t(child.processId()), SIGKILL);
            child.waitForFinished(60000);
        }
        EXPECT_EQ(stops, points.size()) << name << ": " << child.readAllStandardError().right(2000).toStdString();
    }

    // What must hold right after the kill.
    void expectSafeAfterKill(const std::string& label) const
    {
        const QString& root = m_root;
        EXPECT_EQ(column(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")}) << label;
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM collection_materials WHERE materials_rowid NOT IN "
                                     "(SELECT rowid FROM materials)")),
                  QStringLiteral("0"))
            << label;
        for (const QString& path : column(QStringLiteral("SELECT file_dir FROM materials WHERE material_flag > 0")))
            EXPECT_TRUE(QFile::exists(path)) << label << ": a complete row names a missing file " << path.toStdString();
        // A cut source may go only once a complete row names its copy of equal size.
        const QStringList copies = column(QStringLiteral("SELECT file_dir FROM materials WHERE material_flag > 0 AND "
                                                         "file_dir LIKE '%1/%%'")
                                              .arg(root + QStringLiteral("/lib")));
        for (const auto& [source, size] : m_sizes) {
            if (QFile::exists(source))
                continue;
            // The copy keeps the name, or takes it with a time stamp (and a number) before the suffix.
            const QRegularExpression name(QStringLiteral("^%1(\\d{14}( \\(\\d+\\))?)?\\.%2$")
                                              .arg(QFileInfo(source).completeBaseName(), QFileInfo(source).suffix()));
            bool found = false;
            for (const QString& copy : copies)
                found = found || (name.match(QFileInfo(copy).fileName()).hasMatch() && QFileInfo(copy).size() == size);
            EXPECT_TRUE(found) << label << ": source " << source.toStdString() << " lost";
        }
    }
    // What must hold after the next start's load and repair.
    void expectRepaired(const std::string& label)
    {
        // The repair takes a copy the kill left before its row was complete; it makes no second
        // one beside it.
        const QStringList named = column(QStringLiteral("SELECT file_dir FROM materials"));
        for (const QFileInfo& file : QDir(m_root + QStringLiteral("/lib")).entryInfoList(QDir::Files))
            EXPECT_TRUE(named.contains(file.filePath())) << label << ": the library folder holds a copy no row names "
                                                         << file.filePath().toStdString();
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM materials WHERE material_flag = 0")), QStringLiteral("0"))
            << label;
        for (const QString& path : named)
            EXPECT_TRUE(QFile::exists(path)) << label << ": a row names a missing file " << path.toStdString();
        // Whole insert batches.
        const int rows = named.size();
        EXPECT_TRUE(rows == 0 || rows == kPictures || rows == kPictures + kVideos) << label << ": " << rows << " rows";
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) - count(DISTINCT file_dir) FROM materials")), QStringLiteral("0"))
            << label;
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM collection_materials")), QString::number(rows)) << label;
    }

    QString m_base; // the run folder: the library, the kept states, the temporary files
    QString m_root; // the library the children work on
    std::map<QString, qint64> m_sizes; // the current run's sources
    std::vector<State> m_states;
};

TEST_F(MaterialsMgmtImportKill, KilledAtEveryStepAndRandomMomentsLosesNothing)
{
    QTemporaryDir runFolder(runFolderTemplate());
    ASSERT_TRUE(runFolder.isValid());
    m_base = runFolder.path();
    m_root = m_base + QStringLiteral("/library");
    ASSERT_TRUE(QDir().mkpath(m_base + QStringLiteral("/tmp")));
    // Cut mode passes every step of the commit order, each at its first pass or a later one;
    // copy mode differs only in keeping its sources; a random moment covers the rest over many
    // runs of the suite.
    importRun(QStringLiteral("cut"), 0,
              {QStringLiteral("inserting 1"), QStringLiteral("inserted 1"), QStringLiteral("read 1"),
               QStringLiteral("applied 5"), QStringLiteral("copy-before 7"), QStringLiteral("copy-after 7"),
               QStringLiteral("committing 1"), QStringLiteral("committed 1"), QStringLiteral("stored 1"),
               QStringLiteral("removing 1"), QStringLiteral("removed 1"), QStringLiteral("counted 1")},
              -1);
    importRun(QStringLiteral("copy"), 1, {QStringLiteral("copy-after 6")},
              int(QRandomGenerator::global()->bounded(3 * (kPictures + kVideos))));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(m_states.size(), 15u);

    // Each state in the run folder in turn, checked as the kill left it, then after the next
    // start's load and repair.
    QProcess next;
    start(next, QStringLiteral("load"), 0, QString());
    for (const State& state : m_states) {
        ASSERT_TRUE(QDir(m_root).removeRecursively());
        ASSERT_TRUE(QDir().rename(state.folder, m_root)) << state.label;
        m_sizes = state.sources;
        expectSafeAfterKill(state.label);
        next.write("load\n");
        const QString said = nextLine(next);
        ASSERT_EQ(said, QStringLiteral("loaded"))
            << state.label << ": " << next.readAllStandardError().right(2000).toStdString();
        expectRepaired(state.label + " after the repair");
        expectSafeAfterKill(state.label + " after the repair");
    }
    next.write("end\n");
    EXPECT_TRUE(next.waitForFinished(60000));
}
