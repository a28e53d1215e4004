// The flow layout and the radio group.
#include "app/ui/publicWidget/customradiogroupwidget.h"
#include "app/ui/publicWidget/flowlayout.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRadioButton>
#include <QSignalSpy>
#include <QWidgetItem>

using Tarvik::CustomRadioGroupWidget;
using Tarvik::FlowLayout;

namespace {

// A layout item of a fixed size hint that counts its destruction.
class SizedItem : public QSpacerItem
{
public:
    // The size passed to the spacer becomes its size hint, so a test dictates exactly what the
    // layout has to place.
    SizedItem(int width, int height, int* deleted) : QSpacerItem(width, height), m_deleted(deleted) {}
    ~SizedItem() override { ++*m_deleted; }

private:
    // Belongs to the test and has to outlive the layout, whose destruction still counts through
    // it.
    int* m_deleted;
};

} // namespace

// The gaps are 12 across and 8 down. At width 200 the second item starts at 90 + 12 = 102; the
// third would end at 294, so it moves to y = 30 + 8 = 38 and the height is 68. An item wider than
// the layout gets a row of its own: 38 + 20 + 8 = 66 for the next one, 96 in all. When it comes
// first, no empty row precedes it.
TEST(FlowLayoutTest, PlacesItemsInRowsAndMeasuresTheHeight)
{
    struct Row {
        const char* name;
        int width;
        std::vector<QSize> items;
        std::vector<QPoint> places;
        int height;
    };
    const Row table[] = {
        {"wraps the third", 200, {{90, 30}, {90, 30}, {90, 30}}, {{0, 0}, {102, 0}, {0, 38}}, 68},
        {"one row", 400, {{90, 30}, {90, 30}, {90, 30}}, {{0, 0}, {102, 0}, {204, 0}}, 30},
        {"wider than the layout", 200, {{90, 30}, {250, 20}, {90, 30}}, {{0, 0}, {0, 38}, {0, 66}}, 96},
        {"wide item first", 200, {{250, 20}, {90, 30}}, {{0, 0}, {0, 28}}, 58},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        int deleted = 0;
        QWidget owner;
        auto* layout = new FlowLayout(&owner);
        for (const QSize& size : row.items)
            layout->addItem(new SizedItem(size.width(), size.height(), &deleted));
        // Measured before setGeometry(), so the height has to be computed without a placement
        // having been done.
        EXPECT_EQ(layout->heightForWidth(row.width), row.height);
        layout->setGeometry(QRect(0, 0, row.width, row.height));
        for (size_t i = 0; i < row.places.size(); ++i)
            EXPECT_EQ(layout->itemAt(static_cast<int>(i))->geometry().topLeft(), row.places[i]) << i;
        // An index past the end answers null instead of failing, which is how Qt's own loops over
        // a layout find its end.
        EXPECT_EQ(layout->itemAt(static_cast<int>(row.items.size())), nullptr);
        EXPECT_EQ(layout->takeAt(5), nullptr);
        EXPECT_EQ(layout->takeAt(-1), nullptr);
        // Deleted while its widget still lives, so the count shows that the layout itself destroys
        // the items it was given.
        delete layout;
        EXPECT_EQ(deleted, static_cast<int>(row.items.size()));
    }
}

