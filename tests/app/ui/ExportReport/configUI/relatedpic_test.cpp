// The related-picture and rule selectors: the entries of the page's picture cells, the hover
// mark on the page, the rule list, the electric note's rows, and picture cells deleted while
// a list still offers them.
#include "app/control/material/rule.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "tests/app/ui/ExportReport/configUI/panel_fixtures.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/support/report/panelharness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>

namespace {

using namespace Tarvik;

QList<QGraphicsItem*> itemsOf(const QList<RadiometricCellItem*>& cells)
{
    QList<QGraphicsItem*> items;
    for (RadiometricCellItem* cell : cells)
        items.append(cell);
    return items;
}

// 0 stands for no number on show, whether the cell has no entity of this kind or its number is
// hidden. The tests expect the second picture to show 2, so numbers count from 1.
int shownNumber(RadiometricCellItem* cell)
{
    auto* entity = dynamic_cast<RadioMetricItemEntity*>(cell->contentEntity());
    return entity && entity->showNumber() ? entity->number() : 0;
}

// The entry painted by the list's delegate, hovered or not.
QImage paintEntry(QComboBox* box, int row, bool hovered)
{
    // The black ground leaves white to what the delegate paints, so white pixels can be counted.
    // The option is filled by hand because no view prepares it here.
    QImage image(174, 154, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 174, 154);
    option.font = box->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.state = QStyle::State_Enabled;
    if (hovered)
        option.state |= QStyle::State_MouseOver;
    // The delegate is called directly, without the view, so the mouse-over flag alone makes an
    // entry hovered. Painting has a side effect: a hovered entry also marks its picture on the
    // page.
    box->view()->itemDelegate()->paint(&painter, option, box->model()->index(row, 0));
    return image;
}

// right() and bottom() of a QRect are inclusive, hence <=: QRect(60, 30, 54, 74) covers x 60 to
// 113 and y 30 to 103. Pure white alone counts, so the softened edges of a digit do not.
int whitePixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == qRgb(255, 255, 255);
    }
    return count;
}

TEST(RelatedPicSelectWidget, ListsThePagesPictureCellsAndReportsTheUsersChoice)
{
    PanelTest::PanelHarness harness(3);
    ASSERT_EQ(harness.pictures().size(), 3);
    RelatedPicSelectWidget selector;
    QSignalSpy spy(&selector, &RelatedPicSelectWidget::signalPicSelected);
    QList<QGraphicsItem*> items = itemsOf(harness.pictures());
    // An item that is no picture cell and a picture cell off any page are left out.
    RadiometricCellItem loose(10, 8);
    items.prepend(&loose);
    selector.setPictureCells(items);
    BrixControl::CComboBox* box = selector.comboBox();
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentIndex(), 0);
    for (int i = 0; i < 3; ++i) {
        // The loose cell stood first in the input, yet row 0 is the page's first picture, so a
        // left-out item leaves no gap.
        EXPECT_EQ(selector.itemData(i).value<RadiometricCellItem*>(), harness.pictures().at(i));
        EXPECT_EQ(box->itemText(i), harness.pictures().at(i)->pictureName());
    }
    EXPECT_EQ(selector.findData(QVariant::fromValue(harness.pictures().at(2))), 2);
    EXPECT_EQ(spy.count(), 0);
    selector.setCurrentIndex(2);
    EXPECT_EQ(spy.count(), 0);
    // A change on the combo box stands for the user's choice and is reported, unlike
    // setCurrentIndex() on the selector above.
    box->setCurrentIndex(1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
    // The delegate belongs to the list.
    EXPECT_EQ(box->view()->itemDelegate()->parent(), box->view());
}

TEST(RelatedPicSelectWidget, AHoveredEntryShowsItsNumberOnThePageUntilThePointerLeaves)
{
    PanelTest::PanelHarness harness(3);
    RelatedPicSelectWidget selector;
    selector.setPictureCells(itemsOf(harness.pictures()));
    BrixControl::CComboBox* box = selector.comboBox();
    RadiometricCellItem* second = harness.pictures().at(1);

    const QImage plain = paintEntry(box, 1, false);
    EXPECT_EQ(shownNumber(second), 0);
    const QImage hovered = paintEntry(box, 1, true);
    EXPECT_EQ(shownNumber(second), 2);
    EXPECT_EQ(shownNumber(harness.pictures().at(0)), 0);
    // The number is drawn in large white digits over the picture.
    const QRect middle(60, 30, 54, 74);
    // The picture itself may hold white pixels, so the hovered entry is compared with the plain
    // one, with a margin of 50 pixels.
    EXPECT_GT(whitePixels(hovered, middle), whitePixels(plain, middle) + 50);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(box->view(), &leave);
    EXPECT_EQ(shownNumber(second), 0);
}

