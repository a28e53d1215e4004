// The measurement unit item and its page.
#include "tests/app/ui/settings/settings_fixture.h"

#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/measurementunitsettingwidget.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QIcon>
#include <QSignalSpy>
#include <QTest>

using namespace Tarvik;

namespace {

// Drives the measurement unit item through its page and compares three things: the pending values
// in the item, the codes in the settings store, and the signals sent. A choice in a combo box, or
// a setter, changes the pending value alone. A save compares it with the stored code, writes what
// differs and then announces it. The tests seed and read the store by raw key through the fixture,
// so seeding has to come before the item is created and loadValues runs.
class MeasurementUnitTest : public SettingsTest
{
protected:
    MeasurementUnitSettingWidget* page(MeasurementUnitSettingItem& item)
    {
        // qobject_cast gives null if the item hands out another kind of widget. The check only
        // records that, because a function returning a value cannot use the ASSERT macros.
        auto* widget = qobject_cast<MeasurementUnitSettingWidget*>(item.widget());
        EXPECT_NE(widget, nullptr);
        return widget;
    }
    static BrixControl::CComboBox* box(QWidget* page, const char* name)
    {
        // The search covers nested children too and gives null for an unknown object name, so the
        // names are part of what the page must keep.
        return page->findChild<BrixControl::CComboBox*>(QLatin1String(name));
    }
    // A user's choice of the entry with the code.
    static void choose(BrixControl::CComboBox* combo, int code)
    {
        // Looks the entry up by its code, not its position; an unknown code gives -1. The ASSERT
        // then leaves only this helper, and the calling test goes on.
        const int index = combo->findData(code);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        // Qt sends activated only for a user's action, not for setCurrentIndex, so it is sent by
        // hand. It goes out even when the index did not change, as when a user picks the same
        // entry again.
        emit combo->activated(index);
    }
};

} // namespace

TEST_F(MeasurementUnitTest, SavingKelvinStoresBeforeItAnnounces)
{
    // Fixes the starting code, so that the previous value in the announcement is known: "temp 0 1"
    // further down.
    store(QStringLiteral("international/tempUnit"), 0);
    MeasurementUnitSettingItem item;
    MeasurementUnitSettingWidget* p = page(item);
    ASSERT_TRUE(p->loadValues());
    // All slots append to one list. That checks the order across different signals, which separate
    // spies with their counts would not show.
    QStringList order;
    int readInSlot = -1;
    QObject::connect(&item, &MeasurementUnitSettingItem::signalTempUnitChanged,
                     [&](InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current) {
                         order << QStringLiteral("temp %1 %2").arg(previous).arg(current);
                         // A new setting object reads the store while the signal is still being
                         // delivered. The start value -1 is no unit code, so it would also reveal
                         // a slot that never ran.
                         readInSlot = InternationalSetting().tempUnit();
                     });
    QObject::connect(&item, &MeasurementUnitSettingItem::signalAreaUnitChanged,
                     [&](InternationalSetting::AreaUnitEnum previous, InternationalSetting::AreaUnitEnum current) {
                         order << QStringLiteral("area %1 %2").arg(previous).arg(current);
                     });
    QObject::connect(&item, &MeasurementUnitSettingItem::signalDistUnitChanged, [&] { order << QStringLiteral("dist"); });
    QObject::connect(&item, &MeasurementUnitSettingItem::signalTempRangeChanged, [&] { order << QStringLiteral("range"); });
    QObject::connect(&item, &ISettingItem::signalSettingBeChanged, [&] { order << QStringLiteral("changed"); });

    choose(box(p, "tempUnitComb"), 1);
    EXPECT_TRUE(p->saveButton()->isEnabled());
    EXPECT_TRUE(item.isModified());
    p->saveButton()->click();
    EXPECT_EQ(order, (QStringList{QStringLiteral("temp 0 1"), QStringLiteral("changed")}));
    EXPECT_EQ(readInSlot, 1);
    EXPECT_FALSE(p->saveButton()->isEnabled());

    // Nothing is pending now. The save still succeeds and sends the general signal, but no unit
    // signal.
    order.clear();
    EXPECT_TRUE(item.save());
    EXPECT_EQ(order, QStringList{QStringLiteral("changed")});

    // Temperature and area together: the temperature first. The range has no arguments.
    order.clear();
    // The area is set before the temperature, yet the temperature is expected first: the order
    // comes from save(), not from the order of the setters.
    item.setAreaUnit(2);
    item.setTempUnit(2);
    item.setTempRangeRelev(0);
    EXPECT_TRUE(item.save());
    // The previous temperature 1 is the Kelvin saved above. The previous area 0 is what is read
    // while no area is stored.
    EXPECT_EQ(order, (QStringList{QStringLiteral("temp 1 2"), QStringLiteral("area 0 2"), QStringLiteral("range"),
                                  QStringLiteral("changed")}));
    EXPECT_EQ(stored(QStringLiteral("international/AreaUnit")).toInt(), 2);
    EXPECT_EQ(stored(QStringLiteral("international/tempRangeRelev")).toInt(), 0);
    // The distance was not touched, so its key must stay absent: a save does not write fallback
    // values for unchanged units.
    EXPECT_FALSE(stored(QStringLiteral("international/LengthUnit")).isValid());
}

