// Drawing rules with the mouse, the delete mode and the scene's context menu.
#include "tests/app/ui/graphicsItem/InfraredDiagram/view/diagram_test_support.h"

#include "platform/brixcontrol/brixtesting.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>

using namespace Tarvik;
using DiagramTest::Diagram;

namespace {

// Each test gets a new diagram that starts in drawing mode; tests of another mode switch first.
// Coordinates in the tests are picture pixels, which the fixed zoom turns into exact view pixels.
class DrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d = std::make_unique<Diagram>();
        // Two view pixels per picture pixel over the whole view: mouse positions are exact.
        d->widget->setZoom(2.0 / d->widget->baseScale());
        QApplication::processEvents();
        // At factor 2 the point (100.5, 50) lands on (201, 100), which also shows that the
        // picture's origin sits in the view's corner. All later mouse positions rely on this, so a
        // mismatch ends the test here.
        ASSERT_EQ(d->at(QPointF(100.5, 50)), QPoint(201, 100));
        d->widget->setWorkMode(DiagramScene::DrawingMode);
    }
    // The only rule item of the picture.
    MeasureItem* onlyRule() const
    {
        // Null stands for no rule as well as for several, so the tests clear the scene before each
        // new shape.
        const QList<MeasureItem*> rules = d->scene()->measureItems();
        return rules.size() == 1 ? rules.first() : nullptr;
    }
    std::unique_ptr<Diagram> d;
};

TEST_F(DrawingTest, ShapesFromDrags)
{
    // The short line is about 5.4 pixels long (5 across, 2 down) and is dropped as too short,
    // while the other line of about 89 pixels becomes a rule.
    struct Case
    {
        const char* name;
        int tool;
        QPointF from;
        QPointF to;
        int type;     // 0: nothing made
        QRectF rect;  // expected rectangle of the rule (rectangles, ellipses, circles)
    };
    // A shape takes the pixels under the press and the release: a box encloses them from the
    // first one's outer edge to the last one's (the drags below start and end on the top-left
    // corners of pixels), a line runs between their middles.
    const Case cases[] = {
        {"short line", DiagramScene::LineTool, {100, 100}, {105, 102}, 0, {}},
        {"line", DiagramScene::LineTool, {100, 100}, {180, 140}, LineRuleTypeId, {}},
        {"circle down-right", DiagramScene::CircleTool, {100, 100}, {200, 140}, CircleRuleTypeId, {100, 100, 41, 41}},
        {"circle up-left", DiagramScene::CircleTool, {200, 200}, {100, 160}, CircleRuleTypeId, {160, 160, 41, 41}},
        {"square ellipse", DiagramScene::EllipseTool, {100, 100}, {150, 150}, CircleRuleTypeId, {100, 100, 51, 51}},
        {"ellipse", DiagramScene::EllipseTool, {100, 100}, {180, 150}, EggRuleTypeId, {100, 100, 81, 51}},
        {"rectangle beyond", DiagramScene::RectTool, {300, 200}, {520, 420}, RectRuleTypeId, {300, 200, 100, 100}},
    };
    // A circle takes the shorter extent of the drag and stays attached to the pressed pixel: 100 x
    // 40 gives 41 pixels, counting both end pixels, and dragging up-left makes it run from 160 to
    // 201. An ellipse with equal sides becomes a circle. The rectangle dragged to (520, 420) is
    // cut at the 400 x 300 picture, leaving 100 x 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d->scene()->clearMeasureItems();
        d->widget->setDrawTool(c.tool);
        d->drag(c.from, c.to);
        // The rubber item has to be gone after every release, also when the drag made no rule.
        EXPECT_EQ(d->scene()->rubberItem(), nullptr);
        MeasureItem* rule = onlyRule();
        if (c.type == 0) {
            EXPECT_EQ(rule, nullptr);
            continue;
        }
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->type(), c.type);
        // The ellipse is compared with a small tolerance, rectangles and lines exactly.
        if (auto* egg = dynamic_cast<EggMeasureItem*>(rule)) {
            const QRectF r = egg->ellipseRect();
            EXPECT_NEAR(r.x(), c.rect.x(), 1e-6);
            EXPECT_NEAR(r.y(), c.rect.y(), 1e-6);
            EXPECT_NEAR(r.width(), c.rect.width(), 1e-6);
            EXPECT_NEAR(r.height(), c.rect.height(), 1e-6);
        } else if (auto* rect = dynamic_cast<RectMeasureItem*>(rule)) {
            EXPECT_EQ(rect->normalizedRect(), c.rect);
        } else if (auto* line = dynamic_cast<LineMeasureItem*>(rule)) {
            EXPECT_EQ(line->line(), QLineF(c.from + QPointF(0.5, 0.5), c.to + QPointF(0.5, 0.5)));
        }
    }
}

