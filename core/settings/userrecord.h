// What the user last did and chose, kept in "UserRecord.ini" shared by all users of the
// machine: <public root of the organisation>/<software name>/UserRecord.ini (a fixed place:
// it follows neither the -H home path nor the tool-mode application name). One record
// object per use; each construction makes sure the file carries its header.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

class BaseRecord
{
public:
    // Opens the file and writes the header (group BaseRecord: RecordVersion, Organization,
    // Application), each key only when its stored value differs.
    BaseRecord();
    virtual ~BaseRecord();
    virtual bool resetDefault();

    BaseRecord(const BaseRecord&) = delete;
    BaseRecord& operator=(const BaseRecord&) = delete;

    // How often the USB camera enumeration and login are retried (default 5).
    int retryCount();

    static QString filePath();

protected:
    // Writes the value unless the key already holds it.
    void writeIfChanged(const QString& key, const QVariant& value);

    QSettings m_settings;
};

class OperationRecord : public BaseRecord
{
public:
    OperationRecord();
    ~OperationRecord() override;
};

class UIRecord : public BaseRecord
{
public:
    static constexpr const char* kWorkingCollection = "UIWorkingCollection"; // declared, unused

    UIRecord();
    ~UIRecord() override;

    QByteArray dockState();
    void setDockState(const QByteArray& state);
    QByteArray dockStateVideoAnalyz();
    void setDockStateVideoAnalyz(const QByteArray& state);
    QByteArray dockStateUvcAnalyz();
    void setDockStateUvcAnalyz(const QByteArray& state);
    int collectionType();
    QString cusCollectionName();
    void setCollection(int type, const QString& customName);
    int collectionId();
    void setCollectionId(int id);
    QString materialLibCreateTime();
    void setMaterialLibCreateTime(const QString& time);
    QString materialLibModifyTime();
    void setMaterialLibModifyTime(const QString& time);
    // UILocalSearchPath split at every ",", empty parts kept.
    QStringList localSearchPaths();
    void setLocalSearchPath(const QString& joinedPaths);
    QString localPreviewPath();
    void setLocalPreviewPath(const QString& path);
    bool selTabShowMode();
    void setSelTabShowMode(bool mode);
    int sortTime();
    void setSortTime(int sortTime);
    int groupMode();
    void setGroupMode(int mode);
    // Sort key of the material view: 0 time, 1 colour tag, 3 name.
    int sortMode();
    // Writes UISortMode, then the order under the key of that mode (none for other modes).
    void setSortMode(int mode, int order);
    // The order stored for a mode (default 1); 1 for a mode without an order key.
    int sortOrder(int mode);
};

// Information superposed on exported pictures.
struct SuperpositionSetting
{
    bool enable = true;
    bool emissivity = false;
    bool distance = false;
    bool envTemp = false;
    bool ruleName = true;
    bool ruleRes = true;
    bool pseudoColorBar = true;
    bool logo = true;

    bool operator==(const SuperpositionSetting& other) const;
};

class UserDataRecord : public BaseRecord
{
public:
    UserDataRecord();
    ~UserDataRecord() override;

    QString reportName();
    void setReportName(const QString& name);
    QString exportReportPath();
    void setExportReportPath(const QString& path);
    QString reportTitle();
    void setReportTitle(const QString& title);
    QString reporterName();
    void setReporterName(const QString& name);
    QString logoPath();
    void setLogoPath(const QString& path);
    int reportFormat();
    void setReportFormat(int format);
    QString exportTemplatePath();
    void setExportTemplatePath(const QString& path);
    QString importTemplatePath();
    void setImportTemplatePath(const QString& path);
    // Defaults: the captures and recording folders of the folder layout.
    QString capPicturePath();
    void setCapPicturePath(const QString& path);
    QString recVideoPath();
    void setRecVideoPath(const QString& path);

    SuperpositionSetting superpositionSetting();
    void setSuperpositionSetting(const SuperpositionSetting& setting);

    // One cell of the report cover-page table, keyed by "<row>_<column>". Each value given is
    // replaced by the stored one when it exists; a cell stored under the older key
    // "<row><column>" is still found when row and column are both below 10.
    void coverPageTableCell(QString& text, bool& relevancy, QVariant& docPropertyId, int row, int column);
    void setCoverPageTableCell(const QString& text, bool relevancy, const QVariant& docPropertyId, int row, int column);

    // Written as text, read as numbers (a text that is not a number reads 0).
    int uvcDeviceRotateAngle();
    void setUvcDeviceRotateAngle(const QString& angle);
    int uvcDeviceFrameRateBaseOn();
    void setUvcDeviceFrameRateBaseOn(const QString& value);
    int uvcDeviceFrameRateClientSetting();
    void setUvcDeviceFrameRateClientSetting(const QString& value);

private:
    bool readCellValue(const QString& prefix, int row, int column, QVariant& value);
};
