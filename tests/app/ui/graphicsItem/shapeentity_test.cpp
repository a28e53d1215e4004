// Geometry and painting of the outline entities and the node handle.
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "tests/app/ui/graphicsItem/graphics_fakes.h"
#include "tests/support/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>

using namespace Tarvik;
using GraphicsTest::DrawOp;

namespace {

QPen coloured(const QColor& color, double width = 1)
{
    QPen pen(color);
    pen.setWidthF(width);
    return pen;
}

void expectPoint(const QPointF& actual, const QPointF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

void expectRect(const QRectF& actual, const QRectF& expected)
{
    expectPoint(actual.topLeft(), expected.topLeft());
    expectPoint(actual.bottomRight(), expected.bottomRight());
}

} // namespace

TEST(ShapeEntity, BoundingRectGrowsByEightPenWidths)
{
    PolygonEntity entity;
    entity.points << QPointF(0, 0) << QPointF(10, 20);
    entity.setPenWidth(1);
    EXPECT_EQ(entity.boundingRect(), QRectF(-8, -8, 26, 36));
    EXPECT_EQ(entity.polygon(), entity.points);
}

TEST(ShapeEntity, OnlyARealWidthChangeAnnouncesAGeometryChange)
{
    GraphicsTest::TestView view;
    auto* item = new GraphicsItem(GraphicsFakes::rectEntity(QRectF(10, 10, 20, 20)));
    view.scene()->addItem(item);
    QSignalSpy changed(view.scene(), &QGraphicsScene::changed);
    const QRectF marker(300, 250, 1, 1);
    view.scene()->update(marker);
    ASSERT_TRUE(changed.wait(5000));
    changed.clear();

    // 1e-7 announces nothing: only the marker update far away shows up.
    item->entity()->setPenWidth(1 + 1e-7);
    view.scene()->update(marker);
    ASSERT_TRUE(changed.wait(5000));
    for (const QRectF& region : changed.first().first().value<QList<QRectF>>())
        EXPECT_FALSE(region.intersects(QRectF(0, 0, 60, 60))) << "region " << region.x() << "," << region.y();
    changed.clear();

    item->entity()->setPenWidth(1.5);
    ASSERT_TRUE(changed.wait(5000));
    bool itemArea = false;
    for (const QRectF& region : changed.first().first().value<QList<QRectF>>())
        itemArea = itemArea || region.intersects(QRectF(10, 10, 20, 20));
    EXPECT_TRUE(itemArea);

    // Without owner the width is simply taken.
    RectEntity alone;
    alone.setPenWidth(3);
    EXPECT_EQ(alone.pen().widthF(), 3);
}

TEST(ShapeEntity, NodeSquares)
{
    struct Case
    {
        int style;
        double filled;
    };
    for (const Case& c : {Case{1, 4.853}, Case{0, 10.853}}) {
        NodeEntity node;
        node.nodeStyle = c.style;
        node.setPenWidth(1);
        EXPECT_NEAR(node.shape().boundingRect().width(), c.filled, 1e-3) << "style " << c.style;
        EXPECT_NEAR(node.boundingRect().width(), 10.853, 1e-3);
        EXPECT_NEAR(node.boundingRect().center().x(), 0, 1e-12);

        const auto ops = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&node, 1), DrawOp::Rects);
        ASSERT_EQ(ops.size(), 1u);
        EXPECT_NEAR(ops[0].rects[0].width(), c.filled, 1e-3);
    }
}

TEST(ShapeEntity, LineBandIsTwoUnitsEachSide)
{
    LineEntity steep;
    steep.points << QPointF(0, 0) << QPointF(1, 10);
    const QPainterPath steepShape = steep.shape();
    EXPECT_TRUE(steepShape.contains(QPointF(0.5 - 1.9, 5)));
    EXPECT_TRUE(steepShape.contains(QPointF(0.5 + 1.9, 5)));
    EXPECT_FALSE(steepShape.contains(QPointF(0.5 - 2.2, 5)));

    LineEntity flat;
    flat.points << QPointF(0, 0) << QPointF(10, 1);
    const QPainterPath flatShape = flat.shape();
    EXPECT_TRUE(flatShape.contains(QPointF(5, 0.5 - 1.9)));
    EXPECT_TRUE(flatShape.contains(QPointF(5, 0.5 + 1.9)));
    EXPECT_FALSE(flatShape.contains(QPointF(5, 0.5 + 2.2)));
}

TEST(ShapeEntity, LineHoverPoint)
{
    struct Case
    {
        QPointF p0, p1, q, expected;
    };
    const Case cases[] = {
        {{0, 0}, {10, 10}, {5, 5}, {5, 5}},        // on the segment
        {{0, 0}, {10, 10}, {0, 10}, {5, 5}},       // foot
        {{0, 0}, {10, 10}, {20, 18}, {19, 19}},    // beyond the end
        {{0, 0}, {10, 0}, {3, 7}, {3, 0}},         // horizontal
        {{0, 0}, {10, 0}, {-4, -2}, {-4, 0}},      // horizontal, extension
        {{0, 0}, {0, 10}, {4, 6}, {0, 6}},         // vertical
        {{2, 2}, {2, 2}, {5, 5}, {2, 2}},          // no length
    };
    for (const Case& c : cases) {
        LineEntity line;
        line.points << c.p0 << c.p1;
        EXPECT_FALSE(line.hoverValid());
        line.setHoverPoint(c.q);
        EXPECT_TRUE(line.hoverValid());
        EXPECT_FALSE(std::isnan(line.hoverPoint().x()) || std::isnan(line.hoverPoint().y()));
        expectPoint(line.hoverPoint(), c.expected);
    }
}

