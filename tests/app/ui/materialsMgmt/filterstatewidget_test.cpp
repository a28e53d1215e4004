// The filter panel: the record of Filter and Reset, the remark drop-down and its rows, the
// instrument names and the "time unknown" choice.
#include "app/model/materialInfoListModel/materialroles.h"
#include "app/model/recententrymodels.h"
#include "app/ui/materialsMgmt/filterstatewidget.h"
#include "platform/brixcontrol/brixcalendar.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <ctime>
#include <memory>
#include <string>

using namespace Tarvik;

namespace {

// Gives each test a new panel. The constructor alone is not enough: initUi() has to run before
// parts are looked up or signals awaited.
class FilterPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_panel = std::make_unique<FilterStateWidget>();
        m_panel->initUi();
    }
    // Finds a child by object name and type, and gives null when either does not match. Tests that
    // go on to use the pointer rely on the names staying as they are.
    template <class T>
    T* part(const char* name) const
    {
        return m_panel->findChild<T*>(QString::fromLatin1(name));
    }
    // Clicks the Filter button and returns the record that its signal carried. The spy is local,
    // so it counts this click alone. ASSERT macros need a void function, so a missing signal is
    // reported by EXPECT and a default record is returned, which avoids reading an empty spy.
    FilterStateData filterNow()
    {
        QSignalSpy spy(m_panel.get(), &FilterStateWidget::signalFilterBtnClicked);
        part<QPushButton>("FilterBtn")->click();
        EXPECT_EQ(spy.count(), 1);
        return spy.isEmpty() ? FilterStateData() : spy[0][0].value<FilterStateData>();
    }
    // Presses a row of the drop-down as the list view does.
    void press(int row)
    {
        AnnotationWidget* popup = m_panel->annotationPopup();
        const QModelIndex index = popup->itemModel()->index(row, 0);
        // The handler is called directly below, and that alone is no proof that the view has
        // moved; setting the current row first gives the state a real press leaves behind.
        popup->listView()->setCurrentIndex(index);
        popup->onAnnotationChanged(index);
    }

    std::unique_ptr<FilterStateWidget> m_panel;
};

TEST_F(FilterPanelTest, FormAndUntouchedFilter)
{
    EXPECT_EQ(m_panel->objectName(), QStringLiteral("FilterStateWidget"));
    EXPECT_EQ(m_panel->size(), QSize(889, 162));
    EXPECT_EQ(m_panel->minimumHeight(), 136);
    EXPECT_EQ(m_panel->maximumHeight(), 162);
    for (const char* name : {"FlowLayoutWidgt", "BtnWidget", "DuringTimeWidget", "NameEditWidget", "ColorTagWidget",
                             "AnnotationEditWidget", "InstrumentEditWidget", "DeviceInfoWidget"})
        EXPECT_NE(part<QWidget>(name), nullptr) << name;
    auto* combo = part<QComboBox>("ColorTagComboBox");
    ASSERT_EQ(combo->count(), 7);
    // The choices are not in numeric order: row 1 carries 2 and row 6 carries 1. A tag therefore
    // has to be read from the item data, never taken from the row number.
    std::vector<int> tags;
    for (int i = 0; i < combo->count(); ++i)
        tags.push_back(combo->itemData(i).toInt());
    EXPECT_EQ(tags, (std::vector<int>{0, 2, 3, 5, 4, 6, 1}));
    // The panel is not shown in this test, so isVisible() would be false for every child;
    // isHidden() tells that this one was hidden on purpose.
    EXPECT_TRUE(part<QWidget>("DeviceInfoLineEdit")->isHidden());

    const FilterStateData record = filterNow();
    EXPECT_TRUE(record.enabled);
    EXPECT_EQ(record.colorTag, 0);
    EXPECT_EQ(record.annotationFlag, 0);
    EXPECT_TRUE(record.name.isEmpty());
    EXPECT_TRUE(record.annotationText.isEmpty());
    EXPECT_TRUE(record.instrumentModel.isEmpty());
    EXPECT_TRUE(record.assetNumber.empty());
    // An untouched filter must pass on exactly the range that the date field shows, not empty
    // times.
    const auto range = part<BrixControl::CRangeDateTimeEdit>("DuringDateTimeEdit")->GetDateTimeRange();
    EXPECT_EQ(record.startTime, range.first);
    EXPECT_EQ(record.endTime, range.second);
    EXPECT_TRUE(record == m_panel->filterData());
}

