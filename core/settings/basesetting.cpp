/*
 * Keeps the user's settings in typed groups, each group object owning its own QSettings, and works
 * out the defaults for fonts, scripts, locales and window positions. Building a group object first
 * runs the base constructor, which registers the record types and repairs unreadable records, and
 * only then opens the group that its destructor closes. Getters and setters therefore use keys
 * relative to that group. A getter's fallback stands for an absent key, while setters return true
 * without asking whether the value reached the disk. QSettings objects over the same store share
 * their values within the process, so the next object sees what this one wrote.
 */
#include "core/settings/basesetting.h"

#include "platform/brandkit/brandkit.h"
#include "platform/os/osservices.h"

#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextCodec>

#include <algorithm>
#include <utility>

namespace {

// Group names.
const char* const kAccessibility = "accessibility";
const char* const kAppearance = "appearance";
const char* const kInternational = "international";

// accessibility
const char* const kRuleDispOpt = "ruleDispOpt";
const char* const kRuleShowPos = "ruleShowPos";
const char* const kReportTemplate = "reportTemplate";
const char* const kRuleColor = "ruleColor";
const char* const kRuleAlarmColor = "ruleAlarmColor";
const char* const kReportDocumentHeader = "reportDocumentHeader";

// appearance
const char* const kFont = "font";
const char* const kSkin = "skin";
const char* const kMainWinPos = "mainWinPos";
const char* const kMainWinSize = "mainWinSize";
const char* const kDockState = "dockState";
const char* const kDockStateVideoAnalyz = "dockState_VideoAnalyz";
const char* const kDockStateUvcAnalyz = "dockState_UVCAnalyz";
const char* const kAppOpened = "appOpened";
const char* const kAnalyResDockPos = "analyResDockPos";
const char* const kAnalyResDockSize = "analyResDockSize";
const char* const kParamSetDockPos = "paramSetDockPos";
const char* const kParamSetDockSize = "paramSetDockSize";
const char* const kPicInfoDockPos = "picInfoDockPos";
const char* const kPicInfoDockSize = "picInfoDockSize";
// The text is the key under which stores already hold the value, so correcting its spelling would
// make saved geometry read as absent.
const char* const kWidowsGeomerty = "widowsGeomerty";

// international
const char* const kLang = "lang";
const char* const kScript = "script";
const char* const kTempUnit = "tempUnit";
const char* const kLengthUnit = "LengthUnit";
const char* const kAreaUnit = "AreaUnit";
const char* const kTempRangeRelev = "tempRangeRelev";

// Used both by the reset and as the fallback of ruleAlarmColor(), so the two agree.
const QColor kDefaultAlarmColor(255, 0, 0);

struct LanguageCountry
{
    QLocale::Language language;
    QLocale::Country country;
};

// The languages offered, in the order of the language list, with the country of their
// default locale.
const LanguageCountry kLanguages[] = {
    {QLocale::English, QLocale::UnitedStates}, {QLocale::Chinese, QLocale::China},
    {QLocale::Russian, QLocale::Russia},       {QLocale::Hungarian, QLocale::Hungary},
    {QLocale::German, QLocale::Germany},       {QLocale::Italian, QLocale::Italy},
    {QLocale::Czech, QLocale::CzechRepublic},  {QLocale::Slovak, QLocale::Slovakia},
    {QLocale::French, QLocale::France},        {QLocale::Polish, QLocale::Poland},
    {QLocale::Portuguese, QLocale::Portugal},  {QLocale::Spanish, QLocale::Spain},
    {QLocale::Romanian, QLocale::Romania},     {QLocale::Danish, QLocale::Denmark},
    {QLocale::Turkish, QLocale::Turkey},       {QLocale::Korean, QLocale::SouthKorea},
    {QLocale::Japanese, QLocale::Japan},       {QLocale::Swedish, QLocale::Sweden},
    {QLocale::NorwegianBokmal, QLocale::Norway}, {QLocale::Finnish, QLocale::Finland},
    {QLocale::Dutch, QLocale::Netherlands},
};

// Reads a user-typed record; an absent key, or a value that is not the record (another type,
// or one that could not be read), gives fallback.
template <class Record>
Record readRecord(QSettings& settings, const char* key, const Record& fallback)
{
    // Tested separately because value() alone returns the same invalid variant for an absent key
    // and for one that cannot be decoded.
    if (!settings.contains(QLatin1String(key)))
        return fallback;
    const QVariant value = settings.value(QLatin1String(key));
    // The type must match exactly and no conversion is tried, so a plain text stored under a
    // record key gives the fallback rather than a half-filled record.
    if (value.userType() == qMetaTypeId<Record>())
        return value.value<Record>();
    return fallback;
}

// The store's keys that hold user-typed records.
const char* const kRecordKeys[] = {"accessibility/reportTemplate", "accessibility/reportDocumentHeader"};

// The record types are known before any settings object of the process reads the store (the
// store's file is parsed once per process and kept): a value read while its type was unknown
// would stay unreadable for the whole run, and the next write of any key would store it as
// nothing.
void registerRecordTypesAtLoad()
{
    AccessibilitySetting::registerRecordTypes();
}
// Runs during static initialisation, before main(). The flag in registerRecordTypes() is a
// function-local static, so it does not depend on the initialisation order of other source files.
Q_CONSTRUCTOR_FUNCTION(registerRecordTypesAtLoad)

// A record value the process holds as unreadable (the store was parsed before its type was
// known) is read again from the file, through a copy that is parsed anew; one that still
// cannot be read is dropped, so that it reads as its default and the next write of the store
// never writes it back as nothing.
void repairUnreadableRecords(QSettings& settings)
{
    // Names are collected first and changed later, so the usual case ends after a few lookups.
    // Every settings object comes through here when it is built, and none should pay for a
    // temporary folder without need.
    QStringList unreadable;
    for (const char* key : kRecordKeys) {
        const QString name = QLatin1String(key);
        // Present but invalid is the mark of a record that could not be decoded; an absent key is
        // also invalid, but contains() rules it out.
        if (settings.contains(name) && !settings.value(name).isValid())
            unreadable << name;
    }
    if (unreadable.isEmpty())
        return;
    // Declared before the QSettings that reads from it, so that object is destroyed first and the
    // folder is deleted last.
    QTemporaryDir folder;
    // QSettings shares parsed content between objects by file path, so opening the original again
    // would return the same unreadable value. A different path forces a new parse.
    const QString copy = folder.isValid() ? folder.filePath(QStringLiteral("settings.conf")) : QString();
    // If the folder or the copy fails, no value can be recovered, and each collected key takes the
    // removal branch below.
    const bool copied = !copy.isEmpty() && QFile::copy(settings.fileName(), copy);
    QSettings fresh(copy, QSettings::IniFormat);
    for (const QString& name : unreadable) {
        // The names carry their group, as in "accessibility/reportTemplate", and so resolve in the
        // copy without opening a group.
        const QVariant value = copied ? fresh.value(name) : QVariant();
        if (value.isValid()) {
            // Puts the decoded value into the content shared by the process, so later settings
            // objects find it valid and skip the repair.
            settings.setValue(name, value);
        } else {
            qWarning().noquote() << "[FAIL] the setting" << name << "in" << settings.fileName()
                                 << "cannot be read; it reads as its default";
            // Once the key is gone contains() is false, so the warning is not repeated by each
            // object built afterwards.
            settings.remove(name);
        }
    }
}

// The C++ remainder keeps the sign of the value: with divisor 1919, 2000 gives 81 and -100 stays
// -100. A divisor of 0 would be undefined behaviour and a negative one means no screens, so both
// return the value untouched.
int signedRemainder(int value, int divisor)
{
    return divisor > 0 ? value % divisor : value;
}

} // namespace