TEST_F(DrawingTest, PointByClickAndRightPressCancels)
{
    d->widget->setDrawTool(DiagramScene::PointTool);
    d->click(QPointF(120, 80));
    MeasureItem* point = onlyRule();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->type(), PointItemTypeId);
    EXPECT_EQ(point->pos(), QPointF(120.5, 80.5)); // the middle of the pixel clicked
    EXPECT_EQ(point->ruleId(), -1);

    d->scene()->clearMeasureItems();
    d->widget->setDrawTool(DiagramScene::RectTool);
    d->move(QPointF(50, 50));
    d->press(QPointF(50, 50));
    d->move(QPointF(150, 150));
    ASSERT_NE(d->scene()->rubberItem(), nullptr);
    // The right press comes while the left button is still held, so the drawing is cancelled in
    // the middle of a drag. The left release that follows must not finish the shape after all.
    d->press(QPointF(150, 150), Qt::RightButton);
    EXPECT_EQ(d->scene()->rubberItem(), nullptr);
    d->release(QPointF(150, 150), Qt::RightButton);
    d->release(QPointF(150, 150));
    EXPECT_EQ(onlyRule(), nullptr);
}

TEST_F(DrawingTest, PolygonsCloseOnRightClickOrAtTheTenthVertex)
{
    QMenu menu;
    menu.addAction("scene action");
    d->widget->setContextMenu(&menu);
    d->widget->setDrawTool(DiagramScene::PolygonTool);
    bool menuShown = false;
    // The mouse helpers send no context menu event, so it is sent separately, as the window system
    // would after a right click. The popup handler only records that a menu came up and returns
    // null, which picks no action.
    auto contextMenu = [this, &menuShown](const QPointF& p) {
        BrixControl::Testing::expectPopup([&menuShown](QMenu*) -> QAction* {
            menuShown = true;
            return nullptr;
        });
        const QPoint pos = d->at(p);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, d->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(d->viewport(), &event);
        QApplication::processEvents();
    };

    const QPointF vertices[] = {{50, 50}, {150, 60}, {100, 150}};
    for (const QPointF& p : vertices)
        d->click(p);
    // The right click ends the polygon with the three vertices already set and adds none. The
    // context menu event belonging to the same click is swallowed, or a menu would open after each
    // polygon.
    d->click(QPointF(100, 150), Qt::RightButton);
    contextMenu(QPointF(100, 150));
    EXPECT_FALSE(menuShown) << "the right click closed the polygon";
    MeasureItem* polygon = onlyRule();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->type(), PolygonRuleTypeId);
    QPolygonF middles;
    for (const QPointF& p : vertices)
        middles << p + QPointF(0.5, 0.5);
    EXPECT_EQ(static_cast<PolygonMeasureItem*>(polygon)->points(), middles);

    d->scene()->clearMeasureItems();
    d->click(QPointF(50, 50));
    d->click(QPointF(150, 60));
    // Here too the right click adds no vertex; otherwise the two points would make a triangle.
    d->click(QPointF(150, 60), Qt::RightButton);
    EXPECT_EQ(onlyRule(), nullptr) << "two vertices make nothing";

    d->scene()->clearMeasureItems();
    // x runs from 20 to 290 while y alternates between 120 and 40, so all ten vertices are
    // distinct and inside the picture. The tenth click closes the polygon without a right click.
    for (int i = 0; i < 10; ++i)
        d->click(QPointF(20 + 30 * i, i % 2 ? 40 : 120));
    polygon = onlyRule();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(static_cast<PolygonMeasureItem*>(polygon)->points().size(), 10);
    EXPECT_EQ(d->scene()->rubberItem(), nullptr);

    // Outside drawing a right release opens the scene's menu.
    d->widget->setWorkMode(DiagramScene::NormalMode);
    // The flag is still false from the polygon part, so a true value can only come from this
    // click.
    d->click(QPointF(380, 280), Qt::RightButton);
    contextMenu(QPointF(380, 280));
    EXPECT_TRUE(menuShown);
}