// At its tallest and wide enough for two rows of fields, every shown field and both buttons lie
// whole inside the panel.
TEST_F(FilterPanelTest, TwoRowsOfFieldsAndTheButtonsFitThePanel)
{
    m_panel->resize(1800, 162);
    m_panel->show();
    // Layouts settle the final positions when the window is shown, so measuring earlier could give
    // stale geometry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
    EXPECT_EQ(m_panel->height(), 162);
    const QRect whole = m_panel->rect();
    for (const char* name : {"DuringDateTimeEdit", "MaterialNameEdit", "ColorTagComboBox", "AnnotationLineEdit",
                             "InstrumentNameLineEdit", "FilterBtn", "ResetBtn"}) {
        QWidget* widget = part<QWidget>(name);
        ASSERT_NE(widget, nullptr) << name;
        // The fields sit inside nested widgets, and their own pos() is relative to the parent.
        // mapTo() turns their corner into panel coordinates before the comparison.
        const QRect placed(widget->mapTo(m_panel.get(), QPoint(0, 0)), widget->size());
        EXPECT_TRUE(whole.contains(placed)) << name;
    }
    // The sizes are written out, so this also holds for the full 186 by 32 and 96 by 32 if a
    // layout had squeezed the widgets.
    const QRect combo(part<QWidget>("ColorTagComboBox")->mapTo(m_panel.get(), QPoint(0, 0)), QSize(186, 32));
    const QRect filter(part<QWidget>("FilterBtn")->mapTo(m_panel.get(), QPoint(0, 0)), QSize(96, 32));
    EXPECT_FALSE(combo.intersects(filter));
}

TEST_F(FilterPanelTest, RemarkRowsAndSearchText)
{
    AnnotationWidget* popup = m_panel->annotationPopup();
    auto* field = part<QLineEdit>("AnnotationLineEdit");
    QWidget* search = popup->findChild<QWidget*>(QStringLiteral("SearchTextEdit"));
    ASSERT_NE(search, nullptr);

    press(1);
    EXPECT_FALSE(search->isEnabled());
    EXPECT_EQ(field->text(), popup->currentText());
    press(2);
    EXPECT_TRUE(search->isEnabled());
    popup->searchTextEdit()->setPlainText(QStringLiteral("wall"));
    FilterStateData record = filterNow();
    // The flag is not the row number: row 0 gives 0, row 1 gives 4 and row 2 gives 1.
    EXPECT_EQ(record.annotationFlag, 1);
    EXPECT_EQ(record.annotationText, QStringLiteral("wall"));

    // The remark field shows the typed text, or the row's text for an empty search.
    popup->onEditFinished(QStringLiteral("wall"));
    EXPECT_EQ(field->text(), QStringLiteral("wall"));
    popup->onEditFinished(QString());
    EXPECT_EQ(field->text(), popup->itemModel()->item(2)->text());

    // Clicking the only checked row's box leaves it checked.
    QStandardItem* chosen = popup->itemModel()->item(2);
    chosen->setCheckState(Qt::Unchecked);
    // The popup has to restore the tick within the setCheckState() call, as no event loop runs
    // between the two lines.
    EXPECT_EQ(chosen->checkState(), Qt::Checked);
    int checked = 0;
    // Each comparison adds 0 or 1, so the sum is the number of ticked rows, which must stay at
    // one.
    for (int row = 0; row < 3; ++row)
        checked += popup->itemModel()->item(row)->checkState() == Qt::Checked;
    EXPECT_EQ(checked, 1);
    // Checking another row's box moves the choice there.
    popup->itemModel()->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(popup->itemModel()->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(m_panel->filterData().annotationFlag, 1); // the stored record changes only on Filter
    // The ticked box alone changed the choice: no row was pressed since, and the click now
    // delivers the flag of row 1.
    EXPECT_EQ(filterNow().annotationFlag, 4);

    // Reset with row 2 chosen: row 0 announced first, then the default record.
    press(2);
    // Both signals write into one list, because two separate spies could count them but not tell
    // which came first.
    std::vector<std::string> order;
    QObject::connect(popup, &AnnotationWidget::signalItemPressed,
                     [&order](AnnotationFlag flag) { order.push_back("item " + std::to_string(int(flag))); });
    QObject::connect(m_panel.get(), &FilterStateWidget::signalResetBtnClicked, [&order](FilterStateData record) {
        order.push_back(record == FilterStateData() ? "reset default" : "reset other");
    });
    part<QPushButton>("ResetBtn")->click();
    // Comparing the whole list also shows that neither signal was sent twice.
    EXPECT_EQ(order, (std::vector<std::string>{"item 0", "reset default"}));
    EXPECT_TRUE(m_panel->filterData() == FilterStateData());
    // The highlighted row has to go back with the record, or the drop-down would still point at
    // row 2.
    EXPECT_EQ(popup->listView()->currentIndex().row(), 0);
}

TEST_F(FilterPanelTest, InstrumentNames)
{
    QSignalSpy added(m_panel.get(), &FilterStateWidget::signalInstrumentModelDataUpdate);
    QSignalSpy removed(m_panel.get(), &FilterStateWidget::signalInstrumentModelDataRemove);
    // Within one call each entry is announced, the repeated "A" included, which makes three
    // signals.
    m_panel->addInstrumentModel({"A", "B", "A"});
    ASSERT_EQ(added.count(), 3);
    EXPECT_EQ(added[0][0].toString(), QStringLiteral("A"));
    EXPECT_EQ(added[1][0].toString(), QStringLiteral("B"));
    EXPECT_EQ(added[2][0].toString(), QStringLiteral("A"));
    m_panel->addInstrumentModel({"A"});
    // "A" is known from the earlier call, so adding it again announces nothing and the count stays
    // at three.
    EXPECT_EQ(added.count(), 3);
    m_panel->removeInstrumentModel({"A", "X"});
    // "X" was never added and is passed over in silence; "A" is announced once although it was
    // given twice.
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].toString(), QStringLiteral("A"));
    // Only "B" is left, so no second "A" stays behind in the search list.
    EXPECT_EQ(m_panel->instrumentSearchModel()->rowCount(), 1);
}

