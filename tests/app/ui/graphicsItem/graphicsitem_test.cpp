// The type test and cast of the item family, the drag payload and the drag start.
#include "app/ui/graphicsItem/graphicsitem.h"
#include "app/ui/graphicsItem/itemwithnodes.h"
#include "tests/app/ui/graphicsItem/graphics_fakes.h"
#include "tests/support/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>

#include <map>
#include <memory>
#include <set>

using namespace Tarvik;
using GraphicsFakes::rectEntity;

namespace {

// The ids that each item is asked about. Five of them are the own type of a class in the table
// below; 65730, 65731 and 65824 belong to none of the five, so those must be refused by every item
// there.
const std::vector<int> kFrameworkIds{65728, 65729, 65730, 65731, 65744, 65745, 65746, 65824};

// An item outside the family that would answer every type test.
class CountingForeignItem : public GraphicsItem
{
public:
    CountingForeignItem()
        : GraphicsItem(nullptr)
    {
    }
    // A type outside the family, so a cast has to turn the item away on this number alone. Once
    // isTypeOf is asked, the answer is yes to anything, and the counter shows that the question
    // was put.
    int type() const override { return EntryContainerTypeId; }
    bool isTypeOf(int) const override
    {
        ++calls;
        return true;
    }
    mutable int calls = 0;
};

class LayoutTestItem : public GraphicsItem, public GraphicsLayoutItem
{
public:
    explicit LayoutTestItem(const QRectF& rect)
        : GraphicsItem(rectEntity(rect))
    {
        // The layout half does not know which graphics item it stands for until it is told, even
        // though both halves are the same object.
        setGraphicsItem(this);
    }
    QSizeF sizeHint(Qt::SizeHint, const QSizeF&) const override { return rectInParent().size(); }
};

} // namespace

TEST(GraphicsItemCast, EveryClassAnswersItsOwnIdAndItsAncestors)
{
    std::vector<std::unique_ptr<GraphicsItem>> items;
    items.emplace_back(new GraphicsItem(nullptr));
    items.emplace_back(new ItemWithNodes(nullptr));
    items.emplace_back(new NodeItem);
    items.emplace_back(new ParallelNodeItem);
    items.emplace_back(new VerticalNodeItem);
    // The key is an item's own type, the set all the ids it must accept. For example 65745 accepts
    // itself, 65744 and 65728, but not its sibling 65746.
    const std::map<int, std::set<int>> expected{
        {65728, {65728}},
        {65729, {65729, 65728}},
        {65744, {65744, 65728}},
        {65745, {65745, 65744, 65728}},
        {65746, {65746, 65744, 65728}},
    };
    for (const auto& item : items) {
        // at() throws for a type that is not in the table, so a class whose id changes makes the
        // test fail instead of being passed over.
        const std::set<int>& yes = expected.at(item->type());
        for (int id : kFrameworkIds)
            EXPECT_EQ(item->isTypeOf(id), yes.count(id) == 1) << "type " << item->type() << " asked " << id;
    }
}

TEST(GraphicsItemCast, CastsFollowTheTypeTestAndNeverAskForeignItems)
{
    ItemWithNodes withNodes(nullptr);
    NodeItem node;
    EXPECT_EQ(graphicsItemCast<ItemWithNodes>(&withNodes), &withNodes);
    EXPECT_EQ(graphicsItemCast<ItemWithNodes>(&node), nullptr);
    EXPECT_EQ(graphicsItemCast<GraphicsItem>(&node), &node);
    EXPECT_EQ(graphicsItemCast<GraphicsItem>(static_cast<QGraphicsItem*>(nullptr)), nullptr);

    // isTypeOf would say yes here, so a null result with a count of 0 means the cast decided by
    // type() before it asked.
    CountingForeignItem foreign;
    EXPECT_EQ(graphicsItemCast<GraphicsItem>(&foreign), nullptr);
    EXPECT_EQ(graphicsItemCast<ItemWithNodes>(&foreign), nullptr);
    EXPECT_EQ(foreign.calls, 0);
}

TEST(GraphicsItemCast, ColourConstants)
{
    EXPECT_EQ(GraphicsColors::blue(), QColor("#078DF5"));
    EXPECT_EQ(GraphicsColors::red(), QColor("#FE356E"));
    EXPECT_EQ(GraphicsColors::grey(), QColor("#9EB2CA"));
}

TEST(GraphicsItemMime, StreamFormIsAddressHotSpotAndPressPosition)
{
    GrahphicsItemMimeStruct payload;
    payload.item = 0x0102030405060708ULL;
    payload.hotSpot = QPoint(3, -4);
    payload.pressPosition = QPointF(1.5, 2.25);
    const QByteArray bytes = encodeGraphicsItemMime(payload);
    // Big-endian, 32 bytes: the address in 8, the hot spot as two 32-bit integers (-4 is
    // fffffffc), then the press position as two doubles (1.5 is 3ff8..., 2.25 is 4002...). A
    // change of field order or number width breaks this form.
    const QByteArray expected = QByteArray::fromHex("0102030405060708"
                                                    "00000003fffffffc"
                                                    "3ff8000000000000"
                                                    "4002000000000000");
    EXPECT_EQ(bytes.toHex(), expected.toHex());

    GrahphicsItemMimeStruct read;
    ASSERT_TRUE(decodeGraphicsItemMime(bytes, &read));
    EXPECT_EQ(read.item, payload.item);
    EXPECT_EQ(read.hotSpot, payload.hotSpot);
    EXPECT_EQ(read.pressPosition, payload.pressPosition);
    // 20 bytes end inside the first double, which begins at byte 16, so the decoder must report
    // the short input.
    EXPECT_FALSE(decodeGraphicsItemMime(bytes.left(20), &read));
}

