/*
 * Keeps the user's last choices in one INI file through QSettings, with a separate group for each
 * derived record. The base constructor opens the file, writes the header group and closes it
 * again; the derived constructor then opens its own group and its destructor ends it. Accessors
 * therefore use keys relative to the open group and work only while that group is open. Getters
 * answer a default for a missing key without storing it under that key, and setters write without
 * comparing. Cover-page cells also have an older key form, which is read but not written.
 */
#include "core/settings/userrecord.h"

#include "core/paths/locationssetting.h"
#include "platform/brandkit/brandkit.h"
#include "platform/os/osservices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Changing this text makes the next record built on an existing file rewrite its RecordVersion
// entry.
const char* const kRecordVersion = "V1.1.0";

QString keyOf(const char* key)
{
    return QLatin1String(key);
}

QString nowText()
{
    // Local time. Without an AM/PM marker hh runs from 00 to 23, and MM is the month while mm is
    // the minute, as in "2024/03/09 17:05:00". The fields run from the largest to the smallest at
    // fixed width, so the texts also sort by time.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
}

QString writablePicturesDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

// A mode without an order of its own, such as 2, gives nullptr; callers must test for it before
// they build a key.
const char* sortOrderKey(int mode)
{
    switch (mode) {
    case 0:
        return "UITimeSortOrder";
    case 1:
        return "UIColorTagSortOrder";
    case 3:
        return "UINameSortOrder";
    default:
        return nullptr;
    }
}

// The trailing slash makes each prefix a subgroup, so the text of row 2, column 3 is stored as
// "UserDataRecord/CoverPageTableCellText/2_3". The spelling of these prefixes is part of the file
// format: changing it would hide the cells already stored.
const char* const kCellText = "CoverPageTableCellText/";
const char* const kCellRelevancy = "CoverPageTableCellRelevanyType/";
const char* const kCellDocProperty = "CoverPageTableCellDocPropertyID/";

QString cellNumber(int row, int column)
{
    // The underscore keeps cells apart: row 1, column 11 gives "1_11" and row 11, column 1 gives
    // "11_1", where plain joining would give "111" for both.
    return QStringLiteral("%1_%2").arg(row).arg(column);
}

// The earlier cell number: row and column joined without a separator, which is unambiguous
// only while both are single digits.
QString oldCellNumber(int row, int column)
{
    return QStringLiteral("%1%2").arg(row).arg(column);
}

} // namespace

// ---- BaseRecord ----

QString BaseRecord::filePath()
{
    // The organisation name has to be set on QCoreApplication before the first record is built,
    // because it goes into the choice of folder. The software name is appended directly, so the
    // root must bring its own trailing separator.
    const QString root = Os::defaultPublicRoot(QCoreApplication::organizationName());
    return root + QString::fromStdString(BrandkitSpace::Brandkit::getSoftName()) + QStringLiteral("/UserRecord.ini");
}

BaseRecord::BaseRecord() : m_settings(filePath(), QSettings::IniFormat)
{
    // The folder is created only when the file is missing; mkpath() also makes any missing parent
    // folders.
    const QFileInfo file(m_settings.fileName());
    if (!file.exists())
        QDir().mkpath(file.absolutePath());
    m_settings.beginGroup(QStringLiteral("BaseRecord"));
    writeIfChanged(QStringLiteral("RecordVersion"), QString::fromLatin1(kRecordVersion));
    writeIfChanged(QStringLiteral("Organization"), QCoreApplication::organizationName());
    // Programs that share this file overwrite this entry in turn, so it names the one that last
    // built a record.
    writeIfChanged(QStringLiteral("Application"), QCoreApplication::applicationName());
    // The header group must be closed here. Left open, it would nest the group of the derived
    // record, giving "BaseRecord/UILayout" in place of "UILayout".
    m_settings.endGroup();
}

BaseRecord::~BaseRecord() = default;

bool BaseRecord::resetDefault()
{
    return true;
}

