/*
 * Tests the user record classes against a real ini file: where it lies, when it is written, which
 * defaults apply and which keys the values are stored under. Constructing a record creates the
 * file or refreshes its header, and otherwise leaves it alone. The tests often let a record go out
 * of scope, then look at the file through a separate QSettings or a new record, so that they check
 * stored data and not just an object's memory. Some also write keys directly, to stand for a file
 * that already holds older content.
 */
#include "core/settings/userrecord.h"
#include "tests/core/core_test_environment.h"
#include "tests/fixtures/core_qt_print.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

using UserRecordTest = CoreSettingsTest;

namespace {

// Spells the path out instead of asking BaseRecord::filePath(), so the two can be compared. The
// organisation part follows the application object, while the folder below it is a fixed text and
// not the application name.
QString expectedRecordFile()
{
    return CoreTestEnvironment::dataHome() + QStringLiteral("/") + QCoreApplication::organizationName() +
           QStringLiteral("/CalidrexAnalyzer/UserRecord.ini");
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists only the keys directly in the group, without those of nested groups. The group is read
// through a QSettings of its own on the record's file.
QStringList groupKeys(const QString& group)
{
    QSettings file(BaseRecord::filePath(), QSettings::IniFormat);
    file.beginGroup(group);
    return file.childKeys();
}

} // namespace

TEST_F(UserRecordTest, FirstRecordCreatesTheFileWithItsHeaderAtTheFixedPlace)
{
    QTemporaryDir otherRoot;
    LocationsSetting::setPublicUsersDir(otherRoot.path()); // the records do not follow it
    EXPECT_EQ(BaseRecord::filePath(), expectedRecordFile());
    ASSERT_FALSE(QFile::exists(expectedRecordFile()));
    {
        // Construction alone must produce the file; no setter is called. The scope ends the record
        // before the file is examined.
        UIRecord record;
    }
    ASSERT_TRUE(QFile::exists(expectedRecordFile()));
    QSettings file(expectedRecordFile(), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("BaseRecord/RecordVersion")).toString(), QStringLiteral("V1.1.0"));
    EXPECT_EQ(file.value(QStringLiteral("BaseRecord/Organization")).toString(), QCoreApplication::organizationName());
    EXPECT_EQ(file.value(QStringLiteral("BaseRecord/Application")).toString(), QCoreApplication::applicationName());
    // The public root was moved before the first record was made, so an empty folder shows that
    // nothing was written there.
    EXPECT_TRUE(QDir(otherRoot.path()).isEmpty());
}

TEST_F(UserRecordTest, FurtherConstructionsLeaveTheFileAlone)
{
    {
        BaseRecord first;
    }
    const QString path = expectedRecordFile();
    // Put the modification time well into the past, so any rewrite would show.
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(path);
        // setFileTime needs an open file. ReadWrite keeps the contents, whereas WriteOnly on its
        // own would truncate them.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    const QByteArray before = fileBytes(path);
    for (int i = 0; i < 100; ++i) {
        UIRecord ui;
        UserDataRecord data;
        OperationRecord operation;
        // Reading a value that was never stored returns the default of 5 and must not write it
        // back, or the byte comparison below would fail.
        EXPECT_EQ(ui.retryCount(), 5);
    }
    EXPECT_EQ(fileBytes(path), before);
    // Compared in whole seconds, because a file system may store times more coarsely than
    // QDateTime does.
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch());

    // A changed organisation name is written into the header again.
    QCoreApplication::setOrganizationName(QCoreApplication::organizationName()); // same file
    // The temporary QSettings is destroyed at the end of the statement, which writes the value out
    // before the next record is constructed and puts the header right.
    QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("BaseRecord/Application"), QStringLiteral("old"));
    BaseRecord again;
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("BaseRecord/Application")).toString(),
              QCoreApplication::applicationName());
}

