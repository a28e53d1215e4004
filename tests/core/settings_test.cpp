/*
 * Checks the persistent settings through their classes, through a plain QSettings on the same
 * store and, at the end, through separate child processes. A typical test writes with one settings
 * object, lets it go out of scope and reads with another, so that values have to pass through the
 * store. The report records are also checked at the level of their QDataStream bytes, including
 * truncated and oversized texts. Values that cannot be converted must read as defaults. Several
 * tests change the process-wide default QLocale, which the language settings both read and
 * replace.
 */
#include "core/settings/basesetting.h"
#include "tests/core/core_test_environment.h"
#include "tests/fixtures/core_qt_print.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// The flags alternate, so swapping two neighbours would show. The map keys are inserted out of
// order, but QMap sorts them.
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

// The three parts mix set and unset flags, null strings, a line break and non-ASCII text, so that
// an error in the encoding or the field order shows up.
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
        // With nothing stored, the language comes from the default locale.
        EXPECT_EQ(s.language(), QLocale().language());
    }
    // An explicit German default makes it visible that the reset puts the system locale in its
    // place, except on a system that is itself German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        InternationalSetting s;
        EXPECT_TRUE(s.resetDefault());
    }
    InternationalSetting s;
    // This differs from the empty store, which reads as square millimetres: the reset gives square
    // metres.
    EXPECT_EQ(s.areaUnit(), InternationalSetting::SquareMetre);
    EXPECT_EQ(s.language(), QLocale::system().language());
    EXPECT_EQ(s.script(), QLocale::system().script());
    // The reset also replaces the default locale of the process, not just the stored language.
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
    // A second object, made after the first is gone, has to get the values from the store.
    InternationalSetting s;
    EXPECT_EQ(s.tempUnit(), InternationalSetting::Fahrenheit);
    EXPECT_EQ(s.lengthUnit(), InternationalSetting::Foot);
    EXPECT_EQ(s.areaUnit(), InternationalSetting::SquareFoot);
    EXPECT_EQ(s.tempRangeRelev(), InternationalSetting::CameraTempRange);
    EXPECT_EQ(s.language(), QLocale::Chinese);
    EXPECT_EQ(s.script(), QLocale::TraditionalHanScript);
    // Stored under the group's own keys.
    QSettings store;
    // The enumerators are stored as plain numbers, so renumbering them would change the meaning of
    // existing stores. The two keys differ in the case of their first letter, which counts
    // wherever QSettings keys are case-sensitive.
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
    // The expected numbers are QLocale::Script values: 5 is simplified Han, 6 traditional Han and
    // 0 AnyScript. An explicit script wins over the country, and a language other than Chinese
    // keeps AnyScript.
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
    // Greek is not among the supported languages and falls back to en_US; the others get one fixed
    // country each.
    const Case cases[] = {
        {QLocale::German, QLocale::AnyScript, "de_DE"},
        {QLocale::Chinese, QLocale::AnyScript, "zh_CN"},
        {QLocale::NorwegianBokmal, QLocale::AnyScript, "nb_NO"},
        {QLocale::Greek, QLocale::GreekScript, "en_US"},
        {QLocale::Japanese, QLocale::AnyScript, "ja_JP"},
        {QLocale::Dutch, QLocale::AnyScript, "nl_NL"},
    };
    for (const Case& c : cases) {
        // This replaces the default locale of the whole process, so each round overwrites the one
        // before.
        InternationalSetting::setDefaultLocale(c.language, c.script);
        EXPECT_EQ(QLocale().name(), QString::fromLatin1(c.name)) << c.name;
    }
    InternationalSetting::setDefaultLocale(QLocale::Greek, QLocale::GreekScript);
    // The fallback does not keep the requested Greek script.
    EXPECT_EQ(QLocale().script(), QLocale::LatinScript);

    const QStringList languages = InternationalSetting::supportedLanguages();
    // Fatal on a mismatch, because the list is indexed below.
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
        // Read before anything is stored, so this is the built-in default, with one content
        // template under key 1.
        const ReportTemplateInfo info = s.reportTemplate();
        EXPECT_EQ(info.coverName, QStringLiteral("Default"));
        EXPECT_EQ(info.contentTemplates, (QMap<int, QString>{{1, QStringLiteral("DoubleRadioAndCommon")}}));
        EXPECT_TRUE(info.withSummary && info.withAppendix && info.notRemembered && info.reserved);
        EXPECT_TRUE(s.setReportTemplate(sampleTemplate()));
    }
    {
        QSettings store;
        // Pending changes are flushed first, because the file is then read directly, past
        // QSettings.
        store.sync();
        EXPECT_EQ(store.status(), QSettings::NoError);
        QFile file(store.fileName());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // QSettings writes a value of a custom type as a serialised @Variant entry, which needs
        // the stream operators of the record to be registered.
        EXPECT_TRUE(file.readAll().contains("reportTemplate=@Variant("));
    }
    {
        AccessibilitySetting s;
        EXPECT_EQ(s.reportTemplate(), sampleTemplate());
    }
    // A value of another type reads as the default (no template chosen would leave the
    // report without content).
    QSettings().setValue(QStringLiteral("accessibility/reportTemplate"), QStringLiteral("abc"));
    // The stored text cannot be converted to the record, and the getter must not return a record
    // without content.
    AccessibilitySetting s;
    EXPECT_EQ(s.reportTemplate(), AccessibilitySetting::defaultReportTemplate());
}

