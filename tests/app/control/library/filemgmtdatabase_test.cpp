/*
 * Checks FileMgmtDatabase against real SQLite files kept in a temporary public folder. The fixture
 * points the location settings at that folder first, because databasePath() is resolved from them.
 * A test then either lets openDatabase copy the built template or has writeOldDatabase put an
 * older schema in place before opening it. Results are mostly read back from outside the class,
 * through the sqlite3 tool or a second Sqlink connection, so they show what reached the file and
 * not what the object believes. The faults and logging of Sqlink::TestControl are shared state,
 * which is reset around the tests.
 */
#include "app/control/library/database/filemgmtdatabase.h"
#include "tests/app/control/library/library_fixture.h"

#include "core/paths/locationssetting.h"
#include "platform/sqlink/sqlink.h"
#include "tests/fixtures/file_faults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace LibraryFixture;

// Gives a test its own public folder, which QTemporaryDir removes with the fixture object, after
// TearDown.
class FileMgmtDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // This has to come before the first databasePath() or openDatabase call, which would
        // otherwise resolve to the folder set earlier.
        usePublicRoot(root.path());
        // Reset here as well as in TearDown, so a fault left set by another fixture in the same
        // program cannot reach these tests.
        Sqlink::TestControl::reset();
    }
    void TearDown() override
    {
        Sqlink::TestControl::reset();
        // One test below turns call logging on and does not turn it off itself.
        Sqlink::TestControl::setLogging(false);
    }
    // The database at the version, opened.
    void openOld(FileMgmtDatabase& database, const QString& version, int rows = 12)
    {
        // The file must be written before the open. A failed ASSERT leaves only this helper, so
        // the calling test goes on and reports failures of its own.
        ASSERT_TRUE(writeOldDatabase(databasePath(), version, rows));
        // The folder holds no template, so the open can succeed only by using the file just
        // written.
        ASSERT_TRUE(database.openDatabase("/nonexistent/", "CollectionDatabase.db"));
        EXPECT_FALSE(database.isNewlyCreated());
    }
    // Runs in a process of its own on a read-only connection, so it sees committed data only. Each
    // row of the answer ends in a newline, which is why the expected texts do too.
    QString query(const QString& sql) { return sqliteTool(databasePath(), sql); }
    QTemporaryDir root;
};

// An unreadable file and an empty one both give an empty array, so a caller comparing two files
// has to check that one of them is not empty.
static QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(FileMgmtDatabaseTest, OpenCopiesTheTemplateIntoAnEmptyFolder)
{
    const QByteArray templateBytes = fileBytes(templatePath());
    // Without this, a missing template and a missing copy would compare as equal below.
    ASSERT_FALSE(templateBytes.isEmpty());
    for (const QString& folder : {templateFolder(), templateFolder() + QLatin1Char('/')}) {
        // An empty name gives the database folder itself. Removing it makes the second round start
        // without a file again; otherwise isNewlyCreated would be false there.
        QDir(LocationsSetting::databaseFilePath(QString())).removeRecursively();
        {
            FileMgmtDatabase database(nullptr);
            EXPECT_EQ(database.objectName(), QStringLiteral("FileMgmtDatabase"));
            ASSERT_TRUE(database.openDatabase(folder.toStdString(), "CollectionDatabase.db"));
            EXPECT_TRUE(database.isOpened());
            EXPECT_TRUE(database.isNewlyCreated());
            EXPECT_EQ(fileBytes(databasePath()), templateBytes);
            // A second open on an object already open is refused, and the first connection stays
            // in use: the version is still read through it below.
            EXPECT_FALSE(database.openDatabase(folder.toStdString(), "CollectionDatabase.db"));
            EXPECT_TRUE(database.isOpened());
            int version = 0;
            EXPECT_TRUE(database.getDatabaseVersion(version));
            // The number is one above the last digit of the text: the template's "1.4" reads as 5.
            EXPECT_EQ(version, 5);
        }
        // Closed by the destructor: the journal mode leaves no side file.
        EXPECT_EQ(QDir(LocationsSetting::databaseFilePath(QString())).entryList(QDir::Files),
                  QStringList{QStringLiteral("CollectionDatabase.db")});
    }
}

