// The settings dialog over the setting manager on the application object, and the about page.
#include "tests/app/ui/settings/settings_fixture.h"

#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/settingdialog.h"
#include "app/ui/settings/settingmanager.h"
#include "app/ui/settings/versionsettingitem.h"
#include "app/ui/settings/versionsettingwidget.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QPushButton>
#include <QStackedWidget>

using namespace Tarvik;
namespace T = BrixControl::Testing;

namespace {

// Each test gets an initialised manager hung on the application object. SettingDialog is
// constructed without being handed one, so this parent link is how the items a test inserts come
// to show up as pages.
class SettingDialogTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        // The base step empties the settings store first, so the items that init() creates start
        // from defaults and not from what an earlier test saved.
        SettingsTest::SetUp();
        m_manager = new SettingManager(QCoreApplication::instance());
        ASSERT_TRUE(m_manager->init());
    }
    void TearDown() override
    {
        // The parent is the application object, which outlives the test, so the manager has to be
        // deleted here. Otherwise the next SetUp() would hang a second one beside it.
        delete m_manager;
        SettingsTest::TearDown();
    }
    QStringList buttonTexts(SettingDialog& dialog)
    {
        QStringList texts;
        // Joins group id and caption, as in "3:Units", so one list comparison covers number, order
        // and text of the buttons.
        for (QAbstractButton* button : dialog.pageButtons()->buttons())
            texts << QStringLiteral("%1:%2").arg(dialog.pageButtons()->id(button)).arg(button->text());
        return texts;
    }

    SettingManager* m_manager = nullptr;
};

} // namespace

TEST_F(SettingDialogTest, PagesInIdOrder)
{
    // These two items have ids 42 and 5. The first must come last among the buttons; the second
    // falls between 4 and 6 but returns no widget, so it must leave neither a button nor a hole in
    // the numbering.
    auto* counting = new CountingItem;
    m_manager->insertSettingItem(counting);
    m_manager->insertSettingItem(new PagelessItem);
    SettingDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(651, 520));
    dialog.addAllPages();
    // The numbers are page positions, not item ids: item 4 (Units) has button 3, item 9 (About)
    // button 5 and item 42 button 6. Eight items therefore give seven pages.
    EXPECT_EQ(buttonTexts(dialog),
              (QStringList{"0:Folders", "1:Superposition", "2:Language", "3:Units",
                           "4:Import", "5:About", "6:Counting"}));
    EXPECT_EQ(dialog.pages()->count(), 7);
    for (QAbstractButton* button : dialog.pageButtons()->buttons()) {
        EXPECT_TRUE(button->isCheckable());
        EXPECT_EQ(button->height(), 32);
        EXPECT_EQ(button->toolTip(), button->text());
    }
    EXPECT_EQ(dialog.findChild<QFrame*>(QStringLiteral("pSettingItemContains"))->maximumWidth(), 120);
    // widget() creates the page once and then returns the same one, so this is the page the dialog
    // already holds. Its counter must still be 0 here, because the first opening expects exactly
    // 1.
    auto* page = static_cast<CountingPage*>(counting->widget());
    // Each opening: page 0 and one load of every page.
    for (int opening = 1; opening <= 2; ++opening) {
        // Moves away from page 0 before each opening; otherwise the check for index 0 inside the
        // callback would hold even if exec() reset nothing.
        dialog.pageButtons()->button(3)->click();
        EXPECT_EQ(dialog.pages()->currentIndex(), 3);
        T::ScopedModalAnswerer answerer([&](QDialog*, const T::ModalCall&) {
            EXPECT_EQ(dialog.pages()->currentIndex(), 0);
            return 0;
        });
        dialog.exec();
        EXPECT_EQ(page->loads, opening);
    }
    // Toggling the checked button off changes nothing.
    dialog.pageButtons()->button(3)->setChecked(true);
    // An exclusive QButtonGroup refuses to uncheck its checked button, so exclusivity has to go
    // before the toggled-off state can be produced at all.
    dialog.pageButtons()->setExclusive(false);
    dialog.pageButtons()->button(3)->setChecked(false);
    EXPECT_EQ(dialog.pages()->currentIndex(), 3);
    // The title close button abandons every item in id order.
    QList<int> order;
    for (ISettingItem* item : m_manager->settingItems())
        QObject::connect(item, &ISettingItem::signalSettingBeAbandoned, [&order, item] { order.append(item->id()); });
    dialog.GetCloseBtn()->click();
    // Item 5 is in the list although it has no page: closing runs over the manager's items, not
    // over the pages of the dialog.
    EXPECT_EQ(order, (QList<int>{1, 2, 3, 4, 5, 6, 9, 42}));
}

