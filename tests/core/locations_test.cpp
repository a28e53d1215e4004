/*
 * Checks which folders LocationsSetting derives from the public root and the application name, and
 * which values it keeps in QSettings. The root is set through a static function and so is shared
 * by all objects, while the stored values are read and written through LocationsSetting objects.
 * Several tests therefore set the root first and then create a fresh object to see what was kept.
 * locationKeys() looks into the store directly, and recordMessage() collects log output for the
 * one case that is reported only there.
 */
#include "core/paths/locationssetting.h"
#include "tests/core/core_test_environment.h"
#include "tests/fixtures/core_qt_print.h"

#include "platform/os/osservices.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <vector>

using LocationsTest = CoreSettingsTest;

namespace {

// Global because a Qt message handler is a plain function and cannot carry state of its own.
std::vector<QString> g_messages;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_messages.push_back(text);
}

// Lists what is really stored under "locations", so a test can tell a default that was written
// from one that was merely computed. QSettings objects on the same store in one process see each
// other's changes at once, so no sync() is needed.
QStringList locationKeys()
{
    QSettings store;
    store.beginGroup(QStringLiteral("locations"));
    return store.childKeys();
}

} // namespace

TEST_F(LocationsTest, FolderFunctionsUnderTheRoot)
{
    // Most of the folder functions take no application name, so the "App" in the expected paths
    // has to come from here.
    QCoreApplication::setApplicationName(QStringLiteral("App"));
    LocationsSetting::setPublicUsersDir(QStringLiteral("/r"));
    // The root was given without a trailing slash and gets one, which lets the other paths be
    // formed by appending.
    EXPECT_EQ(LocationsSetting::publicUsersDir(), QStringLiteral("/r/"));
    // The cache and temp folders end in the process id, which keeps processes running side by side
    // apart; the two root functions give the shared parents.
    const QString pid = QString::number(Os::processId());

    EXPECT_EQ(LocationsSetting::publicDataDir(QStringLiteral("App")), QStringLiteral("/r/App/"));
    EXPECT_EQ(LocationsSetting::cacheRootDir(), QStringLiteral("/r/App/Cache/"));
    EXPECT_EQ(LocationsSetting::cacheDir(), QStringLiteral("/r/App/Cache/") + pid + "/");
    EXPECT_EQ(LocationsSetting::tempRootDir(), QStringLiteral("/r/App/temp/"));
    EXPECT_EQ(LocationsSetting::tempDir(), QStringLiteral("/r/App/temp/") + pid + "/");
    EXPECT_EQ(LocationsSetting::databaseFilePath(QStringLiteral("CollectionDatabase.db")),
              QStringLiteral("/r/App/db/CollectionDatabase.db"));
    EXPECT_EQ(LocationsSetting::logFilePath(QStringLiteral("App.log")), QStringLiteral("/r/App/log/App.log"));
    EXPECT_EQ(LocationsSetting::capturesDir(), QStringLiteral("/r/App/captures/"));
    EXPECT_EQ(LocationsSetting::videoRecordingDir(), QStringLiteral("/r/App/VideoRecording/"));
    EXPECT_EQ(LocationsSetting::exportedReportDir(), QStringLiteral("/r/App/ExportedReport/"));
    EXPECT_EQ(LocationsSetting::saveAsDir(), QStringLiteral("/r/App/SaveAs/"));
    // Kinds 2 and 3 have folders of their own, of which just the ending is checked; the other
    // kinds tried below share one folder under the root.
    EXPECT_TRUE(LocationsSetting::reportTemplatesDir(2).endsWith(QStringLiteral("/ReportTemplates_2/")));
    EXPECT_TRUE(LocationsSetting::reportTemplatesDir(3).endsWith(QStringLiteral("/ReportTemplates_3/")));
    for (int kind : {0, 1, 4, 7})
        EXPECT_EQ(LocationsSetting::reportTemplatesDir(kind), QStringLiteral("/r/App/ReportTemplates/")) << kind;
    // Unlike the folders above, this one has no trailing slash.
    EXPECT_EQ(LocationsSetting::defaultManageDir(), QStringLiteral("/r/App/mgmtPath"));

    // These three follow the executable's folder and do not depend on the public root.
    const QString appDir = QCoreApplication::applicationDirPath();
    EXPECT_EQ(LocationsSetting::pluginsDir(), appDir + QStringLiteral("/plugins/"));
    EXPECT_EQ(LocationsSetting::skinsDir(), appDir + QStringLiteral("/plugins/skins/"));
    EXPECT_EQ(LocationsSetting::translationsDir(), appDir + QStringLiteral("/translations/"));
    EXPECT_FALSE(QDir(QStringLiteral("/r")).exists()); // nothing touched the disk
}

