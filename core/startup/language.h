// Language resources at start-up: the translators of the chosen language and the widget
// library's texts, codec and locale.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The translation files ("*.qm") of the folder for the language, by name: those ending in
// "_<code>" where the code is the language's locale name ("zh_CN") or its language part
// ("zh"); when none match, the English ones ("_en"). Sorted by name.
QStringList translationFileNames(const QString& folder, QLocale::Language language);
// One translator per file name, loaded from the folder and installed on the application
// (a file that fails to load still gets its empty translator). The translators belong to
// the application object and stay installed while it exists. False when the list is empty
// or a file failed to load.
bool installTranslators(const QString& folder, const QStringList& fileNames);
// Hands the widget library its fixed texts, translated in the context "Tarvik::TServer";
// the calendar's year suffix only for Chinese.
void handWidgetLibraryTexts(QLocale::Language storedLanguage);

// Installs the translators of the stored language from the translation folder and hands
// the widget library its texts; clears the application's language flag when no file or a
// broken one was found. Answers the language of the installed texts, which numbers and dates
// follow too (English for a language without translation files).
QLocale::Language loadTranslators();
// Gives the widget library the text codec of the system locale and the default locale.
void applyLocale();
