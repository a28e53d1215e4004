// Rule items over a picture: adornments, labels kept inside the picture, the seven kinds and
// their handles, display-only mode, the context menu, markers, feature points and texts.
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/noderectlayout.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/support/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>
#include <memory>

using namespace Tarvik;
using GraphicsTest::TestView;

namespace {

// Drives rule items, labels, markers and overlay texts through a live scene and view, and checks
// geometry, adornment state, reported moves and drawn pixels. SetUp() builds the scene, the view
// and the picture; add() then hangs a rule under the picture item, which is why rectangles, mouse
// points and label edges can nearly all be read in picture coordinates. Mouse tests select a rule
// first, because its handles are hidden until then. The text tests compare an item that is reused
// from text to text with a freshly made one, or a partial drawing with a whole one.
const QColor kRuleColor(0, 200, 0);

// A 500 x 400 view over a DiagramScene showing a black 400 x 300 picture at the origin.
class RuleSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_scene = new DiagramScene;
        m_view = std::make_unique<TestView>(QSize(500, 400), nullptr, m_scene);
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::black);
        // The picture must be set before add() runs, since add() takes the picture item as the
        // rule's parent.
        m_scene->setImage(picture);
    }

    // The rule becomes a child of the picture with the rule colour and a 2-pixel pen.
    template <class T>
    T* add(T* rule)
    {
        // With the picture as parent and the picture at the origin, a rule's position is a picture
        // coordinate. Geometry is set after this, so it is given in that frame.
        rule->setParentItem(m_scene->pictureItem());
        rule->setPenColor(kRuleColor);
        rule->setPenWidth(2);
        return rule;
    }

    // The default id 7 makes a bound rule. Pass -1 for an unbound one, which never reports its
    // moves.
    RectMeasureItem* addRect(const QRectF& rect, int ruleId = 7)
    {
        auto* rule = add(new RectMeasureItem(ruleId));
        rule->setRectInParent(rect, true);
        return rule;
    }

    // The label's rectangle in picture coordinates.
    QRectF labelRect(const TextItem* label) const
    {
        // The result is the upright rectangle around the mapped label, so its edges compare
        // directly with the picture's limits, 0 to 400 across and 0 to 300 down.
        return label->mapRectToItem(m_scene->pictureItem(), label->boundingRect());
    }

    DiagramScene* m_scene = nullptr;
    std::unique_ptr<TestView> m_view;
};