TEST(ReportTemplateInfoStream, MapIsWrittenFromTheGreatestKeyDown)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << sampleTemplate();
    }
    // Reading the fields one by one fixes the byte layout independently of the record's own
    // reader: cover text, entry count, then key and text of each entry.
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
    // Two bytes short means that the last two flags are missing. The target is filled beforehand,
    // so the check shows that the whole record is cleared and not left half read.
    QDataStream cut(bytes.left(bytes.size() - 2));
    cut >> read;
    EXPECT_EQ(read, ReportTemplateInfo());
}

// The record readers check a text's claimed byte count against what is left before reading
// it. Each stream below is read by the record reader and, field by field, by the toolkit's
// own readers: records and statuses must agree, the claimed counts included.
TEST(ReportTemplateInfoStream, ClaimedTextLengthsReadAsTheToolkitReadsThem)
{
    struct Case
    {
        const char* name;
        QDataStream::ByteOrder order;
        std::function<void(QDataStream&)> write;
    };
    // QDataStream stores a QString as a byte count followed by UTF-16 data. The count is passed
    // separately here so that it can disagree with the bytes that follow; 4 stands for two
    // characters.
    const auto text = [](QDataStream& out, quint32 claimed, const QByteArray& utf16) {
        out << claimed;
        out.writeRawData(utf16.constData(), utf16.size());
    };
    // The size must be given, since the text starts with a zero byte and would otherwise be taken
    // as empty.
    const QByteArray ab("\0a\0b", 4);
    const Case cases[] = {
        {"cover claims a byte more than is left", QDataStream::BigEndian,
         [&](QDataStream& o) { text(o, 9, ab + QByteArray("\0\0\0\0", 4)); }},
        {"cover claims exactly what is left", QDataStream::BigEndian,
         [&](QDataStream& o) { text(o, 4, ab); o << quint32(0) << quint8(1) << quint8(0) << quint8(1) << quint8(0); }},
        {"null cover and a map with a repeated key", QDataStream::BigEndian,
         [&](QDataStream& o) {
             // The count 0xFFFFFFFF marks a null string, as opposed to an empty one with count 0.
             o << quint32(0xFFFFFFFFu) << quint32(3) << qint32(2);
             text(o, 4, ab);
             // Key 2 appears a second time with another text, so the record reader has to treat
             // duplicates as the toolkit's map reader does.
             o << qint32(2);
             text(o, 2, QByteArray("\0c", 2));
             o << qint32(1);
             text(o, 0, {});
             o << quint8(0) << quint8(1) << quint8(0) << quint8(0);
         }},
        {"map text claims two gigabytes", QDataStream::BigEndian,
         [&](QDataStream& o) { text(o, 4, ab); o << quint32(1) << qint32(1); text(o, 0x80000000u, ab); }},
        {"little-endian stream whose count fits", QDataStream::LittleEndian,
         [&](QDataStream& o) {
             // Numbers follow the byte order of the stream but raw data does not, so the character
             // is spelled low byte first. In the last case the claimed 0x01000000 is stored as 00
             // 00 00 01, which would look like a single byte if the check ignored the byte order.
             o << quint32(2);
             o.writeRawData("a\0", 2);
             o << quint32(0) << quint8(1) << quint8(1) << quint8(1) << quint8(1);
         }},
        {"little-endian stream claiming more", QDataStream::LittleEndian,
         [&](QDataStream& o) { o << quint32(0x01000000u); o.writeRawData("a\0", 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // The order is set before writing and again on both readers, because it is not part of
            // the bytes.
            out.setByteOrder(c.order);
            c.write(out);
        }
        QDataStream in(bytes);
        in.setByteOrder(c.order);
        ReportTemplateInfo read;
        in >> read;

        QDataStream ref(bytes);
        ref.setByteOrder(c.order);
        ReportTemplateInfo expected;
        // The fields must be read in the order in which the record is written, or the reference
        // would go out of step.
        ref >> expected.coverName >> expected.contentTemplates >> expected.withSummary >> expected.withAppendix >>
            expected.notRemembered >> expected.reserved;
        // The toolkit's readers leave the fields read before the failure filled in, whereas the
        // record reader returns an empty record, so the reference is cleared to match.
        if (ref.status() != QDataStream::Ok)
            expected = ReportTemplateInfo();
        EXPECT_EQ(in.status(), ref.status());
        EXPECT_EQ(read, expected);
        // QString compares null and empty as equal, so nullness needs a check of its own.
        EXPECT_EQ(read.coverName.isNull(), expected.coverName.isNull());
        EXPECT_EQ(read.contentTemplates.size(), expected.contentTemplates.size());
        // The order of the values matters when a key occurs twice.
        EXPECT_EQ(read.contentTemplates.values(), expected.contentTemplates.values());
    }

    // The header record's texts go through the same check: the last one written ends the
    // stream exactly and reads back, one that claims more than is left fails the record.
    QByteArray whole;
    {
        QDataStream out(&whole, QIODevice::WriteOnly);
        out << sampleHeader();
    }
    QDataStream back(whole);
    ReportDocumentHeaderInfo again;
    back >> again;
    EXPECT_EQ(back.status(), QDataStream::Ok);
    EXPECT_EQ(again, sampleHeader());

    QByteArray header;
    {
        QDataStream out(&header, QIODevice::WriteOnly);
        // The first part starts with two flags and a complete text. Its second text then claims
        // almost two gigabytes with nothing behind it.
        out << false << true;
        text(out, 4, ab);
        out << quint32(0x7FFFFFF0u);
    }
    QDataStream in(header);
    ReportDocumentHeaderInfo read;
    in >> read;
    EXPECT_EQ(in.status(), QDataStream::ReadPastEnd);
    // The flags and the text that were read correctly are discarded as well.
    EXPECT_EQ(read, ReportDocumentHeaderInfo());
}

TEST_F(SettingsTest, AliasNameResolvesToTheTemplateRecord)
{
    // Constructing the settings object registers the record types by name, so it must come before
    // the lookups.
    AccessibilitySetting s;
    // Both names must lead to one type id, so that a record stored under the alias is read by the
    // same stream operators.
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
        // With nothing stored, the header is the empty record.
        EXPECT_EQ(s.reportDocumentHeader(), ReportDocumentHeaderInfo());
        s.setReportDocumentHeader(sampleHeader());
    }
    {
        AccessibilitySetting s;
        EXPECT_EQ(s.reportDocumentHeader(), sampleHeader());
        EXPECT_EQ(s.reportDocumentHeader().right.text, QString::fromUtf8("热像报告 №7"));
    }
    // A number cannot be converted to the header record, so the getter falls back to the empty
    // one.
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
    // Written past the settings object, yet its next read sees the value: the getter asks the
    // store again and does not keep its own copy.
    QSettings().setValue(QStringLiteral("accessibility/ruleShowPos"), 4);
    EXPECT_EQ(s.ruleShowPos(), 4);
    // Clearing affects this one key; the rule colour set above stays.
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
    // The horizontal divisor is the total width less one: 2500 % 1919 = 581. Vertically 2200 %
    // 1080 = 40. The size of the rectangle is kept.
    const QList<QSize> one = {QSize(1920, 1080)};
    EXPECT_EQ(wrapWindowRect(QRect(2500, -5, 800, 600), one), QRect(581, -5, 800, 600));
    EXPECT_EQ(wrapWindowRect(QRect(100, 2200, 800, 600), one).y(), 40);
    const QList<QSize> two = {QSize(1920, 1080), QSize(1280, 1024)};
    // The widths of both screens are added: 1920 + 1280 - 1 = 3199 and 3300 % 3199 = 101. The
    // remainder takes the sign of the coordinate, so -3300 gives -101.
    EXPECT_EQ(wrapWindowRect(QRect(3300, 10, 10, 10), two).x(), 101);   // divisor 3199
    EXPECT_EQ(wrapWindowRect(QRect(-3300, 10, 10, 10), two).x(), -101);
    EXPECT_EQ(wrapWindowRect(QRect(3198, 1079, 10, 10), two).topLeft(), QPoint(3198, 1079));
    // No usable divisor: the point is kept.
    EXPECT_EQ(wrapWindowRect(QRect(70, 80, 10, 10), {}).topLeft(), QPoint(70, 80));
    // A width of 1 makes the horizontal divisor 0, so x is kept, while y becomes 80 % 1 = 0.
    EXPECT_EQ(wrapWindowRect(QRect(70, 80, 10, 10), {QSize(1, 1)}).topLeft(), QPoint(70, 0));
}

TEST_F(SettingsTest, AppearanceGeometryDocksAndState)
{
    AppearanceSetting s;
    // An unset dock has the size -1 x -1, which is not the same as a default QRect with its size 0
    // x 0.
    for (const QRect& dock : {s.analyResDockGeometry(), s.paramSetDockGeometry(), s.picInfoDockGeometry()}) {
        EXPECT_EQ(dock.topLeft(), QPoint(0, 0));
        EXPECT_EQ(dock.size(), QSize(-1, -1));
    }
    s.setParamSetDockGeometry(QRect(10, 20, 300, 400));
    EXPECT_EQ(s.paramSetDockGeometry(), QRect(10, 20, 300, 400));

    // Fatal on an empty list, because first() needs at least one screen.
    ASSERT_FALSE(QGuiApplication::screens().isEmpty());
    const QRect screen = QGuiApplication::screens().first()->geometry();
    const QRect window = s.mainWindowGeometry();
    // Without a stored geometry the window is 1280 x 800, cut down to the first screen if that is
    // smaller, and centred on it.
    EXPECT_EQ(window.size(), QSize(1280, 800).boundedTo(screen.size()));
    EXPECT_EQ(window.center(), screen.center());

    s.setMainWindowGeometry(QRect(40, 50, 640, 480));
    EXPECT_EQ(s.mainWindowGeometry(), QRect(40, 50, 640, 480));

    EXPECT_TRUE(s.appOpened());
    s.setAppOpened(false);
    EXPECT_FALSE(s.appOpened());
    EXPECT_TRUE(s.dockState().isEmpty());
    // The state contains a zero byte and therefore needs its explicit length; it has to come back
    // with all five bytes.
    s.setDockStateUvcAnalyz(QByteArray("\x00\x01uvc", 5));
    EXPECT_EQ(s.dockStateUvcAnalyz(), QByteArray("\x00\x01uvc", 5));
    // Each view keeps its state under a key of its own, so setting one leaves the other empty.
    EXPECT_TRUE(s.dockStateVideoAnalyz().isEmpty());
    EXPECT_EQ(s.skin(), QStringLiteral("QestaGUIToolKitBlackRedSkin"));
    EXPECT_FALSE(AppearanceSetting::softwareIcon().isNull());
}

TEST_F(SettingsTest, FontKeepsTheFamilyNamesOfTheLanguage)
{
    {
        // The temporary object is gone at the end of the statement, so the font is then chosen
        // from the language in the store.
        InternationalSetting().setLanguage(QLocale::English, QLocale::LatinScript);
        const QFont font = AppearanceSetting().font();
        // QFont::family() returns the requested name, so the check does not depend on the font
        // being installed.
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
    // A text in the form written by QFont::toString is accepted as a font as well.
    QSettings().setValue(QStringLiteral("appearance/font"), QStringLiteral("DejaVu Sans,12,-1,5,75,0,0,0,0,0"));
    EXPECT_EQ(AppearanceSetting().font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(AppearanceSetting().font().pointSize(), 12);
    // None of these converts to a font: a number, a text with too few fields and a point. The
    // result is then a default QFont, not the font chosen for the language.
    for (const QVariant& notAFont : {QVariant(17), QVariant(QStringLiteral("a,b,c,d")), QVariant(QPoint(1, 2))}) {
        QSettings().setValue(QStringLiteral("appearance/font"), notAFont);
        EXPECT_EQ(AppearanceSetting().font(), QFont()) << notAFont.toString().toStdString();
    }
}

TEST(SoftwareIdentity, VersionBuildTimeDatabaseVersionAndFolder)
{
    // The first character is skipped and the next five are compared, so the configured version has
    // to be five characters long.
    EXPECT_EQ(softwareVersionNumber().mid(1, 5), QStringLiteral(CALIDREX_CONFIGURED_VERSION));
    EXPECT_EQ(softwareVersionAndBuildTime(), softwareVersionNumber() + " " + softwareBuildTime());
    EXPECT_EQ(currentDatabaseVersion(), QStringLiteral("1.4"));
    EXPECT_EQ(executableDir(), QCoreApplication::applicationDirPath());
}

namespace {

// A record type of another program version, which the program does not know.
struct ForeignRecord
{
    int value = 0;
};
QDataStream& operator<<(QDataStream& out, const ForeignRecord& record)
{
    return out << qint32(record.value);
}
QDataStream& operator>>(QDataStream& in, ForeignRecord& record)
{
    // The value is read through a fixed-width integer, matching the four bytes written whatever
    // the size of int.
    qint32 value = 0;
    in >> value;
    record.value = value;
    return in;
}

} // namespace
// The macro specialises a Qt template and has to stand at global scope, which is why the unnamed
// namespace is closed around it. QVariant::fromValue needs this declaration.
Q_DECLARE_METATYPE(ForeignRecord)

namespace {

QByteArray storeText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The settings child in a process of its own, with the store under configHome; its
// standard output (empty when it failed).
QByteArray runSettingsChild(const QString& configHome, const QString& application, const char* mode)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // On Unix, QSettings places the user's files under this directory, so the child does not touch
    // the settings of the person running the tests.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(CALIDREX_SETTINGS_CHILD),
                {QStringLiteral("OrgChild"), application, QString::fromLatin1(mode)});
    // The wait comes first, since exit status and code mean something only after the process has
    // ended. A crash, a non-zero code and a run of more than 60 seconds count as failures.
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        // ADD_FAILURE records the error and continues, which works in a function that returns a
        // value; the ASSERT macros need a void return type.
        ADD_FAILURE() << mode << " child failed: " << child.readAllStandardError().toStdString();
        return QByteArray();
    }
    return child.readAllStandardOutput();
}

} // namespace

