// Imports in move mode survive a process killed anywhere: the test program runs itself as the
// child that imports 200 pictures (reserved row, analysed record, copy into the library
// folder, the coalesced finish that records the copies and only then removes the sources)
// and is killed at a random point; afterwards every row names an existing file, every
// picture still exists somewhere, the database is intact, and the next start-up load
// repairs the rows left incomplete.
#include "tests/app/control/library/data/librarydata_fixture.h"

#include "app/control/material/materialfiles.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/fixtures/test_child_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using namespace LibraryData;

namespace {

const char kMoveKillMode[] = "CALIDREX_MOVE_KILL_CHILD";
const char kMoveKillRoot[] = "CALIDREX_MOVE_KILL_ROOT";
const char kMoveKillPrefix[] = "CHILD ";
constexpr int kMoveKillPictures = 200;

void moveKillSay(const std::string& line)
{
    std::fprintf(stdout, "%s%s\n", kMoveKillPrefix, line.c_str());
    std::fflush(stdout);
}

QString moveKillSource(const QString& root, int i)
{
    return root + QStringLiteral("/src/p%1.jpg").arg(i);
}

QString moveKillLibrary(const QString& root)
{
    return root + QStringLiteral("/lib");
}

// The runs' folders go to memory where there is a writable /dev/shm: a kill ends the process,
// not the machine, so what the disk keeps after an fsync does not matter here, and the
// thousands of synchronous commits stay quick.
QString runFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return base + QStringLiteral("/calidrex-move-kill-XXXXXX");
}

} // namespace

// The child's side, run from main() before the tests.
CALIDREX_TEST_CHILD(LibraryMoveKillChild)
{
    const QByteArray mode = qgetenv(kMoveKillMode);
    const QString root = QString::fromLocal8Bit(qgetenv(kMoveKillRoot));
    LibraryFixture::usePublicRoot(root);
    auto* database = new FileMgmtDatabase(Tarvik::applicationPointer());
    if (!database->openDatabase("/nonexistent/", "CollectionDatabase.db"))
        return 2;
    LocationsSetting().setManagePath(moveKillLibrary(root));
    auto* manager = new MaterialManager;
    if (mode == "load") {
        const bool loaded = manager->loadMaterialsFromDatabase();
        const bool drained = drainPosts() && drainPosts();
        delete manager;
        moveKillSay(loaded && drained ? "loaded" : "load failed");
        return loaded && drained ? 0 : 1;
    }
    moveKillSay("open");
    for (int i = 0; i < kMoveKillPictures; ++i) {
        const std::string source = moveKillSource(root, i).toStdString();
        std::vector<int> ids;
        if (!manager->insertMaterials(ids, {source}, 2))
            return 1;
        AnalyzedMaterialInfo info;
        Tarvik::readPictureFileInfo(info, source);
        manager->applyAnalyzedInfo(ids.front(), info);
        manager->saveMaterialRows(ids);
        manager->importMaterialFiles(ids, {source}, 2);
        moveKillSay("imported " + std::to_string(i));
        // The coalesced finish of the imports so far.
        if (i % 7 == 6 && !drainPosts())
            return 3;
    }
    if (!drainPosts())
        return 3;
    moveKillSay("finished");
    return 0;
}

class LibraryMoveKill : public ::testing::Test
{
protected:
    static void start(QProcess& child, const char* mode, const QString& root)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kMoveKillMode), QString::fromLatin1(mode));
        environment.insert(QString::fromLatin1(kMoveKillRoot), root);
        // The child's temporary home (left behind when it is killed) goes with the run's folder.
        environment.insert(QStringLiteral("TMPDIR"), root);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        TestChildren::start(child, "LibraryMoveKillChild", environment);
        ASSERT_TRUE(child.waitForStarted(60000));
    }
    // The child's own lines until one starts with the wanted text (or the child ended).
    static QStringList readUntil(QProcess& child, const QString& wanted)
    {
        QStringList lines;
        const QDeadlineTimer deadline(240000);
        while (!deadline.hasExpired()) {
            while (child.canReadLine()) {
                const QString line = QString::fromUtf8(child.readLine()).trimmed();
                if (!line.startsWith(QLatin1String(kMoveKillPrefix)))
                    continue;
                lines << line.mid(int(qstrlen(kMoveKillPrefix)));
                if (lines.last().startsWith(wanted))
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
        // Writable, so the journal of the transaction the kill cut off is rolled back first, as
        // the program's next start does.
        return LibraryFixture::sqliteTool(LibraryFixture::databasePath(), sql, false)
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static void expectConsistent(const QString& root, const std::vector<qint64>& sizes, const std::string& label)
    {
        EXPECT_EQ(column(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")}) << label;
        for (const QString& path : column(QStringLiteral("SELECT file_dir FROM materials")))
            EXPECT_TRUE(QFile::exists(path)) << label << ": row names a missing file " << path.toStdString();
        // Every picture is still at its source or whole in the library folder.
        for (int i = 0; i < kMoveKillPictures; ++i) {
            const QFileInfo source(moveKillSource(root, i));
            const QFileInfo copy(moveKillLibrary(root) + QStringLiteral("/p%1.jpg").arg(i));
            EXPECT_TRUE((source.exists() && source.size() == sizes[std::size_t(i)]) ||
                        (copy.exists() && copy.size() == sizes[std::size_t(i)]))
                << label << ": picture " << i << " lost";
        }
    }
};

TEST_F(LibraryMoveKill, AMoveImportKilledAnywhereLosesNothing)
{
    for (int run = 0; run < 10; ++run) {
        QTemporaryDir runRoot(runFolderTemplate());
        ASSERT_TRUE(runRoot.isValid());
        const QString root = runRoot.path();
        LibraryFixture::usePublicRoot(root);
        QDir().mkpath(LocationsSetting::databaseFilePath(QString()));
        ASSERT_TRUE(QFile::copy(LibraryFixture::templatePath(), LibraryFixture::databasePath()));
        QFile::setPermissions(LibraryFixture::databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        QDir().mkpath(root + QStringLiteral("/src"));
        std::vector<qint64> sizes;
        for (int i = 0; i < kMoveKillPictures; ++i) {
            ASSERT_TRUE(writeJpeg(moveKillSource(root, i), 16 + i % 9, 12 + i % 5));
            sizes.push_back(QFileInfo(moveKillSource(root, i)).size());
        }
        const int imported = int(QRandomGenerator::global()->bounded(kMoveKillPictures));
        const std::string label = "run " + std::to_string(run) + ", killed after import " + std::to_string(imported);
        {
            QProcess child;
            start(child, "move", root);
            const QStringList said = readUntil(child, QStringLiteral("imported %1").arg(imported));
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            child.waitForFinished(60000);
            ASSERT_FALSE(said.isEmpty()) << label << ": the child said nothing";
        }
        expectConsistent(root, sizes, label);
        {
            QProcess child;
            start(child, "load", root);
            const QStringList said = readUntil(child, QStringLiteral("load"));
            child.waitForFinished(60000);
            ASSERT_EQ(said.value(said.size() - 1), QStringLiteral("loaded")) << label;
        }
        EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM materials WHERE material_flag = 0")),
                  QStringList{QStringLiteral("0")})
            << label;
        expectConsistent(root, sizes, label + " after the repair");
    }
}
