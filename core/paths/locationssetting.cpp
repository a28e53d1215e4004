/*
 * Keeps the user's folder choices in the settings group "locations" and builds the program's own
 * folder paths as strings. Each object opens the group on construction and closes it on
 * destruction; the getters read the store directly, so no values are cached here. The folder
 * functions start from two process-wide values, the public root and an optional application
 * folder, both guarded by one lock. Start-up has to set the public root before paths below it are
 * useful. Apart from ensureManagePath, nothing here creates a folder, and the setters answer true
 * unconditionally.
 */
#include "core/paths/locationssetting.h"

#include "platform/os/osservices.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QStandardPaths>
#include <QWriteLocker>

namespace {

const char* const kGroup = "locations";
const char* const kManagePath = "managePath";
const char* const kLeadPath = "leadPath";
const char* const kExportPicPath = "exportPicPath";
const char* const kExportTempMatrixPath = "exportTempMatrixPath";
const char* const kExportTempMatrixDate = "exportTempMatrixDate";
const char* const kExportVideoTempMatrixPath = "exportVideoTempMatrixPath";
const char* const kExportLiveTempCurvePath = "exportLiveTempCurvePath";
const char* const kVideoSaveAsPath = "videoSaveAsPath";
const char* const kPictureLeadMode = "pictureLeadMode";
const char* const kVideoLeadMode = "videoLeadMode";

// Guards the root and the application folder override. A default QReadWriteLock is not recursive,
// so code that holds it for writing must not call publicUsersDir or anything built on it.
QReadWriteLock& rootLock()
{
    static QReadWriteLock lock;
    return lock;
}

// A function-local static is made on first use, so the value is ready even for calls during static
// initialisation. Take rootLock before touching it.
QString& rootValue()
{
    static QString root;
    return root;
}

// The test control's stand-in for the executable's folder (guarded by rootLock).
QString& applicationDirOverride()
{
    static QString dir;
    return dir;
}

// Adds a slash only where one is missing. An empty path stays empty; turning it into "/" would
// make it the file system root and defeat the isEmpty tests.
QString withSeparator(const QString& path)
{
    return path.isEmpty() || path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// Process 4321 gives "4321/", which keeps the temporary files of programs running side by side
// apart.
QString processFolder()
{
    return QString::number(Os::processId()) + QLatin1Char('/');
}

} // namespace

// Opens the group for the object's lifetime, so the members use short key names. Missing defaults
// are filled in here, which means that constructing an object can write to the settings.
LocationsSetting::LocationsSetting()
{
    m_settings.beginGroup(QLatin1String(kGroup));
    // Before start-up has set the public root every default would be a relative path; the
    // defaults are written at the first construction after it.
    if (publicUsersDir().isEmpty())
        return;
    // Ends with a slash, so the folder names below can be appended directly.
    const QString data = appDataDir();
    const std::pair<const char*, QString> defaults[] = {
        {kExportPicPath, data + QStringLiteral("ExportedPics/")},
        {kExportTempMatrixPath, data + QStringLiteral("ExportedTempMatrix/")},
        {kExportTempMatrixDate, QStringLiteral("111111")},
        {kExportVideoTempMatrixPath, data + QStringLiteral("ExportedVideoTempMatrix/")},
        {kVideoSaveAsPath, data + QStringLiteral("VideoRecording/")},
        {kExportLiveTempCurvePath, data + QStringLiteral("ExportedLiveTempData/")},
    };
    for (const auto& entry : defaults) {
        // An entry stored as an empty string counts as missing too and gets its default back; a
        // path the user chose is kept.
        if (m_settings.value(QLatin1String(entry.first), QString()).toString().isEmpty())
            m_settings.setValue(QLatin1String(entry.first), entry.second);
    }
}

// Matches the beginGroup of the constructor, which runs before its early return, so the pair is
// balanced in that case as well.
LocationsSetting::~LocationsSetting()
{
    m_settings.endGroup();
}

bool LocationsSetting::resetDefault()
{
    return true;
}

QString LocationsSetting::managePath()
{
    return m_settings.value(QLatin1String(kManagePath), QString()).toString();
}

bool LocationsSetting::setManagePath(const QString& path)
{
    // Stored with forward slashes, unlike the other path setters here, which keep the text as
    // given.
    m_settings.setValue(QLatin1String(kManagePath), QDir::fromNativeSeparators(path));
    return true;
}

// Returns the library folder in its slash-free form after trying to create it with its parents. A
// failure is only logged and the path is returned all the same, so the result does not prove that
// the folder exists.
QString LocationsSetting::ensureManagePath()
{
    const QString path = QDir::fromNativeSeparators(managePath());
    // An unset path is skipped: it is neither created nor reported, and the result is empty.
    if (!path.isEmpty() && !QDir(path).exists() && !QDir().mkpath(path))
        qWarning().noquote() << "[FAIL]" << "The material library folder could not be made:" << path;
    return libraryFolderForm(path);
}

QString LocationsSetting::managePathKey()
{
    // The full key "locations/managePath", for use with a settings object that has not entered the
    // group.
    return QLatin1String(kGroup) + QLatin1Char('/') + QLatin1String(kManagePath);
}

// Gives one spelling per folder for comparing and joining: "D:/lib/" and "D:/lib" both give
// "D:/lib". One slash is removed, not a whole run of them.
QString LocationsSetting::libraryFolderForm(const QString& stored)
{
    QString path = QDir::fromNativeSeparators(stored);
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString LocationsSetting::leadPath()
{
    // The pictures folder is the answer only while the key is absent; it is not written back, and
    // a stored empty string is returned as it is.
    return m_settings.value(QLatin1String(kLeadPath), defaultPicturesDir()).toString();
}

bool LocationsSetting::setLeadPath(const QString& path)
{
    m_settings.setValue(QLatin1String(kLeadPath), path);
    return true;
}

QString LocationsSetting::exportPicPath()
{
    return m_settings.value(QLatin1String(kExportPicPath), QString()).toString();
}

bool LocationsSetting::setExportPicPath(const QString& path)
{
    m_settings.setValue(QLatin1String(kExportPicPath), path);
    return true;
}

QString LocationsSetting::exportTempMatrixPath()
{
    return m_settings.value(QLatin1String(kExportTempMatrixPath), QString()).toString();
}

bool LocationsSetting::setExportTempMatrixPath(const QString& path)
{
    m_settings.setValue(QLatin1String(kExportTempMatrixPath), path);
    return true;
}

QString LocationsSetting::exportTempMatrixDate()
{
    // The same default as the constructor writes, needed when the object was made before the
    // public root was set.
    return m_settings.value(QLatin1String(kExportTempMatrixDate), QStringLiteral("111111")).toString();
}

bool LocationsSetting::setExportTempMatrixDate(const QString& flags)
{
    m_settings.setValue(QLatin1String(kExportTempMatrixDate), flags);
    return true;
}

QString LocationsSetting::exportVideoTempMatrixPath()
{
    return m_settings.value(QLatin1String(kExportVideoTempMatrixPath), QString()).toString();
}

bool LocationsSetting::setExportVideoTempMatrixPath(const QString& path)
{
    m_settings.setValue(QLatin1String(kExportVideoTempMatrixPath), path);
    return true;
}

QString LocationsSetting::exportLiveTempCurvePath()
{
    return m_settings.value(QLatin1String(kExportLiveTempCurvePath), QString()).toString();
}

bool LocationsSetting::setExportLiveTempCurvePath(const QString& path)
{
    m_settings.setValue(QLatin1String(kExportLiveTempCurvePath), path);
    return true;
}

QString LocationsSetting::videoSaveAsPath()
{
    return m_settings.value(QLatin1String(kVideoSaveAsPath), QString()).toString();
}

bool LocationsSetting::setVideoSaveAsPath(const QString& path)
{
    m_settings.setValue(QLatin1String(kVideoSaveAsPath), path);
    return true;
}

int LocationsSetting::pictureLeadMode()
{
    // Mode 0 is the answer while nothing is stored, and also when the stored value is not a
    // number.
    return m_settings.value(QLatin1String(kPictureLeadMode), 0).toInt();
}

bool LocationsSetting::setPictureLeadMode(int mode)
{
    m_settings.setValue(QLatin1String(kPictureLeadMode), mode);
    return true;
}

int LocationsSetting::videoLeadMode()
{
    return m_settings.value(QLatin1String(kVideoLeadMode), 0).toInt();
}

bool LocationsSetting::setVideoLeadMode(int mode)
{
    m_settings.setValue(QLatin1String(kVideoLeadMode), mode);
    return true;
}

// ---- folder functions ----

QString LocationsSetting::publicUsersDir()
{
    QReadLocker lock(&rootLock());
    // The copy is made while the lock is still held, so the caller can use it freely afterwards.
    return rootValue();
}

void LocationsSetting::setPublicUsersDir(const QString& root)
{
    QWriteLocker lock(&rootLock());
    // Normalising here lets the functions below join names without checking: "C:\Users\Public" is
    // kept as "C:/Users/Public/".
    rootValue() = withSeparator(QDir::fromNativeSeparators(root));
}

QString LocationsSetting::applicationDirWithSeparator()
{
    {
        // The inner block ends the lock before the real folder is looked up, so writers do not
        // wait for that.
        QReadLocker lock(&rootLock());
        if (!applicationDirOverride().isEmpty())
            return applicationDirOverride();
    }
    // Qt can name the folder only once an application object exists; earlier calls, such as those
    // during start-up, ask the operating system.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : Os::executableDir();
    return withSeparator(dir);
}

void LocationsSetting::setApplicationDirForTests(const QString& dir)
{
    QWriteLocker lock(&rootLock());
    // An empty folder removes the override, because withSeparator leaves it empty and the lookup
    // tests for that.
    applicationDirOverride() = withSeparator(QDir::fromNativeSeparators(dir));
}

QString LocationsSetting::pluginsDir()
{
    return applicationDirWithSeparator() + QStringLiteral("plugins/");
}

QString LocationsSetting::skinsDir()
{
    return pluginsDir() + QStringLiteral("skins/");
}

QString LocationsSetting::translationsDir()
{
    return applicationDirWithSeparator() + QStringLiteral("translations/");
}

QString LocationsSetting::publicDataDir(const QString& name)
{
    // With the root "C:/Users/Public/" and the name "Demo" this gives "C:/Users/Public/Demo/".
    // While the root is empty the result is the relative path "Demo/".
    return publicUsersDir() + name + QLatin1Char('/');
}

QString LocationsSetting::appDataDir()
{
    // Depends on the application name as well as the root, so both have to be set before the paths
    // built on it are used or stored.
    return publicDataDir(QCoreApplication::applicationName());
}

QString LocationsSetting::databaseFilePath(const QString& fileName)
{
    return appDataDir() + QStringLiteral("db/") + fileName;
}

QString LocationsSetting::logFilePath(const QString& fileName)
{
    return appDataDir() + QStringLiteral("log/") + fileName;
}

QString LocationsSetting::capturesDir()
{
    return appDataDir() + QStringLiteral("captures/");
}

QString LocationsSetting::videoRecordingDir()
{
    return appDataDir() + QStringLiteral("VideoRecording/");
}

QString LocationsSetting::tempRootDir()
{
    return appDataDir() + QStringLiteral("temp/");
}

QString LocationsSetting::tempDir()
{
    // For process 4321 this is "temp/4321/" below the data folder. The clip folder lies inside it,
    // so removing this folder removes the clips too.
    return tempRootDir() + processFolder();
}

QString LocationsSetting::clipTempDir()
{
    return tempDir() + QStringLiteral("ClipTemp/");
}

QString LocationsSetting::cacheRootDir()
{
    return appDataDir() + QStringLiteral("Cache/");
}

QString LocationsSetting::cacheDir()
{
    // Separate for each process like tempDir, while cacheRootDir names the parent shared by them.
    return cacheRootDir() + processFolder();
}

QString LocationsSetting::exportedReportDir()
{
    return appDataDir() + QStringLiteral("ExportedReport/");
}

QString LocationsSetting::saveAsDir()
{
    return appDataDir() + QStringLiteral("SaveAs/");
}

QString LocationsSetting::reportTemplatesDir(int kind)
{
    // Kinds 2 and 3 have their own folders; any other number, 0 and negative ones included, shares
    // the plain one.
    switch (kind) {
    case 2:
        return appDataDir() + QStringLiteral("ReportTemplates_2/");
    case 3:
        return appDataDir() + QStringLiteral("ReportTemplates_3/");
    default:
        return appDataDir() + QStringLiteral("ReportTemplates/");
    }
}

QString LocationsSetting::defaultManageDir()
{
    // Has no trailing slash, unlike the neighbouring folders, which matches the form
    // libraryFolderForm returns.
    return appDataDir() + QStringLiteral("mgmtPath");
}

QString LocationsSetting::defaultPicturesDir()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation);
    // The first entry is the preferred one; without any the result is empty, and so is the default
    // of leadPath.
    return locations.isEmpty() ? QString() : locations.first();
}
