// Id 3: the user-interface language. Knows the languages of the program, finds which have a
// translation in the translations folder, keeps the chosen pair (language, script) and names
// the translation files start-up loads. A new choice takes effect at the next start.
#pragma once

#include "app/ui/settings/isettingitem.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPointer>
#include <QStringList>

namespace Tarvik {

class LanguageSettingWidget;
class SettingManager;

struct LanguageAttribute
{
    bool available = false; // a translation file of the entry exists
    int language = 0;       // QLocale::Language
    int script = 0;         // QLocale::Script; 0 any script
    QString code;           // key in the table and suffix of the translation file names
    QString name;           // the language's own name
};

class LanguageSettingItem : public ISettingItem
{
    Q_OBJECT
public:
    // The translations folder of the program.
    explicit LanguageSettingItem(SettingManager* manager = nullptr);
    // The given translations folder (tests).
    LanguageSettingItem(SettingManager* manager, const QString& translationsDir);
    ~LanguageSettingItem() override;

    QString title() override;
    // Creates the page and fills its language list on the first call.
    QWidget* widget() override;
    // Writes the pending language and script (emits nothing; the running program keeps its
    // language).
    bool save() override;
    bool abandon() override;
    bool isModified() override;
    int id() override { return 3; }

    // The pair in use since start-up.
    int currentLanguage() const { return m_currentLanguage; }
    int currentScript() const { return m_currentScript; }
    int pendingLanguage() const { return m_language; }
    int pendingScript() const { return m_script; }
    void setLanguage(int language) { setPending(m_language, language); }
    void setScript(int script) { setPending(m_script, script); }
    int storedLanguage() const;
    int storedScript() const;
    // The available entries in code order.
    QList<LanguageAttribute> availableLanguages() const;
    // Whether an entry has exactly this pair (available or not).
    bool hasLanguage(int language, int script) const;
    // The translation files of the pending pair ("*_<code>.qm"), else the English ones.
    QStringList translationFiles() const;

    // The 33 known languages by code, none available.
    static QMap<QString, LanguageAttribute> languageTable();

private:
    void scanTranslations();

    QString m_translationsDir;
    QMap<QString, LanguageAttribute> m_table;
    int m_language = 0;
    int m_script = 0;
    int m_currentLanguage = 0;
    int m_currentScript = 0;
    QPointer<LanguageSettingWidget> m_page;
};

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::LanguageAttribute)