// The key is resolved inside the group that is open at the time, so the caller opens the group
// first. The contains() test makes a key that is not stored yet count as changed whatever the
// value is.
void BaseRecord::writeIfChanged(const QString& key, const QVariant& value)
{
    // Rewriting an unchanged value would still rewrite the file at the next sync.
    if (!m_settings.contains(key) || m_settings.value(key) != value)
        m_settings.setValue(key, value);
}

int BaseRecord::retryCount()
{
    // Read from group BaseRecord whatever group the derived record has open.
    const QString open = m_settings.group();
    // With "UILayout" open, the key below would resolve to "UILayout/BaseRecord/RetryCount".
    // group() returns the whole prefix but endGroup() removes just one level, so this relies on a
    // record having at most one beginGroup() pending.
    if (!open.isEmpty())
        m_settings.endGroup();
    const int count = m_settings.value(QStringLiteral("BaseRecord/RetryCount"), 5).toInt();
    // The group is reopened because later accessors and the endGroup() in the derived destructor
    // depend on it.
    if (!open.isEmpty())
        m_settings.beginGroup(open);
    return count;
}

// ---- OperationRecord ----

OperationRecord::OperationRecord()
{
    m_settings.beginGroup(QStringLiteral("OperationRecord"));
}

OperationRecord::~OperationRecord()
{
    // Derived destructors run before the base members are destroyed, so m_settings is still alive
    // here.
    m_settings.endGroup();
}

// ---- UIRecord ----

UIRecord::UIRecord()
{
    m_settings.beginGroup(QStringLiteral("UILayout"));
}

UIRecord::~UIRecord()
{
    m_settings.endGroup();
}

QByteArray UIRecord::dockState()
{
    // With no layout stored this gives an empty array.
    return m_settings.value(keyOf("UIDockState")).toByteArray();
}

void UIRecord::setDockState(const QByteArray& state)
{
    m_settings.setValue(keyOf("UIDockState"), state);
}

QByteArray UIRecord::dockStateVideoAnalyz()
{
    return m_settings.value(keyOf("UIDockState_VideoAnalyz")).toByteArray();
}

void UIRecord::setDockStateVideoAnalyz(const QByteArray& state)
{
    m_settings.setValue(keyOf("UIDockState_VideoAnalyz"), state);
}

QByteArray UIRecord::dockStateUvcAnalyz()
{
    return m_settings.value(keyOf("UIUVCAnalyzDockState")).toByteArray();
}

void UIRecord::setDockStateUvcAnalyz(const QByteArray& state)
{
    m_settings.setValue(keyOf("UIUVCAnalyzDockState"), state);
}

int UIRecord::collectionType()
{
    return m_settings.value(keyOf("UICollectionType"), 1).toInt();
}

QString UIRecord::cusCollectionName()
{
    return m_settings.value(keyOf("UICusCollectionName"), QString()).toString();
}

void UIRecord::setCollection(int type, const QString& customName)
{
    // Both keys are written on each call, so an empty customName replaces the name left by an
    // earlier choice.
    m_settings.setValue(keyOf("UICollectionType"), type);
    m_settings.setValue(keyOf("UICusCollectionName"), customName);
}

int UIRecord::collectionId()
{
    // -2 is the answer when no id has been stored, so a caller cannot tell it from a stored -2.
    return m_settings.value(keyOf("UICollectionId"), -2).toInt();
}

void UIRecord::setCollectionId(int id)
{
    m_settings.setValue(keyOf("UICollectionId"), id);
}

QString UIRecord::materialLibCreateTime()
{
    // The fallback is the current time and is not saved. Until setMaterialLibCreateTime() is
    // called, each call can therefore answer a later time than the one before.
    return m_settings.value(keyOf("UIMaterialLibCreateTime"), nowText()).toString();
}

void UIRecord::setMaterialLibCreateTime(const QString& time)
{
    m_settings.setValue(keyOf("UIMaterialLibCreateTime"), time);
}

