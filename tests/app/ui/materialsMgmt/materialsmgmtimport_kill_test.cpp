// An import through the library window survives a process killed at any moment: the test
// program runs itself as the child that imports 24 pictures and 2 videos into a custom
// collection (copy or cut mode) and stops at a named point of the pipeline (every step of
// its commit order) or is killed at a random moment. Afterwards the database is intact, no membership names a missing material,
// every complete row names an existing file and no source is lost; the next start's load and
// repair leave whole insert batches of complete rows.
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

using namespace Tarvik;

namespace {

const char kKillMode[] = "CALIDREX_IMPORT_KILL_CHILD";
const char kKillRoot[] = "CALIDREX_IMPORT_KILL_ROOT";
const char kKillPoint[] = "CALIDREX_IMPORT_KILL_POINT";
const char kKillChildTest[] = "MaterialsMgmtImportKillChild.Work";
const char kPrefix[] = "CHILD ";
constexpr int kPictures = 24;
constexpr int kVideos = 2;

void killChildSay(const std::string& line)
{
    std::fprintf(stdout, "%s%s\n", kPrefix, line.c_str());
    std::fflush(stdout);
}

QString sourceOf(const QString& root, int i)
{
    return i < kPictures ? root + QStringLiteral("/src/p%1.jpg").arg(i) : root + QStringLiteral("/src/v%1.hrv").arg(i);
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
    auto* manager = new MaterialManager;
    if (mode == "load") {
        const bool loaded = manager->loadMaterialsFromDatabase();
        PostedWaits::drainPosts();
        PostedWaits::drainPosts();
        delete manager;
        killChildSay(loaded ? "loaded" : "load failed");
        std::_Exit(loaded ? 0 : 1);
    }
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
    if (!window->collectionsList()->addCollection(QStringLiteral("kill")))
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
        files << sourceOf(root, i);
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
    static void start(QProcess& child, const QString& mode, const QString& root, const QString& point = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kKillMode), mode);
        environment.insert(QString::fromLatin1(kKillRoot), root);
        environment.insert(QString::fromLatin1(kKillPoint), point);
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

    // A fresh run folder: database from the template, sources written.
    void prepare(const QString& root)
    {
        LibraryFixture::usePublicRoot(root);
        QDir().mkpath(LocationsSetting::databaseFilePath(QString()));
        ASSERT_TRUE(QFile::copy(LibraryFixture::templatePath(), LibraryFixture::databasePath()));
        QFile::setPermissions(LibraryFixture::databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        QDir().mkpath(root + QStringLiteral("/src"));
        QDir().mkpath(root + QStringLiteral("/lib"));
        m_sizes.clear();
        for (int i = 0; i < kPictures + kVideos; ++i) {
            const QString path = sourceOf(root, i);
            if (i < kPictures) {
                QImage image(20 + i % 11, 14 + i % 5, QImage::Format_RGB32);
                image.fill(qRgb(i % 256, 60, 120));
                ASSERT_TRUE(image.save(path, "JPG", 80));
            } else {
                QFile video(path);
                ASSERT_TRUE(video.open(QIODevice::WriteOnly));
                video.write(QByteArray(4096 + i, char(i)));
            }
            m_sizes.push_back(QFileInfo(path).size());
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
        for (int i = 0; i < kPictures + kVideos; ++i) {
            const QString source = sourceOf(root, i);
            if (QFile::exists(source))
                continue;
            // The copy keeps the name, or takes it with a time stamp (and a number) before the suffix.
            const QRegularExpression name(QStringLiteral("^%1(\\d{14}( \\(\\d+\\))?)?\\.%2$")
                                              .arg(QFileInfo(source).completeBaseName(), QFileInfo(source).suffix()));
            bool found = false;
            for (const QString& copy : copies)
                found = found || (name.match(QFileInfo(copy).fileName()).hasMatch() &&
                                  QFileInfo(copy).size() == m_sizes[std::size_t(i)]);
            EXPECT_TRUE(found) << label << ": source " << i << " lost";
        }
    }
    // What must hold after the next start's load and repair.
    void expectRepaired(const QString& root, const std::string& label)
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
        const int rows = one(QStringLiteral("SELECT count(*) FROM materials")).toInt();
        EXPECT_TRUE(rows == 0 || rows == kPictures || rows == kPictures + kVideos) << label << ": " << rows << " rows";
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) - count(DISTINCT file_dir) FROM materials")), QStringLiteral("0"))
            << label;
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM collection_materials")), QString::number(rows)) << label;
    }
    // One child run: stopped at a named point or killed after `lines` lines; then the checks,
    // the repair and the checks after it.
    void killedRun(const QString& mode, const QString& point, int lines)
    {
        QTemporaryDir runRoot(runFolderTemplate());
        ASSERT_TRUE(runRoot.isValid());
        const QString root = runRoot.path();
        prepare(root);
        const std::string label = mode.toStdString() + ", " +
                                  (point.isEmpty() ? "killed after " + std::to_string(lines) + " lines"
                                                   : "stopped at " + point.toStdString());
        {
            QProcess child;
            start(child, mode, root, point);
            const QStringList said = readUntil(child, point.isEmpty() ? QStringLiteral("finished") : QStringLiteral("stopped"),
                                               point.isEmpty() ? lines : 1 << 30);
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            child.waitForFinished(60000);
            ASSERT_FALSE(said.isEmpty()) << label << ": the child said nothing";
            if (!point.isEmpty())
                ASSERT_EQ(said.last(), QStringLiteral("stopped")) << label;
        }
        expectSafeAfterKill(root, label);
        {
            QProcess child;
            start(child, QStringLiteral("load"), root);
            const QStringList said = readUntil(child, QStringLiteral("loaded"));
            child.waitForFinished(60000);
            ASSERT_EQ(said.value(said.size() - 1), QStringLiteral("loaded")) << label;
        }
        expectRepaired(root, label + " after the repair");
        expectSafeAfterKill(root, label + " after the repair");
    }

    std::vector<qint64> m_sizes;
};

TEST_F(MaterialsMgmtImportKill, KilledAtEveryStepAndRandomMomentsLosesNothing)
{
    // Cut mode passes every step of the commit order, each at its first pass and some later;
    // copy mode differs only in keeping its sources.
    const QStringList cutPoints{
        QStringLiteral("inserting 1"), QStringLiteral("inserted 1"),  QStringLiteral("read 1"),
        QStringLiteral("applied 5"),   QStringLiteral("copy-before 7"), QStringLiteral("copy-after 7"),
        QStringLiteral("committing 1"), QStringLiteral("committed 1"), QStringLiteral("stored 1"),
        QStringLiteral("removing 1"),  QStringLiteral("removed 1"),   QStringLiteral("counted 1")};
    for (const QString& point : cutPoints)
        killedRun(QStringLiteral("cut"), point, 0);
    for (const QString& point : {QStringLiteral("copy-after 13"), QStringLiteral("counted 1")})
        killedRun(QStringLiteral("copy"), point, 0);
    // Random moments cover the rest over many runs of the suite.
    killedRun(QRandomGenerator::global()->bounded(2) ? QStringLiteral("cut") : QStringLiteral("copy"), QString(),
              2 + int(QRandomGenerator::global()->bounded(6 * (kPictures + kVideos))));
}
