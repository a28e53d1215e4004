// Where the program keeps its files: the folders beside the executable, the application's
// public data folder (database, log, captures, recordings, per-process caches and temporary
// files, exports, report templates) and the user's chosen folders (settings group
// "locations"). Every path is built here and joined with "/"; the folder functions only
// compute text and never touch the disk.
#pragma once

#include "core/settings/basesetting.h"

#include <QString>

class LocationsSetting : public BaseSetting
{
public:
    static constexpr const char* kCapPicPath = "capPicPath"; // declared, unused

    // Opens the group and, once the public root is known, writes the default of each of the
    // six export keys that is empty.
    LocationsSetting();
    ~LocationsSetting() override;
    bool resetDefault() override;

    QString managePath();
    // Stored with '/' separators (a backslash is an ordinary character on Linux and stays).
    bool setManagePath(const QString& path);
    // The material library folder, created when missing; one trailing '/' removed.
    QString ensureManagePath();
    // The library folder's key in the whole settings store ("locations/managePath"), for
    // readers that keep a store of their own open.
    static QString managePathKey();
    // A library folder as the program uses it: '/' separators, one trailing '/' removed.
    static QString libraryFolderForm(const QString& stored);
    QString leadPath();
    bool setLeadPath(const QString& path);
    QString exportPicPath();
    bool setExportPicPath(const QString& path);
    QString exportTempMatrixPath();
    bool setExportTempMatrixPath(const QString& path);
    QString exportTempMatrixDate();
    bool setExportTempMatrixDate(const QString& flags);
    QString exportVideoTempMatrixPath();
    bool setExportVideoTempMatrixPath(const QString& path);
    QString exportLiveTempCurvePath();
    bool setExportLiveTempCurvePath(const QString& path);
    QString videoSaveAsPath();
    bool setVideoSaveAsPath(const QString& path);
    int pictureLeadMode();
    bool setPictureLeadMode(int mode);
    int videoLeadMode();
    bool setVideoLeadMode(int mode);

    // The public root (stands for the users' public folder): empty until start-up sets it;
    // a missing trailing '/' is added.
    static QString publicUsersDir();
    static void setPublicUsersDir(const QString& root);

    static QString applicationDirWithSeparator();
    // Test control: the folder applicationDirWithSeparator answers in place of the
    // executable's, so a test can give the program a folder of its own; empty restores it.
    static void setApplicationDirForTests(const QString& dir);
    static QString pluginsDir();
    static QString skinsDir();
    static QString translationsDir();
    static QString publicDataDir(const QString& name);
    static QString databaseFilePath(const QString& fileName);
    static QString logFilePath(const QString& fileName);
    static QString capturesDir();
    static QString videoRecordingDir();
    // Temporary files and caches are per process: <root>/<pid>/, so that two instances
    // never delete each other's files. The roots hold the folders of every process.
    static QString tempRootDir();
    static QString tempDir();
    // The material clipboard's folder of this process: tempDir() + "ClipTemp/".
    static QString clipTempDir();
    static QString cacheRootDir();
    static QString cacheDir();
    static QString exportedReportDir();
    static QString saveAsDir();
    // Kind 2 "ReportTemplates_2/", kind 3 "ReportTemplates_3/", others "ReportTemplates/".
    static QString reportTemplatesDir(int kind);
    static QString defaultManageDir();
    static QString defaultPicturesDir();

private:
    static QString appDataDir();
};
