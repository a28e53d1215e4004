// Typed access to the user's settings in the platform's native store (on Linux an INI file
// ~/.config/<organisation>/<application>.conf), one group object per use. Also the small
// free functions that report the software's identity.
#pragma once

#include "core/settings/reportdocumentheaderinfo.h"
#include "core/settings/reporttemplateinfo.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QStringList>

class QTextCodec;

class BaseSetting
{
public:
    BaseSetting();
    virtual ~BaseSetting();
    // Writes the group's defaults; the base writes nothing.
    virtual bool resetDefault();

    BaseSetting(const BaseSetting&) = delete;
    BaseSetting& operator=(const BaseSetting&) = delete;

protected:
    QSettings m_settings;
};

class AccessibilitySetting : public BaseSetting
{
public:
    static constexpr const char* kTemplateUseOption = "templateUseOption"; // declared, unused

    // Opens the group and registers the two record types with their stream operators.
    AccessibilitySetting();
    ~AccessibilitySetting() override;
    bool resetDefault() override;

    int ruleDispOpt();
    bool setRuleDispOpt(int option);
    int ruleShowPos();
    bool clearRuleShowPos();
    ReportTemplateInfo reportTemplate();
    bool setReportTemplate(const ReportTemplateInfo& info);
    uint ruleColor();
    bool setRuleColor(uint rgb);
    QColor ruleAlarmColor();
    bool setRuleAlarmColor(const QColor& color);
    ReportDocumentHeaderInfo reportDocumentHeader();
    bool setReportDocumentHeader(const ReportDocumentHeaderInfo& info);

    // The value an absent reportTemplate key reads as.
    static ReportTemplateInfo defaultReportTemplate();
    // Registers "ReportTemplateInfo" (alias "ReportTemplateSelection", which carries the
    // stream operators) and "ReportDocumentHeaderInfo"; repeating it changes nothing.
    static void registerRecordTypes();
};

class AppearanceSetting : public BaseSetting
{
public:
    AppearanceSetting();
    ~AppearanceSetting() override;
    bool resetDefault() override;

    // Default: "Microsoft YaHei" for Chinese, else "Segoe UI", 9 points, sans-serif,
    // antialiased. The names stay; rendering falls back through the font substitutes.
    QFont font();
    static QFont defaultFont(int language);
    QString skin();

    // The stored main window rectangle with its point wrapped into the screens' area.
    QRect mainWindowGeometry();
    bool setMainWindowGeometry(const QRect& rect);

    QByteArray dockState();
    bool setDockState(const QByteArray& state);
    QByteArray dockStateVideoAnalyz();
    bool setDockStateVideoAnalyz(const QByteArray& state);
    QByteArray dockStateUvcAnalyz();
    bool setDockStateUvcAnalyz(const QByteArray& state);
    bool appOpened();
    bool setAppOpened(bool opened);

    QRect analyResDockGeometry();
    bool setAnalyResDockGeometry(const QRect& rect);
    QRect paramSetDockGeometry();
    bool setParamSetDockGeometry(const QRect& rect);
    QRect picInfoDockGeometry();
    bool setPicInfoDockGeometry(const QRect& rect);

    QByteArray widowsGeomerty();
    bool setWidowsGeomerty(const QByteArray& geometry);

    static QIcon softwareIcon();

private:
    QRect readGeometry(const char* posKey, const char* sizeKey, const QRect& fallback);
    bool writeGeometry(const char* posKey, const char* sizeKey, const QRect& rect);
};

class InternationalSetting : public BaseSetting
{
public:
    enum TempUnitEnum { Celsius = 0, Kelvin = 1, Fahrenheit = 2 };
    enum MetricSystemEnum { Metre = 0, Foot = 1, Millimetre = 2 };
    enum AreaUnitEnum { SquareMillimetre = 0, SquareMetre = 1, SquareFoot = 2 };
    enum TempRangeRelevanceEnum { CameraTempRange = 0, TargetHighLowTemp = 1 };

    InternationalSetting();
    ~InternationalSetting() override;
    // Installs the system locale as default, writes its language and script, then
    // LengthUnit 0, tempUnit 0, tempRangeRelev 1, AreaUnit 1.
    bool resetDefault() override;

    QLocale::Language language();
    QLocale::Script script();
    bool setLanguage(QLocale::Language language, QLocale::Script script);
    TempUnitEnum tempUnit();
    bool setTempUnit(TempUnitEnum unit);
    MetricSystemEnum lengthUnit();
    bool setLengthUnit(MetricSystemEnum unit);
    AreaUnitEnum areaUnit();
    bool setAreaUnit(AreaUnitEnum unit);
    TempRangeRelevanceEnum tempRangeRelev();
    bool setTempRangeRelev(TempRangeRelevanceEnum relevance);

    // Installs the locale of the language with its country (English, United States for a
    // language outside the table, whose script is then ignored) as the process default.
    static void setDefaultLocale(QLocale::Language language, QLocale::Script script);
    // The country setDefaultLocale pairs with a language; AnyCountry outside the table.
    static QLocale::Country countryForLanguage(QLocale::Language language);
    // Display names of the 21 languages offered, English first.
    static QStringList supportedLanguages();
    static QList<QLocale::Language> supportedLanguageCodes();

    // Thin locale wrappers.
    static QLocale defaultLocale();
    static void installDefaultLocale(const QLocale& locale);
    static QTextCodec* systemLocaleCodec();
};

// The script an unset "script" key reads as for a locale: a Chinese locale without a
// script gets simplified Han in China and Singapore, traditional Han elsewhere.
QLocale::Script defaultScriptFor(QLocale::Language language, QLocale::Script script, QLocale::Country country);

// Wraps a stored window rectangle into the area of the screens: x becomes the signed
// remainder of x by W (sum of the widths - 1), y that of y by H (the largest height). A
// divisor <= 0 (no screens, or a screen one pixel wide) leaves the coordinate unchanged.
QRect wrapWindowRect(const QRect& rect, const QList<QSize>& screenSizes);

QString softwareVersionNumber();
QString softwareBuildTime();
QString softwareVersionAndBuildTime();
// The material database schema version this program writes.
QString currentDatabaseVersion();
// Folder of the running executable, without a trailing separator.
QString executableDir();

Q_DECLARE_METATYPE(InternationalSetting::TempUnitEnum)
Q_DECLARE_METATYPE(InternationalSetting::MetricSystemEnum)
Q_DECLARE_METATYPE(InternationalSetting::AreaUnitEnum)
Q_DECLARE_METATYPE(InternationalSetting::TempRangeRelevanceEnum)
