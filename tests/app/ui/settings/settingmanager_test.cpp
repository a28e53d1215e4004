// The manager's map, its creation order and who deletes items and pages at the end.
#include "tests/app/ui/settings/settings_fixture.h"

#include "app/ui/settings/agctemprangesettingitem.h"
#include "app/ui/settings/importsettingitem.h"
#include "app/ui/settings/languagesettingitem.h"
#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "app/ui/settings/versionsettingitem.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Tarvik;

using SettingManagerTest = SettingsTest;

TEST_F(SettingManagerTest, ItemsAreFoundByIdInAscendingOrder)
{
    QObject app;
    // Allocated on the heap because its parent deletes it: app goes out of scope at the end of the
    // test and takes the manager along.
    auto* manager = new SettingManager(&app);
    EXPECT_EQ(manager->objectName(), QStringLiteral("SettingManager"));
    EXPECT_EQ(app.findChild<SettingManager*>(QStringLiteral("SettingManager"), Qt::FindDirectChildrenOnly), manager);
    EXPECT_TRUE(manager->settingItems().isEmpty());
    ASSERT_TRUE(manager->init());

    const QMap<int, ISettingItem*> items = manager->settingItems();
    EXPECT_EQ(items.keys(), (QList<int>{1, 2, 3, 4, 6, 9}));
    for (auto it = items.begin(); it != items.end(); ++it) {
        EXPECT_EQ(it.value()->id(), it.key());
        EXPECT_EQ(manager->settingItem(it.key()), it.value());
        // Items have no QObject parent, so Qt's child deletion does not reach them and the manager
        // has to delete them itself.
        EXPECT_EQ(it.value()->parent(), nullptr) << it.key();
        // The about page has no Save bar.
        EXPECT_EQ(it.value()->showSaveButton(), it.key() != 9) << it.key();
    }
    EXPECT_NE(qobject_cast<PathSettingItem*>(manager->settingItem(1)), nullptr);
    EXPECT_NE(qobject_cast<LanguageSettingItem*>(manager->settingItem(3)), nullptr);
    EXPECT_NE(qobject_cast<MeasurementUnitSettingItem*>(manager->settingItem(4)), nullptr);
    EXPECT_NE(qobject_cast<VersionSettingItem*>(manager->settingItem(9)), nullptr);
    EXPECT_NE(qobject_cast<ImportSettingItem*>(manager->settingItem(6)), nullptr);
    // Covers the gaps between the used ids as well as zero and a negative number: an unknown id
    // gives null.
    for (int id : {0, 5, 7, 8, -1})
        EXPECT_EQ(manager->settingItem(id), nullptr) << id;
}

TEST_F(SettingManagerTest, ALaterItemUnderTheSameIdReplacesTheEarlierOne)
{
    SettingManager manager(nullptr);
    // Both item classes used here answer to id 6. The QPointer turns null when its object is
    // destroyed, which is how the test sees that the first item was deleted and not just dropped
    // from the map.
    QPointer<ISettingItem> import = new ImportSettingItem(&manager);
    manager.insertSettingItem(import);
    auto* agc = new AGCTempRangeSettingItem(&manager);
    manager.insertSettingItem(agc);
    EXPECT_EQ(manager.settingItem(6), agc);
    EXPECT_EQ(manager.settingItems().size(), 1);
    EXPECT_TRUE(import.isNull()); // the replaced item is not left behind
    // Items made without a manager show no Save bar.
    EXPECT_FALSE(ImportSettingItem().showSaveButton());
    EXPECT_FALSE(AGCTempRangeSettingItem().showSaveButton());
}

TEST_F(SettingManagerTest, AbandonAllResetsEveryItemInIdOrder)
{
    SettingManager manager(nullptr);
    ASSERT_TRUE(manager.init());
    auto* units = qobject_cast<MeasurementUnitSettingItem*>(manager.settingItem(4));
    auto* import = qobject_cast<ImportSettingItem*>(manager.settingItem(6));
    ASSERT_TRUE(units && import);
    // Gives two items a pending value without saving. The store is empty, so abandoning must bring
    // both back to 0.
    units->setTempUnit(1);
    import->setPictureLeadMode(2);
    QList<int> order;
    for (ISettingItem* item : manager.settingItems())
        QObject::connect(item, &ISettingItem::signalSettingBeAbandoned, [&order, item] { order.append(item->id()); });
    EXPECT_TRUE(manager.abandonAll());
    // The order follows the ascending keys of the map. Items 1, 2, 3 and 9 were not edited, yet
    // they send the signal too.
    EXPECT_EQ(order, (QList<int>{1, 2, 3, 4, 6, 9}));
    EXPECT_EQ(units->tempUnit(), 0);
    EXPECT_EQ(import->pictureLeadMode(), 0);
}

// The manager deletes its items; an item deletes its page only while nothing else owns it.
TEST_F(SettingManagerTest, TheManagerDeletesItemsAndTheirFreePages)
{
    // Declared outside the block so that they can still be asked after the manager is gone. Each
    // one turns null once its object is deleted.
    QPointer<ISettingItem> units, import;
    QPointer<QWidget> freePage, hostedPage;
    auto* host = new QWidget;
    {
        SettingManager manager(nullptr);
        ASSERT_TRUE(manager.init());
        units = manager.settingItem(4);
        import = manager.settingItem(6);
        freePage = units->widget();
        // The two pages now take different paths. The units page keeps no parent and stays with
        // its item, while addWidget() on the host's layout makes the host the parent of the import
        // page.
        hostedPage = import->widget();
        ASSERT_TRUE(freePage && hostedPage);
        EXPECT_EQ(freePage->parent(), nullptr);
        (new QVBoxLayout(host))->addWidget(hostedPage);
        // The host (the settings dialog) goes first and takes its page with it.
        delete host;
        // Deleting the host destroys its child page, but the item lives on. When the manager
        // deletes that item at the end of the block, it must cope with a page that is already gone
        // and not delete it a second time.
        EXPECT_TRUE(hostedPage.isNull());
        EXPECT_FALSE(import.isNull());
    }
    EXPECT_TRUE(units.isNull());
    EXPECT_TRUE(import.isNull());
    EXPECT_TRUE(freePage.isNull());
}