TEST_F(FileMgmtDatabaseTest, WithoutTemplateEveryOperationFails)
{
    FileMgmtDatabase database(nullptr);
    // The folder "none" is never created, so there is neither a library nor a template to make one
    // from.
    EXPECT_FALSE(database.openDatabase(root.filePath(QStringLiteral("none")).toStdString(), "CollectionDatabase.db"));
    // The failed open has still made the database folder, but no file in it.
    EXPECT_TRUE(QFileInfo(LocationsSetting::databaseFilePath(QString())).isDir());
    EXPECT_FALSE(QFileInfo::exists(databasePath()));
    EXPECT_FALSE(database.isOpened());
    EXPECT_FALSE(database.isNewlyCreated());
    int number = 0;
    std::string text;
    // From here on, readers and writers alike must report false on a database that is not open.
    EXPECT_FALSE(database.getDatabaseVersion(number));
    EXPECT_FALSE(database.getUpgradeState(number));
    EXPECT_FALSE(database.getVersionRowCount(number));
    EXPECT_FALSE(database.getMaterialsColumnCount(number));
    EXPECT_FALSE(database.getSoftwareVersion(text));
    EXPECT_FALSE(database.seedVersionRow());
    EXPECT_FALSE(database.updateSoftwareVersion());
    EXPECT_FALSE(database.setDatabaseVersion(2));
    EXPECT_FALSE(database.setUpgradeState(1));
    EXPECT_FALSE(database.upgradeToVersion2());
    EXPECT_FALSE(database.upgradeToVersion5());
    EXPECT_FALSE(database.backupTo(root.filePath(QStringLiteral("b.db"))));
    // A refused backup must not leave an empty target behind that could pass for a copy.
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("b.db"))));
}