// ---- BaseSetting ----

BaseSetting::BaseSetting()
{
    // Must come before the repair: with the types unknown, the fresh copy could not be decoded
    // either and the stored records would be removed.
    AccessibilitySetting::registerRecordTypes();
    // No group is open yet, because derived constructors run later. That is why the repair works
    // with full key names; inside a group they would be looked up one level too deep.
    repairUnreadableRecords(m_settings);
}

BaseSetting::~BaseSetting() = default;

bool BaseSetting::resetDefault()
{
    return true;
}

// ---- AccessibilitySetting ----

AccessibilitySetting::AccessibilitySetting()
{
    // The base constructor has already done this, so the call only passes the once-only flag.
    registerRecordTypes();
    // From here "reportTemplate" means "accessibility/reportTemplate". The repair list spells out
    // that full form, so the group name and the list must change together.
    m_settings.beginGroup(QLatin1String(kAccessibility));
}

AccessibilitySetting::~AccessibilitySetting()
{
    // Runs before the base class destroys m_settings, so the group is still there to be closed.
    m_settings.endGroup();
}

void AccessibilitySetting::registerRecordTypes()
{
    // Once a process: a registration stays for the whole run, and every settings object asks
    // for it (a live overlay opens several of them on each frame).
    static const bool registered = [] {
        qRegisterMetaType<ReportTemplateInfo>("ReportTemplateInfo");
        // The alias resolves to the same type id as the name above, so the stream operators serve
        // the type under both names, and a stored value tagged with either one can be decoded.
        qRegisterMetaTypeStreamOperators<ReportTemplateInfo>("ReportTemplateSelection");
        qRegisterMetaType<ReportDocumentHeaderInfo>("ReportDocumentHeaderInfo");
        qRegisterMetaTypeStreamOperators<ReportDocumentHeaderInfo>("ReportDocumentHeaderInfo");
        return true;
    }();
    Q_UNUSED(registered);
}

