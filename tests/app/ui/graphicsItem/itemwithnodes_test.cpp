// Keep-inside clamping, hover and node visibility, node drags and cursors, the scene base
// and the lifetime of entities and layouts, driven through a shown view.
#include "app/ui/graphicsItem/graphicsscene.h"
#include "app/ui/graphicsItem/itemwithnodes.h"
#include "tests/app/ui/graphicsItem/graphics_fakes.h"
#include "tests/support/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTest>

using namespace Tarvik;
using GraphicsFakes::rectEntity;

namespace {

// A parent whose limit is (0, 0, 100, 80) at scene (50, 50), and a movable keep-inside child.
struct KeepInsideScene
{
    // The scene takes over the parent, and the child along with it. The two pointers are therefore
    // valid only as long as the view's scene lives.
    explicit KeepInsideScene(GraphicsTest::TestView& view)
    {
        parent = new GraphicsItem(rectEntity(QRectF(0, 0, 100, 80)));
        parent->setPos(50, 50);
        child = new GraphicsItem(rectEntity(QRectF(0, 0, 20, 10)), parent);
        child->setFlag(QGraphicsItem::ItemIsMovable, true);
        // Qt reports position changes to itemChange only when this flag is set, so without it a
        // setPos could not be clamped there.
        child->setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
        child->setKeepInsideParent(true);
        child->setPos(10, 5);
        view.scene()->addItem(parent);
    }
    GraphicsItem* parent;
    GraphicsItem* child;
};

// An item with the eight nodes of the base layout placed around (0, 0, 100, 50).
ItemWithNodes* itemWithEightNodes()
{
    auto* item = new ItemWithNodes(rectEntity(QRectF(0, 0, 100, 50)));
    auto* layout = new NodeLayout(item);
    item->setNodeLayout(layout);
    // In key order: top, right, bottom and left middle, then the corners top right, bottom right,
    // bottom left and top left. The cursor test relies on the same order.
    const QPointF places[] = {{50, 0}, {100, 25}, {50, 50}, {0, 25}, {100, 0}, {100, 50}, {0, 50}, {0, 0}};
    for (int key = 1; key <= 8; ++key) {
        auto* node = new NodeItem;
        // The layout makes the item the node's parent, so the position set next counts in item
        // coordinates.
        layout->addNode(node, key);
        node->setPos(places[key - 1]);
    }
    layout->setRect(QRectF(0, 0, 100, 50));
    // Tests start with hidden nodes, so that a later change to visible must come from hover or
    // selection.
    item->setNodesVisible(false);
    return item;
}

// An item can have children that are not nodes; the cast returns null for those and they are left
// out.
std::vector<NodeItem*> nodesOf(const QGraphicsItem* item)
{
    std::vector<NodeItem*> nodes;
    for (QGraphicsItem* child : item->childItems()) {
        if (auto* node = graphicsItemCast<NodeItem>(child))
            nodes.push_back(node);
    }
    return nodes;
}

// An item without nodes gives true for either value, so the answer means something only for an
// item that has some.
bool allVisible(const QGraphicsItem* item, bool visible)
{
    for (NodeItem* node : nodesOf(item)) {
        if (node->isVisible() != visible)
            return false;
    }
    return true;
}

// Vetoes each hover change, but records what hoverChanged is told before passing it on to the base
// class.
class RefusingItem : public ItemWithNodes
{
public:
    RefusingItem()
        : ItemWithNodes(rectEntity(QRectF(0, 0, 60, 40)))
    {
    }
    bool hoverChanging(bool, bool) override { return false; }
    void hoverChanged(bool oldState, bool requested) override
    {
        calls.emplace_back(oldState, requested);
        ItemWithNodes::hoverChanged(oldState, requested);
    }
    // Each pair is the old state and the requested one. After a veto the second value is what was
    // asked for, not what the item has become.
    std::vector<std::pair<bool, bool>> calls;
};

class CountingScene : public GraphicsScene
{
public:
    void onViewResized() override { ++resized; }
    int resized = 0;
};

} // namespace