TEST_F(FileMgmtDatabaseTest, TemplateAndUpgradedOldFileHaveTheSameSchema)
{
    // Tables are in name order and columns in declared order, as tableColumns prints them. Only
    // names and types are compared; defaults, constraints and indexes do not show here.
    const QString expected = QStringLiteral(
        "collection_materials|collections_rowid|INTEGER\ncollection_materials|materials_rowid|INTEGER\n"
        "collections|name|TEXT\ncollections|type|INTEGER\ncollections|create_time|TEXT\n"
        "collections|modify_time|TEXT\ncollections|color|INTEGER\n"
        "document_property|guid|VARCHAR(20)\ndocument_property|key|VARCHAR(20)\ndocument_property|value|VARCHAR(20)\n"
        "fusion_match_param|serial_number|CHAR(32)\nfusion_match_param|default_scale_ver|INT\n"
        "fusion_match_param|default_scale_hor|INT\nfusion_match_param|default_offset_ver|INT\n"
        "fusion_match_param|default_offset_hor|INT\nfusion_match_param|default_basic_ratio|INT\n"
        "fusion_match_param|scale_ver|INT\nfusion_match_param|scale_hor|INT\nfusion_match_param|offset_ver|INT\n"
        "fusion_match_param|offset_hor|INT\n"
        "material_extend_data|materials_rowid|INTEGER\nmaterial_extend_data|rule_name|TEXT\n"
        "material_extend_data|rule_color|INTEGER\nmaterial_extend_data|alarm_type|INTEGER\n"
        "material_extend_data|alarm_upper_threshold|INTEGER\nmaterial_extend_data|alarm_lower_threshold|INTEGER\n"
        "materials|file_name|TEXT\nmaterials|file_dir|TEXT\nmaterials|type|INTEGER\nmaterials|pixel_width|INTEGER\n"
        "materials|pixel_height|INTEGER\nmaterials|device_serial|TEXT\nmaterials|color|INTEGER\n"
        "materials|material_flag|INTEGER\nmaterials|is_reference|INTEGER\nmaterials|annotation_flag|INTEGER\n"
        "materials|shoot_time|TEXT\nmaterials|create_time|TEXT\nmaterials|modify_time|TEXT\n"
        "materials|asset_id|CHAR(512)\n"
        "version_upgrade|database_version_num|TEXT\nversion_upgrade|software_version_num|TEXT\n"
        "version_upgrade|upgrade_state|TEXT\n");
    EXPECT_EQ(tableColumns(templatePath()), expected);
    // Three statements, three lines of answer: "ok", the journal mode "delete" (a rollback journal
    // that is removed after the commit), and the single version row.
    const QString checks = QStringLiteral("PRAGMA integrity_check; PRAGMA journal_mode; SELECT * FROM version_upgrade;");
    const QString software = QString::fromStdString(FileMgmtDatabase::runningSoftwareVersion());
    const QString answer = QStringLiteral("ok\ndelete\n1.4|%1|finished\n").arg(software);
    EXPECT_EQ(sqliteTool(templatePath(), checks), answer);
    // Ties the version reported by the running program to the configured one; the comparison above
    // has already tied the template's row to it.
    EXPECT_EQ(software, QStringLiteral(CALIDREX_CONFIGURED_VERSION));
    {
        FileMgmtDatabase database(nullptr);
        openOld(database, QStringLiteral("1.0"));
        // The && chain stops at the first step that fails. updateSoftwareVersion is needed at the
        // end because the fixture writes "1.0.0", while the expected row holds the running
        // version.
        EXPECT_TRUE(database.upgradeToVersion2() && database.upgradeToVersion3() && database.upgradeToVersion4() &&
                    database.upgradeToVersion5() && database.updateSoftwareVersion());
    }
    // Read after the block above has closed the library, with the same expected texts as the
    // template.
    EXPECT_EQ(tableColumns(databasePath()), expected);
    EXPECT_EQ(sqliteTool(databasePath(), checks), answer);
}

TEST_F(FileMgmtDatabaseTest, VersionRowReadingSeedingAndWriting)
{
    FileMgmtDatabase database(nullptr);
    openOld(database, QString()); // empty version table
    int state = 0;
    // Once the state has been read, the empty table holds one row. Its "1.0" counts as version 1
    // and its "finished" as state 1.
    ASSERT_TRUE(database.getUpgradeState(state));
    EXPECT_EQ(state, 1);
    EXPECT_EQ(query(QStringLiteral("SELECT * FROM version_upgrade")), QStringLiteral("1.0|1.0.0|finished\n"));
    int version = 0;
    ASSERT_TRUE(database.getDatabaseVersion(version));
    EXPECT_EQ(version, 1);
    // Unknown text -> 0; with two rows the last is read and updates reach both.
    Sqlink::SqlDatabase direct;
    // A second connection to the same file, so the rows can be changed behind the object's back;
    // the reads below show that it looks at the file again and keeps no old value.
    ASSERT_TRUE(direct.open(databasePath().toStdString(), true, ""));
    ASSERT_TRUE(direct.exec("UPDATE version_upgrade SET database_version_num = '1.5'"));
    ASSERT_TRUE(database.getDatabaseVersion(version));
    EXPECT_EQ(version, 0);
    // This row comes after the "1.5" one and is the one read: "1.2" gives 3, "unfinished" gives 2,
    // and the software text is "x".
    ASSERT_TRUE(direct.exec("INSERT INTO version_upgrade VALUES ('1.2', 'x', 'unfinished')"));
    ASSERT_TRUE(database.getDatabaseVersion(version));
    EXPECT_EQ(version, 3);
    ASSERT_TRUE(database.getUpgradeState(state));
    EXPECT_EQ(state, 2);
    std::string software;
    ASSERT_TRUE(database.getSoftwareVersion(software));
    EXPECT_EQ(software, "x");
    ASSERT_TRUE(direct.close());
    // The numbers are turned back into text: 4 is stored as "1.3" and state 1 as "finished". Both
    // rows get them, so they end up alike although they differed before.
    ASSERT_TRUE(database.setDatabaseVersion(4));
    ASSERT_TRUE(database.setUpgradeState(1));
    ASSERT_TRUE(database.updateSoftwareVersion());
    const QString running = QString::fromStdString(FileMgmtDatabase::runningSoftwareVersion());
    EXPECT_EQ(query(QStringLiteral("SELECT * FROM version_upgrade")),
              QStringLiteral("1.3|%1|finished\n1.3|%1|finished\n").arg(running));
    // Logging starts only now, so the list of calls covers just the three refused writes.
    Sqlink::TestControl::setLogging(true);
    // Versions run from 1 to 5 and states from 1 to 2. The empty call list below shows that a
    // number outside the range is turned away before any SQL is run.
    EXPECT_FALSE(database.setDatabaseVersion(6));
    EXPECT_FALSE(database.setDatabaseVersion(0));
    EXPECT_FALSE(database.setUpgradeState(3));
    EXPECT_TRUE(Sqlink::TestControl::calls().empty());
    int columns = 0;
    ASSERT_TRUE(database.getMaterialsColumnCount(columns));
    // The fixture's materials table has 13 columns; asset_id, the 14th, comes with the last
    // upgrade step.
    EXPECT_EQ(columns, 13);
    std::string name;
    // The result tells that the question could be answered, and the name tells the answer: it
    // stays empty because this old file has no document_property table.
    EXPECT_TRUE(database.hasDocumentPropertyTable(name));
    EXPECT_EQ(name, "");
}

