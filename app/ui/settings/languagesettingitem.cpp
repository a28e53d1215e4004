/*
 * Holds the language table, the pair (language, script) in use since start-up and the pending
 * pair. The constructor builds the table, marks the entries that have a translation file, then
 * reads the stored pair and replaces an unknown language. The page lists the available entries and
 * sets the pending pair, which save writes and abandon reads back from the store. The current pair
 * is set only during construction, so it stays the same after a save.
 */
#include "app/ui/settings/languagesettingitem.h"

#include "app/ui/settings/languagesettingwidget.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace Tarvik {

namespace {

const int kChinese = QLocale::Chinese;
const int kEnglish = QLocale::English;
const int kSimplifiedHan = QLocale::SimplifiedHanScript;

} // namespace

// The language and script numbers must agree with the QLocale enums of the Qt in use, because they
// are compared with stored QLocale values. The map sorts by code, and capitals come before small
// letters: "TW" is first, then "ar".
QMap<QString, LanguageAttribute> LanguageSettingItem::languageTable()
{
    struct Row
    {
        const char* code;
        int language;
        int script;
        const char* name;
    };
    static const Row rows[] = {
        {"TW", 25, 0, "繁體中文"},      {"ar", 8, 0, "العربية"},      {"bu", 20, 0, "Бълга"},
        {"cr", 27, 0, "Hrvatski"},      {"cz", 28, 0, "Czech"},        {"da", 29, 0, "Dansk"},
        {"du", 30, 0, "Nederland"},     {"en", 31, 0, "English"},      {"fi", 36, 0, "Suomi"},
        {"fr", 37, 0, "Français"},      {"gm", 42, 0, "Deutsch"},      {"gr", 43, 0, "Ελληνικά"},
        {"hb", 48, 0, "עברית"},         {"hg", 50, 0, "Magyarország"}, {"id", 52, 0, "Indonesia"},
        {"it", 58, 0, "Italiano"},      {"ja", 59, 0, "日本語"},       {"ko", 66, 0, "한국어"},
        {"lt", 73, 0, "Lietuvių"},      {"ml", 76, 0, "Malaysia"},     {"pb", 91, 0, "PortugueseBrazil"},
        {"pt", 91, 0, "Português"},     {"ru", 95, 0, "Română"},       {"se", 114, 0, "Svenska"},
        {"sl", 108, 0, "Slovenčina"},   {"sp", 111, 0, "Español"},     {"sr", 100, 0, "Srpski"},
        {"sv", 109, 0, "Slovenščina"},  {"th", 120, 0, "ภาษาไทย"},     {"tu", 125, 0, "Türkçe"},
        {"uk", 129, 0, "Українська"},   {"vn", 132, 0, "Tiếng Việt"},  {"zh", 25, 5, "中文"},
    };
    QMap<QString, LanguageAttribute> table;
    for (const Row& row : rows) {
        LanguageAttribute entry;
        entry.language = row.language;
        entry.script = row.script;
        entry.code = QLatin1String(row.code);
        // The names hold non-ASCII text and must be read as UTF-8; the codes are plain ASCII, for
        // which Latin-1 is enough.
        entry.name = QString::fromUtf8(row.name);
        table.insert(entry.code, entry);
    }
    return table;
}

LanguageSettingItem::LanguageSettingItem(SettingManager* manager)
    : LanguageSettingItem(manager, LocationsSetting::translationsDir())
{
}

LanguageSettingItem::LanguageSettingItem(SettingManager* manager, const QString& translationsDir)
    : ISettingItem(manager != nullptr), m_translationsDir(translationsDir), m_table(languageTable())
{
    qRegisterMetaType<LanguageAttribute>("LanguageAttribute");
    scanTranslations();
    m_language = storedLanguage();
    m_script = storedScript();
    // Only the language is replaced, the script is kept. A stored (1, 0) is not in the table, but
    // (31, 0) is, so English is taken. For a stored (25, 6) neither (25, 6) nor (31, 6) exists, so
    // the first entry, "TW", gives language 25 again. The result is not written to the store, so
    // isModified can be true right after construction.
    if (!hasLanguage(m_language, m_script))
        m_language = hasLanguage(kEnglish, m_script) ? kEnglish : m_table.first().language;
    m_currentLanguage = m_language;
    m_currentScript = m_script;
    // Overrides the value given to the base, so the Save bar is wanted even without a manager.
    setShowSaveButton(true);
}