TEST(GraphicsItemKeepInside, SetPosIsClampedIntoTheParent)
{
    GraphicsTest::TestView view;
    KeepInsideScene s(view);
    // The limit is in scene coordinates here and moves with the parent, as the next check shows.
    EXPECT_EQ(s.child->parentLimitRect(), QRect(50, 50, 100, 80));
    // The limit is the parent's rectInParent; its whole-number right edge is 149 here.
    s.parent->setPos(0, 0);
    EXPECT_EQ(s.child->parentLimitRect(), QRect(0, 0, 100, 80));
    s.child->setPos(-30, 5);
    EXPECT_EQ(s.child->pos(), QPointF(0, 5));
    // The right edge of a whole-number rectangle is left + width - 1, here 99. The child is 20
    // wide, so the largest x is 99 - 20 = 79. In the same way the largest y is 79 - 10 = 69.
    s.child->setPos(95, 5);
    EXPECT_EQ(s.child->pos(), QPointF(79, 5));
    s.child->setPos(10, 200);
    EXPECT_EQ(s.child->pos(), QPointF(10, 69));

    // Without the flag nothing is clamped.
    s.child->setKeepInsideParent(false);
    s.child->setPos(-30, 5);
    EXPECT_EQ(s.child->pos(), QPointF(-30, 5));
}

TEST(GraphicsItemKeepInside, MouseDragsAreClamped)
{
    GraphicsTest::TestView view;
    KeepInsideScene s(view);
    s.parent->setPos(0, 0);
    s.parent->setPos(50, 50);
    // The limit is the parent's rectInParent: (50, 50, 100, 80); right edge 149.
    view.drag(QPointF(70, 60), QPointF(0, 60));
    EXPECT_EQ(s.child->pos().x(), 0);
    view.drag(QPointF(60, 60), QPointF(390, 60));
    EXPECT_EQ(s.child->pos().x(), 149 - 20);
}

TEST(ItemWithNodesHover, NodesShowWhileHoveredOrSelected)
{
    GraphicsTest::TestView view;
    ItemWithNodes* item = itemWithEightNodes();
    item->setPos(100, 100);
    view.scene()->addItem(item);
    ASSERT_TRUE(allVisible(item, false));

    // The item covers (100, 100) to (200, 150) in the scene: this point is its centre, and (10,
    // 10) lies well outside.
    view.move(QPointF(150, 125));
    EXPECT_TRUE(item->isHovered());
    EXPECT_TRUE(allVisible(item, true));
    view.move(QPointF(10, 10));
    EXPECT_FALSE(item->isHovered());
    EXPECT_TRUE(allVisible(item, false));

    // A selected node keeps them shown.
    item->setSelected(true);
    EXPECT_TRUE(allVisible(item, true));
    // The node is selected before the item is deselected. In the other order the nodes would be
    // hidden in between, and Qt does not select a hidden item.
    nodesOf(item).front()->setSelected(true);
    item->setSelected(false);
    EXPECT_TRUE(allVisible(item, true));
    view.move(QPointF(150, 125));
    view.move(QPointF(10, 10));
    EXPECT_TRUE(allVisible(item, true));
    // The pointer is already outside the item, so with the selection gone nothing keeps the nodes
    // shown.
    view.scene()->clearSelection();
    EXPECT_TRUE(allVisible(item, false));
}

TEST(ItemWithNodesHover, RefusedHoverStillReportsTheRequest)
{
    GraphicsTest::TestView view;
    auto* item = new RefusingItem;
    item->setPos(100, 100);
    view.scene()->addItem(item);
    view.move(QPointF(120, 120));
    ASSERT_EQ(item->calls.size(), 1u);
    EXPECT_EQ(item->calls[0], std::make_pair(false, true));
    EXPECT_FALSE(item->isHovered());
    // The item was never hovered, so this request changes nothing, yet it is still reported. A
    // shortcut for equal states would break this.
    item->setHovered(false);
    ASSERT_EQ(item->calls.size(), 2u);
    EXPECT_EQ(item->calls[1], std::make_pair(false, false));
}