// Restores the two rule options and the alarm colour only; the rule colour, the report template
// and the document header keep what the user stored.
bool AccessibilitySetting::resetDefault()
{
    m_settings.setValue(QLatin1String(kRuleDispOpt), 5);
    m_settings.setValue(QLatin1String(kRuleShowPos), 0);
    m_settings.setValue(QLatin1String(kRuleAlarmColor), kDefaultAlarmColor);
    return true;
}

int AccessibilitySetting::ruleDispOpt()
{
    // The fallback 5 repeats the number written by resetDefault() and covers an absent key only; a
    // stored text that is no number reads as 0.
    return m_settings.value(QLatin1String(kRuleDispOpt), 5).toInt();
}

bool AccessibilitySetting::setRuleDispOpt(int option)
{
    m_settings.setValue(QLatin1String(kRuleDispOpt), option);
    return true;
}

int AccessibilitySetting::ruleShowPos()
{
    return m_settings.value(QLatin1String(kRuleShowPos), 0).toInt();
}

bool AccessibilitySetting::clearRuleShowPos()
{
    // Writes 0 instead of removing the key; ruleShowPos() returns 0 either way.
    m_settings.setValue(QLatin1String(kRuleShowPos), 0);
    return true;
}

// Built afresh on each call and never written to the store here, so a changed default reaches all
// users who have not saved a template.
ReportTemplateInfo AccessibilitySetting::defaultReportTemplate()
{
    ReportTemplateInfo info;
    info.coverName = QStringLiteral("Default");
    info.contentTemplates.insert(1, QStringLiteral("DoubleRadioAndCommon"));
    info.withSummary = info.withAppendix = info.notRemembered = info.reserved = true;
    return info;
}

ReportTemplateInfo AccessibilitySetting::reportTemplate()
{
    return readRecord(m_settings, kReportTemplate, defaultReportTemplate());
}

bool AccessibilitySetting::setReportTemplate(const ReportTemplateInfo& info)
{
    // Wraps the record under its own type id, the only one readRecord() accepts. The store saves
    // it through the registered stream operators.
    m_settings.setValue(QLatin1String(kReportTemplate), QVariant::fromValue(info));
    return true;
}

uint AccessibilitySetting::ruleColor()
{
    // Read as unsigned because a colour with its top byte set, such as 0xFFFF0000 (4294901760),
    // does not fit a signed int.
    return m_settings.value(QLatin1String(kRuleColor), 0u).toUInt();
}

