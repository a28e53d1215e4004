// The rectangle node layouts: the drag protocol driven through selected nodes and through
// mouse drags in a view, limits, keep ratio, node creation, and the rectangle items.
#include "app/ui/graphicsItem/rectitemwithnodes.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "tests/app/ui/graphicsItem/graphics_fakes.h"
#include "tests/support/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

#include <QGraphicsLinearLayout>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsWidget>

#include <cmath>
#include <functional>

using namespace Tarvik;

namespace {

// Counts the log lines that contain a text while it lives.
class LogCounter
{
public:
    // Keeps the pointer, not a copy, so the text must outlive the counter; the tests pass string
    // literals. Text and count are static because a Qt message handler is a plain function without
    // an object. Two counters alive at once would therefore share both, and the later one would
    // reset the count.
    explicit LogCounter(const char* text)
    {
        s_text = text;
        s_count = 0;
        // Installed after the text and count are set, so the first message handled already meets
        // the right values. The returned handler is kept so that the destructor can put it back.
        m_previous = qInstallMessageHandler(&LogCounter::handler);
    }
    ~LogCounter() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count; }

private:
    // Adds one for a message that contains the text, however often the text occurs in it. Nothing
    // is passed on to the previous handler, so messages logged during the counter's life do not
    // reach the test output.
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (message.contains(QLatin1String(s_text)))
            ++s_count;
    }
    static const char* s_text;
    static int s_count;
    QtMessageHandler m_previous;
};
const char* LogCounter::s_text = "";
int LogCounter::s_count = 0;

// The drag of a node made by the program: selected, moved, released.
void programDrag(RectItemWithNodes* item, int key, const QPointF& to)
{
    // Nodes start hidden, and Qt refuses to select a hidden item. Without this call the selection
    // below would not take, and the move would count as one of an unselected node.
    item->setNodesVisible(true);
    // Keys 1 to 4 are the middles of the top, right, bottom and left edges. Key 5 is the top right
    // corner, 6 the bottom right, 7 the bottom left and 8 the top left.
    QGraphicsItem* node = item->nodeLayout()->nodeAt(key);
    node->setSelected(true);
    // The target is in the item's coordinates, because the node is its child. The move reaches the
    // layout through the node's position change, which may answer with a different point.
    node->setPos(to);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    // No view delivers events here, so the release that ends the drag is handed straight to the
    // layout's filter.
    item->nodeLayout()->nodeSceneEventFilter(node, &release);
    node->setSelected(false);
}

// The same drag with the mouse in a shown view.
void mouseDrag(GraphicsTest::TestView& view, RectItemWithNodes* item, int key, const QPointF& to)
{
    item->setSelected(true);
    QGraphicsItem* node = item->nodeLayout()->nodeAt(key);
    // Turns the target from item into scene coordinates by a plain shift, which holds while the
    // item is neither rotated nor scaled. With the item at (50, 50), the target (130, 25) becomes
    // (180, 75) in the scene.
    const QPointF offset = item->scenePos();
    view.drag(node->scenePos(), to + offset);
    view.scene()->clearSelection();
}

using Drag = std::function<void(GraphicsTest::TestView&, RectItemWithNodes*, int, const QPointF&)>;

// Tests loop over both ways of dragging and expect the same rectangle from each. The name goes
// into failure messages to tell which way broke.
const std::vector<std::pair<const char*, Drag>> kDrags{
    {"program", [](GraphicsTest::TestView&, RectItemWithNodes* item, int key, const QPointF& to) {
         programDrag(item, key, to);
     }},
    {"mouse", mouseDrag},
};

// The rectangle is in the item's own coordinates, so it leaves out the item's position;
// rectInParent() includes it.
QRectF layoutRect(const RectItemWithNodes* item)
{
    return item->nodeLayout()->rect();
}

} // namespace