TEST(ItemWithNodesHover, NodeCursorsFollowTheirKeys)
{
    GraphicsTest::TestView view;
    ItemWithNodes* item = itemWithEightNodes();
    item->setPos(100, 100);
    view.scene()->addItem(item);
    // Selecting the item keeps its nodes shown, so moving the pointer does not hide the ones still
    // to be visited.
    item->setSelected(true);
    auto* loose = new NodeItem(item); // a node the layout does not know
    loose->setPos(50, 25);
    // A cursor unlike the expected one, so that the arrow found at the end must have been set by
    // the hover.
    loose->setCursor(Qt::CrossCursor);

    // The entry for a key is at key - 1. Top and bottom nodes resize vertically, left and right
    // ones horizontally. Corners on the rising diagonal (keys 5 and 7) get SizeBDiag, the other
    // two SizeFDiag.
    const Qt::CursorShape expected[] = {Qt::SizeVerCursor, Qt::SizeHorCursor, Qt::SizeVerCursor,
                                        Qt::SizeHorCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor,
                                        Qt::SizeBDiagCursor, Qt::SizeFDiagCursor};
    for (int key = 1; key <= 8; ++key) {
        QGraphicsItem* node = item->nodeLayout()->nodeAt(key);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(item->nodeLayout()->nodePosition(node), key);
        view.move(node->scenePos());
        EXPECT_TRUE(static_cast<NodeItem*>(node)->isNodeHovered()) << "key " << key;
        EXPECT_EQ(node->cursor().shape(), expected[key - 1]) << "key " << key;
        // This is (50, 18) in the item: still inside it, but away from the nodes, including the
        // loose one at (50, 25). Leaving a node must restore the arrow.
        view.move(QPointF(150, 118));
        EXPECT_FALSE(static_cast<NodeItem*>(node)->isNodeHovered());
        EXPECT_EQ(node->cursor().shape(), Qt::ArrowCursor);
    }
    view.move(loose->scenePos());
    // Zero means that the layout has no key for the node; real keys start at 1. Such a node gets
    // the plain arrow.
    EXPECT_EQ(item->nodeLayout()->nodePosition(loose), 0);
    EXPECT_EQ(loose->cursor().shape(), Qt::ArrowCursor);
}

TEST(NodeItemDrag, RestrictedNodesMoveOnlyAlongTheirAxis)
{
    GraphicsTest::TestView view;
    auto* item = new ItemWithNodes(rectEntity(QRectF(0, 0, 100, 50)));
    item->setPos(100, 100);
    auto* vertical = new VerticalNodeItem(item);
    vertical->setPos(50, 0);
    auto* parallel = new ParallelNodeItem(item);
    parallel->setPos(100, 25);
    view.scene()->addItem(item);

    // The pointer moves by (30, 30), but the vertical node takes only the y part: (50, 0) becomes
    // (50, 30). The parallel node below is pulled by (30, 35) and takes only the x part.
    view.drag(QPointF(150, 100), QPointF(180, 130));
    EXPECT_EQ(vertical->pos(), QPointF(50, 30));
    view.drag(QPointF(200, 125), QPointF(230, 160));
    EXPECT_EQ(parallel->pos(), QPointF(130, 25));

    view.scene()->clearSelection();
    // The restriction belongs to dragging. A position set by code is taken over on both axes,
    // which lets a layout place these nodes freely.
    vertical->setPos(7, 9);
    parallel->setPos(11, 13);
    EXPECT_EQ(vertical->pos(), QPointF(7, 9));
    EXPECT_EQ(parallel->pos(), QPointF(11, 13));
}

