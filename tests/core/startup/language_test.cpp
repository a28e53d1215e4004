/*
 * Checks which .qm files are picked for a language and when installing them counts as failed. Both
 * tests build their own temporary folder, so no real translations are needed.
 */
#include "core/startup/language.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(TranslationFileNames, TheLanguagesFilesElseTheEnglishOnes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"Calidrex_en.qm", "Widgets_en.qm", "Calidrex_de.qm", "Widgets_de_DE.qm", "Calidrex_zh_CN.qm",
                             "Calidrex_fr.ts", "Calidrexen.qm"}) {
        // Opening for writing creates an empty file, so the choice can rest on the names alone.
        // Calidrexen.qm lacks the underscore before the language and must appear in no row.
        QFile file(QDir(folder.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct
    {
        QLocale::Language language;
        QStringList files;
    } rows[] = {
        {QLocale::German, {"Calidrex_de.qm", "Widgets_de_DE.qm"}},
        {QLocale::Chinese, {"Calidrex_zh_CN.qm"}},
        {QLocale::English, {"Calidrex_en.qm", "Widgets_en.qm"}},
        {QLocale::French, {"Calidrex_en.qm", "Widgets_en.qm"}}, // a .ts file is no translation
        {QLocale::C, {"Calidrex_en.qm", "Widgets_en.qm"}},
    };
    // Lists compare in order, so Calidrex has to come before Widgets.
    for (const auto& row : rows)
        EXPECT_EQ(translationFileNames(folder.path(), row.language), row.files) << row.language;
    EXPECT_TRUE(translationFileNames(folder.path() + QStringLiteral("/missing"), QLocale::English).isEmpty());
}

TEST(InstallTranslators, AnEmptyListOrABrokenFileIsAFailure)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        // The inner scope closes the file, which flushes the buffered text to disk before
        // installTranslators reads it.
        QFile broken(QDir(folder.path()).filePath(QStringLiteral("Broken_en.qm")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a translation file");
    }
    // Nothing to install is reported as false, not as success.
    EXPECT_FALSE(installTranslators(folder.path(), {}));
    EXPECT_FALSE(installTranslators(folder.path(), {QStringLiteral("Broken_en.qm")}));
    EXPECT_FALSE(installTranslators(folder.path(), {QStringLiteral("Missing_en.qm")}));
}
