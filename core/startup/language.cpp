/*
 * Chooses the translation files for the stored language, installs them and passes the translated
 * texts on to the widget library. loadTranslators() runs these steps in order, and the order
 * matters: texts are looked up at the moment they are handed over, so the translators must already
 * be installed. It answers the language whose texts are in use, which can differ from the stored
 * one. applyLocale() is a separate step that gives the library the text codec and the locale.
 */
#include "core/startup/language.h"

#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"
#include "core/startup/startupparts.h"
#include "platform/brixcontrol/brixcontrol.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QTextCodec>
#include <QTranslator>

#include <algorithm>

namespace {

// Has to equal the context in the QT_TRANSLATE_NOOP marks below, since translations are looked up
// by context and key together. Where no translation is found, the key itself is shown.
const char* const kContext = "Tarvik::TServer";

QString tr(const char* key)
{
    return QCoreApplication::translate(kContext, key);
}

QStringList trList(std::initializer_list<const char*> keys)
{
    QStringList texts;
    for (const char* key : keys)
        texts << tr(key);
    return texts;
}

QStringList filesWithCode(const QStringList& files, const QString& code)
{
    const QString ending = QLatin1Char('_') + code;
    QStringList matching;
    for (const QString& file : files) {
        // chopped(3) removes ".qm", so the names passed in must be at least that long; the "*.qm"
        // filter sees to that. "app_zh_CN.qm" matches the code "zh_CN" but not "zh", because the
        // code has to stand at the end.
        if (file.chopped(3).endsWith(ending))
            matching << file;
    }
    return matching;
}

} // namespace

QStringList translationFileNames(const QString& folder, QLocale::Language language)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.qm")}, QDir::Files | QDir::Readable, QDir::Name);
    const QString name = QLocale(language).name(); // "zh_CN"; "C" for the C locale
    QStringList chosen = filesWithCode(files, name);
    // "zh_CN" gives "zh", which adds the files for the language in general. "C" has no underscore
    // and gives itself, so the second search is skipped.
    const QString languageCode = name.section(QLatin1Char('_'), 0, 0);
    if (languageCode != name) {
        for (const QString& file : filesWithCode(files, languageCode)) {
            if (!chosen.contains(file))
                chosen << file;
        }
    }
    if (chosen.isEmpty())
        chosen = filesWithCode(files, QStringLiteral("en"));
    // The order decides which text wins, because Qt asks the translator installed last first.
    // "app_zh.qm" sorts before "app_zh_CN.qm", so the regional file is installed later and
    // overrides the general one.
    chosen.sort();
    return chosen;
}

bool installTranslators(const QString& folder, const QStringList& fileNames)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // An empty list counts as a failure, since no texts would be loaded.
    bool loaded = !fileNames.isEmpty();
    for (const QString& fileName : fileNames) {
        // The application object is the parent and deletes the translators at its end; they have
        // to outlive this function to stay in use.
        auto* translator = new QTranslator(app);
        if (!translator->load(fileName, folder, QString(), QString())) {
            qWarning() << "[FAIL]" << "cannot load the translation file" << QDir(folder).filePath(fileName);
            // One file that cannot be loaded turns the result false but does not stop the
            // remaining ones.
            loaded = false;
        }
        QCoreApplication::installTranslator(translator);
    }
    return loaded;
}

