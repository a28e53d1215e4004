#include "core/settings/basesetting.h"
#include "tests/core/core_test_environment.h"
#include "tests/fixtures/core_qt_print.h"

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <memory>

namespace {

ReportTemplateInfo sampleTemplate()
{
    ReportTemplateInfo info;
    info.coverName = QStringLiteral("Cover A");
    info.contentTemplates.insert(3, QStringLiteral("x"));
    info.contentTemplates.insert(1, QStringLiteral("y"));
    info.withSummary = true;
    info.withAppendix = false;
    info.notRemembered = true;
    info.reserved = false;
    return info;
}

ReportDocumentHeaderInfo sampleHeader()
{
    ReportDocumentHeaderInfo header;
    header.left = {true, false, QString(), QString::fromUtf8("Prüfbericht\nZeile 2")};
    header.centre = {true, true, QStringLiteral("logo.png"), QString()};
    header.right = {false, false, QString(), QString::fromUtf8("热像报告 №7")};
    return header;
}

} // namespace

using SettingsTest = CoreSettingsTest;

TEST_F(SettingsTest, EmptyStoreUnitsAndResetDefault)
{
    {
        InternationalSetting s;
        EXPECT_EQ(s.tempUnit(), InternationalSetting::Celsius);
        EXPECT_EQ(s.lengthUnit(), InternationalSetting::Metre);
        EXPECT_EQ(s.areaUnit(), InternationalSetting::SquareMillimetre);
        EXPECT_EQ(s.tempRangeRelev(), InternationalSetting::TargetHighLowTemp);
        EXPECT_EQ(s.language(), QLocale().language());
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        InternationalSetting s;
        EXPECT_TRUE(s.resetDefault());
    }
    InternationalSetting s;
    EXPECT_EQ(s.areaUnit(), InternationalSetting::SquareMetre);
    EXPECT_EQ(s.language(), QLocale::system().language());
    EXPECT_EQ(s.script(), QLocale::system().script());
    EXPECT_EQ(QLocale().language(), QLocale::system().language());
    EXPECT_EQ(s.tempRangeRelev(), InternationalSetting::TargetHighLowTemp);
}

TEST_F(SettingsTest, UnitsAndLanguageRoundTrip)
{
    {
        InternationalSetting s;
        EXPECT_TRUE(s.setTempUnit(InternationalSetting::Fahrenheit));
        EXPECT_TRUE(s.setLengthUnit(InternationalSetting::Foot));
        EXPECT_TRUE(s.setAreaUnit(InternationalSetting::SquareFoot));
        EXPECT_TRUE(s.setTempRangeRelev(InternationalSetting::CameraTempRange));
        EXPECT_TRUE(s.setLanguage(QLocale::Chinese, QLocale::TraditionalHanScript));
    }
    InternationalSetting s;
    EXPECT_EQ(s.tempUnit(), InternationalSetting::Fahrenheit);
    EXPECT_EQ(s.lengthUnit(), InternationalSetting::Foot);
    EXPECT_EQ(s.areaUnit(), InternationalSetting::SquareFoot);
    EXPECT_EQ(s.tempRangeRelev(), InternationalSetting::CameraTempRange);
    EXPECT_EQ(s.language(), QLocale::Chinese);
    EXPECT_EQ(s.script(), QLocale::TraditionalHanScript);
    // Stored under the group's own keys.
    QSettings store;
    EXPECT_EQ(store.value(QStringLiteral("international/tempUnit")).toInt(), 2);
    EXPECT_EQ(store.value(QStringLiteral("international/LengthUnit")).toInt(), 1);
}