bool AccessibilitySetting::setRuleColor(uint rgb)
{
    m_settings.setValue(QLatin1String(kRuleColor), rgb);
    return true;
}

QColor AccessibilitySetting::ruleAlarmColor()
{
    // Red replaces an absent key only; a stored value that does not convert to a colour gives an
    // invalid QColor.
    return m_settings.value(QLatin1String(kRuleAlarmColor), kDefaultAlarmColor).value<QColor>();
}

bool AccessibilitySetting::setRuleAlarmColor(const QColor& color)
{
    m_settings.setValue(QLatin1String(kRuleAlarmColor), color);
    return true;
}

ReportDocumentHeaderInfo AccessibilitySetting::reportDocumentHeader()
{
    return readRecord(m_settings, kReportDocumentHeader, ReportDocumentHeaderInfo());
}

bool AccessibilitySetting::setReportDocumentHeader(const ReportDocumentHeaderInfo& info)
{
    m_settings.setValue(QLatin1String(kReportDocumentHeader), QVariant::fromValue(info));
    return true;
}

// ---- AppearanceSetting ----

AppearanceSetting::AppearanceSetting()
{
    m_settings.beginGroup(QLatin1String(kAppearance));
}

AppearanceSetting::~AppearanceSetting()
{
    m_settings.endGroup();
}

// Writes nothing, so the window layout, dock states and font survive a reset.
bool AppearanceSetting::resetDefault()
{
    return true;
}

QFont AppearanceSetting::defaultFont(int language)
{
    QFont font(language == QLocale::Chinese ? QStringLiteral("Microsoft YaHei") : QStringLiteral("Segoe UI"));
    font.setPointSize(9);
    // The hint takes effect when the named family is not installed: it steers the font matching
    // towards a sans-serif substitute.
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    return font;
}

QFont AppearanceSetting::font()
{
    // The temporary object has its own QSettings, so opening the international group does not
    // disturb the appearance group open here. It is gone at the end of this statement.
    const QFont fallback = defaultFont(InternationalSetting().language());
    // Read without a fallback so that an absent key can be told from a stored value that is not a
    // font.
    const QVariant value = m_settings.value(QLatin1String(kFont));
    if (!value.isValid())
        return fallback;
    // The store's own conversion: a font, or a text in the font description form; anything
    // else (or a text that is no description) gives a default-constructed font.
    if (value.canConvert<QFont>())
        return value.value<QFont>();
    // This is the application's default font, not the language-dependent fallback, which is kept
    // for an absent key.
    return QFont();
}

QString AppearanceSetting::skin()
{
    return m_settings.value(QLatin1String(kSkin), QStringLiteral("QestaGUIToolKitBlackRedSkin")).toString();
}

QRect AppearanceSetting::mainWindowGeometry()
{
    // Without an application or a screen it stays a null rectangle, so missing keys then read as
    // the point (0, 0) and the size 0 x 0.
    QRect fallback;
    QList<QSize> sizes;
    const QList<QScreen*> screens =
        QGuiApplication::instance() ? QGuiApplication::screens() : QList<QScreen*>();
    if (!screens.isEmpty()) {
        const QRect first = screens.first()->geometry();
        // Takes the smaller of each dimension: a 1920 x 1080 screen gives 1280 x 800, a 1024 x 768
        // screen gives 1024 x 768.
        fallback = QRect(QPoint(0, 0), QSize(1280, 800).boundedTo(first.size()));
        // Centres within the screen's own coordinates, so a first screen with an offset is
        // respected. On 1920 x 1080 at the origin the top left corner becomes (320, 140).
        fallback.moveCenter(first.center());
    }
    for (QScreen* screen : screens)
        sizes << screen->geometry().size();
    // Position and size fall back independently, so a stored position can be paired with the
    // default size.
    const QPoint pos = m_settings.value(QLatin1String(kMainWinPos), fallback.topLeft()).toPoint();
    const QSize size = m_settings.value(QLatin1String(kMainWinSize), fallback.size()).toSize();
    // Wrapping happens on reading only. The store keeps the rectangle as saved, so a position on a
    // second screen is valid again once that screen is back.
    return wrapWindowRect(QRect(pos, size), sizes);
}

