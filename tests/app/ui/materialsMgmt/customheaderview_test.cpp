// The local file table's header: the tri-state box in the first section and the sort arrow.
#include "app/ui/materialsMgmt/customheaderview.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace Tarvik;

namespace {

TEST(CustomHeaderViewTest, BoxPressTogglesAndOtherPressesFlipTheOrder)
{
    QStandardItemModel model(2, 4);
    for (int column = 0; column < 4; ++column)
        model.setHeaderData(column, Qt::Horizontal, QStringLiteral("Column %1").arg(column));
    QTableView table;
    auto* header = new CustomHeaderView(&table);
    table.setHorizontalHeader(header);
    table.setModel(&model);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(1, Qt::AscendingOrder);
    table.resize(700, 200);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    EXPECT_EQ(header->checkState(), int(Qt::Unchecked));
    EXPECT_EQ(header->sortedSection(), 1);

    QSignalSpy changed(header, &CustomHeaderView::signalCheckStateChanged);
    const QPoint box(header->sectionViewportPosition(0) + 10, 10);
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), int(Qt::Checked));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_EQ(changed.last()[0].toInt(), int(Qt::Unchecked));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    header->setCheckState(Qt::PartiallyChecked);
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_EQ(changed.last()[0].toInt(), int(Qt::Checked));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    // The box press leaves the sort alone.
    EXPECT_EQ(header->sortIndicatorSection(), 1);

    // The checked box is painted in the accent colour.
    const QImage picture = header->grab().toImage();
    EXPECT_EQ(picture.pixelColor(header->sectionViewportPosition(0) + 4 + 12, 4 + 6), QColor(0x07, 0x8D, 0xF5));

    // A right press does nothing of its own; a left press on another section sorts by it.
    const QPoint third(header->sectionViewportPosition(3) + 40, 10);
    QTest::mousePress(header->viewport(), Qt::RightButton, Qt::NoModifier, third);
    QTest::mouseRelease(header->viewport(), Qt::RightButton, Qt::NoModifier, third);
    EXPECT_EQ(header->sortedSection(), 1);
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, third);
    EXPECT_EQ(header->sortedSection(), 3);
    EXPECT_EQ(header->sortIndicatorSection(), 3);
    EXPECT_EQ(changed.count(), 3);
}

} // namespace