TEST_F(FileMgmtDatabaseTest, TextHelpersAndVersionNames)
{
    // Each quote is doubled on its own, so a pair of quotes becomes four.
    EXPECT_EQ(escapeSqlQuotes(QStringLiteral("O'Brien ''")), QStringLiteral("O''Brien ''''"));
    EXPECT_EQ(unescapeSqlQuotes(QStringLiteral("O''Brien '''")), QStringLiteral("O'Brien ''"));
    EXPECT_EQ(unescapeSqlQuotes(escapeSqlQuotes(QStringLiteral("a'b''c"))), QStringLiteral("a'b''c"));
    // The text must match exactly. An unknown version, a trailing space or an empty text gives 0,
    // which is no valid version.
    const struct
    {
        const char* text;
        int version;
    } versions[] = {{"1.0", 1}, {"1.1", 2}, {"1.2", 3}, {"1.3", 4}, {"1.4", 5}, {"1.5", 0}, {"1.4 ", 0}, {"", 0}};
    for (const auto& row : versions)
        EXPECT_EQ(databaseVersionFromString(row.text), row.version) << row.text;
    EXPECT_EQ(upgradeStateFromString("finished"), 1);
    EXPECT_EQ(upgradeStateFromString("unfinished"), 2);
    // States are compared with case, so a capital letter makes the text unknown.
    EXPECT_EQ(upgradeStateFromString("Finished"), 0);
}