TEST(RelatedTempRuleSelectWidget, ListsRulesByIdentifierAndActivatesAlways)
{
    std::map<uint32_t, Rule*> rules;
    // The map holds plain pointers; owned keeps the rules alive and, declared before the selector,
    // outlives it.
    std::vector<std::unique_ptr<Rule>> owned;
    // The identifiers are added out of order, but the map iterates in ascending order, so the rows
    // are 2, 5 and 9 and rule 9 is row 2.
    for (int id : {5, 2, 9}) {
        RuleInfo info;
        info.strName = "Rule " + std::to_string(id);
        owned.push_back(std::make_unique<Rule>(id, 3, info));
        rules[id] = owned.back().get();
    }
    RelatedTempRuleSelectWidget selector;
    QSignalSpy spy(&selector, &RelatedTempRuleSelectWidget::signalActive);
    selector.setRules(rules);
    ASSERT_EQ(selector.comboBox()->count(), 3);
    EXPECT_EQ(selector.comboBox()->currentIndex(), -1);
    EXPECT_EQ(selector.comboBox()->itemText(0), QStringLiteral("Rule 2"));
    EXPECT_EQ(selector.itemData(2).toUInt(), 9u);
    EXPECT_EQ(selector.indexOfRule(9), 2);
    EXPECT_EQ(selector.indexOfRule(4), -1);
    EXPECT_EQ(spy.count(), 0);
    selector.setCurrentIndex(0);
    EXPECT_EQ(spy.count(), 0);
    // Row 0 is already current, so a mere index change would report nothing; activation reports it
    // all the same.
    selector.activateIndex(0);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 0);
}

TEST(ElectricRelatedPicsSelectWidget, KeepsUpToFourRowsInOrder)
{
    PanelTest::PanelHarness harness(3);
    ElectricRelatedPicsSelectWidget widget;
    widget.setCandidatePictures(itemsOf(harness.pictures()));
    QSignalSpy changed(&widget, &ElectricRelatedPicsSelectWidget::signalPicLinkChanged);
    QAbstractButton* add = widget.addButton();
    for (int i = 0; i < 4; ++i)
        add->click();
    EXPECT_EQ(widget.rows().size(), 4);
    EXPECT_FALSE(add->isEnabled());
    // A fifth add does nothing.
    QMetaObject::invokeMethod(&widget, "onAddBtnClicked");
    // click() does nothing on a disabled button, so the slot is invoked by name to reach its own
    // limit of four rows.
    EXPECT_EQ(widget.rows().size(), 4);
    EXPECT_EQ(changed.count(), 0);

    // Deleting the middle of three rows and adding puts the new row last.
    widget.rows().at(3)->deleteButton->click();
    EXPECT_TRUE(add->isEnabled());
    EXPECT_EQ(changed.count(), 1);
    // The middle row is left without a choice; the outer two hold the first and third picture, so
    // their order can be checked after it is deleted.
    widget.rows().at(0)->comboBox->setCurrentIndex(0);
    widget.rows().at(2)->comboBox->setCurrentIndex(2);
    BrixControl::CComboBox* last = widget.rows().at(2)->comboBox;
    widget.rows().at(1)->deleteButton->click();
    add->click();
    ASSERT_EQ(widget.rows().size(), 3);
    EXPECT_EQ(widget.rows().at(1)->comboBox, last);
    EXPECT_EQ(widget.rows().at(2)->comboBox->currentIndex(), -1);
    EXPECT_EQ(widget.rows().at(2)->comboBox->count(), 3);
    auto* grid = qobject_cast<QGridLayout*>(widget.layout());
    ASSERT_NE(grid, nullptr);
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(widget.rows().at(2)->comboBox), &row, &column, &rowSpan, &columnSpan);
    // The third row, at list index 2, stands in grid row 3, so the new row is last in the layout
    // as well as in rows().
    EXPECT_EQ(row, 3);
    EXPECT_EQ(widget.selectedPictures(),
              (QList<RadiometricCellItem*>{harness.pictures().at(0), harness.pictures().at(2)}));
}