bool AppearanceSetting::setMainWindowGeometry(const QRect& rect)
{
    return writeGeometry(kMainWinPos, kMainWinSize, rect);
}

QRect AppearanceSetting::readGeometry(const char* posKey, const char* sizeKey, const QRect& fallback)
{
    // Unlike the main window, these rectangles are returned as stored, without wrapping into the
    // screens.
    const QPoint pos = m_settings.value(QLatin1String(posKey), fallback.topLeft()).toPoint();
    const QSize size = m_settings.value(QLatin1String(sizeKey), fallback.size()).toSize();
    return QRect(pos, size);
}

bool AppearanceSetting::writeGeometry(const char* posKey, const char* sizeKey, const QRect& rect)
{
    // Kept as a size and a top left point under two keys, the pair from which the readers rebuild
    // the rectangle.
    m_settings.setValue(QLatin1String(sizeKey), rect.size());
    m_settings.setValue(QLatin1String(posKey), rect.topLeft());
    return true;
}

QByteArray AppearanceSetting::dockState()
{
    // An absent key gives an empty array, which cannot be told from a stored empty state.
    return m_settings.value(QLatin1String(kDockState)).toByteArray();
}

bool AppearanceSetting::setDockState(const QByteArray& state)
{
    m_settings.setValue(QLatin1String(kDockState), state);
    return true;
}

QByteArray AppearanceSetting::dockStateVideoAnalyz()
{
    return m_settings.value(QLatin1String(kDockStateVideoAnalyz)).toByteArray();
}

bool AppearanceSetting::setDockStateVideoAnalyz(const QByteArray& state)
{
    m_settings.setValue(QLatin1String(kDockStateVideoAnalyz), state);
    return true;
}

QByteArray AppearanceSetting::dockStateUvcAnalyz()
{
    return m_settings.value(QLatin1String(kDockStateUvcAnalyz)).toByteArray();
}

bool AppearanceSetting::setDockStateUvcAnalyz(const QByteArray& state)
{
    m_settings.setValue(QLatin1String(kDockStateUvcAnalyz), state);
    return true;
}

bool AppearanceSetting::appOpened()
{
    // An absent key reads as true, so a new store reports true until false is written.
    return m_settings.value(QLatin1String(kAppOpened), true).toBool();
}

bool AppearanceSetting::setAppOpened(bool opened)
{
    m_settings.setValue(QLatin1String(kAppOpened), opened);
    return true;
}

// The dock rectangles have no stored default: the point (0, 0) and the invalid size -1 x -1.
QRect AppearanceSetting::analyResDockGeometry()
{
    // The negative size makes isValid() false, which lets a caller recognise that no size was
    // stored. The other two dock rectangles use the same fallback.
    return readGeometry(kAnalyResDockPos, kAnalyResDockSize, QRect(QPoint(0, 0), QSize(-1, -1)));
}

bool AppearanceSetting::setAnalyResDockGeometry(const QRect& rect)
{
    return writeGeometry(kAnalyResDockPos, kAnalyResDockSize, rect);
}

QRect AppearanceSetting::paramSetDockGeometry()
{
    return readGeometry(kParamSetDockPos, kParamSetDockSize, QRect(QPoint(0, 0), QSize(-1, -1)));
}

bool AppearanceSetting::setParamSetDockGeometry(const QRect& rect)
{
    return writeGeometry(kParamSetDockPos, kParamSetDockSize, rect);
}

QRect AppearanceSetting::picInfoDockGeometry()
{
    return readGeometry(kPicInfoDockPos, kPicInfoDockSize, QRect(QPoint(0, 0), QSize(-1, -1)));
}

bool AppearanceSetting::setPicInfoDockGeometry(const QRect& rect)
{
    return writeGeometry(kPicInfoDockPos, kPicInfoDockSize, rect);
}

