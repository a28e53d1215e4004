// The language item and page over a temporary translations folder of empty .qm files.
#include "tests/app/ui/settings/settings_fixture.h"

#include "app/ui/settings/languagesettingitem.h"
#include "app/ui/settings/languagesettingwidget.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Tarvik;

namespace {

class LanguageTest : public SettingsTest
{
protected:
    // A translations folder holding empty files of these names.
    QString folderWith(const QStringList& names)
    {
        m_folder = std::make_unique<QTemporaryDir>();
        for (const QString& name : names) {
            QFile file(QDir(m_folder->path()).filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        return m_folder->path();
    }
    static void storePair(const QVariant& language, const QVariant& script)
    {
        store(QStringLiteral("international/lang"), language);
        store(QStringLiteral("international/script"), script);
    }
    static QStringList codes(const QList<LanguageAttribute>& entries)
    {
        QStringList list;
        for (const LanguageAttribute& entry : entries)
            list << entry.code;
        return list;
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace

TEST_F(LanguageTest, TableOfKnownLanguages)
{
    const QMap<QString, LanguageAttribute> table = LanguageSettingItem::languageTable();
    ASSERT_EQ(table.size(), 33);
    EXPECT_EQ(table.firstKey(), QStringLiteral("TW"));
    EXPECT_EQ(table.lastKey(), QStringLiteral("zh"));
    EXPECT_EQ(table.value(QStringLiteral("zh")).script, 5);
    EXPECT_EQ(table.value(QStringLiteral("zh")).name, QString::fromUtf8("中文"));
    EXPECT_EQ(table.value(QStringLiteral("ru")).language, 95); // Romanian
    EXPECT_EQ(table.value(QStringLiteral("fr")).name, QString::fromUtf8("Français"));
    for (const LanguageAttribute& entry : table)
        EXPECT_FALSE(entry.available) << entry.code.toStdString();
    LanguageSettingItem item(nullptr, QString());
    EXPECT_NE(QMetaType::type("LanguageAttribute"), QMetaType::UnknownType);
}

TEST_F(LanguageTest, AvailableLanguagesComeFromEditorFiles)
{
    struct Row
    {
        const char* name;
        QStringList files;
        bool folder;
        QStringList available;
    };
    const Row rows[] = {
        {"no folder", {}, false, {}},
        {"no editor file", {"Other_fr.qm", "Editor.qm"}, true, {}},
        {"french", {"Editor_fr.qm"}, true, {"fr"}},
        {"unknown code", {"Editor_xx.qm", "Other_fr.qm"}, true, {}},
        {"code before the first dot", {"Editor_de_gm.qm", "Editor_en.x.qm", "Editor_zh.qm"}, true, {"en", "gm", "zh"}},
    };
    for (const Row& row : rows) {
        const QString folder = row.folder ? folderWith(row.files) : QStringLiteral("/nonexistent/translations");
        LanguageSettingItem item(nullptr, folder);
        EXPECT_EQ(codes(item.availableLanguages()), row.available) << row.name;
        auto* page = qobject_cast<LanguageSettingWidget*>(item.widget());
        ASSERT_NE(page, nullptr) << row.name;
        auto* box = page->findChild<BrixControl::CComboBox*>(QStringLiteral("pLangComboBox"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->count(), row.available.size()) << row.name;
        EXPECT_TRUE(page->loadValues());
    }
}

TEST_F(LanguageTest, PendingPairFallsBackToKnownEntries)
{
    struct Row
    {
        QVariant language, script;
        int pendingLanguage, pendingScript;
    };
    const Row rows[] = {
        {31, 0, 31, 0},
        {96, 0, 31, 0},  // Russian is not offered: English
        {25, 5, 25, 5},
        {37, 7, 25, 7},  // no entry and no English with script 7: the first entry's language
        {QStringLiteral("abc"), QStringLiteral("abc"), 31, 0},
        {99999, 99999, 25, -1}, // -1: the script as stored
    };
    const QString folder = folderWith({QStringLiteral("Editor_en.qm")});
    for (const Row& row : rows) {
        storePair(row.language, row.script);
        LanguageSettingItem item(nullptr, folder);
        EXPECT_EQ(item.pendingLanguage(), row.pendingLanguage) << row.language.toString().toStdString();
        const int script = row.pendingScript < 0 ? item.storedScript() : row.pendingScript;
        EXPECT_EQ(item.pendingScript(), script) << row.language.toString().toStdString();
        EXPECT_EQ(item.currentLanguage(), row.pendingLanguage);
        EXPECT_EQ(item.currentScript(), script);
        EXPECT_TRUE(item.showSaveButton());
        EXPECT_FALSE(item.translationFiles().isEmpty());
    }
}

TEST_F(LanguageTest, TranslationFilesOfThePendingPair)
{
    struct Row
    {
        const char* name;
        int language, script;
        QStringList files;
    };
    const QStringList all = {"Editor_zh.qm", "Widgets_zh.qm", "Editor_TW.qm", "Editor_pb.qm", "Editor_en.qm",
                             "Widgets_en.qm"};
    const Row rows[] = {
        {"simplified Chinese", 25, 5, {"Editor_zh.qm", "Widgets_zh.qm"}},
        {"traditional Chinese", 25, 0, {"Editor_TW.qm"}},
        {"Portuguese", 91, 0, {"Editor_pb.qm"}},
        {"no files of the code", 37, 0, {"Editor_en.qm", "Widgets_en.qm"}},
    };
    const QString folder = folderWith(all);
    for (const Row& row : rows) {
        LanguageSettingItem item(nullptr, folder);
        item.setLanguage(row.language);
        item.setScript(row.script);
        QStringList files = item.translationFiles();
        files.sort();
        QStringList expected = row.files;
        expected.sort();
        EXPECT_EQ(files, expected) << row.name;
    }
    LanguageSettingItem none(nullptr, folderWith({QStringLiteral("Editor_fr.qm")}));
    none.setLanguage(31);
    EXPECT_TRUE(none.translationFiles().isEmpty());
}

TEST_F(LanguageTest, PageShowsTheLanguageInUseAndSavesTheChoice)
{
    storePair(31, 0);
    LanguageSettingItem item(nullptr, folderWith({"Editor_en.qm", "Editor_fr.qm", "Editor_TW.qm", "Editor_zh.qm"}));
    EXPECT_EQ(item.title(), QStringLiteral("Language"));
    auto* page = qobject_cast<LanguageSettingWidget*>(item.widget());
    ASSERT_NE(page, nullptr);
    auto* box = page->findChild<BrixControl::CComboBox*>(QStringLiteral("pLangComboBox"));
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(box->itemData(0).value<LanguageAttribute>().code, QStringLiteral("TW"));
    auto* info = page->findChild<QLabel*>(QStringLiteral("label_2"));
    ASSERT_TRUE(info && info->pixmap());
    EXPECT_FALSE(info->pixmap()->isNull());

    // The pending pair changes, the page still shows the pair in use.
    item.setLanguage(37);
    ASSERT_TRUE(page->loadValues());
    EXPECT_EQ(box->currentData().value<LanguageAttribute>().code, QStringLiteral("en"));

    QSignalSpy changed(&item, &ISettingItem::signalSettingBeTempChanged);
    const int french = box->findText(QString::fromUtf8("Français"));
    ASSERT_GE(french, 0);
    box->setCurrentIndex(french);
    emit box->activated(french); // pending is French already: no change
    EXPECT_EQ(changed.count(), 0);
    const int simplified = box->findText(QString::fromUtf8("中文"));
    emit box->activated(simplified);
    EXPECT_EQ(changed.count(), 2); // language, then script
    EXPECT_EQ(item.pendingLanguage(), 25);
    EXPECT_EQ(item.pendingScript(), 5);
    EXPECT_TRUE(item.isModified());
    EXPECT_TRUE(item.save());
    EXPECT_EQ(stored(QStringLiteral("international/lang")).toInt(), 25);
    EXPECT_EQ(stored(QStringLiteral("international/script")).toInt(), 5);
    EXPECT_FALSE(item.isModified());
    EXPECT_EQ(item.currentLanguage(), 31); // takes effect at the next start
    // Chinese in use: "zh" or "TW" by the script.
    LanguageSettingItem simplifiedItem(nullptr, folderWith({"Editor_TW.qm", "Editor_zh.qm"}));
    auto* simplifiedPage = qobject_cast<LanguageSettingWidget*>(simplifiedItem.widget());
    ASSERT_TRUE(simplifiedPage->loadValues());
    EXPECT_EQ(simplifiedPage->findChild<QComboBox*>(QStringLiteral("pLangComboBox"))
                  ->currentData()
                  .value<LanguageAttribute>()
                  .code,
              QStringLiteral("zh"));
    EXPECT_TRUE(simplifiedItem.abandon());
}