TEST(GraphicsItemMime, BothNamesShareOneTypeWithStreamOperators)
{
    // Registering again has to hand back the same id without a second registration, so callers
    // need not track whether it was done before. Both names must lead to that one id.
    const int id = registerGraphicsItemMimeType();
    EXPECT_EQ(registerGraphicsItemMimeType(), id);
    EXPECT_EQ(graphicsItemMimeTypeRegistrations(), 1);
    EXPECT_EQ(QMetaType::type("Tarvik::GrahphicsItemMimeStruct"), id);
    EXPECT_EQ(QMetaType::type("application/x-xerolin-graphic-item"), id);

    GrahphicsItemMimeStruct payload;
    payload.item = 42;
    payload.hotSpot = QPoint(-1, 7);
    payload.pressPosition = QPointF(0.5, -0.25);
    QByteArray bytes;
    {
        // The inner block ends the writing stream before the bytes are read. A QVariant stores a
        // custom type by name and calls its stream operators, so without these the value would not
        // come back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QVariant::fromValue(payload);
    }
    QVariant back;
    QDataStream in(bytes);
    in >> back;
    ASSERT_EQ(back.userType(), id);
    const auto read = back.value<GrahphicsItemMimeStruct>();
    EXPECT_EQ(read.item, 42u);
    EXPECT_EQ(read.hotSpot, QPoint(-1, 7));
    EXPECT_EQ(read.pressPosition, QPointF(0.5, -0.25));
}

TEST(GraphicsItemMime, DraggedItemIsFoundOnlyByComparingAddresses)
{
    GraphicsItem first(nullptr);
    GraphicsItem second(nullptr);
    // The null between the two items checks that an empty candidate does not stop the search
    // before the second item is reached.
    const std::vector<QGraphicsItem*> candidates{&first, nullptr, &second};
    // An address that points nowhere: never dereferenced (ASan would report it).
    EXPECT_EQ(findDraggedItem(0x10, candidates), nullptr);
    EXPECT_EQ(findDraggedItem(0xdeadbeefcafe0000ULL, candidates), nullptr);
    EXPECT_EQ(findDraggedItem(reinterpret_cast<quintptr>(&second), candidates), &second);
}

TEST(GraphicsLayoutItemDrag, PayloadHotSpotAndPixmap)
{
    GraphicsTest::TestView view;
    auto* item = new LayoutTestItem(QRectF(0, 0, 40, 30));
    item->setPos(5, 5);
    view.scene()->addItem(item);

    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
    // The press position is set apart from the current position of (30, 30), because the hot spot
    // is taken from where the button went down.
    event.setButtonDownScenePos(Qt::LeftButton, QPointF(10.6, 20.4));
    event.setScenePos(QPointF(30, 30));

    // Without widget: no drag.
    EXPECT_FALSE(item->startDrag(&event));
    EXPECT_FALSE(item->isDragging());

    // The widget tells the drag which view it comes from, and so which zoom applies. prepareDrag
    // only fills the package, which lets the test look at it without running a drag.
    event.setWidget(view.viewport());
    GraphicsLayoutItem::DragPackage package;
    ASSERT_TRUE(item->prepareDrag(&event, nullptr, &package));
    // The press in item coordinates is (10.6 - 5, 20.4 - 5) = (5.6, 15.4), rounded to (6, 15).
    EXPECT_EQ(package.payload.hotSpot, QPoint(6, 15));
    EXPECT_EQ(package.hotSpot, QPoint(6, 15));
    EXPECT_EQ(package.payload.pressPosition, QPointF(10.6, 20.4));
    // The address must be that of the QGraphicsItem base. The item has several bases, so a pointer
    // to another of them can hold a different number, and findDraggedItem would then not match it.
    EXPECT_EQ(package.payload.item, reinterpret_cast<quintptr>(static_cast<QGraphicsItem*>(item)));
    EXPECT_EQ(package.pixmap.size(), QSize(40, 30));
    GrahphicsItemMimeStruct read;
    ASSERT_TRUE(readGraphicsItemMime(package.mimeData, &read));
    EXPECT_EQ(read.hotSpot, QPoint(6, 15));

    // A zoomed view scales the pixmap and the hot spot.
    view.setZoom(2);
    GraphicsLayoutItem::DragPackage zoomed;
    ASSERT_TRUE(item->prepareDrag(&event, nullptr, &zoomed));
    EXPECT_EQ(zoomed.pixmap.size(), QSize(80, 60));
    // The hot spot is rounded first and scaled afterwards: (6, 15) times 2 is (12, 30). Scaling
    // (5.6, 15.4) first would give (11, 31).
    EXPECT_EQ(zoomed.hotSpot, QPoint(12, 30));
}

TEST(GraphicsLayoutItemDrag, NoDragOutsideAScene)
{
    LayoutTestItem item(QRectF(0, 0, 10, 10));
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
    GraphicsTest::TestView view;
    event.setWidget(view.viewport());
    EXPECT_FALSE(item.startDrag(&event));
    // A refused drag does not take over the mime data, so the caller still owns it and has to
    // delete it.
    auto* given = new QMimeData;
    EXPECT_FALSE(item.startDrag(&event, given));
    delete given;
}