TEST(NodeRectLayoutDrag, RightMiddleNodeWidensTheRectangle)
{
    for (const auto& drag : kDrags) {
        GraphicsTest::TestView view;
        auto* item = new RectItemWithNodes(QSize(100, 50), 7);
        item->setPos(50, 50);
        view.scene()->addItem(item);
        // The node starts at (100, 25). Moving it to x = 130 shifts the right edge alone, so the
        // width grows from 100 to 130 while the height and the item's position stay.
        drag.second(view, item, 2, QPointF(130, 25));
        EXPECT_EQ(layoutRect(item), QRectF(0, 0, 130, 50)) << drag.first;
        EXPECT_EQ(item->rectInParent(), QRectF(50, 50, 130, 50)) << drag.first;
        EXPECT_EQ(item->nodeLayout()->nodeAt(2)->pos(), QPointF(130, 25));
        // The nodes that were not dragged must follow: both right corners move to x = 130, and the
        // bottom middle goes to 130 / 2 = 65.
        EXPECT_EQ(item->nodeLayout()->nodeAt(5)->pos(), QPointF(130, 0));
        EXPECT_EQ(item->nodeLayout()->nodeAt(6)->pos(), QPointF(130, 50));
        EXPECT_EQ(item->nodeLayout()->nodeAt(3)->pos(), QPointF(65, 50));
        // The rectangle remembered at the press must be gone after the release, or the next drag
        // would start from an old one.
        EXPECT_FALSE(item->nodeLayout()->hasPressRect());
    }
}

// Each case drags one node past a limit and checks that the opposite edge or corner stays put. For
// "minimum", x = 95 would leave a width of 5; the width is held at 20 and the right edge at 100,
// so the left edge lands on 80.
TEST(NodeRectLayoutDrag, LimitsOfTheLayoutInLayout)
{
    struct Case
    {
        const char* name;
        QSizeF minimum, maximum;
        QSize ratio; // empty: no keep ratio
        QSize size;
        int key;
        QPointF to;
        QRectF expected;
    };
    // With a ratio, the result is the largest rectangle of that shape inside the dragged one. For
    // "ratio, top-left" the corner (40, 30) is fixed and the drag spans 100 x 230; 4:3 at width
    // 100 gives height 75, so the top is 30 - 75 = -45.
    const Case cases[] = {
        {"minimum", {20, 20}, {8388608, 8388608}, {}, {100, 50}, 4, {95, 25}, {80, 0, 20, 50}},
        {"maximum", {0, 0}, {150, 150}, {}, {100, 50}, 4, {-200, 25}, {-50, 0, 150, 50}},
        {"top to maximum", {0, 0}, {150, 70}, {}, {100, 50}, 1, {50, -90}, {0, -20, 100, 70}},
        {"bottom to minimum", {20, 20}, {8388608, 8388608}, {}, {100, 50}, 3, {50, 5}, {0, 0, 100, 20}},
        {"ratio, too flat", {0, 0}, {8388608, 8388608}, {4, 3}, {40, 30}, 6, {100, 30}, {0, 0, 40, 30}},
        {"ratio, larger", {0, 0}, {8388608, 8388608}, {4, 3}, {40, 30}, 6, {100, 100}, {0, 0, 100, 75}},
        {"ratio, top-left", {0, 0}, {8388608, 8388608}, {4, 3}, {40, 30}, 8, {-60, -200}, {-60, -45, 100, 75}},
        {"ratio 0 x 0 counts 1 x 1", {0, 0}, {8388608, 8388608}, {0, 0}, {40, 30}, 6, {100, 60}, {0, 0, 60, 60}},
        {"ratio 0 x 5 counts 1 x 1", {0, 0}, {8388608, 8388608}, {0, 5}, {40, 30}, 6, {100, 60}, {0, 0, 60, 60}},
    };
    for (const auto& drag : kDrags) {
        for (const Case& c : cases) {
            GraphicsTest::TestView view;
            auto* item = new RectItemWithNodesInLayout(c.size, 7);
            item->setPos(100, 100);
            view.scene()->addItem(item);
            item->setMinimumSize(c.minimum);
            item->setMaximumSize(c.maximum);
            // A default QSize is -1 x -1 and not valid, which skips this block. 0 x 0 is valid, so
            // the two zero cases do set a ratio.
            if (c.ratio.isValid()) {
                item->setRatio(c.ratio);
                EXPECT_TRUE(item->keepRatio());
                // The ratio is reported as it was given, even 0 x 0; it counts as 1 x 1 only when
                // the drag is computed.
                EXPECT_EQ(item->ratio(), QSizeF(c.ratio));
            }
            // Outside a graphics layout only the layout's rectangle follows the drag.
            drag.second(view, item, c.key, c.to);
            const QRectF r = layoutRect(item);
            // A zero side in the ratio must not lead to a division that yields infinity or NaN.
            EXPECT_TRUE(std::isfinite(r.width()) && std::isfinite(r.height())) << c.name;
            EXPECT_EQ(r, c.expected) << drag.first << ": " << c.name;
        }
    }
}