TEST_F(MeasurementUnitTest, PendingAgainstStored)
{
    // A stored millimetre (not offered) selects nothing and survives a save.
    store(QStringLiteral("international/LengthUnit"), 2);
    {
        MeasurementUnitSettingItem item;
        MeasurementUnitSettingWidget* p = page(item);
        QSignalSpy dist(&item, &MeasurementUnitSettingItem::signalDistUnitChanged);
        // Created before loadValues, so that a change marked while the boxes are being filled
        // would be counted.
        QSignalSpy temp(&item, &ISettingItem::signalSettingBeTempChanged);
        ASSERT_TRUE(p->loadValues());
        // The box offers the codes 0 and 1 only, so the stored 2 has no entry to select.
        EXPECT_EQ(box(p, "distUnitComb")->currentIndex(), -1);
        // Nothing stored: the range box shows the target entry; loadValues marks nothing.
        EXPECT_EQ(box(p, "pAGCTempRangeComboBox")->currentData().toInt(), 1);
        EXPECT_EQ(temp.count(), 0);
        EXPECT_FALSE(p->saveButton()->isEnabled());
        EXPECT_TRUE(item.save());
        EXPECT_EQ(stored(QStringLiteral("international/LengthUnit")).toInt(), 2);
        EXPECT_EQ(dist.count(), 0);
    }
    // An entry and then the stored one again: Save stays enabled, nothing is modified or written.
    QSettings().clear();
    {
        MeasurementUnitSettingItem item;
        MeasurementUnitSettingWidget* p = page(item);
        ASSERT_TRUE(p->loadValues());
        choose(box(p, "pAreaUnitComboBox"), 1);
        // Back to 0, the code read with nothing stored. The button remembers that a choice was
        // made, while isModified() compares pending with stored and finds 0 against 0.
        choose(box(p, "pAreaUnitComboBox"), 0);
        EXPECT_TRUE(p->saveButton()->isEnabled());
        EXPECT_FALSE(item.isModified());
        QSignalSpy area(&item, &MeasurementUnitSettingItem::signalAreaUnitChanged);
        EXPECT_TRUE(item.save());
        EXPECT_EQ(area.count(), 0);
        // No key appears, because 0 was only the fallback and no difference was left to write.
        EXPECT_FALSE(stored(QStringLiteral("international/AreaUnit")).isValid());
        // Choosing the entry already pending emits nothing.
        QSignalSpy temp(&item, &ISettingItem::signalSettingBeTempChanged);
        choose(box(p, "pAreaUnitComboBox"), 0);
        EXPECT_EQ(temp.count(), 0);
    }
    // abandon after an unsaved choice restores the pending values; the next load shows them.
    {
        MeasurementUnitSettingItem item;
        MeasurementUnitSettingWidget* p = page(item);
        ASSERT_TRUE(p->loadValues());
        choose(box(p, "tempUnitComb"), 2);
        choose(box(p, "pAGCTempRangeComboBox"), 0);
        // Shows that the choice reached the item, so that the 0 after abandon() is a real return
        // and not a value that never moved.
        EXPECT_EQ(item.tempUnit(), 2);
        EXPECT_TRUE(item.abandon());
        EXPECT_EQ(item.tempUnit(), 0);
        EXPECT_EQ(item.tempRangeRelev(), 1);
        EXPECT_FALSE(p->saveButton()->isEnabled());
        ASSERT_TRUE(p->loadValues());
        EXPECT_EQ(box(p, "tempUnitComb")->currentData().toInt(), 0);
        EXPECT_EQ(box(p, "pAGCTempRangeComboBox")->currentData().toInt(), 1);
        // The page outlives abandon(), so pointers to it and its boxes stay usable.
        EXPECT_EQ(item.widget(), p);
    }
}