TEST(MeasureItemText, LabelTextJoinsNameAndValue)
{
    struct Case
    {
        QString name;
        QString text;
        QString expected;
    };
    // Brackets appear only when both parts are present. A value without a name stands bare, and
    // two empty parts give an empty text rather than "()".
    const Case cases[] = {{"R1", "", "R1"}, {"R1", "36.5", "R1(36.5)"}, {"", "36.5", "36.5"}, {"", "", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(MeasureItem::labelText(c.name, c.text), c.expected) << c.name.toStdString();
}

// Takes each key through its whole life: the first apply creates, the second updates in place, and
// an invalid QVariant removes.
TEST_F(RuleSceneTest, AdornmentsAreCreatedUpdatedAndRemovedPerKey)
{
    struct Case
    {
        int key;
        QVariant first;
        QVariant second;
        QVariant expectedValue; // after the second apply
    };
    // Only the boolean keys read their value back. Keys 0, 776, 777 and the otherwise unused 5
    // return an invalid QVariant from adornmentValue(), although hasAdornment() is true for them.
    const Case cases[] = {
        {0, QString("R1"), QString("R2"), QVariant()},
        {776, QPointF(50, 60), QPointF(55, 65), QVariant()},
        {777, QPointF(80, 90), QPointF(85, 95), QVariant()},
        {796, true, false, false},
        {797, false, true, true},
        {799, true, false, false},
        {806, true, true, true},
        {807, false, false, false},
        {5, 1, 2, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        RectMeasureItem* rule = addRect(QRectF(40, 40, 60, 40));
        rule->applyAdornment(c.key, c.first, "36.5");
        ASSERT_TRUE(rule->hasAdornment(c.key));
        // Counted after the first apply, so a second label or marker made by the update, with the
        // old one left behind, would show as a larger number.
        const int childrenAfterSet = rule->childItems().size();
        rule->applyAdornment(c.key, c.second, "37.5");
        EXPECT_EQ(rule->childItems().size(), childrenAfterSet) << "an update creates nothing";
        EXPECT_EQ(rule->adornmentValue(c.key), c.expectedValue);
        if (c.key == 0) {
            EXPECT_EQ(rule->name(), "R2");
            EXPECT_EQ(rule->nameLabel()->text(), "R2(37.5)");
        }
        if (c.key == 776 || c.key == 777) {
            const auto* entry = rule->adornment(c.key);
            ASSERT_TRUE(entry->marker && entry->label);
            // The value of 776 and 777 is a point in picture coordinates, but the marker is a
            // child of the rule, so the rule's position is taken off.
            EXPECT_EQ(entry->marker->pos(), c.second.toPointF() - rule->pos());
            EXPECT_EQ(static_cast<TextItem*>(entry->label)->text(), "37.5");
        }
        // An invalid value means removal. Marker and value label must both go, which leaves the
        // rule with just its handles.
        rule->applyAdornment(c.key, QVariant(), QString());
        EXPECT_FALSE(rule->hasAdornment(c.key));
        EXPECT_EQ(rule->childItems().size(), 4) << "only the four handles stay";
        // Removing what is not there succeeds and changes nothing.
        EXPECT_TRUE(rule->removeAdornment(c.key));
        // Setting an invalid value on an absent key reports false, unlike removeAdornment(), which
        // counts an absent key as success.
        EXPECT_FALSE(rule->setAdornment(c.key, QVariant(), QString()));
        // Deleting the item also takes it out of the scene, so the next key starts with a new rule
        // and no leftover children.
        delete rule;
    }
}

// The rule here is never given a parent, so it belongs to no scene. Setting still works, but
// removal is refused and the stored value survives it. An update does not create a missing key.
TEST_F(RuleSceneTest, AdornmentOutsideSceneIsKept)
{
    RectMeasureItem rule(3);
    ASSERT_TRUE(rule.setAdornment(796, true, QString()));
    EXPECT_FALSE(rule.removeAdornment(796));
    EXPECT_EQ(rule.adornmentValue(796), QVariant(true));
    EXPECT_FALSE(rule.updateAdornment(797, true, QString())) << "absent key";
}

TEST_F(RuleSceneTest, MovesAreReportedOnlyForBoundRulesThatReport)
{
    QSignalSpy moves(m_scene, &DiagramScene::signalItemPositionChange);
    RectMeasureItem* bound = addRect(QRectF(10, 10, 40, 40), 4);
    RectMeasureItem* unbound = addRect(QRectF(10, 10, 40, 40), -1);
    // Setting up the rectangles may itself report moves. Clearing the spy makes the counts below
    // start from zero.
    moves.clear();

    bound->setPos(20, 20);
    EXPECT_EQ(moves.count(), 1);
    unbound->setPos(20, 20);
    EXPECT_EQ(moves.count(), 1) << "rule id -1 never reports";

    bound->applyAdornment(799, false, QString());
    bound->setPos(30, 30);
    EXPECT_EQ(moves.count(), 1) << "key 799 false moves silently";
    // Removing key 799 brings back the default, which is to report. The silent move to (30, 30) is
    // not made up for later: the count goes from 1 to 2 with the next move alone.
    bound->applyAdornment(799, QVariant(), QString());
    EXPECT_TRUE(bound->reportMoves());
    bound->setPos(40, 40);
    ASSERT_EQ(moves.count(), 2);
    EXPECT_EQ(moves.last().at(0).value<MeasureItem*>(), bound);
}

// Checks both outcomes of placeLabelInsidePicture(): an overflowing label is shifted by just the
// part that sticks out, and a label that fits goes back to its anchor.
TEST_F(RuleSceneTest, LabelIsPushedBackByItsOverflowOrReturnsToItsAnchor)
{
    RectMeasureItem* rule = addRect(QRectF(150, 100, 60, 40));
    rule->applyAdornment(0, QString("Rectangle rule"), QString());
    TextItem* label = rule->nameLabel();
    ASSERT_NE(label, nullptr);
    // Measured once the text is set, because the cases below place the label by half its own size.
    const QSizeF size = labelRect(label).size();

    struct Case
    {
        const char* edge;
        QPointF picturePosition; // where the label's top-left is put first
    };
    // Each case leaves half the label outside one edge. For "right" the left side is at 400 - w/2,
    // so the right side is at 400 + w/2, and a shift of w/2 brings it to exactly 400.
    const Case cases[] = {
        {"right", QPointF(400 - size.width() / 2, 120)},
        {"left", QPointF(-size.width() / 2, 120)},
        {"top", QPointF(100, -size.height() / 2)},
        {"bottom", QPointF(100, 300 - size.height() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        // setPos() places the label's origin, not the corner of its rectangle. The distance
        // between the two is taken off so that the visible corner lands on picturePosition.
        const QPointF offset = labelRect(label).topLeft() - label->mapToItem(m_scene->pictureItem(), QPointF());
        label->setPos(rule->mapFromItem(m_scene->pictureItem(), c.picturePosition - offset));
        const QRectF before = labelRect(label);
        rule->placeLabelInsidePicture();
        const QRectF after = labelRect(label);
        const QString edge = c.edge;
        if (edge == "right") {
            EXPECT_NEAR(after.right(), 400, 1e-6);
            // The other axis must not move: a label too far right is pushed left and nothing else.
            EXPECT_NEAR(after.top(), before.top(), 1e-6);
        } else if (edge == "left") {
            EXPECT_NEAR(after.left(), 0, 1e-6);
        } else if (edge == "top") {
            EXPECT_NEAR(after.top(), 0, 1e-6);
            EXPECT_NEAR(after.left(), before.left(), 1e-6);
        } else {
            EXPECT_NEAR(after.bottom(), 300, 1e-6);
        }
    }
    // The rule's own origin lies well inside the picture, so nothing overflows here. The label
    // must still leave (0, 0) for the anchor instead of staying where it was put.
    label->setPos(0, 0);
    rule->placeLabelInsidePicture();
    EXPECT_EQ(label->pos(), rule->labelAnchor()) << "a label that fits returns to its anchor";
}

TEST_F(RuleSceneTest, DraggedRuleKeepsItsLabelInsidePicture)
{
    RectMeasureItem* rule = addRect(QRectF(100, 100, 60, 40));
    rule->applyAdornment(0, QString("Long rule name"), QString("36.5"));
    // The press is one pixel inside the rule's left edge at half its height, and it must select
    // the rule for the moves to drag it.
    m_view->press(QPointF(101, 120));
    ASSERT_TRUE(rule->isSelected());
    // The last step is at x = 380, a shift of 279 from the press. Unlimited, that would carry the
    // right side from 160 to 439, so the drag clearly runs into the picture's edge.
    for (int x = 110; x <= 400; x += 30)
        m_view->move(QPointF(x, 120), Qt::LeftButton);
    m_view->release(QPointF(400, 120));
    EXPECT_NEAR(rule->rectInParent().right(), 400, 1.5) << "the rule is kept inside the picture";
    const QRectF label = labelRect(rule->nameLabel());
    EXPECT_LE(label.right(), 400 + 1e-6);
    EXPECT_GE(label.left(), 0);
}

TEST_F(RuleSceneTest, KindsKeepTheirGeometry)
{
    auto* rect = add(new RectMeasureItem(1));
    EXPECT_EQ(rect->normalizedRect(), QRectF(0, 0, 10, 10));
    EXPECT_EQ(rect->pos(), QPointF(0, 0));
    std::vector<int> keys;
    // Goes through all keys from 0 to 8 to show that a rectangle has corner handles only, 5 to 8,
    // and that a new one keeps them hidden. Key 6 is the bottom right corner.
    for (int key = 0; key <= 8; ++key) {
        if (QGraphicsItem* node = rect->nodeLayout()->nodeAt(key)) {
            keys.push_back(key);
            EXPECT_FALSE(node->isVisible());
        }
    }
    EXPECT_EQ(keys, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(rect->nodeLayout()->nodeAt(6)->pos(), QPointF(10, 10));

    auto* line = add(new LineMeasureItem(2));
    line->setLine(QLineF(QPointF(30, 40), QPointF(10, 20)));
    EXPECT_EQ(line->line(), QLineF(QPointF(30, 40), QPointF(10, 20)));
    // A line sits at the top left of its ends, whatever their order: the smaller x is 10 and the
    // smaller y is 20. Its ends are then (20, 20) and (0, 0) locally, and the label anchor is
    // their middle, (10, 10).
    EXPECT_EQ(line->pos(), QPointF(10, 20));
    EXPECT_EQ(line->labelAnchor(), QPointF(10, 10));

    auto* circle = add(new CircleMeasureItem(3));
    // A circle keeps the top left corner and takes the shorter side for both: 40 x 20 becomes 20 x
    // 20. Its position is the centre, (110, 110).
    circle->setEllipseRect(QRectF(100, 100, 40, 20));
    EXPECT_EQ(circle->ellipseRect(), QRectF(100, 100, 20, 20));
    EXPECT_EQ(circle->pos(), QPointF(110, 110));

    auto* ellipse = add(new EggMeasureItem(4));
    ellipse->setEllipseRect(QRectF(5, 5, 40, 20));
    EXPECT_EQ(ellipse->ellipseRect(), QRectF(5, 5, 40, 20)) << "handles near the edge are not clamped";
    // The ellipse is also positioned at its centre, so the top handle sits at minus half the
    // height, here -10.
    EXPECT_EQ(ellipse->topNode()->pos(), QPointF(0, -10));

    auto* polygon = add(new PolygonMeasureItem(5));
    const QPolygonF triangle(QVector<QPointF>{{100, 100}, {50, 150}, {150, 150}});
    polygon->setPoints(triangle);
    EXPECT_EQ(polygon->points(), triangle);
    // A polygon's origin is its first vertex. With (100, 100) first, the local points are (0, 0),
    // (-50, 50) and (50, 50), while points() gives picture coordinates.
    EXPECT_EQ(polygon->polygon(), triangle.translated(-100, -100));
    // Once a polygon has its vertices, a list of another length is ignored, and so is an empty
    // one. A list of the same length moves the vertices.
    polygon->setPoints(QPolygonF(QVector<QPointF>{{1, 1}, {2, 2}}));
    polygon->setPoints(QPolygonF());
    EXPECT_EQ(polygon->points(), triangle) << "another length and an empty list change nothing";
    const QPolygonF moved = triangle.translated(10, 5);
    polygon->setPoints(moved);
    EXPECT_EQ(polygon->points(), moved);

    auto* polyline = add(new PolyLineMeasureItem(6));
    polyline->setPoints(QPolygonF(QVector<QPointF>{{10, 10}, {60, 10}, {60, 60}}));
    // The hover point is put onto the line and stored locally: (35, 12) falls to (35, 10) on the
    // first segment, and taking off the first vertex (10, 10) leaves (25, 0).
    polyline->setHoverPoint(QPointF(35, 12));
    const auto* entity = static_cast<PolyLineEntity*>(polyline->entity());
    EXPECT_TRUE(entity->hoverValid());
    EXPECT_EQ(entity->hoverPoint(), QPointF(25, 0));
    polyline->clearHoverPoint();
    EXPECT_FALSE(entity->hoverValid());

    struct TypeCase
    {
        MeasureItem* item;
        int type;
    };
    auto* point = add(new PointMeasureItem(7));
    for (const TypeCase& c : {TypeCase{point, 65761}, TypeCase{line, 65762}, TypeCase{rect, 65763},
                              TypeCase{ellipse, 65764}, TypeCase{circle, 65765}, TypeCase{polygon, 65766},
                              TypeCase{polyline, 65767}}) {
        EXPECT_EQ(c.item->type(), c.type);
        EXPECT_EQ(c.item->measureType(), c.type);
        // isTypeOf() also answers for the base ids, so a test for 65760 accepts each of the seven
        // kinds while type() still tells them apart.
        EXPECT_TRUE(c.item->isTypeOf(65760) && c.item->isTypeOf(65729) && c.item->isTypeOf(65728));
        EXPECT_EQ(measureItemCast(c.item), c.item);
    }
    // A circle counts as an ellipse too, but not the other way round. Code that treats the two
    // differently has to ask for the circle first.
    EXPECT_TRUE(circle->isTypeOf(65764));
    EXPECT_FALSE(ellipse->isTypeOf(65765));
}

// Selects the rule (handles show) and drags one handle with the mouse.
void dragHandle(TestView& view, MeasureItem* rule, QGraphicsItem* handle, const QPointF& to)
{
    // Without the selection the handle stays hidden and the press could not reach it. A failed
    // ASSERT in this helper leaves only the helper, so the calling test still runs its own checks.
    rule->setSelected(true);
    ASSERT_TRUE(handle->isVisible());
    const QPointF from = handle->scenePos();
    view.press(from);
    ASSERT_TRUE(handle->isSelected());
    // The handle travels in four equal steps. The divisor is 4.0 because an integer division would
    // give 0 for the first three.
    for (int i = 1; i <= 4; ++i)
        view.move(from + (to - from) * (i / 4.0), Qt::LeftButton);
    view.release(to);
}

TEST_F(RuleSceneTest, EllipseHandleStopsAtTheNearerEdge)
{
    auto* ellipse = add(new EggMeasureItem(1));
    ellipse->setEllipseRect(QRectF(150, 60, 100, 40)); // centre (200, 80): 80 to the top, 220 to the bottom
    // The target asks for a half height of 130, but the centre is only 80 from the top. The half
    // height stops at 80, and the bottom handle follows to 80 although it has 220 to spare. The
    // width stays at 100.
    dragHandle(*m_view, ellipse, ellipse->topNode(), QPointF(200, -50));
    EXPECT_DOUBLE_EQ(ellipse->topNode()->pos().y(), -80);
    EXPECT_DOUBLE_EQ(ellipse->bottomNode()->pos().y(), 80);
    EXPECT_EQ(ellipse->ellipseRect(), QRectF(150, 0, 100, 160));
}

TEST_F(RuleSceneTest, CircleHandleSetsOneRadius)
{
    auto* circle = add(new CircleMeasureItem(1));
    circle->setEllipseRect(QRectF(180, 130, 40, 40)); // centre (200, 150)
    // Moving the right handle from x = 220 to 250 makes the radius 50. All four handles must take
    // it, or the shape would stop being a circle.
    dragHandle(*m_view, circle, circle->rightNode(), QPointF(250, 150));
    EXPECT_DOUBLE_EQ(circle->rightNode()->pos().x(), 50);
    EXPECT_DOUBLE_EQ(circle->leftNode()->pos().x(), -50);
    EXPECT_DOUBLE_EQ(circle->topNode()->pos().y(), -50);
    EXPECT_DOUBLE_EQ(circle->bottomNode()->pos().y(), 50);
    EXPECT_EQ(circle->ellipseRect(), QRectF(150, 100, 100, 100));
}

TEST_F(RuleSceneTest, MovedVertexUpdatesPolygonAndReports)
{
    QSignalSpy moves(m_scene, &DiagramScene::signalItemPositionChange);
    auto* polygon = add(new PolygonMeasureItem(9));
    polygon->setPoints(QPolygonF(QVector<QPointF>{{100, 100}, {200, 100}, {150, 200}}));
    // Setting the vertices may report as well, and only reports from the drag should count.
    moves.clear();
    dragHandle(*m_view, polygon, polygon->vertexNodes().at(2), QPointF(150, 250));
    EXPECT_EQ(polygon->points().at(2), QPointF(150, 250));
    // The same vertex in local terms: (150, 250) less the first vertex (100, 100) is (50, 150).
    // Both views of the shape must follow the handle.
    EXPECT_EQ(polygon->polygon().at(2), QPointF(50, 150));
    // A drag consists of several moves, so the number of reports is left open. What matters is
    // that at least one comes and that each names this polygon.
    EXPECT_GE(moves.count(), 1);
    for (const auto& args : moves)
        EXPECT_EQ(args.at(0).value<MeasureItem*>(), polygon);
}

TEST_F(RuleSceneTest, LabelFontAndEmptyLabel)
{
    // The application font is shared by the whole process, so it is put back after the loop.
    // Otherwise later tests would measure their labels in another size.
    const QFont saved = QApplication::font();
    for (const auto& c : {std::pair<int, int>{9, 14}, std::pair<int, int>{12, 19}}) {
        QFont font = saved;
        font.setPointSize(c.first);
        // The label's font size follows the application font and is larger: 9 points give 14 and
        // 12 points give 19.
        QApplication::setFont(font);
        TextItem label(Qt::white, nullptr);
        EXPECT_EQ(label.labelFont().pointSize(), c.second);
    }
    QApplication::setFont(saved);

    // An empty name and text still create a label. The rule lies near the bottom right corner,
    // where a label with text would have to be moved.
    RectMeasureItem* rule = addRect(QRectF(380, 280, 10, 10));
    rule->applyAdornment(0, QString(), QString());
    TextItem* label = rule->nameLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->boundingRect().isEmpty());
    keepLabelInsidePicture(label);
    // An empty rectangle must not turn the placement into an infinite or undefined position.
    EXPECT_TRUE(std::isfinite(label->pos().x()) && std::isfinite(label->pos().y()));
    const QImage image = GraphicsTest::renderToImage(label, QSize(40, 40), 1);
    QImage background(QSize(40, 40), QImage::Format_ARGB32);
    background.fill(GraphicsTest::kBackground);
    EXPECT_EQ(image, background) << "an empty label paints nothing";
}

// Markers share the general base id 65728 with rules but not the rule id 65760, so
// measureItemCast() returns null for them and code that walks over rules passes them by.
TEST_F(RuleSceneTest, MarkersAreNoRules)
{
    RectMeasureItem* rule = addRect(QRectF(100, 100, 60, 40), 12);
    rule->applyAdornment(776, QPointF(120, 110), QString("40.0"));
    rule->applyAdornment(777, QPointF(130, 120), QString());
    auto* marker = static_cast<TriangleItem*>(rule->adornment(776)->marker);
    EXPECT_EQ(marker->type(), 65776);
    EXPECT_FALSE(marker->isTypeOf(65760));
    EXPECT_TRUE(marker->isTypeOf(65728));
    EXPECT_EQ(measureItemCast(marker), nullptr);
    // The value label depends on the text: 776 came with "40.0" and has one, 777 came with an
    // empty text and has none.
    EXPECT_EQ(rule->adornment(777)->label, nullptr) << "no value text for an empty text";
    EXPECT_FALSE(marker->flags() & QGraphicsItem::ItemIsSelectable);

    const QSize size(60, 60);
    const QImage image = GraphicsTest::renderToImage(marker, size, 1);
    // Reads the marker's colour four units below its own origin.
    EXPECT_EQ(GraphicsTest::pixelColor(image, GraphicsTest::imagePixel(size, 1, QPointF(0, 4))),
              QColor("#FE356E"));
}

TEST_F(RuleSceneTest, DisplayOnlyRulesAreInertAndTheirLabelsScale)
{
    // Draws the scene at the given scale and returns the height in rows of the yellow text. The
    // rule's green (0, 200, 0) fails the test on red, so its outline is not counted. With no
    // yellow at all the result is negative: at scale 1 it is -1 - 300 + 1 = -300.
    auto textHeight = [this](double scale) {
        QImage image(QSize(int(400 * scale), int(300 * scale)), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        m_scene->render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())), QRectF(0, 0, 400, 300));
        painter.end();
        int top = image.height();
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.green() > 150 && c.blue() < 90) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return bottom - top + 1;
    };

    RectMeasureItem* rule = addRect(QRectF(60, 60, 80, 60), 3);
    rule->applyAdornment(0, QString("Rule"), QString());
    // Yellow sets the text apart from the green outline and the black picture, which the colour
    // test in textHeight() depends on.
    rule->nameLabel()->setColorProvider([] { return QColor(Qt::yellow); });
    const int editable1 = textHeight(1);
    const int editable2 = textHeight(2);
    // Makes sure that text was found at all before its height is used as a divisor.
    ASSERT_GT(editable1, 5);
    EXPECT_NEAR(double(editable2) / editable1, 1.0, 0.2) << "an editable rule's label keeps its pixel size";

    rule->setDisplayOnly();
    EXPECT_TRUE(rule->isDisplayOnly());
    EXPECT_TRUE(rule->nameLabel()->superposed());
    EXPECT_FALSE(rule->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_FALSE(rule->flags() & QGraphicsItem::ItemIsSelectable);
    // Selection and hover are the two ways handles could come into view. On a display-only rule
    // neither may show them.
    rule->setSelected(true);
    rule->setHovered(true);
    rule->hoverChanged(false, true);
    for (QGraphicsItem* child : rule->childItems()) {
        if (child->type() == NodeItemTypeId)
            EXPECT_FALSE(child->isVisible());
    }
    const int display1 = textHeight(1);
    const int display2 = textHeight(2);
    // At twice the scale the text is now about twice as high: the label has become part of the
    // picture instead of keeping its pixel size.
    EXPECT_NEAR(double(display2) / display1, 2.0, 0.3);
}

TEST_F(RuleSceneTest, ContextMenuFollowsTheMenuKeys)
{
    QMenu menu;
    QAction* enhancement = menu.addAction("ImageAreaEnhancement");
    enhancement->setObjectName("ImageAreaEnhancement");
    enhancement->setCheckable(true);
    enhancement->setChecked(true);
    QAction* csv = menu.addAction("csv");
    csv->setObjectName("exportRuleTempMetricCSVAction");
    QAction* videoCsv = menu.addAction("video");
    videoCsv->setObjectName("exportVideoRuleTempMetricCSVAction");
    // This action has no object name and is tied to no key, so it must stay visible throughout.
    QAction* other = menu.addAction("other");

    RectMeasureItem* rule = addRect(QRectF(100, 100, 60, 40));
    RectMeasureItem* second = addRect(QRectF(200, 100, 60, 40));
    rule->setContextMenu(&menu);
    // Another rule is selected beforehand, to show that opening the menu over the first rule
    // replaces the selection instead of adding to it.
    second->setSelected(true);

    auto openMenu = [this]() {
        m_view->press(QPointF(101, 120), Qt::RightButton);
        m_view->release(QPointF(101, 120), Qt::RightButton);
        const QPoint at = m_view->viewportPoint(QPointF(101, 120));
        // The context menu event is sent separately after the right click, with the position in
        // both viewport and screen coordinates.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, m_view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(m_view->viewport(), &event);
    };

    bool seen = false;
    // The handler has to be in place before openMenu(), since it answers the popup. Returning null
    // chooses no action. The checks inside count only if it runs, which is what "seen" proves.
    BrixControl::Testing::expectPopup([&](QMenu* shown) -> QAction* {
        seen = shown == &menu;
        EXPECT_FALSE(enhancement->isVisible());
        EXPECT_FALSE(enhancement->isChecked());
        EXPECT_FALSE(csv->isVisible());
        EXPECT_FALSE(videoCsv->isVisible());
        EXPECT_TRUE(other->isVisible());
        EXPECT_EQ(m_scene->selectedItems(), QList<QGraphicsItem*>{rule});
        return nullptr;
    });
    openMenu();
    EXPECT_TRUE(seen);
    // Opening the menu on a rule without these keys stores all four as false. That is why the
    // actions were hidden and the enhancement action lost the check mark it started with.
    for (int key : {796, 797, 806, 807}) {
        EXPECT_TRUE(rule->hasAdornment(key)) << key;
        EXPECT_EQ(rule->adornmentValue(key), QVariant(false)) << key;
    }

    rule->applyAdornment(796, true, QString());
    rule->applyAdornment(797, true, QString());
    // Reset so that the second popup has to prove that it appeared too.
    seen = false;
    BrixControl::Testing::expectPopup([&](QMenu*) -> QAction* {
        seen = true;
        EXPECT_TRUE(enhancement->isVisible());
        EXPECT_TRUE(enhancement->isChecked());
        return nullptr;
    });
    openMenu();
    EXPECT_TRUE(seen);
}

TEST_F(RuleSceneTest, PointRuleHighlightsAndPlacesItsLabel)
{
    auto* point = add(new PointMeasureItem(2));
    point->setPos(200, 150);
    EXPECT_FALSE(point->entity()->highlighted);
    // Hover and selection each highlight the point on their own, and losing the hover takes the
    // highlight away again when nothing is selected.
    point->setHovered(true);
    EXPECT_TRUE(point->entity()->highlighted);
    point->setHovered(false);
    EXPECT_FALSE(point->entity()->highlighted);
    point->setSelected(true);
    EXPECT_TRUE(point->entity()->highlighted);

    for (int rotation : {0, 90}) {
        SCOPED_TRACE(rotation);
        m_scene->pictureItem()->setRotation(rotation);
        // The rotated marker is measured by its upright box in the scene. The label belongs 2
        // units right of that box at its top, so at 90 degrees the local anchor must be a
        // different point than at 0.
        const QRectF marker = point->mapToScene(point->boundingRect()).boundingRect();
        const QPointF anchor = point->mapToScene(point->labelAnchor());
        EXPECT_NEAR(anchor.x(), marker.right() + 2, 1e-6);
        EXPECT_NEAR(anchor.y(), marker.top(), 1e-6);
    }
}

TEST_F(RuleSceneTest, FeaturePoints)
{
    struct Case
    {
        int index;
        QColor color;
    };
    // Indexes 0 to 2 have their own colours. Index 3 has none and gives an invalid QColor.
    for (const Case& c : {Case{0, QColor("#078DF5")}, Case{1, QColor("#FE356E")}, Case{2, QColor("#9EB2CA")},
                          Case{3, QColor()}}) {
        FeaturePointItem point(c.index, m_scene->pictureItem());
        EXPECT_EQ(point.penColor(), c.color) << c.index;
        // This is the same type number as PointMeasureItem. type() alone cannot tell a feature
        // point from a point rule; isTypeOf(65760) or measureItemCast() can.
        EXPECT_EQ(point.type(), 65761);
        EXPECT_FALSE(point.isTypeOf(65760));
        EXPECT_EQ(measureItemCast(&point), nullptr);
    }
    FeaturePointItem point(0, m_scene->pictureItem());
    EXPECT_DOUBLE_EQ(point.labelPosition().x(), point.shape().boundingRect().right() + 0.618);
    EXPECT_EQ(point.label()->pos(), point.labelPosition());
    point.setPoint(QPointF(50, 60), "Max 40.0");
    EXPECT_EQ(point.pos(), QPointF(50, 60));
    EXPECT_EQ(point.label()->text(), "Max 40.0");
    // A negative coordinate rejects the whole call: position and text both keep their earlier
    // values, even though the text passed was valid.
    point.setPoint(QPointF(70, -1), "other");
    EXPECT_EQ(point.pos(), QPointF(50, 60));
    EXPECT_EQ(point.label()->text(), "Max 40.0");
    EXPECT_FALSE(isReportCellMarker(&point));
    point.setReportCellMarker(true);
    EXPECT_TRUE(isReportCellMarker(&point));
}

TEST_F(RuleSceneTest, ForegroundTextAndPolyLine)
{
    const QString html = "<b>Max</b> 40.0";
    QGraphicsTextItem natural;
    natural.setHtml(html);
    natural.adjustSize();
    ForegroundTextItem text(m_scene->pictureItem());
    text.setHtmlText(html);
    // The item is 4 wider than the width adjustSize() finds for the same HTML.
    EXPECT_DOUBLE_EQ(text.textWidth(), natural.textWidth() + 4);
    // An empty shape keeps the text from being hit by the mouse, so what lies under it can still
    // be reached.
    EXPECT_TRUE(text.shape().isEmpty());
    EXPECT_EQ(text.type(), 66050);

    text.setRightMargin(5);
    for (double zoom : {1.0, 1.2, 0.5}) {
        SCOPED_TRACE(zoom);
        m_view->setZoom(zoom);
        // The repaint comes before the position is read, so a placement made while drawing at the
        // new zoom is included.
        m_view->view()->viewport()->repaint();
        // The text keeps its pixel size, so its width in the picture shrinks as the zoom grows. A
        // text 100 wide covers 200 picture units at zoom 0.5 and has to start at 195 to end at
        // 395.
        const double widthInPicture = text.boundingRect().width() / zoom;
        EXPECT_NEAR(text.pos().x() + widthInPicture, 400 - 5, 1e-6);
    }

    PolyLineItem line;
    QPen pen(Qt::red);
    pen.setWidth(3);
    line.setPen(pen);
    line.setPos(10, 20);
    const QPolygonF points(QVector<QPointF>{{20, 30}, {60, 30}, {60, 90}});
    line.setPoints(points);
    EXPECT_EQ(line.points(), points);
    // Less the position (10, 20), the points span (10, 10) to (50, 70). The box is then widened by
    // the full pen width of 3 on each side, which gives 46 x 66 from (7, 7).
    EXPECT_EQ(line.boundingRect(), QRectF(7, 7, 46, 66));
    EXPECT_TRUE(line.shape().isEmpty());
}

// The item drawn at its own size on white.
QImage renderedText(ForegroundTextItem& text)
{
    QImage image(text.boundingRect().size().toSize() + QSize(2, 2), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Moves the item's top left to (1, 1), which leaves a border of one pixel in the image that is
    // 2 larger each way.
    painter.translate(1 - text.boundingRect().left(), 1 - text.boundingRect().top());
    QStyleOptionGraphicsItem option;
    // No view fills in the option here, so the exposed area is set by hand to the whole item.
    option.exposedRect = text.boundingRect();
    text.paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

// A value table like the live picture's: a heading and five value rows per rule, the label
// and the value with a space on their inner sides, as the live overlay writes them.
QString valueTable(int rules, double offset)
{
    QString rows;
    // Each rule takes six rows, so 34 rules make 204. The values start at 20.0 + offset and rise
    // by 0.37 per rule: an offset of 0.4 begins at 20.4 with the same number of digits, while 90
    // begins at 110.0 and widens the column.
    for (int rule = 0; rule < rules; ++rule) {
        rows += QString("<tr><td colspan=\"2\"><b>R%1</b></td></tr>").arg(rule);
        for (const char* label : {"Max", "Min", "Avg", "Diff", "Center"})
            rows += QString("<tr><td>%1 </td><td align=\"right\"> %2 &deg;C</td></tr>")
                        .arg(label)
                        .arg(20.0 + rule * 0.37 + offset, 0, 'f', 1);
    }
    return "<table cellspacing=\"0\" cellpadding=\"1\">" + rows + "</table>";
}

TEST_F(RuleSceneTest, ForegroundTextLaysOutAsAdjustSizeDoes)
{
    // Every text, set after another one, must end at the width, size and picture of the
    // text set the plain way on a new item: HTML, adjustSize(), 4 pixels more. A text comes
    // in at the width the last one ended at, so the pairs below are the ones where that width
    // must not be kept: the same table again and with new values of the same width (kept),
    // values that widen the table, a narrower table, a line that fits the last width but that
    // adjustSize() wraps because it is alone, words that wrap one to a line at the last width,
    // paragraphs, a table as wide as the page, a line that must not wrap and overflows.
    const QString paragraph = QString("Emissivity 0.95 distance 2 m ").repeated(60);
    const QString line = QString("Emissivity 0.95 distance 2 m ").repeated(3);
    const QString cases[] = {
        "<b>Max</b> 40.0",
        valueTable(34, 0.0),
        valueTable(34, 0.0),
        valueTable(34, 0.4),
        valueTable(34, 90.0),
        valueTable(3, 12.5),
        line + QString("<br>short").repeated(30),
        line,
        "<p>" + paragraph + "</p><p>" + paragraph.left(400) + "</p>",
        paragraph.left(900),
        "<table width=\"100%\"><tr><td>Max</td><td align=\"right\">40.0</td></tr></table>",
        valueTable(3, 12.5),
        QString("WWWWWWWW ").repeated(20),
        valueTable(3, 12.5),
        "<p style=\"white-space:nowrap\">" + paragraph.left(700) + "</p>",
        "<p align=\"center\">centred<br>two lines</p>",
        QString(),
        valueTable(2, 1.0),
    };
    ForegroundTextItem text(m_scene->pictureItem());
    // Starts from a wide table, so even the first short text has to give up an earlier width.
    text.setHtmlText(valueTable(34, 3.0));
    for (const QString& html : cases) {
        SCOPED_TRACE(html.left(60).toStdString());
        // A new item for each text has no earlier width to carry over, while "text" keeps its
        // state through the whole list. The order of the cases is therefore part of the test.
        ForegroundTextItem reference;
        reference.setHtml(html);
        reference.adjustSize();
        reference.setTextWidth(reference.textWidth() + 4);

        text.setHtmlText(html);
        EXPECT_EQ(text.textWidth(), reference.textWidth());
        EXPECT_EQ(text.boundingRect(), reference.boundingRect());
        EXPECT_EQ(text.toPlainText(), reference.toPlainText());
        EXPECT_TRUE(renderedText(text) == renderedText(reference));
    }
}

TEST_F(RuleSceneTest, ForegroundTextSetsTheCellsOfALiveTable)
{
    // New values in a table of the same shape go into the table as it stands (the same table
    // object, the HTML is not read again); another shape, or a text changed from outside, is
    // set whole.
    ForegroundTextItem text;
    text.setHtmlText(valueTable(34, 0.0));
    // Gives the table only if it is the single frame in the document; after a plain text it
    // returns null.
    const auto tableOf = [&text]() -> QTextTable* {
        const QList<QTextFrame*> frames = text.document()->rootFrame()->childFrames();
        return frames.size() == 1 ? qobject_cast<QTextTable*>(frames.first()) : nullptr;
    };
    // QPointer turns null when the table is destroyed, so the test can tell a table that was kept
    // from one that was replaced.
    const QPointer<QTextTable> table = tableOf();
    ASSERT_TRUE(table);
    text.setHtmlText(valueTable(34, 0.4));
    EXPECT_EQ(tableOf(), table.data());
    EXPECT_TRUE(text.toPlainText().contains(QString("20.4 %1C").arg(QChar(0x00B0))));

    text.setPlainText("changed");
    // This is the same HTML as in the last setHtmlText() call, but the document has changed in
    // between. Comparing with the last HTML alone would wrongly leave "changed" in place.
    text.setHtmlText(valueTable(34, 0.4));
    EXPECT_TRUE(text.toPlainText().contains(QString("20.4 %1C").arg(QChar(0x00B0))));
    const QPointer<QTextTable> again = tableOf();
    // One rule fewer is another shape, so the old table object must be gone. The labels now run
    // from R0 to R32.
    text.setHtmlText(valueTable(33, 0.4));
    EXPECT_TRUE(again.isNull());
    EXPECT_FALSE(text.toPlainText().contains("R33"));
}

TEST_F(RuleSceneTest, ForegroundTextDrawsWhatItsDeviceShows)
{
    // The text is drawn only where the painter's device and clip reach: each window, drawn on
    // a device of its own size through a shifted (and scaled) painter, as the view's cache
    // draws an item larger than the view, must show what the whole item drawn at once shows
    // there.
    ForegroundTextItem text;
    text.setHtmlText(valueTable(34, 0.0));
    const QRectF bounds = text.boundingRect();
    // The item must be far taller than the windows below, or drawing only a part of it would not
    // be put to the test.
    ASSERT_GT(bounds.height(), 2000);
    for (const qreal scale : { 1.0, 2.0 }) {
        QImage whole((bounds.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::white);
        {
            QPainter painter(&whole);
            painter.scale(scale, scale);
            QStyleOptionGraphicsItem option;
            option.exposedRect = bounds;
            text.paint(&painter, &option, nullptr);
        }
        struct Window
        {
            QRect rect;
            QRect clip;
        };
        const int h = whole.height();
        // Top, middle and bottom at full width, then an inset window with a clip smaller than
        // itself. The rectangles are in pixels of the scaled image.
        const Window windows[] = { { { 0, 0, whole.width(), 300 }, {} },
            { { 0, h / 2, whole.width(), 257 }, {} }, { { 0, h - 200, whole.width(), 200 }, {} },
            { { 20, h / 3, whole.width() - 40, 300 }, { 0, 100, 200, 80 } } };
        for (const Window& window : windows) {
            SCOPED_TRACE(QString("scale %1 window y %2 clip %3")
                             .arg(scale)
                             .arg(window.rect.y())
                             .arg(!window.clip.isNull())
                             .toStdString());
            QImage part(window.rect.size(), QImage::Format_ARGB32_Premultiplied);
            part.fill(Qt::white);
            {
                QPainter painter(&part);
                // Set before the painter is moved and scaled, so the clip is in the pixels of the
                // part image, just as it is used for the expected picture.
                if (!window.clip.isNull())
                    painter.setClipRect(window.clip);
                // The shift comes before the scale and so counts in device pixels. The other way
                // round, a window at y = 300 would be shifted by 600 at scale 2.
                painter.translate(-window.rect.topLeft());
                painter.scale(scale, scale);
                QStyleOptionGraphicsItem option;
                // The option exposes the whole item, so it gives no hint about the window: the
                // limits can only come from the device and the clip.
                option.exposedRect = bounds;
                text.paint(&painter, &option, nullptr);
            }
            QImage expected = whole.copy(window.rect);
            if (!window.clip.isNull()) {
                QImage clipped(expected.size(), expected.format());
                clipped.fill(Qt::white);
                QPainter painter(&clipped);
                // Outside the clip the part image stays white, so the expected picture takes over
                // only the clipped area and is white elsewhere.
                painter.drawImage(window.clip.topLeft(), expected.copy(window.clip));
                painter.end();
                expected = clipped;
            }
            int differing = 0;
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x)
                    differing += part.pixel(x, y) != expected.pixel(x, y);
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST_F(RuleSceneTest, RenderedRectangleAndLabelBackground)
{
    auto* rule = add(new RectMeasureItem(1));
    rule->setPenColor(Qt::red);
    rule->setRectInParent(QRectF(0, 0, 40, 30), true);
    const QSize size(100, 100);
    const QImage image = GraphicsTest::renderToImage(rule, size, 1);
    // The pen is 2 wide and centred on the edge at x = 0, so -0.5 falls in its outer half. The
    // point at x = 2 is past the stroke, where the rectangle has no fill.
    EXPECT_EQ(GraphicsTest::pixelColor(image, GraphicsTest::imagePixel(size, 1, QPointF(-0.5, 15))), QColor(Qt::red));
    EXPECT_EQ(GraphicsTest::pixelColor(image, GraphicsTest::imagePixel(size, 1, QPointF(2, 15))), QColor(Qt::white));

    TextItem label(Qt::white, nullptr);
    label.setText("W", Qt::AlignVCenter);
    label.setMargin(4);
    // The layout is redone after the margin is set, so that the bounds read below include it.
    label.relayout();
    const QImage labelImage = GraphicsTest::renderToImage(&label, size, 1);
    const QRectF bounds = label.boundingRect();
    // Despite its name, this point is at half height, 2 in from the left side. That is within the
    // margin of 4, where there is background but no letter.
    const QColor corner =
        GraphicsTest::pixelColor(labelImage, GraphicsTest::imagePixel(size, 1, bounds.topLeft() + QPointF(2, bounds.height() / 2)));
    // 128 * 128 / 255 is 64.25, which rounds to 64. The checks allow 1 either way.
    const int blended = qRound(128 * (255 - 127) / 255.0);
    EXPECT_NEAR(corner.red(), blended, 1);
    EXPECT_NEAR(corner.green(), blended, 1);
}

} // namespace