// Calls nodeItemChange() directly, with the owner's maximum size as the last argument, and looks
// at the position it answers with.
TEST(NodeRectLayoutDrag, MaximumSizeOfTheOwnerLimitsWidthOnlyWhenHeightIsZero)
{
    RectItemWithNodes item(QSize(100, 50), 7);
    item.setNodesVisible(true);
    QGraphicsItem* corner = item.nodeLayout()->nodeAt(6);
    corner->setSelected(true);
    const QVariant answer = item.nodeLayout()->nodeItemChange(corner, QGraphicsItem::ItemPositionChange,
                                                               QPointF(300.4, 400.6), QSize(200, 0));
    // x is cut from 300.4 to 200. A height of 0 means no limit, so y is just rounded, from 400.6
    // to 401.
    EXPECT_EQ(answer.toPointF(), QPointF(200, 401));
    const QVariant both = item.nodeLayout()->nodeItemChange(corner, QGraphicsItem::ItemPositionChange,
                                                             QPointF(300, 400), QSize(200, 120));
    EXPECT_EQ(both.toPointF(), QPointF(200, 120));
    // An unselected node is left alone.
    corner->setSelected(false);
    // The answer equals the request although the maximum is 1 x 1: limits apply to selected nodes.
    EXPECT_EQ(item.nodeLayout()->nodeItemChange(corner, QGraphicsItem::ItemPositionChange, QPointF(7, 8), QSize(1, 1))
                  .toPointF(),
              QPointF(7, 8));
}

TEST(NodeRectLayoutDrag, KeepInsideParent)
{
    struct Case
    {
        int key;
        QPointF to;
        QRectF expected;
    };
    // The parent spans (0, 0) to (100, 80), and the dragged edge stops at its border. In the third
    // case the left edge passes the right edge at 60 and stops at 100, which gives the width 60 -
    // 100 = -40; the rectangle is not flipped back.
    const Case cases[] = {
        {4, {-20, 25}, {0, 10, 60, 30}},
        {2, {130, 25}, {10, 10, 90, 30}},
        {4, {150, 25}, {100, 10, -40, 30}}, // past the right edge: stays inside
        {3, {35, 120}, {10, 10, 50, 70}},
    };
    for (const auto& drag : kDrags) {
        for (const Case& c : cases) {
            GraphicsTest::TestView view;
            auto* parent = new GraphicsItem(GraphicsFakes::rectEntity(QRectF(0, 0, 100, 80)));
            parent->setPos(50, 50);
            view.scene()->addItem(parent);
            auto* item = new RectItemWithNodes(QSize(1, 1), 7, parent);
            item->setKeepInsideParent(true);
            // With false the offset goes into the layout's rectangle, which then starts at (10,
            // 10), instead of into the item's position.
            item->setRectInParent(QRectF(10, 10, 50, 30), false);
            ASSERT_EQ(layoutRect(item), QRectF(10, 10, 50, 30));
            drag.second(view, item, c.key, c.to);
            EXPECT_EQ(layoutRect(item), c.expected) << drag.first << " key " << c.key;
            // contains() is asked about the normalized form, in which (100, 10, -40, 30) reads
            // (60, 10, 40, 30).
            EXPECT_TRUE(QRectF(0, 0, 100, 80).contains(layoutRect(item).normalized()));
        }
    }
}

