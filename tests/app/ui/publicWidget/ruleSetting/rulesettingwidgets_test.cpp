// The colour swatch and the unit line edit of the rule property dialog.
#include "app/ui/publicWidget/ruleSetting/coloritem.h"
#include "app/ui/publicWidget/ruleSetting/lineeditwithtext.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

using namespace Tarvik;

namespace {

// Paints one swatch into an image by hand and samples its pixels, so neither a scene nor a window
// is needed.
TEST(ColorItem, HoveredAndSelectedSwatchIsFramedInBlue)
{
    ColorItem item;
    // If the alpha of 0x80 were used, the red would blend with the white ground and the inner
    // pixel would not be exactly D4, 0, 0.
    item.setData(ColorItem::ColorDataKey, uint(0x80D40000)); // alpha is ignored
    item.setSelected(true); // not in a scene: stays unselected, framed by hover only
    QStyleOptionGraphicsItem option;
    option.state |= QStyle::State_MouseOver;
    QImage image(QSize(30, 30), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The frame lies outside the item's rectangle. The shift leaves room for it: image pixel (4,
    // 10) is item point (-1, 5), while (12, 12) is (7, 7), well inside.
    painter.translate(5, 5);
    item.paint(&painter, &option, nullptr);
    painter.end();
    EXPECT_EQ(image.pixelColor(4, 10), QColor(QStringLiteral("#078DF5")));
    EXPECT_EQ(image.pixelColor(12, 4), QColor(QStringLiteral("#078DF5")));
    EXPECT_EQ(image.pixelColor(12, 12), QColor(0xD4, 0, 0));
    EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 16, 16));
    EXPECT_TRUE(item.flags() & QGraphicsItem::ItemIsSelectable);
    EXPECT_TRUE(item.acceptHoverEvents());
}

// The label is as wide as its text plus 10, hence 10 without a unit. The margins are read after
// the unit was set, so they do not follow the label.
TEST(LineEditWithText, UnitLabelWidthFollowsTheText)
{
    LineEditWithText edit;
    EXPECT_EQ(edit.unitLabel()->width(), 10);
    edit.setUnitText("ft");
    EXPECT_EQ(edit.unitLabel()->width(), edit.fontMetrics().horizontalAdvance("ft") + 10);
    EXPECT_EQ(edit.unitLabel()->text(), "ft");
    EXPECT_EQ(edit.textMargins(), QMargins(4, 0, 10, 0));
}

} // namespace