TEST(DefaultScript, ChineseWithoutScriptFollowsTheCountry)
{
    struct Case
    {
        QLocale::Language language;
        QLocale::Script script;
        QLocale::Country country;
        int expected;
    };
    const Case cases[] = {
        {QLocale::Chinese, QLocale::AnyScript, QLocale::China, 5},
        {QLocale::Chinese, QLocale::AnyScript, QLocale::Singapore, 5},
        {QLocale::Chinese, QLocale::AnyScript, QLocale::Taiwan, 6},
        {QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::China, 6},
        {QLocale::English, QLocale::AnyScript, QLocale::UnitedStates, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(defaultScriptFor(c.language, c.script, c.country)), c.expected)
            << c.language << "/" << c.script << "/" << c.country;
}

TEST_F(SettingsTest, DefaultLocaleForLanguages)
{
    struct Case
    {
        QLocale::Language language;
        QLocale::Script script;
        const char* name;
    };
    const Case cases[] = {
        {QLocale::German, QLocale::AnyScript, "de_DE"},
        {QLocale::Chinese, QLocale::AnyScript, "zh_CN"},
        {QLocale::NorwegianBokmal, QLocale::AnyScript, "nb_NO"},
        {QLocale::Greek, QLocale::GreekScript, "en_US"},
        {QLocale::Japanese, QLocale::AnyScript, "ja_JP"},
        {QLocale::Dutch, QLocale::AnyScript, "nl_NL"},
    };
    for (const Case& c : cases) {
        InternationalSetting::setDefaultLocale(c.language, c.script);
        EXPECT_EQ(QLocale().name(), QString::fromLatin1(c.name)) << c.name;
    }
    InternationalSetting::setDefaultLocale(QLocale::Greek, QLocale::GreekScript);
    EXPECT_EQ(QLocale().script(), QLocale::LatinScript);

    const QStringList languages = InternationalSetting::supportedLanguages();
    ASSERT_EQ(languages.size(), 21);
    EXPECT_EQ(languages.first(), QStringLiteral("English"));
    EXPECT_EQ(languages.last(), QStringLiteral("Dutch"));
    EXPECT_EQ(languages.at(18), QLocale::languageToString(QLocale::NorwegianBokmal));
    for (QLocale::Language language : InternationalSetting::supportedLanguageCodes())
        EXPECT_NE(InternationalSetting::countryForLanguage(language), QLocale::AnyCountry);

    InternationalSetting::installDefaultLocale(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(InternationalSetting::defaultLocale().name(), QStringLiteral("fr_FR"));
    EXPECT_NE(InternationalSetting::systemLocaleCodec(), nullptr);
}

TEST_F(SettingsTest, ReportTemplateDefaultRoundTripAndUnconvertibleValue)
{
    {
        AccessibilitySetting s;
        const ReportTemplateInfo info = s.reportTemplate();
        EXPECT_EQ(info.coverName, QStringLiteral("Default"));
        EXPECT_EQ(info.contentTemplates, (QMap<int, QString>{{1, QStringLiteral("DoubleRadioAndCommon")}}));
        EXPECT_TRUE(info.withSummary && info.withAppendix && info.notRemembered && info.reserved);
        EXPECT_TRUE(s.setReportTemplate(sampleTemplate()));
    }
    {
        QSettings store;
        store.sync();
        EXPECT_EQ(store.status(), QSettings::NoError);
        QFile file(store.fileName());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("reportTemplate=@Variant("));
    }
    {
        AccessibilitySetting s;
        EXPECT_EQ(s.reportTemplate(), sampleTemplate());
    }
    QSettings().setValue(QStringLiteral("accessibility/reportTemplate"), QStringLiteral("abc"));
    AccessibilitySetting s;
    EXPECT_EQ(s.reportTemplate(), ReportTemplateInfo());
}

TEST(ReportTemplateInfoStream, MapIsWrittenFromTheGreatestKeyDown)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << sampleTemplate();
    }
    QDataStream in(bytes);
    QString name;
    quint32 count = 0;
    qint32 firstKey = 0;
    QString firstValue;
    in >> name >> count >> firstKey >> firstValue;
    EXPECT_EQ(name, QStringLiteral("Cover A"));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(firstKey, 3);
    EXPECT_EQ(firstValue, QStringLiteral("x"));
    // The four flags close the record, one byte each.
    EXPECT_EQ(bytes.right(4), QByteArray("\x01\x00\x01\x00", 4));

    // A cut stream yields an empty record.
    ReportTemplateInfo read = sampleTemplate();
    QDataStream cut(bytes.left(bytes.size() - 2));
    cut >> read;
    EXPECT_EQ(read, ReportTemplateInfo());
}