TEST_F(FilterPanelTest, TimeUnknownUsesTheStoredValueInEveryZone)
{
    // The zone belongs to the whole process, so it is kept here and restored at the end for the
    // tests that follow.
    const QByteArray saved = qgetenv("TZ");
    for (const char* zone : {"UTC", "Asia/Shanghai"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        // Makes the C library read TZ again; changing the variable alone may leave the old zone in
        // use.
        tzset();
        m_panel->onRadioGroupClicked(1);
        const FilterStateData record = filterNow();
        // Seconds since the epoch do not depend on the zone. A time built from a fixed local date
        // would differ by eight hours between UTC and Shanghai and fail in one of the two rounds.
        EXPECT_EQ(record.startTime.toSecsSinceEpoch(), kUnsetShootTime);
        EXPECT_EQ(record.endTime.toSecsSinceEpoch(), kUnsetShootTime);
        // Goes back to the other choice, so that the next zone starts from the same state and has
        // to set the time anew.
        m_panel->onRadioGroupClicked(0);
    }
    qputenv("TZ", saved);
    // qgetenv() gives an empty array for an unset variable, and an empty TZ is not the same as
    // none, so it is removed again.
    if (saved.isEmpty())
        qunsetenv("TZ");
    tzset();
}

TEST_F(FilterPanelTest, RemarkFieldPressTogglesTheDropDown)
{
    m_panel->show();
    // The popup's place is compared in screen coordinates, which are dependable only once the
    // window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
    auto* field = part<QLineEdit>("AnnotationLineEdit");
    auto* arrow = part<BrixControl::CIconPushButton>("AnnotationArrowBtn");
    QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    AnnotationWidget* popup = m_panel->annotationPopup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(m_panel->popupShown());
    EXPECT_EQ(popup->width(), field->width());
    // The popup opens five pixels below the field: under a field 32 high its top lies 37 below the
    // field's top. It is placed in global coordinates, hence mapToGlobal().
    EXPECT_EQ(popup->pos(), field->mapToGlobal(QPoint(0, field->height() + 5)));
    EXPECT_TRUE(arrow->normalIcon().endsWith(QStringLiteral("common_angle_up_sm.svg")));
    // Hidden directly, without going through the panel, so the panel has to notice it by itself
    // and reset both its flag and the arrow.
    popup->hide();
    EXPECT_FALSE(m_panel->popupShown());
    EXPECT_TRUE(arrow->normalIcon().endsWith(QStringLiteral("common_angle_down_sm.svg")));
    // The arrow works as a switch: the first call opens the popup again and the second closes it.
    m_panel->onArrowIconClicked();
    EXPECT_TRUE(popup->isVisible());
    m_panel->onArrowIconClicked();
    EXPECT_FALSE(popup->isVisible());
}

} // namespace