TEST_F(DrawingTest, PressOutsideThePictureSelectsNothing)
{
    d->widget->setWorkMode(DiagramScene::NormalMode);
    auto* rule = new RectMeasureItem(1);
    // The rule touches the picture's left edge, so a press just outside is level with it and could
    // pick it if positions were pulled into the picture.
    rule->setRectInParent(QRectF(0, 0, 100, 100), true);
    d->scene()->addMeasureItem(rule);
    d->scene()->clearSelection();
    // At two view pixels per picture pixel this is 40 pixels left of the viewport. The event still
    // arrives because it is sent to the viewport directly.
    d->press(QPointF(-20, 50));
    d->release(QPointF(-20, 50));
    EXPECT_TRUE(d->scene()->selectedItems().isEmpty());
    d->press(QPointF(1, 50));
    d->release(QPointF(1, 50));
    EXPECT_TRUE(rule->isSelected());
}

TEST_F(DrawingTest, DeleteModeRemovesPickedOrAllSelectedRules)
{
    DiagramScene* scene = d->scene();
    d->widget->setWorkMode(DiagramScene::DeleteMode);
    // The rules are 50 wide with gaps of 30 between them, so each click below meets one rule or
    // none. The scene owns them after adding.
    auto add = [scene](int id, double x) {
        auto* rule = new RectMeasureItem(id);
        rule->setRectInParent(QRectF(x, 100, 50, 50), true);
        scene->addMeasureItem(rule);
        return rule;
    };
    RectMeasureItem* a = add(1, 20);
    RectMeasureItem* b = add(2, 100);
    RectMeasureItem* c = add(3, 180);
    add(4, 260);
    // Adding selects rules, so the selection is reset before exactly a and b are chosen.
    scene->clearSelection();
    a->setSelected(true);
    b->setSelected(true);
    QSignalSpy deleted(scene, &DiagramScene::signalItemDeleted);

    d->click(QPointF(230, 220)); // empty picture
    EXPECT_EQ(deleted.count(), 0);
    // One pixel inside the left edge of a. Clicking a selected rule deletes the whole selection,
    // and each rule gets its own signal, unlike clearMeasureItems() with its single one.
    d->click(QPointF(21, 125)); // selected a: a and b, one signal each
    EXPECT_EQ(deleted.count(), 2);
    EXPECT_EQ(scene->measureItems().size(), 2);
    d->click(QPointF(181, 125)); // unselected c: only c
    ASSERT_EQ(deleted.count(), 3);
    EXPECT_EQ(deleted.at(2).at(0).value<QList<int>>(), QList<int>{3});
    Q_UNUSED(b)
    Q_UNUSED(c)
    ASSERT_EQ(scene->measureItems().size(), 1);
    // Rule 4 was neither selected nor clicked, so it must outlast both deletions.
    EXPECT_EQ(scene->measureItems().first()->ruleId(), 4);
}

} // namespace