TEST_F(LocationsTest, PublicDataDirOfTheDefaultRootIsTheAppDataLocation)
{
    LocationsSetting::setPublicUsersDir(Os::defaultPublicRoot(QCoreApplication::organizationName()));
    EXPECT_EQ(LocationsSetting::publicDataDir(QCoreApplication::applicationName()),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/"));
    // Also makes sure that the default root lies inside the test's own data folder.
    EXPECT_TRUE(LocationsSetting::publicUsersDir().startsWith(CoreTestEnvironment::dataHome()));
}

TEST_F(LocationsTest, ExportDefaultsWaitForTheRootAndAreRefilled)
{
    {
        // Holds only while no root is set. Without one the path stays empty, and nothing may be
        // stored, or the empty value would stand in for the later default.
        LocationsSetting s;
        EXPECT_TRUE(s.exportPicPath().isEmpty());
    }
    EXPECT_TRUE(locationKeys().isEmpty());

    QTemporaryDir root;
    LocationsSetting::setPublicUsersDir(root.path());
    const QString data = LocationsSetting::publicDataDir(QCoreApplication::applicationName());
    {
        LocationsSetting s;
        EXPECT_EQ(s.exportPicPath(), data + QStringLiteral("ExportedPics/"));
        EXPECT_EQ(s.exportTempMatrixPath(), data + QStringLiteral("ExportedTempMatrix/"));
        EXPECT_EQ(s.exportTempMatrixDate(), QStringLiteral("111111"));
        EXPECT_EQ(s.exportVideoTempMatrixPath(), data + QStringLiteral("ExportedVideoTempMatrix/"));
        EXPECT_EQ(s.videoSaveAsPath(), data + QStringLiteral("VideoRecording/"));
        EXPECT_EQ(s.exportLiveTempCurvePath(), data + QStringLiteral("ExportedLiveTempData/"));
        // Six values were read and six keys are stored, so the defaults have been written to the
        // store.
        EXPECT_EQ(locationKeys().size(), 6);
        // An empty path counts as unset: the next object fills in the default again, while the
        // changed date is kept.
        s.setExportPicPath(QString());
        s.setExportTempMatrixDate(QStringLiteral("101010"));
    }
    LocationsSetting s;
    EXPECT_EQ(s.exportPicPath(), data + QStringLiteral("ExportedPics/"));
    EXPECT_EQ(s.exportTempMatrixDate(), QStringLiteral("101010"));
    EXPECT_FALSE(QDir(data).exists()); // paths only; the exports create their folders
}

TEST_F(LocationsTest, OtherKeysAndSetters)
{
    LocationsSetting s;
    EXPECT_EQ(s.leadPath(), LocationsSetting::defaultPicturesDir());
    EXPECT_EQ(s.pictureLeadMode(), 0);
    EXPECT_EQ(s.videoLeadMode(), 0);
    // The three values are set before any is read back, so two of them sharing one key would show
    // here.
    EXPECT_TRUE(s.setPictureLeadMode(2));
    EXPECT_TRUE(s.setVideoLeadMode(1));
    EXPECT_TRUE(s.setLeadPath(QStringLiteral("/pictures/in")));
    EXPECT_EQ(s.pictureLeadMode(), 2);
    EXPECT_EQ(s.videoLeadMode(), 1);
    EXPECT_EQ(s.leadPath(), QStringLiteral("/pictures/in"));
    // A backslash is an ordinary file-name character on Linux and stays.
    EXPECT_TRUE(s.setManagePath(QStringLiteral("/lib/a\\b")));
    EXPECT_EQ(s.managePath(), QStringLiteral("/lib/a\\b"));
    // A reader with a store of its own (the import's worker threads) finds it by the key.
    EXPECT_EQ(QSettings().value(LocationsSetting::managePathKey()).toString(), QStringLiteral("/lib/a\\b"));
    EXPECT_EQ(LocationsSetting::libraryFolderForm(QStringLiteral("/lib/x/")), QStringLiteral("/lib/x"));
}

TEST_F(LocationsTest, EnsureManagePathCreatesTheFolderAndCutsOneSeparator)
{
    QTemporaryDir dir;
    LocationsSetting s;
    s.setManagePath(dir.path() + QStringLiteral("/t/Lib/"));
    EXPECT_EQ(s.ensureManagePath(), dir.path() + QStringLiteral("/t/Lib"));
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/t/Lib")).exists());

    // Of two trailing separators only one is cut, so "Lib//" comes back as "Lib/".
    s.setManagePath(dir.path() + QStringLiteral("/t/Lib//"));
    EXPECT_EQ(s.ensureManagePath(), dir.path() + QStringLiteral("/t/Lib/"));

    // A regular file stands where a folder is needed, so creating "Lib" below it fails whatever
    // rights the test runs with.
    QFile blocker(dir.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    s.setManagePath(dir.path() + QStringLiteral("/file/Lib"));
    g_messages.clear();
    // The handler is in place just for this one call. No ASSERT stands between installing and
    // restoring it, since an early return would leave it active for later tests.
    QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    const QString path = s.ensureManagePath();
    qInstallMessageHandler(previous);
    // The path is returned even though the folder could not be created, so a returned path does
    // not prove that the folder exists; the failure shows in the log message.
    EXPECT_EQ(path, dir.path() + QStringLiteral("/file/Lib"));
    // Must be an ASSERT, because the next lines read g_messages[0].
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_TRUE(g_messages[0].startsWith(QStringLiteral("[FAIL]"))) << g_messages[0].toStdString();
    EXPECT_TRUE(g_messages[0].contains(path));
}