TEST(ShapeEntity, PolyLineHoverPointWithinTen)
{
    PolyLineEntity polyline;
    polyline.points << QPointF(0, 0) << QPointF(100, 0) << QPointF(100, 100);
    polyline.setHoverPoint(QPointF(50, 12));
    EXPECT_TRUE(polyline.hoverValid());
    expectPoint(polyline.hoverPoint(), QPointF(0, 0));

    polyline.setHoverPoint(QPointF(95, 7));
    expectPoint(polyline.hoverPoint(), QPointF(100, 7));

    polyline.setHoverPoint(QPointF(40, 0));
    expectPoint(polyline.hoverPoint(), QPointF(40, 0));
}

TEST(ShapeEntityPaint, LineStrokesAndOutlineFollowTheZoom)
{
    GraphicsFakes::FakeRule displayOnly(true);
    GraphicsFakes::FakeRule interactive(false);
    struct Case
    {
        double lod;
        GraphicsItem* owner;
        double b;
        bool antialiased;
    };
    const Case cases[] = {
        {1, nullptr, 2, false},
        {2, nullptr, 1, false},
        {0.5, nullptr, 4, false},
        {1, &interactive, 2, false},
        {0.5, &displayOnly, 2, true},
        {4, &displayOnly, 2, true},
    };
    for (const Case& c : cases) {
        LineEntity line;
        line.setPen(coloured(Qt::red));
        line.points << QPointF(0, 0) << QPointF(0, 100);
        line.setOwner(c.owner);
        const auto ops = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&line, c.lod), DrawOp::Lines);
        ASSERT_EQ(ops.size(), 2u) << "lod " << c.lod;
        EXPECT_EQ(ops[0].penColor(), QColor(Qt::red));
        EXPECT_NEAR(ops[0].penWidth(), c.b, 1e-12) << "lod " << c.lod;
        EXPECT_EQ(ops[0].pen.capStyle(), Qt::SquareCap);
        EXPECT_EQ(ops[0].pen.joinStyle(), Qt::BevelJoin);
        EXPECT_EQ(ops[0].lines[0], QLineF(0, 0, 0, 100));
        EXPECT_EQ(ops[1].penColor(), QColor(Qt::white));
        EXPECT_NEAR(ops[1].penWidth(), 0.8 * c.b, 1e-12);
        EXPECT_EQ(ops[1].lines[0], QLineF(c.b, 0, c.b, 100));
        EXPECT_EQ(ops[0].antialiased, c.antialiased);
        EXPECT_EQ(ops[1].antialiased, c.antialiased);
    }
}

TEST(ShapeEntityPaint, DashedStrokes)
{
    const QVector<qreal> dash{3, 4};
    LineEntity line;
    line.dashed = true;
    line.points << QPointF(0, 0) << QPointF(50, 0);
    const auto lineOps = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&line, 1), DrawOp::Lines);
    ASSERT_EQ(lineOps.size(), 2u);
    EXPECT_EQ(lineOps[0].pen.dashPattern(), dash);
    EXPECT_EQ(lineOps[1].pen.dashPattern(), dash);

    RectEntityAnalyzer rule;
    rule.dashed = true;
    rule.setRect(QRectF(0, 0, 100, 50));
    const auto ruleOps = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&rule, 1), DrawOp::Rects);
    ASSERT_EQ(ruleOps.size(), 2u);
    EXPECT_EQ(ruleOps[0].pen.dashPattern(), dash);
    EXPECT_EQ(ruleOps[1].pen.style(), Qt::SolidLine);

    RectEntity plain;
    plain.dashed = true;
    plain.setRect(QRectF(0, 0, 10, 10));
    const auto plainOps = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&plain, 2), DrawOp::Rects);
    ASSERT_EQ(plainOps.size(), 1u);
    EXPECT_EQ(plainOps[0].pen.dashPattern(), dash);
    EXPECT_NEAR(plainOps[0].penWidth(), 1, 1e-12);
}

