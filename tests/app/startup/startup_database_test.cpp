// The library database check in start-up: current, software-only, old and unknown versions,
// failing steps, backups and restores.
#include "tests/app/startup/startup_test_support.h"
#include "tests/app/control/library/library_fixture.h"

#include "app/control/databasecheck.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/paths/locationssetting.h"
#include "core/startup/commandline.h"
#include "core/startup/startup.h"
#include "platform/brixcontrol/brixcontrol.h"
#include "platform/os/osservices.h"
#include "platform/sqlink/sqlink.h"
#include "tests/fixtures/file_faults.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

using namespace StartupTest;
using Sqlink::TestControl::Operation;

// Each test begins without a library folder and with the SQL layer's test controls reset. A test
// calls prepare first, then init, and then the check or upgrade functions; messages shown on the
// way are collected in dialogs with their sizes instead of waiting for a user.
class StartupDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(dbFolder()).removeRecursively();
        Sqlink::TestControl::reset();
        Sqlink::TestControl::setLogging(true);
        // The sink holds this fixture's address, so TearDown has to replace it before the fixture
        // goes.
        BrixControl::TestControl::setMessageSink([this](const QString& text, int size) {
            dialogs << text;
            sizes << size;
        });
    }
    void TearDown() override
    {
        // The application is released first, while the library file still exists; the folder is
        // removed last.
        app().release();
        // Release leaves the USB manager under the application object, which outlives the test, so
        // it is deleted here.
        if (QObject* usb = app().findChild<QObject*>(QStringLiteral("USBDeviceManager"), Qt::FindDirectChildrenOnly))
            delete usb;
        BrixControl::TestControl::setMessageSink({});
        Sqlink::TestControl::setLogging(false);
        Sqlink::TestControl::reset();
        QDir(dbFolder()).removeRecursively();
    }
    static QString dbFolder()
    {
        return Os::defaultPublicRoot(QStringLiteral("Calidrex")) + QStringLiteral("StartupTests/db/");
    }
    static QString dbPath() { return dbFolder() + QStringLiteral("CollectionDatabase.db"); }
    static QString backupPath() { return dbFolder() + QStringLiteral("CollectionDatabase_backup.db"); }
    // The library at the version with the given software text, before start-up.
    void prepare(const QString& version, const QString& software = QString())
    {
        // 1.4 is the version of the template, so that library is a plain copy; older ones are
        // written by the fixture library for the wanted version.
        if (version == QLatin1String("1.4")) {
            QDir().mkpath(dbFolder());
            ASSERT_TRUE(QFile::copy(LibraryFixture::templatePath(), dbPath()));
            // QFile::copy carries the template's permissions over. The owner gets write access
            // here because the version row may be changed below and start-up may write to the
            // file.
            QFile::setPermissions(dbPath(), QFile::ReadOwner | QFile::WriteOwner);
        } else {
            ASSERT_TRUE(LibraryFixture::writeOldDatabase(dbPath(), version));
        }
        // Only the software text is replaced; the database version in the same row stays. An empty
        // argument keeps the text that the library came with.
        if (!software.isEmpty()) {
            Sqlink::SqlDatabase direct;
            ASSERT_TRUE(direct.open(dbPath().toStdString(), true, ""));
            ASSERT_TRUE(direct.exec("UPDATE version_upgrade SET software_version_num = ?",
                                    Sqlink::Row{software.toStdString()}));
            ASSERT_TRUE(direct.close());
        }
    }
    bool init()
    {
        CommandLineOptions options;
        parseCommandLine(options, QStringList{QStringLiteral("prog")});
        const bool started = app().init(options);
        // Statements run by start-up itself are dropped from the record, so execs() shows only
        // what a test triggers after init.
        Sqlink::TestControl::clearCalls();
        return started;
    }
    // The recorded Exec statements in call order. Bound values are not filled in: an update of the
    // software text appears with its question mark.
    static std::vector<std::string> execs()
    {
        std::vector<std::string> statements;
        for (const Sqlink::TestControl::Call& call : Sqlink::TestControl::calls()) {
            if (call.operation == Operation::Exec)
                statements.push_back(call.sql);
        }
        return statements;
    }
    // The tool prints the columns with bars between them and a line end, so an upgraded library
    // reads as 1.4, the running version and "finished".
    static QString versionRow() { return LibraryFixture::sqliteTool(dbPath(), QStringLiteral("SELECT * FROM version_upgrade")); }
    static QString running() { return QString::fromStdString(FileMgmtDatabase::runningSoftwareVersion()); }
    QStringList dialogs;
    QList<int> sizes;
};