LanguageSettingItem::~LanguageSettingItem()
{
    releasePage(m_page.data());
}

void LanguageSettingItem::scanTranslations()
{
    const QDir folder(m_translationsDir);
    // An empty path would make QDir mean the working directory, so it is ruled out before any
    // listing.
    if (m_translationsDir.isEmpty() || !folder.exists())
        return;
    for (const QString& file : folder.entryList({QStringLiteral("Editor_*.qm")}, QDir::Files)) {
        // The code is the part after the last underscore and before the first dot: "Editor_zh.qm"
        // gives "Editor_zh", then "zh". The lookup is case-sensitive, and files with a code
        // outside the table are skipped.
        const QString stem = file.section(QLatin1Char('.'), 0, 0);
        const QString code = stem.section(QLatin1Char('_'), -1);
        auto it = m_table.find(code);
        if (it != m_table.end())
            it->available = true;
    }
}

QString LanguageSettingItem::title()
{
    return QCoreApplication::translate("Tarvik::LanguageSettingItem", "Script speechName");
}

QWidget* LanguageSettingItem::widget()
{
    if (!m_page) {
        auto* page = new LanguageSettingWidget(this);
        if (!page->fillLanguages()) {
            delete page;
            return nullptr;
        }
        // Kept only once the list is filled; after a failure the page is gone and the next call
        // starts anew. The selection is not set here, that is the work of loadValues.
        m_page = page;
    }
    return m_page;
}

bool LanguageSettingItem::save()
{
    InternationalSetting().setLanguage(static_cast<QLocale::Language>(m_language),
                                       static_cast<QLocale::Script>(m_script));
    return true;
}

bool LanguageSettingItem::abandon()
{
    m_language = storedLanguage();
    m_script = storedScript();
    return ISettingItem::abandon();
}

bool LanguageSettingItem::isModified()
{
    return m_language != storedLanguage() || m_script != storedScript();
}

int LanguageSettingItem::storedLanguage() const
{
    return static_cast<int>(InternationalSetting().language());
}

int LanguageSettingItem::storedScript() const
{
    return static_cast<int>(InternationalSetting().script());
}

QList<LanguageAttribute> LanguageSettingItem::availableLanguages() const
{
    QList<LanguageAttribute> available;
    for (const LanguageAttribute& entry : m_table) {
        if (entry.available)
            available.append(entry);
    }
    return available;
}

bool LanguageSettingItem::hasLanguage(int language, int script) const
{
    for (const LanguageAttribute& entry : m_table) {
        if (entry.language == language && entry.script == script)
            return true;
    }
    return false;
}

// Follows the pending pair, not the current one. Chinese is settled by script because "TW" and
// "zh" share language 25, and a search by language alone would always stop at "TW". So (25, 5)
// looks for "*_zh.qm" and (37, 0) for "*_fr.qm". The list can still be empty when the English
// files are absent too.
QStringList LanguageSettingItem::translationFiles() const
{
    QString code;
    if (m_language == kChinese) {
        code = m_script == kSimplifiedHan ? QStringLiteral("zh") : QStringLiteral("TW");
    } else {
        for (const LanguageAttribute& entry : m_table) {
            if (entry.language == m_language) {
                code = entry.code;
                break;
            }
        }
    }
    const QDir folder(m_translationsDir);
    QStringList files;
    if (!code.isEmpty())
        files = folder.entryList({QStringLiteral("*_%1.qm").arg(code)}, QDir::Files);
    if (files.isEmpty())
        files = folder.entryList({QStringLiteral("*_en.qm")}, QDir::Files);
    return files;
}

} // namespace Tarvik
