// The parsed command line and the application information record that the application
// context carries.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

class CommandLineOptions
{
public:
    CommandLineOptions();

    // The text field: what main prints for the help result.
    QString helpText() const;

    int toolFlag;        // 1 when the tool option was given
    int result;          // result code of the last parse (-1 .. 6)
    QString text;        // help text, parser error, last file/directory value or first argument
    QStringList paths;   // file or directory values, or every argument after the program name
    QString batchFile;   // the jsonFile value
    int tempUnit;        // UT value, -1 when not given
    int distUnit;        // UD value
    int language;        // L value, a QLocale language number
    int script;          // S value, a QLocale script number
    std::string launchedFrom; // openFrom value
    int windowIndex;
    QString homePath;    // H value
};

class AppInfo
{
public:
    // Registers the record as the program-wide application information (the last one built).
    AppInfo(const QString& organisation, const QString& application);
    ~AppInfo();

    AppInfo(const AppInfo&) = delete;
    AppInfo& operator=(const AppInfo&) = delete;

    QString applicationName() const { return m_applicationName; }
    QString organizationName() const { return m_organizationName; }
    QString extraText() const { return *m_extra; }

    static QString versionNumber();
    static QString buildTime();
    // The version number, one space, the build time.
    static QString versionText();

    // The last record constructed while it exists, else null.
    static AppInfo* last();

private:
    QString m_applicationName;
    QString m_organizationName;
    QString* m_extra;
};