static QString upgradeFailedText()
{
    return QCoreApplication::translate("QObject", "TheDatabaseUpgradeFaMmYarheG");
}

TEST_F(StartupDatabase, ACurrentLibraryIsUsedWithoutBackup)
{
    prepare(QStringLiteral("1.4"));
    ASSERT_TRUE(init());
    // The check answers 2 when nothing is to be done, 1 when an upgrade is due and, as the failing
    // step below shows, 0 when the library is not open.
    EXPECT_EQ(checkCollectionDatabase(), 2);
    EXPECT_FALSE(QFileInfo::exists(backupPath()));
    EXPECT_TRUE(execs().empty());
}

TEST_F(StartupDatabase, AFirstStartCopiesTheTemplate)
{
    // prepare is not called, so start-up finds no library and has to make one. The copy already
    // has the current version, hence the 2 below.
    ASSERT_TRUE(init());
    ASSERT_NE(findFileMgmtDatabase(), nullptr);
    EXPECT_TRUE(findFileMgmtDatabase()->isNewlyCreated());
    EXPECT_EQ(checkCollectionDatabase(), 2);
}

// The database version is current and only the software text differs. That still counts as an
// upgrade (1), but it must come down to a single UPDATE, leave no backup behind, show no message
// and keep the library open.
TEST_F(StartupDatabase, AnotherSoftwareTextOnlyUpdatesIt)
{
    prepare(QStringLiteral("1.4"), QStringLiteral("0.9.9"));
    ASSERT_TRUE(init());
    EXPECT_EQ(checkCollectionDatabase(), 1);
    EXPECT_TRUE(runCollectionDatabaseUpgrade());
    EXPECT_EQ(execs(), (std::vector<std::string>{"UPDATE version_upgrade SET software_version_num = ?"}));
    EXPECT_EQ(versionRow(), QStringLiteral("1.4|%1|finished\n").arg(running()));
    EXPECT_FALSE(QFileInfo::exists(backupPath()));
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE(findFileMgmtDatabase()->isOpened());
}

TEST_F(StartupDatabase, AnOldLibraryRunsTheRemainingStepsInOrder)
{
    prepare(QStringLiteral("1.1"));
    ASSERT_TRUE(init());
    EXPECT_EQ(checkCollectionDatabase(), 1);
    EXPECT_TRUE(runCollectionDatabaseUpgrade());
    const std::vector<std::string> statements = execs();
    // Index of the first statement that contains the text, or -1 if none does.
    auto position = [&statements](const std::string& part) {
        for (size_t i = 0; i < statements.size(); ++i) {
            if (statements[i].find(part) != std::string::npos)
                return static_cast<int>(i);
        }
        return -1;
    };
    const int fusion = position("CREATE TABLE [fusion_match_param]");
    const int document = position("CREATE TABLE document_property");
    const int asset = position("ADD asset_id");
    const int software = position("software_version_num");
    // This statement belongs to a step that a 1.1 library must not run; only the remaining steps
    // may appear.
    EXPECT_EQ(position("annotation_flag = 4"), -1);
    // The test for fusion >= 0 covers the whole chain: a missing first step would give -1 and
    // still be less than the others, while a later one that is missing breaks its own comparison.
    EXPECT_TRUE(fusion >= 0 && fusion < document && document < asset && asset < software)
        << fusion << " " << document << " " << asset << " " << software;
    // The software text is written after every other statement, so it is the final entry of the
    // record.
    EXPECT_EQ(software, static_cast<int>(statements.size()) - 1);
    EXPECT_EQ(versionRow(), QStringLiteral("1.4|%1|finished\n").arg(running()));
    EXPECT_FALSE(QFileInfo::exists(backupPath()));
    // A second check on the same open library finds nothing left to do.
    EXPECT_EQ(checkCollectionDatabase(), 2);
}

TEST_F(StartupDatabase, AnUnknownVersionEndsStartUp)
{
    prepare(QStringLiteral("1.4"));
    {
        // The version is changed over a separate connection, closed before start-up opens the
        // file.
        Sqlink::SqlDatabase direct;
        ASSERT_TRUE(direct.open(dbPath().toStdString(), true, ""));
        ASSERT_TRUE(direct.exec("UPDATE version_upgrade SET database_version_num = '1.5'"));
        ASSERT_TRUE(direct.close());
    }
    // The whole main sequence runs here in place of init, because the refusal has to end the
    // program with -1 and exactly one message.
    EXPECT_EQ(runMainSequence(app()), -1);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs.first(), QCoreApplication::translate("QObject", "DatabaseInitializatiIvidwNUv"));
    // translate hands back the key itself when it finds no translation, so this line fails if the
    // text is absent from the translations; the comparison above would then still pass.
    EXPECT_NE(dialogs.first(), QStringLiteral("DatabaseInitializatiIvidwNUv"));
    EXPECT_EQ(sizes.first(), 1);
}