TEST_F(FileMgmtDatabaseTest, EveryOldVersionRunsTheChainToTheCurrentSchema)
{
    // The number is one above the digit in the text: start 3 writes a "1.2" file and runs the
    // steps to 4 and 5. openOld replaces the file of the pass before.
    for (int start = 1; start <= 4; ++start) {
        const QString version = QStringLiteral("1.%1").arg(start - 1);
        {
            FileMgmtDatabase database(nullptr);
            openOld(database, version);
            bool ok = true;
            if (start <= 1)
                ok = ok && database.upgradeToVersion2();
            if (start <= 2)
                ok = ok && database.upgradeToVersion3();
            if (start <= 3)
                ok = ok && database.upgradeToVersion4();
            ok = ok && database.upgradeToVersion5();
            EXPECT_TRUE(ok) << version.toStdString();
        }
        EXPECT_EQ(tableColumns(databasePath()), tableColumns(templatePath())) << version.toStdString();
        // Fixture rows: annotation n % 6, is_reference n % 4, material_flag 2.
        QString expected;
        for (int n = 0; n < 12; ++n) {
            // Only the step to version 2 changes annotation flags: 2 and 4 become 4, all others 0.
            // From "1.0", row 3 therefore ends at 0, while from a later start it keeps its 3.
            const int annotation = start == 1 ? (n % 6 == 2 || n % 6 == 4 ? 4 : 0) : n % 6;
            // A reference of 0 becomes 1 and the rest stay: row 4 (4 % 4 = 0) ends at 1 and row 6
            // at 2. This holds for start 4 as well, so the last step does it.
            const int reference = n % 4 == 0 ? 1 : n % 4;
            // From "1.0", row 2 gives "4|2|0|": its material flag has gone from 2 to 0, and the
            // new asset_id is empty, which leaves the closing bar.
            expected += QStringLiteral("%1|%2|0|\n").arg(annotation).arg(reference);
        }
        EXPECT_EQ(query(QStringLiteral("SELECT annotation_flag, is_reference, material_flag, asset_id FROM materials "
                                       "ORDER BY rowid")),
                  expected)
            << version.toStdString();
        EXPECT_EQ(query(QStringLiteral("SELECT database_version_num, upgrade_state FROM version_upgrade")),
                  QStringLiteral("1.4|finished\n"));
    }
}

TEST_F(FileMgmtDatabaseTest, StepFiveKeepsMaterialFlagsWhenAssetIdIsThere)
{
    FileMgmtDatabase database(nullptr);
    openOld(database, QStringLiteral("1.3"));
    // The first run adds asset_id and clears the material flags.
    ASSERT_TRUE(database.upgradeToVersion5());
    Sqlink::SqlDatabase direct;
    ASSERT_TRUE(direct.open(databasePath().toStdString(), true, ""));
    ASSERT_TRUE(direct.exec("UPDATE materials SET material_flag = 2"));
    // With the old version text put back, the second run meets a file that claims "1.3" but
    // already has the new column.
    ASSERT_TRUE(direct.exec("UPDATE version_upgrade SET database_version_num = '1.3'"));
    ASSERT_TRUE(direct.close());
    ASSERT_TRUE(database.upgradeToVersion5());
    // The flags set by hand survive, so the clearing belongs to adding the column and not to every
    // run of the step. Otherwise a rerun would wipe values written since.
    EXPECT_EQ(query(QStringLiteral("SELECT DISTINCT material_flag FROM materials")), QStringLiteral("2\n"));
}