TEST(NodeRectLayoutDrag, MovesOfSetRectPassUntouched)
{
    RectItemWithNodes item(QSize(100, 50), 7);
    item.setNodesVisible(true);
    auto* layout = static_cast<NodeRectLayout*>(item.nodeLayout());
    // A selected node's move normally counts as a user drag. Selecting all eight shows that
    // setRect() itself keeps its own moves from being computed as drags.
    for (int key = 1; key <= 8; ++key)
        layout->nodeAt(key)->setSelected(true);
    LogCounter computations("eagerNodeRectOnChangeNode:");
    layout->setRect(QRectF(10, 5, 80, 40));
    EXPECT_EQ(computations.count(), 0);
    EXPECT_TRUE(layout->pendingMoves().empty());
    EXPECT_TRUE(layout->finishedMoves().empty());
    EXPECT_EQ(layout->rect(), QRectF(10, 5, 80, 40));
    EXPECT_EQ(layout->nodeAt(6)->pos(), QPointF(90, 45));
    EXPECT_EQ(layout->nodeAt(1)->pos(), QPointF(50, 5));

    // A user drag writes the debug line for each computation.
    programDrag(&item, 2, QPointF(120, 25));
    // The counter has been alive since before setRect() and stood at 0, so these lines come from
    // the drag. Only a lower bound is checked, which leaves the exact number of computations open.
    EXPECT_GE(computations.count(), 2);
}

TEST(NodeRectLayoutDrag, SmallMovesDoNotAccumulateError)
{
    GraphicsTest::TestView view;
    auto* stepped = new RectItemWithNodes(QSize(100, 50), 7);
    stepped->setPos(20, 20);
    view.scene()->addItem(stepped);
    auto* direct = new RectItemWithNodes(QSize(100, 50), 7);
    // Placed at y = 120, below the 20 + 90 = 110 that the first item reaches, so the two
    // rectangles do not overlap when a node is pressed.
    direct->setPos(20, 120);
    view.scene()->addItem(direct);

    stepped->setSelected(true);
    QGraphicsItem* node = stepped->nodeLayout()->nodeAt(6);
    for (int round = 0; round < 2; ++round) {
        // Read anew in each round, because the node has moved by (30, 20) since the last press.
        const QPointF start = node->scenePos();
        view.press(start);
        // Ten moves of (3, 2), each given from the press point, add (30, 20) per round. Two rounds
        // take the corner from (100, 50) to (160, 90), where the single drag below also ends.
        for (int i = 1; i <= 10; ++i)
            view.move(start + QPointF(3 * i, 2 * i), Qt::LeftButton);
        view.release(start + QPointF(30, 20));
        EXPECT_FALSE(stepped->nodeLayout()->hasPressRect());
    }
    mouseDrag(view, direct, 6, QPointF(160, 90));
    EXPECT_EQ(layoutRect(stepped), QRectF(0, 0, 160, 90));
    EXPECT_EQ(layoutRect(stepped), layoutRect(direct));
    EXPECT_EQ(stepped->entity()->rect(), QRectF(0, 0, 160, 90));
}