QByteArray AppearanceSetting::widowsGeomerty()
{
    return m_settings.value(QLatin1String(kWidowsGeomerty)).toByteArray();
}

bool AppearanceSetting::setWidowsGeomerty(const QByteArray& geometry)
{
    m_settings.setValue(QLatin1String(kWidowsGeomerty), geometry);
    return true;
}

QIcon AppearanceSetting::softwareIcon()
{
    return BrandkitSpace::Brandkit::getSoftwareIcon();
}

// ---- InternationalSetting ----

InternationalSetting::InternationalSetting()
{
    m_settings.beginGroup(QLatin1String(kInternational));
}

InternationalSetting::~InternationalSetting()
{
    m_settings.endGroup();
}

bool InternationalSetting::resetDefault()
{
    // Must precede the next line: a default-constructed QLocale copies the process default, so the
    // system locale has to be installed first. This also changes the locale for the rest of the
    // process, not just the stored values.
    QLocale::setDefault(QLocale::system());
    const QLocale locale;
    m_settings.setValue(QLatin1String(kLang), static_cast<int>(locale.language()));
    m_settings.setValue(QLatin1String(kScript), static_cast<int>(locale.script()));
    m_settings.setValue(QLatin1String(kLengthUnit), 0);
    m_settings.setValue(QLatin1String(kTempUnit), 0);
    m_settings.setValue(QLatin1String(kTempRangeRelev), 1);
    m_settings.setValue(QLatin1String(kAreaUnit), 1);
    return true;
}

QLocale::Language InternationalSetting::language()
{
    // The fallback follows the process default locale, so with no stored key the answer changes
    // after setDefaultLocale(). The stored number is cast without a range check.
    return static_cast<QLocale::Language>(
        m_settings.value(QLatin1String(kLang), static_cast<int>(QLocale().language())).toInt());
}

QLocale::Script InternationalSetting::script()
{
    const QLocale locale;
    // Built from the process default locale, not from the stored language. A Chinese default
    // locale without a script, set to Taiwan, falls back to traditional Han.
    const QLocale::Script fallback = defaultScriptFor(locale.language(), locale.script(), locale.country());
    return static_cast<QLocale::Script>(m_settings.value(QLatin1String(kScript), static_cast<int>(fallback)).toInt());
}

// Only stores the choice; the running process keeps its locale until setDefaultLocale() is called.
bool InternationalSetting::setLanguage(QLocale::Language language, QLocale::Script script)
{
    m_settings.setValue(QLatin1String(kLang), static_cast<int>(language));
    m_settings.setValue(QLatin1String(kScript), static_cast<int>(script));
    return true;
}

InternationalSetting::TempUnitEnum InternationalSetting::tempUnit()
{
    // The number is cast unchecked, so a switch over the result can meet a value outside the
    // enumeration. The other unit getters work the same way.
    return static_cast<TempUnitEnum>(m_settings.value(QLatin1String(kTempUnit), 0).toInt());
}

bool InternationalSetting::setTempUnit(TempUnitEnum unit)
{
    m_settings.setValue(QLatin1String(kTempUnit), static_cast<int>(unit));
    return true;
}

InternationalSetting::MetricSystemEnum InternationalSetting::lengthUnit()
{
    return static_cast<MetricSystemEnum>(m_settings.value(QLatin1String(kLengthUnit), 0).toInt());
}

bool InternationalSetting::setLengthUnit(MetricSystemEnum unit)
{
    m_settings.setValue(QLatin1String(kLengthUnit), static_cast<int>(unit));
    return true;
}

InternationalSetting::AreaUnitEnum InternationalSetting::areaUnit()
{
    return static_cast<AreaUnitEnum>(m_settings.value(QLatin1String(kAreaUnit), 0).toInt());
}

bool InternationalSetting::setAreaUnit(AreaUnitEnum unit)
{
    m_settings.setValue(QLatin1String(kAreaUnit), static_cast<int>(unit));
    return true;
}