TEST_F(StartupDatabase, AFailingStepRestoresTheOriginalFile)
{
    prepare(QStringLiteral("1.1"));
    // The dump is taken before start-up, so it also shows changes that init would make.
    const QString before = LibraryFixture::sqliteTool(dbPath(), QStringLiteral(".dump"));
    ASSERT_TRUE(init());
    // The first Exec containing this text fails. The fusion table's step comes before it, so an
    // equal dump afterwards means that the work of a finished step was undone too.
    Sqlink::TestControl::failCall(Operation::Exec, 1, "CREATE TABLE document_property");
    // The upgrade function returns true even though the upgrade failed: its result says whether
    // start-up may continue, not whether the library was upgraded.
    EXPECT_TRUE(runCollectionDatabaseUpgrade()); // start-up goes on
    EXPECT_EQ(LibraryFixture::sqliteTool(dbPath(), QStringLiteral(".dump")), before);
    EXPECT_FALSE(QFileInfo::exists(backupPath()));
    EXPECT_EQ(dialogs, QStringList{upgradeFailedText()});
    EXPECT_NE(upgradeFailedText(), QStringLiteral("TheDatabaseUpgradeFaMmYarheG"));
    // The restored file is in its old form, which the program cannot use, so it stays closed and
    // the check answers 0.
    EXPECT_FALSE(findFileMgmtDatabase()->isOpened());
    EXPECT_EQ(checkCollectionDatabase(), 0);
}

// Both libraries need an upgrade, since 1.4 gets the older software text as well. When the backup
// fails nothing may be written to either; the old one is closed because its form is out of date,
// the current one stays open because it can be used as it is.
TEST_F(StartupDatabase, AFailedBackupClosesAnOldLibraryButKeepsACurrentOne)
{
    for (const QString& version : {QStringLiteral("1.1"), QStringLiteral("1.4")}) {
        prepare(version, QStringLiteral("0.9.9"));
        const QString before = LibraryFixture::sqliteTool(dbPath(), QStringLiteral(".dump"));
        ASSERT_TRUE(init());
        // The collected messages are shared by both rounds, so each starts with an empty list.
        dialogs.clear();
        Sqlink::TestControl::failCall(Operation::Backup, 1);
        EXPECT_TRUE(runCollectionDatabaseUpgrade());
        EXPECT_EQ(dialogs, QStringList{upgradeFailedText()}) << version.toStdString();
        EXPECT_EQ(LibraryFixture::sqliteTool(dbPath(), QStringLiteral(".dump")), before);
        EXPECT_EQ(findFileMgmtDatabase()->isOpened(), version == QLatin1String("1.4")) << version.toStdString();
        // The library is let go and its folder removed before the next round writes a different
        // version to the same path.
        app().release();
        QDir(dbFolder()).removeRecursively();
    }
}