TEST(NodeRectLayout, CreateNodes)
{
    struct Case
    {
        // The flags are bits that add up: 1 gives the left and right nodes, 2 the top and bottom
        // ones, 4 the four corners.
        int flags;
        std::map<int, int> keyToType;
    };
    const Case cases[] = {
        {1, {{4, NodeItemTypeId}, {2, NodeItemTypeId}}},
        {2, {{1, VerticalNodeItemTypeId}, {3, VerticalNodeItemTypeId}}},
        {4, {{8, NodeItemTypeId}, {5, NodeItemTypeId}, {6, NodeItemTypeId}, {7, NodeItemTypeId}}},
        {7, {{1, VerticalNodeItemTypeId}, {2, NodeItemTypeId}, {3, VerticalNodeItemTypeId}, {4, NodeItemTypeId},
             {5, NodeItemTypeId}, {6, NodeItemTypeId}, {7, NodeItemTypeId}, {8, NodeItemTypeId}}},
    };
    for (const Case& c : cases) {
        RectItemWithNodes item(QSize(100, 50), c.flags);
        auto* layout = static_cast<NodeRectLayout*>(item.nodeLayout());
        EXPECT_EQ(layout->nodeFlags(), c.flags);
        // Catches surplus children that the lookup by key below would miss.
        EXPECT_EQ(item.childItems().size(), int(c.keyToType.size()));
        for (int key = 1; key <= 8; ++key) {
            QGraphicsItem* node = layout->nodeAt(key);
            const auto expected = c.keyToType.find(key);
            if (expected == c.keyToType.end()) {
                EXPECT_EQ(node, nullptr) << "flags " << c.flags << " key " << key;
                continue;
            }
            ASSERT_NE(node, nullptr) << "flags " << c.flags << " key " << key;
            EXPECT_EQ(node->type(), expected->second);
            EXPECT_EQ(node->parentItem(), &item);
            EXPECT_FALSE(node->isVisible());
        }
    }
    RectItemWithNodes item(QSize(100, 50), 7);
    QGraphicsItem* kept = item.nodeLayout()->nodeAt(2);
    NodeItem offered;
    // Key 2 is taken, so the first node stays and the offered one is not given a parent. It
    // remains the caller's, which matters here because it lives on the stack.
    item.nodeLayout()->addNode(&offered, 2);
    EXPECT_EQ(item.nodeLayout()->nodeAt(2), kept);
    EXPECT_EQ(offered.parentItem(), nullptr);
}

TEST(RectItemWithNodes, TypesRatioAndRectangle)
{
    RectItemWithNodes plain(QSize(30, 20), 0);
    RectItemWithNodesInLayout inLayout(QSize(30, 20), 0);
    // isTypeOf() answers for an item's own type and for its base types, but not for a derived
    // type.
    EXPECT_TRUE(plain.isTypeOf(65730) && plain.isTypeOf(65729) && plain.isTypeOf(65728));
    EXPECT_FALSE(plain.isTypeOf(65731));
    EXPECT_TRUE(inLayout.isTypeOf(65731) && inLayout.isTypeOf(65730) && inLayout.isTypeOf(65729));
    EXPECT_FALSE(inLayout.isTypeOf(65744));
    // Succeeds for a derived item, where Qt's qgraphicsitem_cast would compare the exact type
    // number.
    EXPECT_EQ(graphicsItemCast<RectItemWithNodes>(&inLayout), &inLayout);

    EXPECT_FALSE(plain.keepRatio());
    EXPECT_EQ(plain.ratio(), QSizeF(1, 1));
    // A ratio with a negative side still switches keep ratio on, but the ratio reads 1 x 1.
    plain.setRatio(QSize(-1, 3));
    EXPECT_TRUE(plain.keepRatio());
    EXPECT_EQ(plain.ratio(), QSizeF(1, 1));
    // The ratio settings live in the node layout. Without one the getters must still answer: false
    // and an invalid size.
    plain.setNodeLayout(nullptr);
    EXPECT_FALSE(plain.keepRatio());
    EXPECT_EQ(plain.ratio(), QSizeF(-1, -1));

    plain.setPos(5, 5);
    // With true the item itself moves to (10, 20), and its shape starts at the origin, stored as
    // two opposite corners.
    plain.setRectInParent(QRectF(10, 20, 30, 40), true);
    EXPECT_EQ(plain.pos(), QPointF(10, 20));
    EXPECT_EQ(plain.entity()->polygon(), QPolygonF(QVector<QPointF>{{0, 0}, {30, 40}}));
    EXPECT_EQ(plain.rectInParent(), QRectF(10, 20, 30, 40));
    EXPECT_EQ(inLayout.alignmentInLayout(), Qt::AlignCenter);
    EXPECT_EQ(inLayout.minimumSize(), QSizeF(0, 0));
    EXPECT_EQ(inLayout.maximumSize(), QSizeF(8388608, 8388608));
    // The limits also come from the node layout; without it the item falls back to its own values,
    // and the maximum is halved.
    inLayout.setNodeLayout(nullptr);
    EXPECT_EQ(inLayout.minimumSize(), QSizeF(0, 0));
    EXPECT_EQ(inLayout.maximumSize(), QSizeF(4194304, 4194304));
}

