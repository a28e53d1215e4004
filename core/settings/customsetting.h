// Deployment switches that an installer puts beside the executable in "CustomSetting.ini"
// (group Custom, UTF-8). Read-only; one instance for the process.
#pragma once

#include <QMutex>
#include <QSettings>
#include <QString>

class CustomSetting
{
public:
    // Sections and items whose visibility a neutral build reads from the file.
    static constexpr const char* kSectionStatusBar = "StatusBar";
    static constexpr const char* kSectionPictureInfoDock = "PictureInfoDock";
    static constexpr const char* kItemHintlabel = "Hintlabel";
    static constexpr const char* kItemDeviceModelLabel = "DeviceModelLabel";
    static constexpr const char* kItemLabel8 = "label8";
    static constexpr const char* kItemManufacturerLabel = "ManufacturerLabel";

    // The file beside the executable, opened at first use (or the one a test put in its
    // place; null puts the file back).
    static CustomSetting& instance();
    static void setInstanceForTests(CustomSetting* setting);
    // The same over another file (tests, tools).
    explicit CustomSetting(const QString& iniPath);
    virtual ~CustomSetting();

    CustomSetting(const CustomSetting&) = delete;
    CustomSetting& operator=(const CustomSetting&) = delete;

    // The text of a key of group Custom; empty when absent.
    QString value(const QString& key);
    // True exactly when ToolMod is the text "true".
    bool isToolMode();
    // The main window adds the live camera module: UvcAnalyzTab is the text "true"
    // (default false).
    bool isUvcAnalyzTabEnabled();
    QString version();
    QString baseVersion();
    QString softwareName();
    // Always true in a branded build; in a neutral build the item's bool (default true).
    bool isItemVisible(const QString& section, const QString& item);

    QString filePath() const;

private:
    QMutex m_mutex;
    QSettings m_settings;
};
