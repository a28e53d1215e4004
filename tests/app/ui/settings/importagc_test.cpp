// The import and AGC range items and pages, and every item of this folder against broken
// stored values.
#include "tests/app/ui/settings/settings_fixture.h"

#include "app/ui/settings/agctemprangesettingitem.h"
#include "app/ui/settings/agctemprangesettingwidget.h"
#include "app/ui/settings/importsettingitem.h"
#include "app/ui/settings/importsettingwidget.h"
#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/measurementunitsettingwidget.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

using namespace Tarvik;

using ImportAgcTest = SettingsTest;

TEST_F(ImportAgcTest, ImportModesTakenOnPress)
{
    ImportSettingItem item;
    EXPECT_EQ(item.title(), QStringLiteral("Import"));
    EXPECT_EQ(item.pictureLeadMode(), 0);
    EXPECT_EQ(item.videoLeadMode(), 0);
    auto* page = qobject_cast<ImportSettingWidget*>(item.widget());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->loadValues());
    page->show();
    QButtonGroup* group = page->pictureButtons();
    EXPECT_EQ(group->checkedButton(), nullptr);
    for (const char* name : {"label_2", "pVidCopyBtn", "pVidCutBtn", "pVidLinkBtn"})
        EXPECT_FALSE(page->findChild<QWidget*>(QLatin1String(name))->isVisible()) << name;
    struct Row
    {
        const char* button;
        int id;
    } rows[] = {{"pPicCopyBtn", 1}, {"pPicCutBtn", 2}, {"pPicLinkBtn", 3}};
    for (const Row& row : rows) {
        auto* button = page->findChild<QAbstractButton*>(QLatin1String(row.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(group->id(button), row.id);
        QSignalSpy changed(&item, &ISettingItem::signalSettingBeTempChanged);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        EXPECT_EQ(item.pictureLeadMode(), row.id) << row.button; // before the release
        EXPECT_EQ(changed.count(), 1) << row.button;
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        EXPECT_TRUE(button->isChecked());
        // Pressing the checked button again emits nothing.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        EXPECT_EQ(changed.count(), 1) << row.button;
    }
    // The page's save writes the unchanged video mode too.
    store(QStringLiteral("locations/videoLeadMode"), 2);
    item.abandon();
    item.setPictureLeadMode(1);
    page->saveButton()->click();
    EXPECT_EQ(stored(QStringLiteral("locations/pictureLeadMode")).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("locations/videoLeadMode")).toInt(), 2);
    // Unconnected: the video slot maps ids like the picture one.
    page->onVidImportMethodChanged(7);
    EXPECT_EQ(item.videoLeadMode(), 1);
    // The import-mode dialog's path: both modes set, then save.
    item.setPictureLeadMode(3);
    item.setVideoLeadMode(3);
    EXPECT_TRUE(item.isModified());
    EXPECT_TRUE(item.save());
    EXPECT_FALSE(item.isModified());
    EXPECT_EQ(stored(QStringLiteral("locations/videoLeadMode")).toInt(), 3);
}

TEST_F(ImportAgcTest, AgcRangeChoice)
{
    {
        AGCTempRangeSettingItem item;
        EXPECT_EQ(item.id(), 6);
        EXPECT_EQ(item.title(), QStringLiteral("Measuring range"));
        EXPECT_EQ(item.tempRangeRelev(), 1);
        auto* page = item.widget();
        ASSERT_NE(page, nullptr);
        auto* camera = page->findChild<QAbstractButton*>(QStringLiteral("pCameraTempBtn"));
        auto* target = page->findChild<QAbstractButton*>(QStringLiteral("pTargetTempBtn"));
        ASSERT_TRUE(camera && target);
        EXPECT_TRUE(target->isChecked());
        QSignalSpy changed(&item, &ISettingItem::signalSettingBeTempChanged);
        target->click();
        EXPECT_EQ(changed.count(), 0);
        camera->click();
        EXPECT_EQ(item.tempRangeRelev(), 0);
        EXPECT_TRUE(item.isModified());
        EXPECT_TRUE(item.save());
        EXPECT_EQ(stored(QStringLiteral("international/tempRangeRelev")).toInt(), 0);
        EXPECT_FALSE(item.isModified());
    }
    // A stored 2 checks no button and goes back unchanged.
    store(QStringLiteral("international/tempRangeRelev"), 2);
    AGCTempRangeSettingItem item;
    EXPECT_EQ(item.tempRangeRelev(), 2);
    QWidget* page = item.widget();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->findChild<QAbstractButton*>(QStringLiteral("pCameraTempBtn"))->isChecked());
    EXPECT_FALSE(page->findChild<QAbstractButton*>(QStringLiteral("pTargetTempBtn"))->isChecked());
    QSettings().remove(QStringLiteral("international/tempRangeRelev"));
    EXPECT_TRUE(item.save());
    EXPECT_EQ(stored(QStringLiteral("international/tempRangeRelev")).toInt(), 2);
}

// Values no page offers, under every key these items read: the items start, load, compare
// and save, and no entry or button is chosen for them.
TEST_F(ImportAgcTest, BrokenStoredValues)
{
    const QStringList keys = {QStringLiteral("international/tempUnit"), QStringLiteral("international/LengthUnit"),
                              QStringLiteral("international/AreaUnit"), QStringLiteral("international/tempRangeRelev"),
                              QStringLiteral("locations/pictureLeadMode"), QStringLiteral("locations/videoLeadMode")};
    const QVariant values[] = {QStringLiteral("abc"), -5, QStringLiteral("99999999999")};
    for (const QVariant& value : values) {
        QSettings().clear();
        for (const QString& key : keys)
            store(key, value);
        // Text that is no number reads as 0; the others are codes no page offers.
        const bool number = value.toString() != QStringLiteral("abc");
        MeasurementUnitSettingItem units;
        auto* unitPage = qobject_cast<MeasurementUnitSettingWidget*>(units.widget());
        ASSERT_NE(unitPage, nullptr);
        EXPECT_TRUE(unitPage->loadValues());
        for (QComboBox* box : unitPage->findChildren<QComboBox*>())
            EXPECT_EQ(box->currentIndex(), number ? -1 : box->findData(0)) << value.toString().toStdString();
        EXPECT_FALSE(units.isModified());
        EXPECT_TRUE(units.save());

        ImportSettingItem import;
        auto* importPage = qobject_cast<ImportSettingWidget*>(import.widget());
        EXPECT_TRUE(importPage->loadValues());
        EXPECT_EQ(importPage->pictureButtons()->checkedButton(), nullptr);
        EXPECT_FALSE(import.isModified());
        EXPECT_TRUE(import.save());

        AGCTempRangeSettingItem agc;
        QWidget* agcPage = agc.widget();
        ASSERT_NE(agcPage, nullptr);
        if (number)
            for (QAbstractButton* button : agcPage->findChildren<QAbstractButton*>())
                EXPECT_FALSE(button->isChecked()) << button->objectName().toStdString();
        EXPECT_FALSE(agc.isModified());
        EXPECT_TRUE(agc.save());
    }
}