TEST_F(FileMgmtDatabaseTest, StepsRerunAndFailWithoutChangingTheFile)
{
    // "1.2" with a matching document_property: step "1.3" accepts it.
    {
        FileMgmtDatabase database(nullptr);
        openOld(database, QStringLiteral("1.2"));
        Sqlink::SqlDatabase direct;
        ASSERT_TRUE(direct.open(databasePath().toStdString(), true, ""));
        // The "1.2" fixture does not have this table. The definition has the columns, types and
        // constraints of the fixture's "1.3" table but is written without brackets.
        ASSERT_TRUE(direct.exec("CREATE TABLE document_property (guid VARCHAR(20) NOT NULL UNIQUE, key VARCHAR(20) "
                                "NOT NULL, value VARCHAR(20) NOT NULL)"));
        ASSERT_TRUE(direct.close());
        EXPECT_TRUE(database.upgradeToVersion4());
        int version = 0;
        ASSERT_TRUE(database.getDatabaseVersion(version));
        EXPECT_EQ(version, 4);
    }
    // A different one: false, file unchanged.
    {
        FileMgmtDatabase database(nullptr);
        openOld(database, QStringLiteral("1.2"));
        Sqlink::SqlDatabase direct;
        ASSERT_TRUE(direct.open(databasePath().toStdString(), true, ""));
        ASSERT_TRUE(direct.exec("CREATE TABLE document_property (guid TEXT, key TEXT)"));
        ASSERT_TRUE(direct.close());
        // The dump holds the schema and all rows as text, so comparing two dumps finds any change
        // to either.
        const QString before = query(QStringLiteral(".dump"));
        EXPECT_FALSE(database.upgradeToVersion4());
        EXPECT_EQ(query(QStringLiteral(".dump")), before);
    }
    // Left "unfinished" by an older program: the step runs again.
    {
        FileMgmtDatabase database(nullptr);
        openOld(database, QStringLiteral("1.0"));
        Sqlink::SqlDatabase direct;
        ASSERT_TRUE(direct.open(databasePath().toStdString(), true, ""));
        // Only the state is changed; the version stays "1.0", and so step 2 is still the one to
        // run.
        ASSERT_TRUE(direct.exec("UPDATE version_upgrade SET upgrade_state = 'unfinished'"));
        ASSERT_TRUE(direct.close());
        EXPECT_TRUE(database.upgradeToVersion2());
        EXPECT_EQ(query(QStringLiteral("SELECT database_version_num, upgrade_state FROM version_upgrade")),
                  QStringLiteral("1.1|finished\n"));
    }
    // The second statement of step "1.1" fails: everything as before.
    {
        FileMgmtDatabase database(nullptr);
        openOld(database, QStringLiteral("1.0"));
        const QString before = query(QStringLiteral(".dump"));
        // The fault is matched by the statement's text. The statement before it has already run by
        // then, so an equal dump below means that its work was rolled back.
        Sqlink::TestControl::failCall(Sqlink::TestControl::Operation::Exec, 1, "annotation_flag = 0");
        EXPECT_FALSE(database.upgradeToVersion2());
        EXPECT_EQ(query(QStringLiteral(".dump")), before);
        // A failed step does not close the library or change how it was opened.
        EXPECT_TRUE(database.isOpened());
        EXPECT_FALSE(database.isNewlyCreated());
        // An unknown state refuses the step.
        Sqlink::SqlDatabase direct;
        ASSERT_TRUE(direct.open(databasePath().toStdString(), true, ""));
        // "odd" is neither of the two known states.
        ASSERT_TRUE(direct.exec("UPDATE version_upgrade SET upgrade_state = 'odd'"));
        ASSERT_TRUE(direct.close());
        EXPECT_FALSE(database.upgradeToVersion2());
    }
}

TEST_F(FileMgmtDatabaseTest, BackupIsAConsistentCopy)
{
    FileMgmtDatabase database(nullptr);
    openOld(database, QStringLiteral("1.1"), 100);
    // The copy goes into the library's own folder, under another name.
    const QString backup = LocationsSetting::databaseFilePath(QStringLiteral("CollectionDatabase_backup.db"));
    ASSERT_TRUE(database.backupTo(backup));
    EXPECT_EQ(sqliteTool(backup, QStringLiteral("PRAGMA integrity_check; SELECT count(*) FROM materials;")),
              QStringLiteral("ok\n100\n"));
    // The library is still open here, so both files are compared as they stand on disk, schema and
    // rows alike.
    EXPECT_EQ(sqliteTool(backup, QStringLiteral(".dump")), query(QStringLiteral(".dump")));
}