TEST(NodeItemDrag, NodeOfAKeepInsideItemStopsOnTheParentEdge)
{
    GraphicsTest::TestView view;
    auto* parent = new GraphicsItem(rectEntity(QRectF(0, 0, 100, 80)));
    view.scene()->addItem(parent);
    parent->setPos(50, 50);
    auto* item = new ItemWithNodes(rectEntity(QRectF(0, 0, 40, 20)), parent);
    // The flag is set on the item, not on the node; the node's drag follows the setting of the
    // item it belongs to.
    item->setKeepInsideParent(true);
    item->setPos(10, 10);
    auto* node = new NodeItem(item);
    node->setPos(40, 20);

    // The limit (50, 50, 100, 80) moved to the origin: x up to 99 in the parent.
    view.drag(QPointF(100, 80), QPointF(390, 80));
    // The node's position is clamped, without taking off its size. The item stands at 10 in the
    // parent, so x ends at 99 - 10 = 89 and, after the next drag, y at 79 - 10 = 69.
    EXPECT_EQ(node->pos(), QPointF(89, 20));
    view.drag(node->scenePos(), QPointF(node->scenePos().x(), 290));
    EXPECT_EQ(node->pos(), QPointF(89, 69));
}

TEST(ItemWithNodes, PensFiltersAndFixedNodes)
{
    GraphicsTest::TestView view;
    ItemWithNodes* item = itemWithEightNodes();
    QPen pen(Qt::green);
    pen.setWidthF(3);
    item->setPen(pen);
    for (NodeItem* node : nodesOf(item))
        EXPECT_EQ(node->pen(), pen);

    auto* vertical = new VerticalNodeItem(item);
    // Takes the movable flag from the other nodes and leaves it on the vertical one.
    item->fixNodes();
    for (NodeItem* node : nodesOf(item))
        EXPECT_EQ(bool(node->flags() & QGraphicsItem::ItemIsMovable), node == vertical);

    item->setPlainNodes();
    for (NodeItem* node : nodesOf(item))
        EXPECT_EQ(static_cast<NodeEntity*>(node->entity())->nodeStyle, 0);

    // The press rect of a drag ends with the node's mouse release (through the filter the
    // item installs when it enters a scene).
    view.scene()->addItem(item);
    item->setPos(100, 100);
    item->setSelected(true);
    QGraphicsItem* right = item->nodeLayout()->nodeAt(2);
    // fixNodes has just made this node immovable, so it must be made movable again before the drag
    // can work.
    right->setFlag(QGraphicsItem::ItemIsMovable, true);
    view.press(right->scenePos());
    view.move(right->scenePos() + QPointF(10, 0), Qt::LeftButton);
    EXPECT_TRUE(item->nodeLayout()->hasPressRect());
    // The press rect keeps the layout's rectangle as it was at the press, although the node has
    // moved on by 10 since.
    EXPECT_EQ(item->nodeLayout()->pressRect(), QRectF(0, 0, 100, 50));
    view.release(right->scenePos());
    EXPECT_FALSE(item->nodeLayout()->hasPressRect());
    // With the base layout, dragging a node leaves the item's own rectangle as it was.
    EXPECT_EQ(item->rectInParent(), QRectF(100, 100, 100, 50));

    // With true the item itself moves to the new corner and the layout's rectangle starts at its
    // origin.
    item->setRectInParent(QRectF(20, 30, 40, 10), true);
    EXPECT_EQ(item->pos(), QPointF(20, 30));
    EXPECT_EQ(item->nodeLayout()->rect(), QRectF(0, 0, 40, 10));
    // With false the item stays at (20, 30), and the layout's rectangle takes up the difference:
    // (25 - 20, 35 - 30) = (5, 5).
    item->setRectInParent(QRectF(25, 35, 40, 10), false);
    EXPECT_EQ(item->nodeLayout()->rect(), QRectF(5, 5, 40, 10));
}

TEST(ItemWithNodes, NodeLayoutKeepsItsFirstNodeAtAKey)
{
    ItemWithNodes item(nullptr);
    auto* layout = new NodeLayout(&item);
    item.setNodeLayout(layout);
    auto* first = new NodeItem;
    layout->addNode(first, 3);
    NodeItem offered;
    // Key 3 is taken and 9 is beyond the eight keys. In both cases the offered node gets no
    // parent, so it stays with the caller, which here keeps it on the stack.
    layout->addNode(&offered, 3);
    layout->addNode(&offered, 9);
    EXPECT_EQ(layout->nodeAt(3), first);
    EXPECT_EQ(first->parentItem(), &item);
    EXPECT_EQ(offered.parentItem(), nullptr);
    EXPECT_EQ(layout->nodePosition(&offered), 0);
}