TEST(ElectricRelatedPicsSelectWidget, SetPicturesReportsEachRowAndOnlyANewRowOpensItsPopup)
{
    PanelTest::PanelHarness harness(3);
    ElectricRelatedPicsSelectWidget widget;
    widget.setCandidatePictures(itemsOf(harness.pictures()));
    widget.show();
    QSignalSpy changed(&widget, &ElectricRelatedPicsSelectWidget::signalPicLinkChanged);
    const QList<RadiometricCellItem*> two{harness.pictures().at(2), harness.pictures().at(0)};
    widget.setPictures(two);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(widget.selectedPictures(), two);
    // A popup opens through the event loop and not at once, so pending posts are run first;
    // checking straight after setPictures() would prove nothing.
    ASSERT_TRUE(PostedWaits::drainPosts());
    for (const RelatedPicRow* row : widget.rows())
        EXPECT_FALSE(row->comboBox->view()->isVisible());

    widget.addButton()->click();
    QComboBox* added = widget.rows().last()->comboBox;
    EXPECT_FALSE(added->view()->isVisible());
    ASSERT_TRUE(PostedWaits::waitFor([&] { return added->view()->isVisible(); }));
    added->hidePopup();
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(widget.rows().at(i)->comboBox->view()->isVisible());
}

TEST(ConfigUIForTable, TheRelatedPictureFillShowsTheLinkedPictureWithoutRelinking)
{
    PanelTest::PanelHarness harness(3);
    TableUnitItem* table = PanelTest::newTestTable();
    harness.place(table, 1);
    auto* linked = dynamic_cast<ReportCellItemWithLinkedPic*>(table);
    linked->setLinkedCell(harness.pictures().at(2));
    // The main picture differs from the linked one, so a fill that counted as a choice would show
    // up as a change of the main picture to the third.
    harness.page()->setMainPictureCell(harness.pictures().at(0));
    PanelTest::TestTablePanel* panel = PanelTest::tablePanelOf(table);
    harness.area()->setConfigUI(panel);
    EXPECT_EQ(panel->relatedRow->comboBox()->currentIndex(), 2);
    EXPECT_EQ(harness.page()->mainPictureCell(), harness.pictures().at(0));

    // Without a page the fill lists nothing and a choice links nothing.
    harness.area()->setConfigUI(nullptr);
    // The panel is off the area while its page is removed, so the second setConfigUI() fills it
    // without one.
    panel->page = nullptr;
    harness.area()->setConfigUI(panel);
    EXPECT_EQ(panel->relatedRow->comboBox()->count(), 0);
    panel->onRelatedPictureSelected(0);
    EXPECT_EQ(linked->linkedCell(), harness.pictures().at(2));
    harness.area()->setConfigUI(nullptr);
}

TEST(RelatedPictures, APictureCellDeletedWhileListedIsNeverUsed)
{
    PanelTest::PanelHarness harness(3);
    TableUnitItem* table = PanelTest::newTestTable();
    harness.place(table, 1);
    PanelTest::TestTablePanel* panel = PanelTest::tablePanelOf(table);
    harness.area()->setConfigUI(panel);
    BrixControl::CComboBox* box = panel->relatedRow->comboBox();
    ASSERT_EQ(box->count(), 3);

    ElectricRelatedPicsSelectWidget electric;
    electric.setCandidatePictures(itemsOf(harness.pictures()));
    electric.setPictures({harness.pictures().at(1), harness.pictures().at(2)});

    RadiometricCellItem* first = harness.pictures().at(0);
    box->setCurrentIndex(0);
    auto* linked = dynamic_cast<ReportCellItemWithLinkedPic*>(table);
    ASSERT_EQ(linked->linkedCell(), first);
    EXPECT_EQ(harness.page()->mainPictureCell(), first);

    // The harness's list shrinks with the deletion, so pictures().at(1) is from here on the former
    // third picture. The electric note's first row then drops out of the selection.
    delete harness.pictures().at(1);
    EXPECT_EQ(electric.selectedPictures(), QList<RadiometricCellItem*>{harness.pictures().at(1)});
    // Choosing the deleted picture's entry changes nothing; painting it marks nothing.
    box->setCurrentIndex(1);
    EXPECT_EQ(linked->linkedCell(), first);
    EXPECT_EQ(harness.page()->mainPictureCell(), first);
    // The deleted picture's entry keeps its row but loses its data, so the remaining rows are not
    // renumbered: row 2 still stands for the former third picture.
    EXPECT_FALSE(panel->relatedRow->itemData(1).isValid());
    // No check follows, since the point is that painting a hovered entry gets by without its cell.
    paintEntry(box, 1, true);
    // A live entry is still linked.
    box->setCurrentIndex(2);
    EXPECT_EQ(linked->linkedCell(), harness.pictures().at(1));
    harness.area()->setConfigUI(nullptr);
}

} // namespace