TEST_F(StartupDatabase, ARestoreThatCannotCopyKeepsTheBackupAndTheFile)
{
    prepare(QStringLiteral("1.1"));
    ASSERT_TRUE(init());
    // A backup that cannot be copied back.
    ASSERT_TRUE(QDir().mkpath(backupPath() + QStringLiteral("/inner")));
    EXPECT_FALSE(restoreCollectionDatabase());
    EXPECT_TRUE(QFileInfo(backupPath()).isDir());
    // After a failed restore the library is closed, but its file must still be whole, which the
    // integrity check on the next line confirms.
    EXPECT_FALSE(findFileMgmtDatabase()->isOpened());
    EXPECT_EQ(LibraryFixture::sqliteTool(dbPath(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok\n"));
    // A journal the replaced file left is removed with a successful restore.
    QDir(backupPath()).removeRecursively();
    // The library's own copy serves as a good backup for the second half, so the restore now has
    // something to bring back.
    ASSERT_TRUE(QFile::copy(dbPath(), backupPath()));
    // SQLite takes a journal beside a database for an unfinished transaction of that file and may
    // roll it back. One left from the replaced file does not fit the restored one, so it has to
    // go.
    QFile journal(dbPath() + QStringLiteral("-journal"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("stale");
    journal.close();
    EXPECT_TRUE(restoreCollectionDatabase());
    // A successful restore uses the backup up; the failed one above kept it.
    EXPECT_FALSE(QFileInfo::exists(backupPath()));
    EXPECT_FALSE(journal.exists());
}

TEST_F(StartupDatabase, TheLibraryFolderSettingIsBroughtIntoForm)
{
    prepare(QStringLiteral("1.4"));
    ASSERT_TRUE(init());
    auto* manager = app().findChild<Tarvik::SettingManager*>(QStringLiteral("SettingManager"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(manager, nullptr);
    auto* item = qobject_cast<Tarvik::PathSettingItem*>(manager->settingItem(1));
    ASSERT_NE(item, nullptr);
    int announced = 0;
    // Counts the announcements in a local variable, which the lambda holds by reference; it must
    // live as long as the connection is in use.
    QObject::connect(item, &Tarvik::PathSettingItem::signalSettingBeTempChanged, [&announced] { ++announced; });
    const QString fallback = LocationsSetting::publicDataDir(QCoreApplication::applicationName()) + QStringLiteral("mgmtPath");
    // The rows decide whether the fallback folder exists, so one left from an earlier run is
    // cleared first.
    QDir(fallback).removeRecursively();
    // Each row gives the folder in the item, whether the fallback exists, and then the expected
    // folder, announcements and saving. An empty folder with an existing fallback becomes the
    // fallback, announced once and saved; "/a//b" keeps its text and is saved without an
    // announcement; "/a/b" leaves both the item and the stored setting alone.
    const struct
    {
        QString folder;
        bool fallbackExists;
        QString stored; // the item's folder afterwards
        int announced;
        int saved;
    } rows[] = {
        {QString(), false, QString(), 0, 0},
        {QString(), true, fallback, 1, 1},
        {QStringLiteral("/a//b"), false, QStringLiteral("/a//b"), 0, 1},
        {QStringLiteral("a//"), false, QStringLiteral("a//"), 0, 1},
        {QStringLiteral("/a/b"), false, QStringLiteral("/a/b"), 0, 0},
        {QStringLiteral("/a/b/"), false, QStringLiteral("/a/b/"), 0, 0},
        {QStringLiteral("/"), false, QStringLiteral("/"), 0, 0},
    };
    for (const auto& row : rows) {
        if (row.fallbackExists)
            ASSERT_TRUE(QDir().mkpath(fallback));
        else
            QDir(fallback).removeRecursively();
        // A stored folder of its own shows whether the check saved.
        const QString before = QStringLiteral("/stored/before");
        LocationsSetting().setManagePath(before);
        item->setFavoritesPath(row.folder);
        // Set to zero after setFavoritesPath, so only announcements made by the check are counted.
        announced = 0;
        EXPECT_TRUE(checkManagePath()) << row.folder.toStdString();
        EXPECT_EQ(item->favoritesPath(), row.stored) << row.folder.toStdString();
        EXPECT_EQ(announced, row.announced) << row.folder.toStdString();
        // A row that must not save expects "/stored/before" to be still there; any other value
        // would mean that the check wrote the setting.
        EXPECT_EQ(LocationsSetting().managePath(), row.saved ? row.stored : before) << row.folder.toStdString();
    }
    QDir(fallback).removeRecursively();
    // The setting outlives this test, so it is emptied rather than left at the last row's value.
    LocationsSetting().setManagePath(QString());
    // Without the item start-up ends.
    manager->removeSettingItem(1);
    // Both functions answer false once item 1 is gone, unlike a failed upgrade, which lets
    // start-up go on.
    EXPECT_FALSE(checkManagePath());
    EXPECT_FALSE(runCollectionDatabaseUpgrade());
}

// A library that cannot be used as it is ends start-up with a message naming its file and
// what is wrong, and the file stays exactly as it was, its time included. The file that can
// only be read and the folder that takes no journal (root passes both permissions) come from
// the SQL layer's file faults, so the cases run for every user.
TEST_F(StartupDatabase, ADamagedOrReadOnlyLibraryEndsStartUpWithItsMessageAndStaysAsItWas)
{
    enum class Fault { Damaged, ReadOnlyFile, FolderTakesNoJournal };
    for (const Fault fault : {Fault::Damaged, Fault::ReadOnlyFile, Fault::FolderTakesNoJournal}) {
        const std::string label = fault == Fault::Damaged ? "damaged" : fault == Fault::ReadOnlyFile ? "read-only" : "folder";
        QDir(dbFolder()).removeRecursively();
        prepare(QStringLiteral("1.4"));
        {
            // A library of 3000 pictures.
            Sqlink::SqlDatabase direct;
            ASSERT_TRUE(direct.open(dbPath().toStdString(), true, ""));
            std::vector<Sqlink::Row> rows;
            // Row 2, for example, is "/pictures/2.jpg" with the name "IR_14.jpg".
            for (int i = 0; i < 3000; ++i)
                rows.push_back(Sqlink::Row{"/pictures/" + std::to_string(i) + ".jpg", "IR_" + std::to_string(i * 7) + ".jpg"});
            // One transaction around all the rows spares SQLite a commit for each of the 3000
            // inserts.
            ASSERT_TRUE(direct.begin());
            ASSERT_TRUE(direct.execMany("INSERT INTO materials (file_dir, file_name) VALUES (?, ?)", rows));
            ASSERT_TRUE(direct.commit());
            ASSERT_TRUE(direct.close());
        }
        if (fault == Fault::Damaged)
            ASSERT_TRUE(FileFaults::damageDatabasePages(dbPath(), 20, 4));
        // A time well in the past: any write would move it.
        const QDateTime written = QDateTime::currentDateTime().addDays(-3);
        {
            // setFileTime works only on an open file. This has to follow the last change made by
            // the test, as a later write would set a new time.
            QFile file(dbPath());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
        }
        // The faults are switched on only now, because building the library above had to write to
        // the same file.
        if (fault == Fault::ReadOnlyFile)
            Sqlink::TestControl::setFileFault(Sqlink::TestControl::FileFault::ReadOnlyDatabase, true, "CollectionDatabase.db");
        if (fault == Fault::FolderTakesNoJournal)
            Sqlink::TestControl::setFileFault(Sqlink::TestControl::FileFault::RefuseJournal, true, "CollectionDatabase.db");
        // Taken after the damage and before start-up, so the comparison below shows only what
        // start-up did.
        const QByteArray before = FileFaults::bytesOf(dbPath());
        dialogs.clear();
        {
            // A start-up that went on into the event loop leaves it at once (and fails).
            QTimer leave;
            leave.setSingleShot(true);
            QObject::connect(&leave, &QTimer::timeout, [] { QCoreApplication::exit(1); });
            // The timer can fire only when an event loop runs. If start-up wrongly accepts the
            // library, exit(1) ends the loop and the result differs from the expected -1, so the
            // test fails instead of hanging.
            leave.start(0);
            EXPECT_EQ(runMainSequence(app()), -1) << label;
        }
        // The faults end before the file is looked at again, so the checks below and the next
        // round work without them.
        Sqlink::TestControl::clearFileFaults();
        const QString file = QDir::toNativeSeparators(dbPath());
        ASSERT_EQ(dialogs.size(), 1) << label;
        const QString shown = dialogs.first();
        if (fault == Fault::Damaged) {
            // The file, and what the check found.
            const QString expected =
                QCoreApplication::translate("QObject", "TheLibraryDatabaseIsDamaged%1Found%2Msg").arg(file, QStringLiteral("@"));
            // An untranslated key would come back unchanged and begin with this text.
            EXPECT_FALSE(expected.startsWith(QLatin1String("TheLibraryDatabase"))) << label;
            EXPECT_TRUE(shown.startsWith(expected.section(QLatin1Char('@'), 0, 0))) << shown.toStdString();
            EXPECT_TRUE(shown.contains(QLatin1String("quick check"))) << shown.toStdString();
        } else {
            const QString readOnlyText = QCoreApplication::translate("QObject", "TheLibraryDatabaseIsReadOnlyMsg").arg(file);
            EXPECT_FALSE(readOnlyText.startsWith(QLatin1String("TheLibraryDatabaseIsReadOnlyMsg")));
            EXPECT_EQ(shown, readOnlyText) << label;
        }
        EXPECT_EQ(FileFaults::bytesOf(dbPath()), before) << label;
        EXPECT_EQ(QFileInfo(dbPath()).lastModified(), written) << label;
        // The library must be alone in its folder: neither a journal nor a backup may be left by
        // the refused start.
        EXPECT_EQ(QDir(dbFolder()).entryList(QDir::Files), QStringList{QStringLiteral("CollectionDatabase.db")}) << label;
        // The same clearing as in TearDown, needed here because the next round starts the
        // application again within this test.
        app().release();
        if (QObject* usb = app().findChild<QObject*>(QStringLiteral("USBDeviceManager"), Qt::FindDirectChildrenOnly))
            delete usb;
    }
}