// The library receives finished texts, not keys, so a later change of translators reaches it only
// when this is called again. Lists carry no keys either: the position of a text is all that
// identifies it.
void handWidgetLibraryTexts(QLocale::Language storedLanguage)
{
    // The keys are marked for lupdate; their English texts are in translations/.
    BrixControl::CModalTipDialog::setConstStrings(trList({
        QT_TRANSLATE_NOOP("Tarvik::TServer", "Confirm"), QT_TRANSLATE_NOOP("Tarvik::TServer", "UndoMerge"),
        QT_TRANSLATE_NOOP("Tarvik::TServer", "Close"), QT_TRANSLATE_NOOP("Tarvik::TServer", "Succeeded"),
        QT_TRANSLATE_NOOP("Tarvik::TServer", "ErrorAWHJRPNI"), QT_TRANSLATE_NOOP("Tarvik::TServer", "Caution"),
        QT_TRANSLATE_NOOP("Tarvik::TServer", "Information")}));
    // One mark per key is enough for lupdate, so repeated uses such as "All" and "Confirm" go to
    // tr() unmarked.
    BrixControl::RangeDateTimeEdit::setDefaultPlaceholderText(tr(QT_TRANSLATE_NOOP("Tarvik::TServer", "All")),
                                                              tr("All"));
    BrixControl::CCalendarTimeWidget::setButtonText(tr("Confirm"), tr(QT_TRANSLATE_NOOP("Tarvik::TServer", "Today")),
                                                    tr(QT_TRANSLATE_NOOP("Tarvik::TServer", "ThisWeek")));
    BrixControl::CBeginEndCalendarWidget::setTitleText(tr(QT_TRANSLATE_NOOP("Tarvik::TServer", "StartTime")),
                                                       tr(QT_TRANSLATE_NOOP("Tarvik::TServer", "EndTime")));
    BrixControl::CBeginEndCalendarWidget::setErrorText(
        tr(QT_TRANSLATE_NOOP("Tarvik::TServer", "CurrentTimeInvalidbeymBcDyFi")),
        tr(QT_TRANSLATE_NOOP("Tarvik::TServer", "EndTimeShallNotBeEarEUqSOeEc")));
    // This follows the stored language, not the files found: with Chinese stored and English files
    // standing in, the translated "Year" text is still passed.
    BrixControl::CCalendarWidget::setYearFormat(
        storedLanguage == QLocale::Chinese ? tr(QT_TRANSLATE_NOOP("Tarvik::TServer", "Year")) : QString());
    BrixControl::CMonthTimeEditPopup::setMonthFormat(trList({
        QT_TRANSLATE_NOOP("Tarvik::TServer", "Jan"), QT_TRANSLATE_NOOP("Tarvik::TServer", "Feb"),
        QT_TRANSLATE_NOOP("Tarvik::TServer", "Mar"), QT_TRANSLATE_NOOP("Tarvik::TServer", "Apr"),
        QT_TRANSLATE_NOOP("Tarvik::TServer", "May"), QT_TRANSLATE_NOOP("Tarvik::TServer", "Jun"),
        QT_TRANSLATE_NOOP("Tarvik::TServer", "Jul"), QT_TRANSLATE_NOOP("Tarvik::TServer", "Aug"),
        QT_TRANSLATE_NOOP("Tarvik::TServer", "Sep"), QT_TRANSLATE_NOOP("Tarvik::TServer", "Oct"),
        QT_TRANSLATE_NOOP("Tarvik::TServer", "Nov"), QT_TRANSLATE_NOOP("Tarvik::TServer", "Dec")}));
    BrixControl::CBaseDialog::setToolTipStrings(trList({
        "Close", QT_TRANSLATE_NOOP("Tarvik::TServer", "Minimize"), QT_TRANSLATE_NOOP("Tarvik::TServer", "Maximize"),
        QT_TRANSLATE_NOOP("Tarvik::TServer", "Restore")}));
}

QLocale::Language loadTranslators()
{
    // The program's language setting names the files; without it, the files of the stored
    // language, or the English ones.
    const QLocale::Language language = InternationalSetting().language();
    const QString folder = LocationsSetting::translationsDir();
    const StartupParts& parts = startupParts();
    // A translationFiles function, when set, replaces the search in the folder, but the names it
    // returns are still loaded from that same folder.
    const QStringList files =
        parts.translationFiles ? parts.translationFiles() : translationFileNames(folder, language);
    // A failure is recorded only when there is an application object, and the start continues with
    // whatever texts were loaded.
    if (!installTranslators(folder, files)) {
        if (Tarvik::TServer* app = Tarvik::applicationPointer())
            app->setLanguageLoaded(false);
    }
    handWidgetLibraryTexts(language);
    // The English files stand in for a language without texts of its own.
    const bool onlyEnglish = std::all_of(files.begin(), files.end(),
                                         [](const QString& file) { return file.endsWith(QLatin1String("_en.qm")); });
    // all_of() is true for an empty list, so having no files also answers English. A single file
    // with another ending is enough to keep the stored language.
    return onlyEnglish ? QLocale::English : language;
}

void applyLocale()
{
    BrixControl::InitGuiTextCodec(QTextCodec::codecForLocale());
    // QLocale() is the default locale, which is the system's unless QLocale::setDefault() was
    // called; such a call has to come before this one to take effect here.
    BrixControl::InitGuiLocale(QLocale());
}