TEST(FlowLayoutTest, EmptyLayoutAndSettings)
{
    QWidget owner;
    auto* layout = new FlowLayout(&owner);
    EXPECT_EQ(layout->heightForWidth(0), 0);
    EXPECT_EQ(layout->heightForWidth(500), 0);
    // QSize(-1, -1) is Qt's invalid size: with no item to enlarge it and no margins to add, it
    // stays as it is.
    EXPECT_EQ(layout->minimumSize(), QSize(-1, -1));
    EXPECT_EQ(layout->sizeHint(), layout->minimumSize());
    EXPECT_EQ(layout->expandingDirections(), Qt::Orientations());
    EXPECT_TRUE(layout->hasHeightForWidth());
    EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(layout->horizontalSpacing(), 12);
    EXPECT_EQ(layout->verticalSpacing(), 8);

    // A negative stored spacing falls back to the parent widget's style metric.
    layout->setHorizontalSpacing(-1);
    EXPECT_EQ(layout->horizontalSpacing(), owner.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &owner));
    // A layout without a parent widget has no style to ask, so the negative value comes back
    // unchanged.
    FlowLayout orphan;
    orphan.setVerticalSpacing(-1);
    EXPECT_EQ(orphan.verticalSpacing(), -1);

    // The minimum size is the largest item minimum; taking an item hands it over.
    int deleted = 0;
    layout->addItem(new SizedItem(40, 10, &deleted));
    auto* label = new QWidget;
    label->setMinimumSize(20, 30);
    layout->addWidget(label);
    EXPECT_EQ(layout->count(), 2);
    // Width and height are maximised separately: 40 comes from the spacer and 30 from the widget.
    EXPECT_EQ(layout->minimumSize(), QSize(40, 30));
    QLayoutItem* taken = layout->takeAt(0);
    EXPECT_EQ(layout->count(), 1);
    // After takeAt() the item no longer belongs to the layout, so the test has to delete it.
    delete taken;
    EXPECT_EQ(deleted, 1);
}

// Ids follow the order of adding, from 0. The spy is attached after the buttons were added, so it
// sees the selections alone.
TEST(CustomRadioGroupWidgetTest, SelectingColoursTheChoiceAndReports)
{
    CustomRadioGroupWidget group;
    EXPECT_TRUE(group.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(group.layout()->sizeConstraint(), QLayout::SetFixedSize);
    for (const char* text : {"Day", "Month", "Year"})
        group.addButton(QLatin1String(text));
    ASSERT_EQ(group.buttonCount(), 3);
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(group.button(id)->size(), QSize(93, 29));
    EXPECT_EQ(group.button(3), nullptr);

    QSignalSpy clicked(&group, &CustomRadioGroupWidget::buttonClicked);
    group.selectIndex(2);
    EXPECT_TRUE(group.button(2)->isChecked());
    EXPECT_EQ(group.button(2)->styleSheet(), QStringLiteral("QRadioButton{background-color: #078df5;}"));
    EXPECT_EQ(group.button(0)->styleSheet(), QStringLiteral("QRadioButton{background-color: #20252d;}"));
    EXPECT_EQ(group.button(1)->styleSheet(), QStringLiteral("QRadioButton{background-color: #20252d;}"));
    ASSERT_EQ(clicked.count(), 1);
    // takeFirst() also empties the spy, so the next count starts from zero again.
    EXPECT_EQ(clicked.takeFirst().at(0).toInt(), 2);

    // Ids outside 0..2 are ignored entirely: no signal is sent and the earlier choice stays.
    group.selectIndex(3);
    group.selectIndex(-1);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(group.button(2)->isChecked());

    // A user click goes through the same path.
    group.button(0)->click();
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.takeFirst().at(0).toInt(), 0);

    group.centreTexts(QStringLiteral("DejaVu Sans"), 9);
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 9));
    // The padding centres the text in the button's width of 93, halved in whole pixels. It
    // replaces the whole style sheet, so the background colour set by a selection is gone from it.
    EXPECT_EQ(group.button(1)->styleSheet(),
              QStringLiteral("QRadioButton{padding-left: %1;}").arg((93 - metrics.horizontalAdvance("Month")) / 2));

    group.setButtonFixedWidth(1, 120);
    group.setButtonFixedHeight(7, 40); // unknown id: ignored
    group.setButtonText(0, QStringLiteral("Hour"));
    EXPECT_EQ(group.button(1)->width(), 120);
    EXPECT_EQ(group.button(0)->text(), QStringLiteral("Hour"));
    // Applies to all the buttons and overrides the single width of 120 set before.
    group.setButtonsFixedSize(QSize(60, 20));
    EXPECT_EQ(group.button(1)->size(), QSize(60, 20));
}