TEST_F(MeasurementUnitTest, ComboEntriesAndForm)
{
    MeasurementUnitSettingItem item;
    EXPECT_EQ(item.title(), QStringLiteral("Units"));
    EXPECT_EQ(item.id(), 4);
    MeasurementUnitSettingWidget* p = page(item);
    // One combo box: codes and texts run in parallel by entry index, and an empty icon list means
    // that the entries carry no icons.
    struct Row
    {
        const char* box;
        QList<int> codes;
        QStringList texts;
        QStringList icons;
    };
    const QString aim = QStringLiteral(":/Editor/Button/Images/Button/common_aim_nor.svg");
    const QString cam = QStringLiteral(":/Editor/Button/Images/Button/common_cam_nor.svg");
    const Row rows[] = {
        {"tempUnitComb", {0, 1, 2}, {"°C", "K", "°F"}, {}},
        {"distUnitComb", {0, 1}, {"Metric (m)", "Imperial (ft)"}, {}},
        {"pAreaUnitComboBox", {0, 1, 2}, {"mm²", "m²", "ft²"}, {}},
        {"pAGCTempRangeComboBox", {0, 1}, {"Camera temperature range", "Target high and low"}, {aim, cam}},
    };
    for (const Row& row : rows) {
        BrixControl::CComboBox* combo = box(p, row.box);
        ASSERT_NE(combo, nullptr) << row.box;
        EXPECT_EQ(combo->minimumSize(), QSize(235, 24)) << row.box;
        EXPECT_EQ(combo->maximumSize(), QSize(240, 24)) << row.box;
        // Must stop the test on a mismatch, because the loop below indexes codes and texts with
        // the box's own count.
        ASSERT_EQ(combo->count(), row.codes.size()) << row.box;
        // Before loadValues each box shows its first entry.
        EXPECT_EQ(combo->currentIndex(), 0) << row.box;
        for (int i = 0; i < combo->count(); ++i) {
            EXPECT_EQ(combo->itemData(i, Qt::UserRole), QVariant(row.codes[i])) << row.box << i;
            // The English text of the entry.
            EXPECT_EQ(combo->itemText(i), row.texts[i]) << row.box << i;
            // Only the presence of an icon can be compared here, since a QIcon does not give back
            // its path; the paths are compared through tempRangeEntries() below.
            EXPECT_EQ(combo->itemIcon(i).isNull(), row.icons.isEmpty()) << row.box << i;
        }
    }
    const QList<UnitComboEntry> range = MeasurementUnitSettingWidget::tempRangeEntries();
    EXPECT_EQ(QLatin1String(range[0].icon), aim);
    EXPECT_EQ(QLatin1String(range[1].icon), cam);
    // 7 lies outside the range codes 0 and 1 and gets the fallback key.
    EXPECT_STREQ(MeasurementUnitSettingWidget::tempRangeKey(7), "Unknown");
    auto* tip = p->findChild<BrixControl::CLabel*>(QStringLiteral("pTipLabel"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->size(), QSize(24, 24));
    // The label returns a pointer that is null when no pixmap is set, so it is tested before the
    // next line uses it.
    ASSERT_NE(tip->pixmap(), nullptr);
    EXPECT_FALSE(tip->pixmap()->isNull());
    // Rendering needs both the resource to be built in and the SVG to be decodable, which
    // comparing paths would not show.
    EXPECT_FALSE(QIcon(aim).pixmap(16, 16).isNull());
}