// A record written by one run of the program is there at the next: a new process that reads
// the store through a plain QSettings before anything else finds the records and writes the
// file back with them. A record of a type the program does not know reads as its default and
// is never written back as nothing.
TEST(SettingsAcrossProcesses, RecordsSurviveANewProcessThatReadsThePlainStoreFirst)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QString application = QStringLiteral("AppRecords");
    runSettingsChild(config.path(), application, "write");
    // The flags are printed as one digit each. A header line holds the two flags of a part, then
    // its picture name and its text.
    const QByteArray expected = "cover=ACME cover\n"
                                "content2=SinglePicture\n"
                                "flags=0101\n"
                                "header0=10||ACME Inspections\n"
                                "header1=00||\n"
                                "header2=11|logo.png|\n";
    const QString store = config.filePath(QStringLiteral("OrgChild/AppRecords.conf"));
    // Read twice: the first reading process wrote the whole file back at its end.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(QString::fromUtf8(runSettingsChild(config.path(), application, "read")), QString::fromUtf8(expected)) << run;
        const QByteArray text = storeText(store);
        // QSettings writes @Invalid for a variant without a value, so finding it would mean that a
        // record was lost when the file was written back.
        EXPECT_FALSE(text.contains("@Invalid")) << text.toStdString();
        EXPECT_TRUE(text.contains("reportTemplate=@Variant(")) << text.toStdString();
    }

    // Values the program cannot read: a text, and a record of an unknown type.
    qRegisterMetaTypeStreamOperators<ForeignRecord>("ForeignRecordOfAnotherVersion");
    {
        // Opened by path and as an INI file, so that the test process works on the very file the
        // children use.
        QSettings foreign(store, QSettings::IniFormat);
        foreign.setValue(QStringLiteral("accessibility/reportTemplate"), QStringLiteral("abc"));
        foreign.setValue(QStringLiteral("accessibility/reportDocumentHeader"), QVariant::fromValue(ForeignRecord{7}));
        // The changes must be on disk before the next child starts.
        foreign.sync();
        ASSERT_EQ(foreign.status(), QSettings::NoError);
    }
    // The first letter is left out of the search because QSettings escapes a hexadecimal digit,
    // which F is, when it follows an escaped byte.
    ASSERT_TRUE(storeText(store).contains("oreignRecord")) << storeText(store).toStdString();
    // Both foreign values read as defaults: the template with its four flags set, the header with
    // three empty parts.
    const QByteArray defaults = "cover=Default\n"
                                "content1=DoubleRadioAndCommon\n"
                                "flags=1111\n"
                                "header0=00||\n"
                                "header1=00||\n"
                                "header2=00||\n";
    // The second run reads what the first one left in the file, so a value damaged on writing back
    // would show up here.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(QString::fromUtf8(runSettingsChild(config.path(), application, "read")), QString::fromUtf8(defaults)) << run;
        const QByteArray text = storeText(store);
        EXPECT_FALSE(text.contains("@Invalid")) << text.toStdString();
        // The test itself does not write this key, so its presence shows that a child process did
        // save the file.
        EXPECT_TRUE(text.contains("appOpened=true")) << text.toStdString();
    }
}