namespace {

// Makes the inherited sizeHint() callable from the test.
class HintProbe : public RectItemWithNodesInLayout
{
public:
    using RectItemWithNodesInLayout::RectItemWithNodesInLayout;
    using RectItemWithNodesInLayout::sizeHint;
};

} // namespace

TEST(RectItemWithNodesInLayout, SizeHintsAndTheParentLayout)
{
    HintProbe item(QSize(120, 80), 7);
    // Equal minimum, preferred and maximum hints mean that a graphics layout can neither stretch
    // nor squeeze the item.
    for (Qt::SizeHint which : {Qt::MinimumSize, Qt::PreferredSize, Qt::MaximumSize})
        EXPECT_EQ(item.sizeHint(which), QSizeF(120, 80));
    {
        // The inner block ends the counter early, which restores the message handler before the
        // rest of the test.
        LogCounter warnings("QGraphicsWidget::sizeHint(): Don't know how to handle the value of 'which'");
        EXPECT_EQ(item.sizeHint(Qt::MinimumDescent), QSizeF(-1, -1));
        EXPECT_EQ(warnings.count(), 1);
    }
    item.setSizeHintOverride(QSizeF(10, 20));
    // The override answers even for the hint that had no value above.
    EXPECT_EQ(item.sizeHint(Qt::MinimumDescent), QSizeF(10, 20));
    item.clearSizeHintOverride();
    EXPECT_EQ(item.sizeHintOverride(), QSizeF(-1, -1));

    // Outside a layout the rectangle stays.
    item.setRectInParent(QRectF(5, 5, 50, 50), true);
    // The call is ignored as a whole: neither position nor size changes while no graphics layout
    // manages the item.
    EXPECT_EQ(item.rectInParent(), QRectF(0, 0, 120, 80));

    // Inside one, the layout gives the new size at a place of its choosing.
    for (int i = 0; i < 3; ++i)
        HintProbe another(QSize(10, 10), 0);
    // The registration happens once per process, however many items are created and destroyed.
    EXPECT_EQ(graphicsItemMimeTypeRegistrations(), 1);
    auto* widget = new QGraphicsWidget;
    auto* layout = new QGraphicsLinearLayout(Qt::Vertical, widget);
    auto* cell = new HintProbe(QSize(120, 80), 7);
    layout->addItem(cell);
    // The stretch takes the spare height, and the alignment keeps the cell at its own size in the
    // top left.
    layout->addStretch();
    layout->setAlignment(cell, Qt::AlignLeft | Qt::AlignTop);
    widget->resize(400, 300);
    // Lays out at once; otherwise the widget would wait for an event that no event loop delivers
    // here.
    layout->activate();
    EXPECT_EQ(cell->parentItem(), widget);
    EXPECT_EQ(cell->rectInParent().size(), QSizeF(120, 80));
    EXPECT_EQ(cell->alignmentInLayout(), Qt::AlignLeft | Qt::AlignTop);
    cell->setRectInParent(QRectF(300, 300, 200, 100), false);
    EXPECT_EQ(cell->rectInParent().size(), QSizeF(200, 100));
    // The size is taken over but the requested place is not: the layout puts the cell back near
    // the top.
    EXPECT_LT(cell->rectInParent().top(), 300);
    // No override may remain after the resize, or later hints would keep answering with it.
    EXPECT_EQ(cell->sizeHintOverride(), QSizeF(-1, -1));
    EXPECT_EQ(cell->nodeLayout()->rect(), QRectF(0, 0, 200, 100));
    // The widget owns its layout and is the cell's parent, so this frees all three.
    delete widget;
}
