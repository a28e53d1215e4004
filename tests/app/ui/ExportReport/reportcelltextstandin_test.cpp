// The text unit and the picture caption as the picture cells use them: the text and its
// height, the caption's centred name and its flags.
#include "app/ui/ExportReport/reportCell/textunititem.h"

#include <QGraphicsTextItem>
#include <QTextDocument>

#include <gtest/gtest.h>


using namespace Tarvik;

namespace {

TEST(TextUnitStandIn, TheCellFollowsTheHeightOfItsWrappedText)
{
    TextUnitItem unit(10, 3, 1);
    // The unit has its own id but also answers to 65794, the id of the cells that can be linked to
    // a picture.
    EXPECT_EQ(unit.type(), 65807);
    EXPECT_TRUE(unit.isTypeOf(65794));
    unit.setText(QStringLiteral("one"));
    EXPECT_EQ(unit.text(), QStringLiteral("one"));
    const double oneLine = unit.rectInParent().height();
    // The height is the text item's own and is not rounded to whole units.
    EXPECT_NEAR(oneLine, unit.textItem()->boundingRect().height(), 1e-6);
    unit.setText(QStringLiteral("many words that need more than one line of a narrow cell to show"));
    EXPECT_GT(unit.rectInParent().height(), oneLine);
    unit.setTextSize(18);
    EXPECT_EQ(unit.textItem()->font().pixelSize(), 18);
    // Each code must come back as it was set; 4 is the one the caption uses for its centred line.
    for (int code : {1, 2, 4}) {
        unit.setAlignment(code);
        EXPECT_EQ(unit.alignment(), code);
    }
}

TEST(TextUnitStandIn, TheCaptionIsACentredLineThatTheUserCannotTake)
{
    TextUnitItem owner(20, 10, 4);
    // The owner becomes the parent item, and a QGraphicsItem deletes its children, so the caption
    // is not deleted here.
    auto* caption = new RadiometricNameItem(20, 0, &owner);
    EXPECT_EQ(caption->type(), 65832);
    EXPECT_TRUE(caption->isTypeOf(65807));
    EXPECT_EQ(caption->parentItem(), &owner);
    EXPECT_FALSE(caption->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_FALSE(caption->flags() & QGraphicsItem::ItemIsSelectable);
    EXPECT_FALSE(caption->flags() & QGraphicsItem::ItemIsFocusable);
    // An item that accepts no mouse button is passed over by a press, which then goes to what lies
    // beneath it, here the owner.
    EXPECT_EQ(caption->acceptedMouseButtons(), Qt::NoButton);
    EXPECT_EQ(caption->alignment(), 4);
    EXPECT_EQ(caption->textItem()->font().pixelSize(), 32);
    // The name is the displayed text itself, so both getters give the same string.
    caption->setName(QStringLiteral("IR_0001.jpg"));
    EXPECT_EQ(caption->name(), QStringLiteral("IR_0001.jpg"));
    EXPECT_EQ(caption->text(), QStringLiteral("IR_0001.jpg"));
}

} // namespace