TEST_F(UserRecordTest, LayoutKeysSearchPathsAndSortOrders)
{
    UIRecord record;
    // Nothing has been stored in the layout group by a setter yet, so these are the defaults.
    EXPECT_EQ(record.collectionType(), 1);
    EXPECT_EQ(record.collectionId(), -2);
    EXPECT_EQ(record.sortTime(), 2);
    EXPECT_EQ(record.groupMode(), 0);
    EXPECT_TRUE(record.selTabShowMode());
    EXPECT_TRUE(record.dockState().isEmpty());
    EXPECT_EQ(record.localSearchPaths(),
              QStringList{QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)});
    EXPECT_TRUE(QDateTime::fromString(record.materialLibCreateTime(), QStringLiteral("yyyy/MM/dd hh:mm:ss")).isValid());

    record.setLocalSearchPath(QStringLiteral("a,,b"));
    // The stored text is split at each comma and empty parts are kept, so "a,,b" gives three
    // entries.
    EXPECT_EQ(record.localSearchPaths(), (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));

    record.setCollection(3, QString::fromUtf8("Sammlung ä"));
    EXPECT_EQ(record.collectionType(), 3);
    EXPECT_EQ(record.cusCollectionName(), QString::fromUtf8("Sammlung ä"));

    EXPECT_EQ(record.sortOrder(2), 1);
    const QStringList keysBefore = groupKeys(QStringLiteral("UILayout"));
    // Mode 2 has no key for its sort order. Taking the earlier keys away from the current ones
    // shows that only the mode itself was added and the order 0 went nowhere.
    record.setSortMode(2, 0);
    QStringList added = groupKeys(QStringLiteral("UILayout"));
    for (const QString& key : keysBefore)
        added.removeAll(key);
    EXPECT_EQ(added, QStringList{QStringLiteral("UISortMode")});
    EXPECT_EQ(record.sortMode(), 2);

    struct Case
    {
        int mode;
        const char* key;
    };
    // Unlike mode 2, these three modes each store their order under a key of their own, so the 0
    // can be read back.
    for (const Case& c : {Case{0, "UITimeSortOrder"}, Case{1, "UIColorTagSortOrder"}, Case{3, "UINameSortOrder"}}) {
        record.setSortMode(c.mode, 0);
        EXPECT_EQ(record.sortOrder(c.mode), 0) << c.key;
        EXPECT_TRUE(groupKeys(QStringLiteral("UILayout")).contains(QLatin1String(c.key))) << c.key;
    }
}

TEST_F(UserRecordTest, CoverPageCellsKeepTheirOwnKeys)
{
    {
        UserDataRecord record;
        // Rows and columns are chosen so that writing them side by side gives "123" for both
        // cells. A key without a separator would let the second cell overwrite the first.
        record.setCoverPageTableCell(QStringLiteral("one-twentythree"), true, 7, 1, 23);
        record.setCoverPageTableCell(QStringLiteral("twelve-three"), false, QStringLiteral("p"), 12, 3);
    }
    // A new record is used for reading, so the values have to come from what the first one stored.
    UserDataRecord record;
    QString text;
    bool relevancy = false;
    QVariant id;
    record.coverPageTableCell(text, relevancy, id, 1, 23);
    EXPECT_EQ(text, QStringLiteral("one-twentythree"));
    EXPECT_TRUE(relevancy);
    EXPECT_EQ(id.toInt(), 7);
    record.coverPageTableCell(text, relevancy, id, 12, 3);
    EXPECT_EQ(text, QStringLiteral("twelve-three"));
    EXPECT_FALSE(relevancy);
    EXPECT_EQ(id.toString(), QStringLiteral("p"));

    // A cell without stored values keeps what the caller gave.
    text = QStringLiteral("given");
    // The three references are both input and output: what is not stored stays as the caller set
    // it, so callers should fill in their defaults beforehand.
    record.coverPageTableCell(text, relevancy, id, 5, 5);
    EXPECT_EQ(text, QStringLiteral("given"));
}