TEST_F(FileMgmtDatabaseTest, ADamagedLibraryIsAnErrorNeverAnEmptyLibrary)
{
    using Failure = Sqlink::SqlDatabase::OpenFailure;
    // With 3000 rows the materials table spans many pages, so that pages in the middle of the file
    // can be damaged.
    ASSERT_TRUE(writeOldDatabase(databasePath(), QStringLiteral("1.3"), 3000));
    {
        FileMgmtDatabase database(nullptr);
        ASSERT_TRUE(database.openDatabase("/nonexistent/", "CollectionDatabase.db"));
        EXPECT_EQ(database.openFailure(), Failure::None);
        std::vector<MaterialSql> materials;
        // A good read comes first, to show that the later failure is due to the damage. It also
        // fills the vector.
        ASSERT_TRUE(database.getAllMaterials(materials));
        EXPECT_EQ(QString::number(materials.size()) + QLatin1Char('\n'), query(QStringLiteral("SELECT count(*) FROM materials")));
        // Pages of the materials table overwritten under the open library.
        ASSERT_TRUE(FileFaults::damageDatabasePages(databasePath(), 20, 4));
        EXPECT_FALSE(database.getAllMaterials(materials));
        // The failed read has to clear the rows of the earlier call; a caller would otherwise take
        // them for a current list.
        EXPECT_TRUE(materials.empty());
    }
    // The next open refuses the file and leaves it as it is.
    const QByteArray damaged = FileFaults::bytesOf(databasePath());
    FileMgmtDatabase database(nullptr);
    // The template can be found this time. The refusal therefore also shows that a damaged library
    // is not replaced by a fresh, empty one.
    EXPECT_FALSE(database.openDatabase(templateFolder().toStdString(), "CollectionDatabase.db"));
    EXPECT_EQ(database.openFailure(), Failure::Damaged);
    EXPECT_FALSE(database.isOpened());
    std::vector<MaterialSql> materials;
    EXPECT_FALSE(database.getAllMaterials(materials));
    std::vector<int> ids;
    // Writing is refused as well, and the byte comparison below confirms that nothing reached the
    // file.
    EXPECT_FALSE(database.addMaterialDirs(ids, {"/a.jpg"}, 1));
    EXPECT_EQ(FileFaults::bytesOf(databasePath()), damaged);
    // No journal and no second copy has been left beside the damaged file.
    EXPECT_EQ(QDir(LocationsSetting::databaseFilePath(QString())).entryList(QDir::Files),
              QStringList{QStringLiteral("CollectionDatabase.db")});
}

TEST_F(FileMgmtDatabaseTest, ALibraryThatCanOnlyBeReadIsNotOpened)
{
    // QFile::copy does not create missing folders.
    QDir().mkpath(LocationsSetting::databaseFilePath(QString()));
    ASSERT_TRUE(QFile::copy(templatePath(), databasePath()));
    // QFile::copy carries the template's permissions over. The owner gets write permission here,
    // so that only the faults below make the file read-only.
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = FileFaults::bytesOf(databasePath());
    // Opens with a fresh object each time and expects the failure kind ReadOnly, a refused write
    // and unchanged bytes; "how" names the case in a failure message.
    auto notOpened = [&](const char* how) {
        FileMgmtDatabase database(nullptr);
        EXPECT_FALSE(database.openDatabase(templateFolder().toStdString(), "CollectionDatabase.db")) << how;
        EXPECT_EQ(database.openFailure(), Sqlink::SqlDatabase::OpenFailure::ReadOnly) << how;
        EXPECT_FALSE(database.isOpened()) << how;
        std::vector<int> ids;
        EXPECT_FALSE(database.addMaterialDirs(ids, {"/a.jpg"}, 1)) << how;
        EXPECT_EQ(FileFaults::bytesOf(databasePath()), before) << how;
    };
    // The SQL layer's files give the library for reading only, as a file without write
    // permission gives it to anyone but root.
    const std::string name = QFileInfo(databasePath()).fileName().toStdString();
    Sqlink::TestControl::setFileFault(Sqlink::TestControl::FileFault::ReadOnlyDatabase, true, name);
    notOpened("read-only file layer");
    // Switched off again before the next case, so that there the flag on the file alone is at
    // work.
    Sqlink::TestControl::setFileFault(Sqlink::TestControl::FileFault::ReadOnlyDatabase, false, name);
    // The file made immutable, which root cannot pass either (where this user and the file
    // system can set the flag).
    FileFaults::ImmutableFile locked(databasePath());
    // Where the flag cannot be set, the test rests on the first case alone.
    if (locked.isSet())
        notOpened("immutable file");
}
