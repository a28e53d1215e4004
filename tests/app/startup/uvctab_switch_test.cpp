// The deployment switch of the live camera module: with UvcAnalyzTab "true" in the custom
// settings the main window adds the live tab after the other tabs; without it (or with
// another text) there is no live tab.
#include "tests/app/startup/startup_test_support.h"

#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/tabwindow.h"
#include "core/settings/customsetting.h"
#include "core/startup/commandline.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

using namespace StartupTest;

namespace {

// The keys are the object names of the tab windows in tab order, so the last key is also the last
// tab.
QStringList frameTabKeys(const Tarvik::EditorMainFrame& frame)
{
    QStringList keys;
    for (int i = 0; i < frame.tabs()->count(); ++i)
        keys << frame.tabWindowAt(i)->objectName();
    return keys;
}

TEST(LiveTabSwitch, OnlyTheTrueSwitchAddsTheLiveTabAfterTheOthers)
{
    struct Case {
        const char* value; // null: no key
        bool liveTab;
    };
    // The value is compared exactly: "True" with a capital adds no tab, just like "false" or a
    // missing key.
    const Case cases[] = {{nullptr, false}, {"false", false}, {"True", false}, {"true", true}};
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("CustomSetting.ini"));
        {
            // The inner scope destroys the QSettings object, which writes the file out before
            // CustomSetting opens the path.
            QSettings ini(path, QSettings::IniFormat);
            if (c.value)
                ini.setValue(QStringLiteral("Custom/UvcAnalyzTab"), QString::fromLatin1(c.value));
        }
        auto setting = std::make_unique<CustomSetting>(path);
        // The instance is a bare pointer to an object of this round. It must stay valid while the
        // frame lives and is set back to null before the unique_ptr deletes the object.
        CustomSetting::setInstanceForTests(setting.get());
        {
            // The frame has a scope of its own, so it is gone before the setting is withdrawn and
            // the application released.
            Tarvik::EditorMainFrame frame;
            CommandLineOptions options;
            parseCommandLine(options, QStringList{QStringLiteral("prog")});
            ASSERT_TRUE(app().init(options));
            ASSERT_TRUE(app().initManagers());
            frame.init();
            const QStringList keys = frameTabKeys(frame);
            EXPECT_EQ(keys.contains(QStringLiteral("UVC_ANALYSIS")), c.liveTab) << (c.value ? c.value : "absent");
            if (c.liveTab)
                EXPECT_EQ(keys.last(), QStringLiteral("UVC_ANALYSIS"));
        }
        CustomSetting::setInstanceForTests(nullptr);
        app().release();
        // If the device manager is still a child of the application after release(), it is deleted
        // here, so the next case does not start with the one from this case.
        if (QObject* usb = app().findChild<QObject*>(QStringLiteral("USBDeviceManager"), Qt::FindDirectChildrenOnly))
            delete usb;
    }
}

} // namespace