// The same dialog object is opened twice. The first opening makes an edit and closes without
// saving, the second must show the stored unit again.
TEST_F(SettingDialogTest, ClosingDropsUnsavedUnits)
{
    SettingDialog dialog;
    dialog.addAllPages();
    auto* units = qobject_cast<MeasurementUnitSettingItem*>(m_manager->settingItem(4));
    QWidget* page = units->widget();
    auto* combo = page->findChild<QComboBox*>(QStringLiteral("tempUnitComb"));
    auto* save = page->findChild<QPushButton*>(QStringLiteral("pSaveBtn"));
    {
        T::ScopedModalAnswerer answerer([&](QDialog*, const T::ModalCall&) {
            // findData(1) finds the entry by its attached value, not by its position.
            // setCurrentIndex() does not send activated(), which QComboBox keeps for a choice made
            // by the user, so the test sends it itself.
            combo->setCurrentIndex(combo->findData(1));
            emit combo->activated(combo->currentIndex());
            EXPECT_TRUE(save->isEnabled());
            dialog.GetCloseBtn()->click();
            return 0;
        });
        dialog.exec();
    }
    {
        T::ScopedModalAnswerer answerer([&](QDialog*, const T::ModalCall&) {
            EXPECT_EQ(combo->currentData().toInt(), 0);
            EXPECT_FALSE(save->isEnabled());
            return 0;
        });
        dialog.exec();
    }
    // Reads through a fresh settings object, so this checks the stored unit and not the pending
    // value of the item.
    EXPECT_EQ(InternationalSetting().tempUnit(), InternationalSetting::Celsius);
}

TEST_F(SettingDialogTest, AboutPage)
{
    auto* item = qobject_cast<VersionSettingItem*>(m_manager->settingItem(9));
    ASSERT_NE(item, nullptr);
    auto* page = qobject_cast<VersionSettingWidget*>(item->widget());
    ASSERT_NE(page, nullptr);
    // A child of a hidden widget reports isVisible() as false in any case, so the page has to be
    // shown for the next check to say something about the frame itself.
    page->show();
    EXPECT_FALSE(page->findChild<QFrame*>(QStringLiteral("pControlFrame"))->isVisible());
    const auto text = [page](const char* name) { return page->findChild<QLabel*>(QLatin1String(name))->text(); };
    EXPECT_EQ(text("pISRLibVer"), QStringLiteral("v1.0.2 build230606"));
    EXPECT_EQ(text("pPicParseVer"), item->jpegVersion());
    EXPECT_EQ(text("pTempMeasureVer"), item->taVersion());
    EXPECT_EQ(text("pISPVer"), item->iaVersion());
    EXPECT_EQ(text("versionVarLabel"), item->versionText());
    EXPECT_EQ(text("softwareNameVarLabel"), item->appName());
    auto* notice = page->findChild<QLabel*>(QStringLiteral("copyRightHintLabel"));
    EXPECT_TRUE(notice->wordWrap());
    EXPECT_EQ(notice->toolTip(), notice->text());
    // Loading a second time must succeed and leave the texts as they were.
    EXPECT_TRUE(page->loadValues());
    EXPECT_EQ(text("pISRLibVer"), QStringLiteral("v1.0.2 build230606"));
    // A page without an item has nothing to show, and its init() reports that by returning false.
    EXPECT_FALSE(VersionSettingWidget(nullptr).init());
    auto* detail = page->findChild<QPushButton*>(QStringLiteral("detailBtn"));
    EXPECT_EQ(detail->property("m_textPadding").toInt(), 16);

    // With an opener for files the licences folder goes to it.
    UrlCatcher catcher;
    // QDesktopServices calls the receiver's slot by name, so "open" must match a slot of
    // UrlCatcher. The handler applies to the whole process; it is removed right after the click so
    // that the second click reaches the platform.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    detail->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(QCoreApplication::applicationDirPath() +
                                                   QStringLiteral("/Open Source Software Licenses")));
    // Without one the offscreen platform opens nothing: the information message.
    T::ScopedModalAnswerer answerer(T::accept());
    // Empties the log so that the single call expected below can only come from this click. The
    // answerer is already in place and accepts the message.
    T::clearModalCalls();
    detail->click();
    const auto calls = T::modalCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, T::ModalKind::WarningInfo);
    EXPECT_EQ(calls[0].title, QStringLiteral("Information"));
    EXPECT_EQ(calls[0].text, QStringLiteral("The folder of open-source licences could not be opened."));
}