TEST_F(UserRecordTest, OldFormCellKeyIsReadForSingleDigitCells)
{
    {
        UserDataRecord create;
    }
    {
        QSettings file(BaseRecord::filePath(), QSettings::IniFormat);
        // In the old form the key is row and column run together, here row 1 and column 2. No id
        // is stored under it, so the caller's 99 must survive the read below.
        file.setValue(QStringLiteral("UserDataRecord/CoverPageTableCellText/12"), QStringLiteral("old cell"));
        file.setValue(QStringLiteral("UserDataRecord/CoverPageTableCellRelevanyType/12"), true);
    }
    UserDataRecord record;
    QString text;
    bool relevancy = false;
    QVariant id = 99;
    record.coverPageTableCell(text, relevancy, id, 1, 2);
    EXPECT_EQ(text, QStringLiteral("old cell"));
    EXPECT_TRUE(relevancy);
    EXPECT_EQ(id.toInt(), 99);

    // The new form wins once written.
    record.setCoverPageTableCell(QStringLiteral("new cell"), false, 1, 1, 2);
    record.coverPageTableCell(text, relevancy, id, 1, 2);
    EXPECT_EQ(text, QStringLiteral("new cell"));
}

TEST_F(UserRecordTest, EmptyFileDefaultsAndNumbersWrittenAsText)
{
    UserDataRecord record;
    const SuperpositionSetting flags = record.superpositionSetting();
    // With nothing stored, emissivity, distance and envTemp are off and the other five flags are
    // on.
    EXPECT_TRUE(flags.enable);
    EXPECT_FALSE(flags.emissivity);
    EXPECT_FALSE(flags.distance);
    EXPECT_FALSE(flags.envTemp);
    EXPECT_TRUE(flags.ruleName);
    EXPECT_TRUE(flags.ruleRes);
    EXPECT_TRUE(flags.pseudoColorBar);
    EXPECT_TRUE(flags.logo);
    EXPECT_EQ(record.retryCount(), 5);
    EXPECT_EQ(record.uvcDeviceRotateAngle(), 0);
    EXPECT_EQ(record.reportFormat(), 0);
    EXPECT_TRUE(record.reportName().isEmpty());

    // The setters take text and the getters return numbers: "90" reads back as 90, while "abc" is
    // no number and reads as 0.
    record.setUvcDeviceRotateAngle(QStringLiteral("90"));
    record.setUvcDeviceFrameRateBaseOn(QStringLiteral("abc"));
    record.setUvcDeviceFrameRateClientSetting(QStringLiteral("25"));
    EXPECT_EQ(record.uvcDeviceRotateAngle(), 90);
    EXPECT_EQ(record.uvcDeviceFrameRateBaseOn(), 0);
    EXPECT_EQ(record.uvcDeviceFrameRateClientSetting(), 25);

    SuperpositionSetting changed;
    // Flags are changed in both directions, envTemp from off to on and enable and logo from on to
    // off, so a read that fell back to the defaults would be noticed.
    changed.enable = false;
    changed.envTemp = true;
    changed.logo = false;
    record.setSuperpositionSetting(changed);
    EXPECT_EQ(record.superpositionSetting(), changed);

    record.setReporterName(QString::fromUtf8("Jörg 张"));
    // The second record is made while the first still exists, so a stored value must be visible to
    // other instances at once, non-Latin characters included.
    EXPECT_EQ(UserDataRecord().reporterName(), QString::fromUtf8("Jörg 张"));
}

TEST_F(UserRecordTest, CaptureAndRecordingFoldersDefaultToTheLayout)
{
    QTemporaryDir root;
    // Unlike the record file, the default folders are taken from LocationsSetting, so both sides
    // are compared after the root has moved. A stored path then takes precedence over the default.
    LocationsSetting::setPublicUsersDir(root.path());
    UserDataRecord record;
    EXPECT_EQ(record.capPicturePath(), LocationsSetting::capturesDir());
    EXPECT_EQ(record.recVideoPath(), LocationsSetting::videoRecordingDir());
    EXPECT_FALSE(LocationsSetting().exportPicPath().isEmpty());
    record.setCapPicturePath(QStringLiteral("/caps"));
    EXPECT_EQ(record.capPicturePath(), QStringLiteral("/caps"));
}