TEST_F(SettingsTest, AliasNameResolvesToTheTemplateRecord)
{
    AccessibilitySetting s;
    const int id = QMetaType::type("ReportTemplateSelection");
    EXPECT_EQ(id, qMetaTypeId<ReportTemplateInfo>());
    EXPECT_EQ(QMetaType::type("ReportDocumentHeaderInfo"), qMetaTypeId<ReportDocumentHeaderInfo>());
    AccessibilitySetting again; // registering twice changes nothing
    EXPECT_EQ(QMetaType::type("ReportTemplateSelection"), id);
}

TEST_F(SettingsTest, DocumentHeaderRoundTripWithNonAsciiTexts)
{
    {
        AccessibilitySetting s;
        EXPECT_EQ(s.reportDocumentHeader(), ReportDocumentHeaderInfo());
        s.setReportDocumentHeader(sampleHeader());
    }
    {
        AccessibilitySetting s;
        EXPECT_EQ(s.reportDocumentHeader(), sampleHeader());
        EXPECT_EQ(s.reportDocumentHeader().right.text, QString::fromUtf8("热像报告 №7"));
    }
    QSettings().setValue(QStringLiteral("accessibility/reportDocumentHeader"), 17);
    AccessibilitySetting s;
    EXPECT_EQ(s.reportDocumentHeader(), ReportDocumentHeaderInfo());
}

TEST_F(SettingsTest, AccessibilityDefaultsAndReset)
{
    AccessibilitySetting s;
    EXPECT_EQ(s.ruleDispOpt(), 5);
    EXPECT_EQ(s.ruleShowPos(), 0);
    EXPECT_EQ(s.ruleColor(), 0u);
    EXPECT_EQ(s.ruleAlarmColor(), QColor(255, 0, 0));
    s.setRuleDispOpt(2);
    s.setRuleColor(0x00ff00u);
    EXPECT_TRUE(s.setRuleAlarmColor(QColor(0, 0, 255)));
    QSettings().setValue(QStringLiteral("accessibility/ruleShowPos"), 4);
    EXPECT_EQ(s.ruleShowPos(), 4);
    s.clearRuleShowPos();
    EXPECT_EQ(s.ruleShowPos(), 0);
    EXPECT_EQ(s.ruleColor(), 0x00ff00u);
    EXPECT_TRUE(s.resetDefault());
    EXPECT_EQ(s.ruleDispOpt(), 5);
    EXPECT_EQ(s.ruleAlarmColor(), QColor(255, 0, 0));
    EXPECT_EQ(s.ruleColor(), 0x00ff00u); // not part of the reset
}

TEST(WrapWindowRect, SignedRemainderByTheScreensArea)
{
    const QList<QSize> one = {QSize(1920, 1080)};
    EXPECT_EQ(wrapWindowRect(QRect(2500, -5, 800, 600), one), QRect(581, -5, 800, 600));
    EXPECT_EQ(wrapWindowRect(QRect(100, 2200, 800, 600), one).y(), 40);
    const QList<QSize> two = {QSize(1920, 1080), QSize(1280, 1024)};
    EXPECT_EQ(wrapWindowRect(QRect(3300, 10, 10, 10), two).x(), 101);   // divisor 3199
    EXPECT_EQ(wrapWindowRect(QRect(-3300, 10, 10, 10), two).x(), -101);
    EXPECT_EQ(wrapWindowRect(QRect(3198, 1079, 10, 10), two).topLeft(), QPoint(3198, 1079));
    // No usable divisor: the point is kept.
    EXPECT_EQ(wrapWindowRect(QRect(70, 80, 10, 10), {}).topLeft(), QPoint(70, 80));
    EXPECT_EQ(wrapWindowRect(QRect(70, 80, 10, 10), {QSize(1, 1)}).topLeft(), QPoint(70, 0));
}

