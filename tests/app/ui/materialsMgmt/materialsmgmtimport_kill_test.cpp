// An import through the library window survives a process killed at any moment: the test
// program runs itself as a chain of children on one library, each the next start of the
// program after the one before was killed. A child loads and repairs the library, waits until
// the parent has checked it, then imports 8 pictures and a video of its own into a custom
// collection (copy or cut mode) and stops at a named point of the pipeline (every step of its
// commit order in turn) or is killed at a random moment. After each kill the database is
// intact, no membership names a missing material, every complete row names an existing file
// and no source is lost; the next start's load and repair leave whole insert batches of
// complete rows.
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

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

using namespace Tarvik;

namespace {

const char kKillMode[] = "CALIDREX_IMPORT_KILL_CHILD";
const char kKillRoot[] = "CALIDREX_IMPORT_KILL_ROOT";
const char kKillPoint[] = "CALIDREX_IMPORT_KILL_POINT";
const char kKillRun[] = "CALIDREX_IMPORT_KILL_RUN";
const char kKillChildTest[] = "MaterialsMgmtImportKillChild.Work";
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

// The child's side; skipped unless the parent started this program as its child.
TEST(MaterialsMgmtImportKillChild, Work)
{
    const QByteArray mode = qgetenv(kKillMode);
    if (mode.isEmpty())
        GTEST_SKIP() << "runs only as the child of MaterialsMgmtImportKill";
    const QString root = QString::fromLocal8Bit(qgetenv(kKillRoot));
    LibraryFixture::usePublicRoot(root);
    auto* database = new FileMgmtDatabase(applicationPointer());
    if (!database->openDatabase("/nonexistent/", "CollectionDatabase.db"))
        std::_Exit(2);
    LocationsSetting locations;
    locations.setManagePath(root + QStringLiteral("/lib"));
    locations.setPictureLeadMode(mode == "cut" ? 2 : 1);
    locations.setVideoLeadMode(mode == "cut" ? 2 : 1);
    // The start's load and repair of what the run before left; the parent checks it before
    // this run goes on.
    auto* manager = new MaterialManager;
    const bool loaded = manager->loadMaterialsFromDatabase();
    PostedWaits::drainPosts();
    PostedWaits::drainPosts();
    killChildSay(loaded ? "loaded" : "load failed");
    if (!loaded || mode == "load")
        std::_Exit(loaded ? 0 : 1);
    std::string go;
    if (!std::getline(std::cin, go) || go != "go")
        std::_Exit(6);
    const int run = qEnvironmentVariableIntValue(kKillRun);
    auto* settings = new SettingManager(nullptr);
    settings->setParent(applicationPointer());
    settings->insertSettingItem(new PathSettingItem(settings));
    auto* collections = new CollectionManager();
    if (!collections->init())
        std::_Exit(3);
    PostedWaits::drainPosts();
    auto* frame = new EditorMainFrame;
    auto* tab = new MaterialMagmtTabWindow;
    frame->addModuleTab(tab, QStringLiteral("MATERIAL_MGMT"), QIcon());
    MaterialMagmtWidgetMag* installed = MaterialMagmtWidgetMag::installInto(tab);
    MaterialsMgmt* window = installed ? installed->materialsMgmt() : nullptr;
    if (!window)
        std::_Exit(4);
    frame->resize(1000, 700);
    frame->show();
    PostedWaits::drainPosts();
    if (!window->collectionsList()->addCollection(QStringLiteral("kill%1").arg(run)))
        std::_Exit(5);
    // A named point: the child says it and stands still there until it is killed.
    const QByteArray stopAt = qgetenv(kKillPoint);
    setImportHook([stopAt](const std::string& point, int count) {
        const std::string line = point + " " + std::to_string(count);
        killChildSay(line);
        if (!stopAt.isEmpty() && line == stopAt.toStdString()) {
            killChildSay("stopped");
            for (;;)
                QThread::sleep(1);
        }
    });
    QStringList files;
    for (int i = 0; i < kPictures + kVideos; ++i)
        files << sourceOf(root, run, i);
    killChildSay("open");
    window->onDragMaterials(files);
    PostedWaits::waitFor([&] { return !window->importRunning(); }, 600000);
    PostedWaits::drainPosts();
    killChildSay("finished");
    std::_Exit(0);
}

class MaterialsMgmtImportKill : public ::testing::Test
{
protected:
    static void start(QProcess& child, const QString& mode, const QString& root, int run, const QString& point)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kKillMode), mode);
        environment.insert(QString::fromLatin1(kKillRoot), root);
        environment.insert(QString::fromLatin1(kKillPoint), point);
        environment.insert(QString::fromLatin1(kKillRun), QString::number(run));
        environment.insert(QStringLiteral("TMPDIR"), root);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1").arg(QString::fromLatin1(kKillChildTest))});
        ASSERT_TRUE(child.waitForStarted(60000));
    }
    // The child's lines until `count` lines were read, one equals `wanted`, or the child ended.
    static QStringList readUntil(QProcess& child, const QString& wanted, int count = 1 << 30)
    {
        QStringList lines;
        const QDeadlineTimer deadline(300000);
        while (!deadline.hasExpired()) {
            while (child.canReadLine()) {
                const QString line = QString::fromUtf8(child.readLine()).trimmed();
                if (!line.startsWith(QLatin1String(kPrefix)))
                    continue;
                lines << line.mid(int(qstrlen(kPrefix)));
                if (lines.last() == wanted || lines.size() >= count)
                    return lines;
            }
            if (child.state() == QProcess::NotRunning)
                return lines;
            child.waitForReadyRead(100);
        }
        return lines;
    }
    static QStringList column(const QString& sql)
    {
        // Writable, so the journal of a transaction the kill cut off is rolled back first, as
        // the program's next start does.
        return LibraryFixture::sqliteTool(LibraryFixture::databasePath(), sql, false)
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static QString one(const QString& sql) { return column(sql).value(0); }

    // The library: database from the template, the library folder.
    void prepare(const QString& root)
    {
        LibraryFixture::usePublicRoot(root);
        QDir().mkpath(LocationsSetting::databaseFilePath(QString()));
        ASSERT_TRUE(QFile::copy(LibraryFixture::templatePath(), LibraryFixture::databasePath()));
        QFile::setPermissions(LibraryFixture::databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        QDir().mkpath(root + QStringLiteral("/src"));
        QDir().mkpath(root + QStringLiteral("/lib"));
        m_sizes.clear();
    }
    // The sources of a run.
    void writeSources(const QString& root, int run)
    {
        for (int i = 0; i < kPictures + kVideos; ++i) {
            const QString path = sourceOf(root, run, i);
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
    // What must hold right after the kill.
    void expectSafeAfterKill(const QString& root, const std::string& label)
    {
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
    void expectRepaired(const QString& root, int runs, const std::string& label)
    {
        // The repair takes a copy the kill left before its row was complete; it makes no second
        // one beside it.
        const QStringList named = column(QStringLiteral("SELECT file_dir FROM materials"));
        for (const QFileInfo& file : QDir(root + QStringLiteral("/lib")).entryInfoList(QDir::Files))
            EXPECT_TRUE(named.contains(file.filePath())) << label << ": the library folder holds a copy no row names "
                                                         << file.filePath().toStdString();
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM materials WHERE material_flag = 0")), QStringLiteral("0"))
            << label;
        for (const QString& path : column(QStringLiteral("SELECT file_dir FROM materials")))
            EXPECT_TRUE(QFile::exists(path)) << label << ": a row names a missing file " << path.toStdString();
        // Every run's rows are whole insert batches.
        for (int run = 0; run < runs; ++run) {
            const int rows =
                one(QStringLiteral("SELECT count(*) FROM materials WHERE file_dir LIKE '%/r%1!_%' ESCAPE '!'").arg(run))
                    .toInt();
            EXPECT_TRUE(rows == 0 || rows == kPictures || rows == kPictures + kVideos)
                << label << ": " << rows << " rows of run " << run;
        }
        const QString rows = one(QStringLiteral("SELECT count(*) FROM materials"));
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) - count(DISTINCT file_dir) FROM materials")), QStringLiteral("0"))
            << label;
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM collection_materials")), rows) << label;
    }
    // One start of the program on the library: its load and repair of what the run before
    // left, checked (with the label of that run); then, unless it only loads, its own import,
    // stopped at a named point or killed after `lines` lines, and the checks after the kill.
    void killedRun(const QString& root, int run, const QString& mode, const QString& point, int lines,
                   const std::string& before, std::string* label)
    {
        const bool import = mode != QStringLiteral("load");
        if (import)
            writeSources(root, run);
        *label = "run " + std::to_string(run) + ", " + mode.toStdString() + ", " +
                 (point.isEmpty() ? "killed after " + std::to_string(lines) + " lines"
                                  : "stopped at " + point.toStdString());
        QProcess child;
        start(child, mode, root, run, point);
        const QStringList loaded = readUntil(child, QStringLiteral("loaded"));
        if (loaded.value(loaded.size() - 1) != QStringLiteral("loaded")) {
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            child.waitForFinished(60000);
            FAIL() << *label << ": the start after " << before << " did not load: "
                   << loaded.join(QLatin1Char('|')).toStdString();
        }
        if (!before.empty()) {
            expectRepaired(root, run, before + " after the repair");
            expectSafeAfterKill(root, before + " after the repair");
        }
        if (!import) {
            child.waitForFinished(60000);
            return;
        }
        child.write("go\n");
        child.waitForBytesWritten(60000);
        const QStringList said = readUntil(child, point.isEmpty() ? QStringLiteral("finished") : QStringLiteral("stopped"),
                                           point.isEmpty() ? lines : 1 << 30);
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished(60000);
        ASSERT_FALSE(said.isEmpty()) << *label << ": the child said nothing";
        if (!point.isEmpty())
            ASSERT_EQ(said.last(), QStringLiteral("stopped")) << *label;
        expectSafeAfterKill(root, *label);
    }

    std::map<QString, qint64> m_sizes; // every run's sources
};

TEST_F(MaterialsMgmtImportKill, KilledAtEveryStepAndRandomMomentsLosesNothing)
{
    QTemporaryDir runRoot(runFolderTemplate());
    ASSERT_TRUE(runRoot.isValid());
    const QString root = runRoot.path();
    prepare(root);
    struct Step
    {
        QString mode;
        QString point; // empty: killed after a random number of lines
    };
    // Cut mode passes every step of the commit order, each at its first pass or a later one;
    // copy mode differs only in keeping its sources; a random moment covers the rest over many
    // runs of the suite. The last start only loads and repairs.
    const QString cut = QStringLiteral("cut");
    std::vector<Step> steps;
    for (const char* point : {"inserting 1", "inserted 1", "read 1", "applied 5", "copy-before 7", "copy-after 7",
                              "committing 1", "committed 1", "stored 1", "removing 1", "removed 1", "counted 1"})
        steps.push_back({cut, QString::fromLatin1(point)});
    steps.push_back({QStringLiteral("copy"), QStringLiteral("copy-after 6")});
    steps.push_back({QRandomGenerator::global()->bounded(2) ? cut : QStringLiteral("copy"), QString()});
    steps.push_back({QStringLiteral("load"), QString()});
    std::string before;
    for (std::size_t run = 0; run < steps.size(); ++run) {
        std::string label;
        const int lines = 2 + int(QRandomGenerator::global()->bounded(6 * (kPictures + kVideos)));
        killedRun(root, int(run), steps[run].mode, steps[run].point, lines, before, &label);
        if (HasFatalFailure())
            return;
        before = label;
    }
}
