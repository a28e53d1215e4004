/*
 * Checks how the program's customisation file is read. Each test writes a small INI file into a
 * temporary folder and opens it with CustomSetting, except the last, which looks at the shared
 * instance. The base fixture resets the neutral-build override after each test, so one test's
 * choice does not reach the next.
 */
#include "core/settings/customsetting.h"
#include "tests/core/core_test_environment.h"
#include "tests/fixtures/core_ini_fixtures.h"
#include "tests/fixtures/core_qt_print.h"

#include <QTemporaryDir>

using CustomSettingTest = CoreSettingsTest;
using CoreFixtures::writeIniFile;

TEST_F(CustomSettingTest, ToolModeOnlyForTheLowerCaseWord)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* text;
        bool toolMode;
    };
    // Only the exact text "true" turns tool mode on; another case, "1" or an empty value leaves it
    // off.
    const Case cases[] = {{"true", true}, {"True", false}, {"TRUE", false}, {"1", false}, {"", false}};
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a file of its own (c0.ini, c1.ini and so on), so no value read earlier
        // can answer for a later one.
        const QString path = dir.path() + QStringLiteral("/c%1.ini").arg(n++);
        ASSERT_TRUE(writeIniFile(path, {{QStringLiteral("Custom"), {{QStringLiteral("ToolMod"), QString::fromLatin1(c.text)}}}}));
        CustomSetting setting(path);
        EXPECT_EQ(setting.isToolMode(), c.toolMode) << c.text;
    }
    // A file that does not exist is no error: tool mode is off, texts are empty and items are
    // visible.
    CustomSetting missing(dir.path() + QStringLiteral("/none.ini"));
    EXPECT_FALSE(missing.isToolMode());
    EXPECT_TRUE(missing.version().isEmpty());
    EXPECT_TRUE(missing.isItemVisible(QStringLiteral("StatusBar"), QStringLiteral("Hintlabel")));
}

TEST_F(CustomSettingTest, TextValuesAreReadAsUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/CustomSetting.ini");
    ASSERT_TRUE(writeIniFile(path, {{QStringLiteral("Custom"),
                                     {{QStringLiteral("Version"), QStringLiteral("V2.3.4.5")},
                                      {QStringLiteral("BaseVersion"), QStringLiteral("a,b")},
                                      {QStringLiteral("SOFEWARE_NAME"), QString::fromUtf8("Wärmebild 热像")}}}}));
    CustomSetting setting(path);
    EXPECT_EQ(setting.version(), QStringLiteral("V2.3.4.5"));
    // The comma must survive as part of one text; QSettings, for one, reads an unquoted comma in
    // an INI file as a list separator.
    EXPECT_EQ(setting.baseVersion(), QStringLiteral("a,b"));
    EXPECT_EQ(setting.softwareName(), QString::fromUtf8("Wärmebild 热像"));
    EXPECT_EQ(setting.value(QStringLiteral("Missing")), QString());
}

TEST_F(CustomSettingTest, ItemVisibilityOnlyReadInANeutralBuild)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/CustomSetting.ini");
    ASSERT_TRUE(writeIniFile(path, {{QString::fromLatin1(CustomSetting::kSectionStatusBar),
                                     {{QString::fromLatin1(CustomSetting::kItemHintlabel), QStringLiteral("false")}}}}));
    CustomSetting setting(path);
    const QString statusBar = QString::fromLatin1(CustomSetting::kSectionStatusBar);
    // Outside a neutral build the "false" in the file is ignored and the item stays visible.
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(false);
    EXPECT_TRUE(setting.isItemVisible(statusBar, QString::fromLatin1(CustomSetting::kItemHintlabel)));
    // The same object now answers differently, so the kind of build is looked up at each call and
    // not fixed when the file is opened.
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(true);
    EXPECT_FALSE(setting.isItemVisible(statusBar, QString::fromLatin1(CustomSetting::kItemHintlabel)));
    // Hiding needs an explicit entry: a missing key and a missing section both mean visible.
    EXPECT_TRUE(setting.isItemVisible(statusBar, QString::fromLatin1(CustomSetting::kItemLabel8)));
    EXPECT_TRUE(setting.isItemVisible(QString::fromLatin1(CustomSetting::kSectionPictureInfoDock),
                                      QString::fromLatin1(CustomSetting::kItemManufacturerLabel)));
}

TEST_F(CustomSettingTest, InstanceReadsTheFileBesideTheExecutable)
{
    // The instance is shared by the whole process, so this test compares only its address and file
    // path and does not depend on what the file contains.
    CustomSetting& first = CustomSetting::instance();
    EXPECT_EQ(&first, &CustomSetting::instance());
    EXPECT_EQ(first.filePath(), executableDir() + QStringLiteral("/CustomSetting.ini"));
}