TEST_F(SettingsTest, AppearanceGeometryDocksAndState)
{
    AppearanceSetting s;
    for (const QRect& dock : {s.analyResDockGeometry(), s.paramSetDockGeometry(), s.picInfoDockGeometry()}) {
        EXPECT_EQ(dock.topLeft(), QPoint(0, 0));
        EXPECT_EQ(dock.size(), QSize(-1, -1));
    }
    s.setParamSetDockGeometry(QRect(10, 20, 300, 400));
    EXPECT_EQ(s.paramSetDockGeometry(), QRect(10, 20, 300, 400));

    ASSERT_FALSE(QGuiApplication::screens().isEmpty());
    const QRect screen = QGuiApplication::screens().first()->geometry();
    const QRect window = s.mainWindowGeometry();
    EXPECT_EQ(window.size(), QSize(1280, 800).boundedTo(screen.size()));
    EXPECT_EQ(window.center(), screen.center());

    s.setMainWindowGeometry(QRect(40, 50, 640, 480));
    EXPECT_EQ(s.mainWindowGeometry(), QRect(40, 50, 640, 480));

    EXPECT_TRUE(s.appOpened());
    s.setAppOpened(false);
    EXPECT_FALSE(s.appOpened());
    EXPECT_TRUE(s.dockState().isEmpty());
    s.setDockStateUvcAnalyz(QByteArray("\x00\x01uvc", 5));
    EXPECT_EQ(s.dockStateUvcAnalyz(), QByteArray("\x00\x01uvc", 5));
    EXPECT_TRUE(s.dockStateVideoAnalyz().isEmpty());
    EXPECT_EQ(s.skin(), QStringLiteral("QestaGUIToolKitBlackRedSkin"));
    EXPECT_FALSE(AppearanceSetting::softwareIcon().isNull());
}

TEST_F(SettingsTest, FontKeepsTheFamilyNamesOfTheLanguage)
{
    {
        InternationalSetting().setLanguage(QLocale::English, QLocale::LatinScript);
        const QFont font = AppearanceSetting().font();
        EXPECT_EQ(font.family(), QStringLiteral("Segoe UI"));
        EXPECT_EQ(font.pointSize(), 9);
        EXPECT_EQ(font.styleHint(), QFont::SansSerif);
        EXPECT_EQ(font.styleStrategy(), QFont::PreferAntialias);
    }
    InternationalSetting().setLanguage(QLocale::Chinese, QLocale::SimplifiedHanScript);
    EXPECT_EQ(AppearanceSetting().font().family(), QStringLiteral("Microsoft YaHei"));

    QFont stored(QStringLiteral("DejaVu Serif"), 14);
    QSettings().setValue(QStringLiteral("appearance/font"), stored);
    EXPECT_EQ(AppearanceSetting().font(), stored);
    QSettings().setValue(QStringLiteral("appearance/font"), QStringLiteral("DejaVu Sans,12,-1,5,75,0,0,0,0,0"));
    EXPECT_EQ(AppearanceSetting().font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(AppearanceSetting().font().pointSize(), 12);
    for (const QVariant& notAFont : {QVariant(17), QVariant(QStringLiteral("a,b,c,d")), QVariant(QPoint(1, 2))}) {
        QSettings().setValue(QStringLiteral("appearance/font"), notAFont);
        EXPECT_EQ(AppearanceSetting().font(), QFont()) << notAFont.toString().toStdString();
    }
}

TEST(SoftwareIdentity, VersionBuildTimeDatabaseVersionAndFolder)
{
    EXPECT_EQ(softwareVersionNumber().mid(1, 5), QStringLiteral(CALIDREX_CONFIGURED_VERSION));
    EXPECT_EQ(softwareVersionAndBuildTime(), softwareVersionNumber() + " " + softwareBuildTime());
    EXPECT_EQ(currentDatabaseVersion(), QStringLiteral("1.4"));
    EXPECT_EQ(executableDir(), QCoreApplication::applicationDirPath());
}