QString UIRecord::materialLibModifyTime()
{
    return m_settings.value(keyOf("UIMaterialLibModifyTime"), nowText()).toString();
}

void UIRecord::setMaterialLibModifyTime(const QString& time)
{
    m_settings.setValue(keyOf("UIMaterialLibModifyTime"), time);
}

QStringList UIRecord::localSearchPaths()
{
    // The setter stores one text, which QSettings quotes when it contains commas, so it reads back
    // as a single string. A line edited by hand without quotes arrives as a list; joining it again
    // brings both forms to the same split.
    const QVariant value = m_settings.value(keyOf("UILocalSearchPath"), writablePicturesDir());
    // The INI format itself splits an unquoted value at commas into a list.
    const QString joined = value.userType() == QMetaType::QStringList
                               ? value.toStringList().join(QLatin1Char(','))
                               : value.toString();
    // An empty value gives a list with one empty entry, not an empty list, and "a,,b" gives three
    // entries. A path that itself contains a comma comes back in pieces.
    return joined.split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

void UIRecord::setLocalSearchPath(const QString& joinedPaths)
{
    m_settings.setValue(keyOf("UILocalSearchPath"), joinedPaths);
}

QString UIRecord::localPreviewPath()
{
    return m_settings.value(keyOf("UILocalPreviewPath"), writablePicturesDir()).toString();
}

void UIRecord::setLocalPreviewPath(const QString& path)
{
    m_settings.setValue(keyOf("UILocalPreviewPath"), path);
}

bool UIRecord::selTabShowMode()
{
    return m_settings.value(keyOf("UISelTabShowMode"), true).toBool();
}

void UIRecord::setSelTabShowMode(bool mode)
{
    m_settings.setValue(keyOf("UISelTabShowMode"), mode);
}

int UIRecord::sortTime()
{
    return m_settings.value(keyOf("UISortTime"), 2).toInt();
}

void UIRecord::setSortTime(int sortTime)
{
    m_settings.setValue(keyOf("UISortTime"), sortTime);
}

int UIRecord::groupMode()
{
    return m_settings.value(keyOf("UIGroupMode"), 0).toInt();
}

void UIRecord::setGroupMode(int mode)
{
    m_settings.setValue(keyOf("UIGroupMode"), mode);
}

int UIRecord::sortMode()
{
    return m_settings.value(keyOf("UISortMode"), 0).toInt();
}

void UIRecord::setSortMode(int mode, int order)
{
    // The mode is stored even when it has no order key, and the order is then dropped: after
    // setSortMode(2, 0), sortMode() gives 2 but sortOrder(2) gives 1. Modes with a key keep
    // separate orders, so saving the name order leaves the time order alone.
    m_settings.setValue(keyOf("UISortMode"), mode);
    if (const char* key = sortOrderKey(mode))
        m_settings.setValue(keyOf(key), order);
}

int UIRecord::sortOrder(int mode)
{
    const char* key = sortOrderKey(mode);
    return key ? m_settings.value(keyOf(key), 1).toInt() : 1;
}

// ---- SuperpositionSetting ----

bool SuperpositionSetting::operator==(const SuperpositionSetting& other) const
{
    // A field added to the struct has to be added here as well as to superpositionSetting() and
    // setSuperpositionSetting(), or a change to it goes unnoticed or is not kept.
    return enable == other.enable && emissivity == other.emissivity && distance == other.distance &&
           envTemp == other.envTemp && ruleName == other.ruleName && ruleRes == other.ruleRes &&
           pseudoColorBar == other.pseudoColorBar && logo == other.logo;
}

// ---- UserDataRecord ----

UserDataRecord::UserDataRecord()
{
    m_settings.beginGroup(QStringLiteral("UserDataRecord"));
}

UserDataRecord::~UserDataRecord()
{
    m_settings.endGroup();
}

QString UserDataRecord::reportName()
{
    return m_settings.value(keyOf("ReportName"), QString()).toString();
}

void UserDataRecord::setReportName(const QString& name)
{
    m_settings.setValue(keyOf("ReportName"), name);
}

QString UserDataRecord::exportReportPath()
{
    return m_settings.value(keyOf("ExportReportPath"), QString()).toString();
}

void UserDataRecord::setExportReportPath(const QString& path)
{
    m_settings.setValue(keyOf("ExportReportPath"), path);
}

QString UserDataRecord::reportTitle()
{
    return m_settings.value(keyOf("ReportTitle"), QString()).toString();
}

void UserDataRecord::setReportTitle(const QString& title)
{
    m_settings.setValue(keyOf("ReportTitle"), title);
}

QString UserDataRecord::reporterName()
{
    return m_settings.value(keyOf("ReporterName"), QString()).toString();
}

void UserDataRecord::setReporterName(const QString& name)
{
    m_settings.setValue(keyOf("ReporterName"), name);
}

QString UserDataRecord::logoPath()
{
    return m_settings.value(keyOf("LogoPath"), QString()).toString();
}

void UserDataRecord::setLogoPath(const QString& path)
{
    m_settings.setValue(keyOf("LogoPath"), path);
}

int UserDataRecord::reportFormat()
{
    return m_settings.value(keyOf("ReportFormat"), 0).toInt();
}

void UserDataRecord::setReportFormat(int format)
{
    m_settings.setValue(keyOf("ReportFormat"), format);
}

QString UserDataRecord::exportTemplatePath()
{
    return m_settings.value(keyOf("ExportTemplatePath"), QString()).toString();
}

void UserDataRecord::setExportTemplatePath(const QString& path)
{
    m_settings.setValue(keyOf("ExportTemplatePath"), path);
}

QString UserDataRecord::importTemplatePath()
{
    return m_settings.value(keyOf("ImportTemplatePath"), QString()).toString();
}

void UserDataRecord::setImportTemplatePath(const QString& path)
{
    m_settings.setValue(keyOf("ImportTemplatePath"), path);
}

QString UserDataRecord::capPicturePath()
{
    // Building the locations group also fills its missing export defaults.
    LocationsSetting locations;
    // The default argument is evaluated on every call, so the locations object is built even when
    // a path is already stored.
    return m_settings.value(keyOf("CapPicturePath"), locations.capturesDir()).toString();
}

void UserDataRecord::setCapPicturePath(const QString& path)
{
    m_settings.setValue(keyOf("CapPicturePath"), path);
}

QString UserDataRecord::recVideoPath()
{
    LocationsSetting locations;
    return m_settings.value(keyOf("RecVideoPath"), locations.videoRecordingDir()).toString();
}

void UserDataRecord::setRecVideoPath(const QString& path)
{
    m_settings.setValue(keyOf("RecVideoPath"), path);
}

SuperpositionSetting UserDataRecord::superpositionSetting()
{
    SuperpositionSetting s;
    // The prefix reaches a subgroup without opening it, giving full keys such as
    // "UserDataRecord/SuperpositionSetting/Logo". The fallbacks come from the freshly built
    // struct, so its initialisers are the single place where the defaults are set.
    auto read = [this](const char* key, bool fallback) {
        return m_settings.value(QStringLiteral("SuperpositionSetting/") + QLatin1String(key), fallback).toBool();
    };
    s.enable = read("SuperpositionEnable", s.enable);
    // This key must stay spelled exactly as in the setter and in existing files; with another
    // spelling the stored choice would be lost and false returned.
    s.emissivity = read("Emissity", s.emissivity);
    s.distance = read("Distance", s.distance);
    s.envTemp = read("EnvTemp", s.envTemp);
    s.ruleName = read("RuleName", s.ruleName);
    s.ruleRes = read("RuleRes", s.ruleRes);
    s.pseudoColorBar = read("PseudoColorBar", s.pseudoColorBar);
    s.logo = read("Logo", s.logo);
    return s;
}

void UserDataRecord::setSuperpositionSetting(const SuperpositionSetting& s)
{
    // All fields are written, including those equal to their defaults. After one save, a changed
    // default in the struct no longer affects that file.
    auto write = [this](const char* key, bool value) {
        m_settings.setValue(QStringLiteral("SuperpositionSetting/") + QLatin1String(key), value);
    };
    write("SuperpositionEnable", s.enable);
    write("Emissity", s.emissivity);
    write("EnvTemp", s.envTemp);
    write("Distance", s.distance);
    write("RuleName", s.ruleName);
    write("RuleRes", s.ruleRes);
    write("Logo", s.logo);
    write("PseudoColorBar", s.pseudoColorBar);
}

// Looks for the underscore key first and then the older one: for row 3, column 4 it tries "3_4"
// and then "34". When neither exists, value is left untouched and false is returned.
bool UserDataRecord::readCellValue(const QString& prefix, int row, int column, QVariant& value)
{
    const QString key = prefix + cellNumber(row, column);
    if (m_settings.contains(key)) {
        value = m_settings.value(key);
        return true;
    }
    // Beyond single digits an older key could belong to another cell, so the fallback is skipped
    // there. The lower bounds keep negative positions away from it too.
    if (row >= 0 && row < 10 && column >= 0 && column < 10) {
        const QString oldKey = prefix + oldCellNumber(row, column);
        if (m_settings.contains(oldKey)) {
            value = m_settings.value(oldKey);
            return true;
        }
    }
    return false;
}

void UserDataRecord::coverPageTableCell(QString& text, bool& relevancy, QVariant& docPropertyId, int row, int column)
{
    // One variable serves all three reads and may still hold the previous result after a failed
    // one, so it is used only when readCellValue() returns true. The three parts are independent:
    // a cell with only its text stored changes only text.
    QVariant value;
    if (readCellValue(QLatin1String(kCellText), row, column, value))
        text = value.toString();
    if (readCellValue(QLatin1String(kCellRelevancy), row, column, value))
        relevancy = value.toBool();
    // INI files keep no type for plain numbers, so an integer id stored earlier can come back as
    // text once the file has been read again. Convert the value instead of testing its type.
    if (readCellValue(QLatin1String(kCellDocProperty), row, column, value))
        docPropertyId = value;
}

void UserDataRecord::setCoverPageTableCell(const QString& text, bool relevancy, const QVariant& docPropertyId,
                                           int row, int column)
{
    // Only the underscore form is written. An entry under the older key stays in the file, but the
    // new one hides it because it is looked up first.
    const QString number = cellNumber(row, column);
    m_settings.setValue(QLatin1String(kCellText) + number, text);
    m_settings.setValue(QLatin1String(kCellRelevancy) + number, relevancy);
    m_settings.setValue(QLatin1String(kCellDocProperty) + number, docPropertyId);
}

int UserDataRecord::uvcDeviceRotateAngle()
{
    // A stored text "90" reads as 90. A missing key gives 0 as well, the same answer as for text
    // that is not a number.
    return m_settings.value(keyOf("UvcDeviceRotateAngle"), 0).toInt();
}

void UserDataRecord::setUvcDeviceRotateAngle(const QString& angle)
{
    m_settings.setValue(keyOf("UvcDeviceRotateAngle"), angle);
}

int UserDataRecord::uvcDeviceFrameRateBaseOn()
{
    return m_settings.value(keyOf("UvcDeviceFrameRateBaseOn"), 0).toInt();
}

void UserDataRecord::setUvcDeviceFrameRateBaseOn(const QString& value)
{
    m_settings.setValue(keyOf("UvcDeviceFrameRateBaseOn"), value);
}

int UserDataRecord::uvcDeviceFrameRateClientSetting()
{
    return m_settings.value(keyOf("UvcDeviceFrameRateClientSetting"), 0).toInt();
}

void UserDataRecord::setUvcDeviceFrameRateClientSetting(const QString& value)
{
    m_settings.setValue(keyOf("UvcDeviceFrameRateClientSetting"), value);
}