TEST(ShapeEntityPaint, OutlinesInsideTheRuleShapes)
{
    for (double lod : {1.0, 0.5}) {
        const double b = 2 / lod;
        RectEntityAnalyzer rule;
        rule.points << QPointF(100, 50) << QPointF(0, 0); // drawn from right to left
        auto rects = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&rule, lod), DrawOp::Rects);
        ASSERT_EQ(rects.size(), 2u);
        expectRect(rects[0].rects[0], QRectF(0, 0, 100, 50));
        expectRect(rects[1].rects[0], QRectF(b, b, 100 - 2 * b, 50 - 2 * b));
        EXPECT_NEAR(rects[1].penWidth(), 0.8 * b, 1e-12);

        EggEntity egg;
        egg.setRect(QRectF(0, 0, 100, 50));
        auto ellipses = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&egg, lod), DrawOp::Ellipse);
        ASSERT_EQ(ellipses.size(), 2u);
        expectRect(ellipses[0].rects[0], QRectF(0, 0, 100, 50));
        expectRect(ellipses[1].rects[0], QRectF(b, 0, 100 - 2 * b, 50));

        PolygonEntity polygon;
        polygon.points << QPointF(0, 0) << QPointF(100, 0) << QPointF(100, 60) << QPointF(0, 60);
        auto polygons = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&polygon, lod), DrawOp::Polygon);
        ASSERT_EQ(polygons.size(), 2u);
        EXPECT_EQ(polygons[0].fillRule, Qt::OddEvenFill);
        const double n = std::trunc(b);
        const QPolygonF inner{QVector<QPointF>{{n, n}, {100 - n, n}, {100 - n, 60 - n}, {n, 60 - n}}};
        EXPECT_EQ(polygons[1].polygon, inner) << "lod " << lod;
        EXPECT_EQ(polygons[1].fillRule, Qt::OddEvenFill);
    }
}

TEST(ShapeEntityPaint, PolyLineAndHoverMarker)
{
    PolyLineEntity polyline;
    polyline.setPen(coloured(Qt::green));
    polyline.points << QPointF(0, 0) << QPointF(100, 0) << QPointF(100, 100);
    polyline.setHoverPoint(QPointF(95, 7));
    const auto ops = GraphicsTest::recordPaint(&polyline, 2);
    const auto lines = GraphicsTest::opsOfKind(ops, DrawOp::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].polygon, polyline.points.translated(1, 0));
    const auto marker = GraphicsTest::opsOfKind(ops, DrawOp::Ellipse);
    ASSERT_EQ(marker.size(), 1u);
    expectRect(marker[0].rects[0], QRectF(97, 4, 6, 6));
    EXPECT_EQ(marker[0].brush.color(), GraphicsColors::blue());
    EXPECT_EQ(marker[0].penColor(), QColor(Qt::white));
}

TEST(ShapeEntityRender, RedLineWithWhiteOutline)
{
    auto redColumns = [](double lod) {
        LineEntity line;
        line.setPen(coloured(Qt::red));
        line.points << QPointF(0, -40) << QPointF(0, 40);
        const QSize size(200, 200);
        const QImage image = GraphicsTest::renderToImage(&line, size, lod);
        int red = 0;
        int white = 0;
        for (int x = 0; x < size.width(); ++x) {
            const QColor c = image.pixelColor(x, 100);
            red += c == QColor(Qt::red);
            white += c == QColor(Qt::white);
        }
        EXPECT_EQ(GraphicsTest::pixelColor(image, GraphicsTest::imagePixel(size, lod, QPointF(0.25, 0))),
                  QColor(Qt::red));
        EXPECT_EQ(GraphicsTest::pixelColor(image, GraphicsTest::imagePixel(size, lod, QPointF(2.0 / lod + 0.25 / lod, 0))),
                  QColor(Qt::white));
        EXPECT_GT(white, 0);
        return red / lod;
    };
    const double unitsAt1 = redColumns(1);
    const double unitsAt2 = redColumns(2);
    EXPECT_GT(unitsAt1, 0);
    EXPECT_DOUBLE_EQ(unitsAt2, unitsAt1 / 2);
}

TEST(ShapeEntityRender, HighlightedNodeShowsCornerBrackets)
{
    const QSize size(100, 100);
    auto render = [&](bool highlighted) {
        NodeEntity node;
        node.setPen(coloured(Qt::red, 4));
        node.highlighted = highlighted;
        return GraphicsTest::renderToImage(&node, size, 1);
    };
    NodeEntity probe;
    probe.setPenWidth(4);
    const double half = probe.frameSide() / 2;
    const QPoint corner = GraphicsTest::imagePixel(size, 1, QPointF(-half + 0.5, -half + 0.5));
    EXPECT_EQ(GraphicsTest::pixelColor(render(true), corner), QColor(Qt::red));
    EXPECT_EQ(GraphicsTest::pixelColor(render(false), corner), GraphicsTest::kBackground);
    // The filled centre shows in both.
    EXPECT_EQ(GraphicsTest::pixelColor(render(false), GraphicsTest::imagePixel(size, 1, QPointF(0.5, 0.5))),
              QColor(Qt::red));
}

TEST(ShapeEntityRender, NodesOfACellRenderingItselfAreNotDrawn)
{
    const QSize size(60, 60);
    for (bool shown : {true, false}) {
        GraphicsFakes::FakeCell cell(GraphicsFakes::rectEntity(QRectF(0, 0, 50, 50), Qt::red), shown);
        auto* node = new NodeItem(&cell);
        const QImage image = GraphicsTest::renderToImage(node, size, 1);
        QImage blank(size, QImage::Format_ARGB32);
        blank.fill(GraphicsTest::kBackground);
        EXPECT_EQ(image == blank, !shown);
    }
}