InternationalSetting::TempRangeRelevanceEnum InternationalSetting::tempRangeRelev()
{
    // An absent key reads as TargetHighLowTemp, but a stored text that is no number becomes 0,
    // CameraTempRange.
    return static_cast<TempRangeRelevanceEnum>(m_settings.value(QLatin1String(kTempRangeRelev), 1).toInt());
}

bool InternationalSetting::setTempRangeRelev(TempRangeRelevanceEnum relevance)
{
    m_settings.setValue(QLatin1String(kTempRangeRelev), static_cast<int>(relevance));
    return true;
}

QLocale::Country InternationalSetting::countryForLanguage(QLocale::Language language)
{
    for (const LanguageCountry& entry : kLanguages)
        if (entry.language == language)
            return entry.country;
    // Can serve as the mark for an unlisted language because no table entry uses AnyCountry;
    // setDefaultLocale() relies on that.
    return QLocale::AnyCountry;
}

void InternationalSetting::setDefaultLocale(QLocale::Language language, QLocale::Script script)
{
    const QLocale::Country country = countryForLanguage(language);
    if (country == QLocale::AnyCountry)
        QLocale::setDefault(QLocale(QLocale::English, QLocale::AnyScript, QLocale::UnitedStates));
    else
        QLocale::setDefault(QLocale(language, script, country));
}

// Walks the same table as supportedLanguages(), so an index into one list names the same language
// in the other.
QList<QLocale::Language> InternationalSetting::supportedLanguageCodes()
{
    QList<QLocale::Language> codes;
    for (const LanguageCountry& entry : kLanguages)
        codes << entry.language;
    return codes;
}

QStringList InternationalSetting::supportedLanguages()
{
    QStringList names;
    for (const LanguageCountry& entry : kLanguages)
        names << QLocale::languageToString(entry.language);
    return names;
}

QLocale InternationalSetting::defaultLocale()
{
    return QLocale();
}

void InternationalSetting::installDefaultLocale(const QLocale& locale)
{
    QLocale::setDefault(locale);
}

QTextCodec* InternationalSetting::systemLocaleCodec()
{
    // Qt owns the codec, so the caller must not delete it.
    return QTextCodec::codecForLocale();
}

// ---- free functions ----

QLocale::Script defaultScriptFor(QLocale::Language language, QLocale::Script script, QLocale::Country country)
{
    if (language == QLocale::Chinese && script == QLocale::AnyScript)
        return country == QLocale::China || country == QLocale::Singapore ? QLocale::SimplifiedHanScript
                                                                          : QLocale::TraditionalHanScript;
    // A script already chosen passes through, and so does AnyScript for languages other than
    // Chinese.
    return script;
}

QRect wrapWindowRect(const QRect& rect, const QList<QSize>& screenSizes)
{
    // The start value -1 supplies the "- 1" of the width sum and also marks an empty list, for
    // which both divisors stay negative and the point is kept.
    int width = -1;
    int height = -1;
    for (const QSize& size : screenSizes) {
        width += size.width();
        height = std::max(height, size.height());
    }
    // Two screens of 1920 x 1080 give the divisors 3839 and 1080, so the point (4000, 1200)
    // becomes (161, 120). The size is passed on unchanged, so the window may still reach past the
    // screen edge.
    return QRect(QPoint(signedRemainder(rect.x(), width), signedRemainder(rect.y(), height)), rect.size());
}

QString softwareVersionNumber()
{
    return QString::fromStdString(BrandkitSpace::Brandkit::getVersionNumber());
}

QString softwareBuildTime()
{
    return QString::fromStdString(BrandkitSpace::Brandkit::getBuildTime());
}

QString softwareVersionAndBuildTime()
{
    // The space is added even when one of the two texts is empty.
    return softwareVersionNumber() + QLatin1Char(' ') + softwareBuildTime();
}

QString currentDatabaseVersion()
{
    return QStringLiteral("1.4");
}

QString executableDir()
{
    // CustomSetting::instance() appends "/CustomSetting.ini" to this path.
    return Os::executableDir();
}