TEST(ItemWithNodesLifetime, LayoutThenEntityAndReplacements)
{
    std::vector<std::string> log;
    auto* item = new ItemWithNodes(new GraphicsFakes::LoggingRectEntity(&log, "first entity"));
    // Setting a new entity destroys the old one at once, as the log shows, so no pointer to the
    // old entity may be used afterwards.
    item->setEntity(new GraphicsFakes::LoggingRectEntity(&log));
    EXPECT_EQ(log, std::vector<std::string>{"first entity"});
    EXPECT_EQ(item->entity()->owner(), item);

    auto* layout = new GraphicsFakes::LoggingLayout(item, &log);
    item->setNodeLayout(layout);
    // Setting the layout that is already in place must not delete it; the log still holds only the
    // first entity.
    item->setNodeLayout(layout);
    EXPECT_EQ(log.size(), 1u);
    new NodeItem(item);
    delete item;
    // The layout goes before the entity, so the entity still exists while the layout is being
    // destroyed. The extra node is a plain child, which Qt deletes with its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"first entity", "layout", "entity"}));
}

TEST(GraphicsSceneBase, PenWidthRightPressAndResizeHook)
{
    GraphicsTest::TestView view;
    // Without a view the width comes back unchanged. At zoom 2 a width of 2 becomes 1 scene unit,
    // which is again 2 pixels on the screen.
    EXPECT_DOUBLE_EQ(GraphicsScene::scaledPenWidth(nullptr, 2), 2.0);
    view.setZoom(2);
    EXPECT_DOUBLE_EQ(GraphicsScene::scaledPenWidth(view.view(), 2), 1.0);
    view.setZoom(1);

    auto* selected = new GraphicsItem(rectEntity(QRectF(0, 0, 40, 40)));
    selected->setFlag(QGraphicsItem::ItemIsSelectable, true);
    selected->setPos(20, 20);
    auto* other = new GraphicsItem(rectEntity(QRectF(0, 0, 40, 40)));
    other->setFlag(QGraphicsItem::ItemIsSelectable, true);
    other->setPos(200, 20);
    view.scene()->addItem(selected);
    view.scene()->addItem(other);
    selected->setSelected(true);
    // The first right press hits the centre of the unselected item, the second an empty place.
    // Neither may change the selection, so a context menu can still act on it.
    view.press(QPointF(220, 40), Qt::RightButton);
    view.release(QPointF(220, 40), Qt::RightButton);
    view.press(QPointF(350, 250), Qt::RightButton);
    view.release(QPointF(350, 250), Qt::RightButton);
    EXPECT_TRUE(selected->isSelected());
    EXPECT_FALSE(other->isSelected());
    // A left press still selects.
    view.press(QPointF(220, 40));
    view.release(QPointF(220, 40));
    EXPECT_TRUE(other->isSelected());
    EXPECT_FALSE(selected->isSelected());

    CountingScene scene;
    QGraphicsView watched;
    scene.setView(&watched);
    EXPECT_EQ(watched.scene(), &scene);
    EXPECT_EQ(scene.view(), &watched);
    QResizeEvent resize(QSize(300, 200), QSize(100, 100));
    QCoreApplication::sendEvent(&watched, &resize);
    // sendEvent delivers the event before it returns, so a count of 0 shows that the hook is put
    // off to the event loop and not called from within the resize.
    EXPECT_EQ(scene.resized, 0);
    ASSERT_TRUE(QTest::qWaitFor([&scene] { return scene.resized == 1; }, 5000));
    // Lets anything still queued run, so that a second call for the same resize would show up in
    // the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(scene.resized, 1);
}
