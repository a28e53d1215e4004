// The point marker, the temperature triangles, the prompt mark and the line-break symbol.
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "tests/app/ui/graphicsItem/graphics_fakes.h"
#include "tests/support/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace Tarvik;
using GraphicsTest::DrawOp;

namespace {

// A feature-point marker that may sit in a report cell.
class FakeFeaturePoint : public GraphicsItem, public FeaturePointState
{
public:
    explicit FakeFeaturePoint(bool inReportCell)
        : GraphicsItem(nullptr)
        , m_inReportCell(inReportCell)
    {
    }
    int type() const override { return PointItemTypeId; }
    // Also answers to the rule id, so code that asks whether the owner is a rule gets yes for a
    // feature point too. type() is what tells the two apart.
    bool isTypeOf(int type) const override { return type == PointItemTypeId || type == RuleItemTypeId || GraphicsItem::isTypeOf(type); }
    bool isReportCellMarker() const override { return m_inReportCell; }

private:
    bool m_inReportCell;
};

QPen markerPen(double width, const QColor& color = Qt::red)
{
    QPen pen(color);
    pen.setWidthF(width);
    return pen;
}

// One painted marker, sorted by kind of drawing call. The order within each list is the order of
// painting, so index 0 is the marker's own shape and index 1 its outline.
struct MarkerOps
{
    DrawOp arms;
    std::vector<DrawOp> rects;
    std::vector<DrawOp> ellipses;
    DrawOp outlineLines;
    std::vector<DrawOp> paths;
};

MarkerOps recordMarker(PointEntity& entity, double lod)
{
    const auto ops = GraphicsTest::recordPaint(&entity, lod);
    MarkerOps result;
    const auto lines = GraphicsTest::opsOfKind(ops, DrawOp::Lines);
    // An ASSERT cannot be used in a function that returns a value. A wrong count is therefore
    // noted as a failure, and the size check below keeps the indexing in range, leaving both line
    // entries empty.
    EXPECT_EQ(lines.size(), 2u);
    if (lines.size() == 2) {
        result.arms = lines[0];
        result.outlineLines = lines[1];
    }
    result.rects = GraphicsTest::opsOfKind(ops, DrawOp::Rects);
    result.ellipses = GraphicsTest::opsOfKind(ops, DrawOp::Ellipse);
    result.paths = GraphicsTest::opsOfKind(ops, DrawOp::Path);
    return result;
}

// The coordinates come from products with fractions such as 0.618, so they are compared with a
// tolerance and not exactly.
void expectLine(const QLineF& actual, const QLineF& expected)
{
    EXPECT_NEAR(actual.x1(), expected.x1(), 1e-9);
    EXPECT_NEAR(actual.y1(), expected.y1(), 1e-9);
    EXPECT_NEAR(actual.x2(), expected.x2(), 1e-9);
    EXPECT_NEAR(actual.y2(), expected.y2(), 1e-9);
}

} // namespace

TEST(PointEntity, GeometryAtTheZoomsOfItsOwners)
{
    GraphicsFakes::FakeRule displayOnly(true);
    FakeFeaturePoint inCell(true);
    FakeFeaturePoint onPicture(false);
    struct Case
    {
        const char* name;
        int kind;
        double penWidth;
        GraphicsItem* owner;
        double lod;
        // Most rows follow p = 2 / lod and b = 3 * p: at 50 % that is 4 and 12. At 800 % p is 0.25
        // and b would be 0.75, but the radius does not fall below 1. The report cell rows expect
        // the same values at both zooms.
        double p, b;   // expected marker pen and inner arm radius
        int centre;    // 0 none, 1 square, 2 circle
        // The count goes with the centre: 20 lines with a square, 16 with none, and 12 with a
        // circle, where arcs make up the rest of the outline.
        int outlineLines;
    };
    const Case cases[] = {
        {"rule at 100 %", 0, 2, nullptr, 1, 2, 6, 1, 20},
        {"rule at 50 %", 0, 2, nullptr, 0.5, 4, 12, 0, 16},
        {"rule at 800 %", 0, 2, nullptr, 8, 0.25, 1, 1, 20},
        {"display-only rule", 0, 2, &displayOnly, 0.5, 1, 3, 1, 20},
        {"feature point in a report cell", 1, 1, &inCell, 4, 2 / 0.6, 10, 0, 16},
        {"feature point in a report cell, zoomed out", 1, 1, &inCell, 0.25, 2 / 0.6, 10, 0, 16},
        {"feature point on the picture", 1, 1, &onPicture, 1, 2, 6, 2, 12},
    };
    for (const Case& c : cases) {
        PointEntity entity(c.kind);
        entity.setPen(markerPen(c.penWidth));
        // The owner is only referred to, not owned, and may be null. It decides which of the sizes
        // in the table apply.
        entity.setOwner(c.owner);
        const MarkerOps ops = recordMarker(entity, c.lod);
        // The arms run from b to this outer radius. For p = 2 and b = 6 it is 8 * 0.618 + 6 =
        // 10.944.
        const double cOuter = (c.p + c.b) * 0.618 + c.b;
        EXPECT_NEAR(ops.arms.penWidth(), c.p, 1e-9) << c.name;
        EXPECT_EQ(ops.arms.penColor(), QColor(Qt::red));
        ASSERT_EQ(ops.arms.lines.size(), 4u) << c.name;
        // The first arm points up and is drawn from the outside in; the last points right and is
        // drawn from the inside out.
        expectLine(ops.arms.lines[0], QLineF(0, -cOuter, 0, -c.b));
        expectLine(ops.arms.lines[3], QLineF(c.b, 0, cOuter, 0));
        EXPECT_EQ(ops.outlineLines.penColor(), QColor(Qt::white));
        EXPECT_NEAR(ops.outlineLines.penWidth(), 0.8 * c.p, 1e-9);
        EXPECT_EQ(int(ops.outlineLines.lines.size()), c.outlineLines) << c.name;
        const QRectF centre(-c.b, -c.b, 2 * c.b, 2 * c.b);
        if (c.centre == 1) {
            ASSERT_EQ(ops.rects.size(), 2u) << c.name; // the square and its inner outline
            EXPECT_EQ(ops.rects[0].rects[0], centre);
        } else if (c.centre == 2) {
            ASSERT_EQ(ops.ellipses.size(), 2u) << c.name;
            EXPECT_EQ(ops.ellipses[0].rects[0], centre);
        } else {
            EXPECT_TRUE(ops.rects.empty() && ops.ellipses.empty()) << c.name;
        }
    }
}

TEST(PointEntity, BoundsAndShape)
{
    PointEntity rule(0);
    rule.setPenWidth(2);
    EXPECT_EQ(rule.shape().boundingRect(), QRectF(-4, -4, 8, 8));
    // The pen width changes the shape but not the entity's own rectangle, which stays one unit
    // around the origin.
    EXPECT_EQ(rule.rect(), QRectF(-0.5, -0.5, 1, 1));
    // A feature point's box is its cross's, as a rule point's of the same pen: a fixed box of
    // 80 units was many times the cross at a high zoom and kept the value table off corners
    // that were free (that it holds all that is drawn is checked below).
    for (double width : {0.5, 1.0, 7.0}) {
        PointEntity feature(1);
        feature.setPenWidth(width);
        PointEntity point(0);
        point.setPenWidth(width);
        EXPECT_EQ(feature.boundingRect(), point.boundingRect()) << width;
        EXPECT_EQ(feature.boundingRect().center(), QPointF(0, 0)) << width;
        // The box grows with the pen, so the fixed bound of 20 applies only to the thin pens.
        if (width <= 1.0)
            EXPECT_LT(feature.boundingRect().width(), 20.0) << width;
    }
}

// A rule's marker, plain and highlighted, drawn antialiased as views draw it, with the pen a
// view of that zoom gives it (2 view pixels), paints nothing outside its bounding rectangle:
// a view drawing it from a cached picture of those bounds shows it whole.
TEST(PointEntityRender, StaysInsideItsBoundsAtEveryZoom)
{
    const QSize size(240, 240);
    for (const bool highlighted : { false, true }) {
        for (const double lod : { 0.5, 1.0, 2.15234, 3.0, 4.0, 6.5, 12.0, 20.0 }) {
            PointEntity entity(0);
            entity.setPen(markerPen(2.0 / lod));
            entity.highlighted = highlighted;
            QImage image(size, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing, true);
                // Moving comes before scaling, so the marker's origin stays at the image centre at
                // every zoom.
                painter.translate(size.width() / 2.0, size.height() / 2.0);
                painter.scale(lod, lod);
                entity.paint(&painter);
            }
            // The same steps as the painter's, so that the bounds and the painted pixels are
            // compared in image coordinates.
            const QRectF bounds = QTransform::fromTranslate(size.width() / 2.0, size.height() / 2.0)
                                      .scale(lod, lod)
                                      .mapRect(entity.boundingRect());
            // The bounds must fit on the image. Otherwise paint beyond them could be cut off at
            // the image edge and would not be counted.
            ASSERT_TRUE(QRectF(image.rect()).contains(bounds)) << lod;
            int painted = 0, outside = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    if (qAlpha(image.pixel(x, y)) == 0)
                        continue;
                    ++painted;
                    // A painted pixel counts as outside unless its whole square lies within the
                    // bounds, so even a faint antialiased rim across the edge is caught.
                    outside += !bounds.contains(QRectF(x, y, 1, 1));
                }
            // A marker that painted nothing would have no pixel outside either, so an empty
            // picture must not pass.
            EXPECT_GT(painted, 0) << lod;
            EXPECT_EQ(outside, 0) << "highlighted " << highlighted << ", level of detail " << lod;
        }
    }
}

TEST(PointEntity, HighlightedIsBoxedWithOutlineFormA)
{
    PointEntity entity(0);
    entity.setPen(markerPen(2));
    entity.highlighted = true;
    const MarkerOps ops = recordMarker(entity, 1);
    // The outer arm radius, 10.944 here: the box of a highlighted marker runs through the ends of
    // the arms and not around the centre square.
    const double c = (2 + 6) * 0.618 + 6;
    ASSERT_EQ(ops.rects.size(), 2u);
    EXPECT_EQ(ops.rects[0].rects[0], QRectF(-c, -c, 2 * c, 2 * c));
    EXPECT_EQ(ops.rects[0].penColor(), QColor(Qt::red));
    // The outline pen is 0.8 * 2 = 1.6 wide. With it r is 7.6 * 0.618 + 6 = 10.697, and the
    // outline of the box lies one outline width further out, at 12.297.
    const double q = 1.6;
    const double r = (q + 6) * 0.618 + 6;
    EXPECT_EQ(ops.rects[1].rects[0], QRectF(-r - q, -r - q, 2 * (r + q), 2 * (r + q)));
    ASSERT_EQ(ops.outlineLines.lines.size(), 20u);
    // The outline runs beside the arm, one outline width from its axis: from (-1.6, -10.697) to
    // (-1.6, -4.4).
    expectLine(ops.outlineLines.lines[0], QLineF(-q, -r, -q, q - 6));
    EXPECT_TRUE(ops.ellipses.empty());
}

TEST(PointEntity, FeaturePointOutlineArcs)
{
    PointEntity entity(1);
    entity.setPen(markerPen(1));
    const MarkerOps ops = recordMarker(entity, 1);
    ASSERT_EQ(ops.paths.size(), 4u);

    // The same arcs drawn by hand on the same kind of device.
    GraphicsTest::RecordingDevice device;
    {
        // The painter lives in its own block, so drawing has ended before the recorded paths are
        // read.
        QPainter painter(&device);
        painter.setPen(GraphicsTest::DrawOp().pen);
        const double q = 1.6;
        QPen white(QBrush(Qt::white), q, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(white);
        const QRectF outer(-6 - q, -6 - q, 2 * (6 + q), 2 * (6 + q));
        // Qt counts angles in sixteenths of a degree: the arcs start at 15, 105, 195 and 285
        // degrees and span about 68 each, which leaves gaps for the four arms.
        for (int start : {240, 1680, 3120, 4560})
            painter.drawArc(outer, start, 1089);
    }
    const auto expected = device.ops(DrawOp::Path);
    ASSERT_EQ(expected.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ops.paths[i].path, expected[i].path) << "arc " << i;
}

TEST(PointEntityRender, ArmsOutlineAndHollowCentre)
{
    PointEntity entity(0);
    entity.setPen(markerPen(2));
    const QSize size(100, 100);
    const QImage image = GraphicsTest::renderToImage(&entity, size, 1);
    // At pen 2 the arm covers 6 to 10.944 from the centre and 1 to each side, so (0, -8) is in its
    // middle. At 1.6 to the side lies the white outline, and the centre stays unpainted.
    EXPECT_EQ(GraphicsTest::pixelColor(image, GraphicsTest::imagePixel(size, 1, QPointF(0, -8))), QColor(Qt::red));
    EXPECT_EQ(GraphicsTest::pixelColor(image, GraphicsTest::imagePixel(size, 1, QPointF(1.6, -8))), QColor(Qt::white));
    EXPECT_EQ(GraphicsTest::pixelColor(image, GraphicsTest::imagePixel(size, 1, QPointF(0, 0))), GraphicsTest::kBackground);
}

TEST(TriangleEntity, ThirteenViewPixelsOrTwentySixUnits)
{
    GraphicsFakes::FakeRule displayOnly(true);
    struct Case
    {
        bool positive;
        double lod;
        bool displayOnlyParent;
        double height;
    };
    // Normally the height is 13 / lod, so 26 at 0.5 and 6.5 at 2, which is always 13 pixels in the
    // view. Under a display-only parent it is 26 units at any zoom.
    const Case cases[] = {
        {true, 0.5, false, 26}, {true, 2, false, 6.5}, {false, 1, false, 13},
        {true, 0.5, true, 26},  {true, 2, true, 26},   {false, 4, true, 26},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ShapeEntity> entity;
        if (c.positive)
            entity = std::make_unique<PositiveTriangleEntity>();
        else
            entity = std::make_unique<InvertedTriangleEntity>();
        // The display-only rule is the parent of the triangle's item, not the entity's owner, so
        // the entity has to look one level up to find the flag.
        GraphicsItem triangle(nullptr, c.displayOnlyParent ? &displayOnly : nullptr);
        entity->setOwner(&triangle);
        EXPECT_TRUE(entity->shape().isEmpty());
        const auto polygons = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(entity.get(), c.lod), DrawOp::Polygon);
        ASSERT_EQ(polygons.size(), 1u);
        // The polygon is recorded before its transform. Mapping it gives view pixels, and dividing
        // by the zoom gives units: 13 / 2 = 6.5 at a zoom of 2.
        const QRectF drawn = polygons[0].transform.mapRect(polygons[0].polygon.boundingRect());
        EXPECT_NEAR(drawn.height() / c.lod, c.height, 1e-9) << "lod " << c.lod;
        EXPECT_EQ(polygons[0].brush.color(), c.positive ? GraphicsColors::red() : GraphicsColors::blue());
        EXPECT_EQ(polygons[0].pen.brush().color(), QColor(Qt::white));
        EXPECT_EQ(polygons[0].penWidth(), 2);
        EXPECT_EQ(polygons[0].fillRule, Qt::OddEvenFill);
        triangle.setParentItem(nullptr);
    }
    // The apex is at the origin. One triangle reaches down to 13 and the other up to -13, each
    // with one more unit beyond the apex.
    EXPECT_EQ(PositiveTriangleEntity().boundingRect(), QRectF(-6.5, -1, 13, 14));
    EXPECT_EQ(InvertedTriangleEntity().boundingRect(), QRectF(-6.5, -13, 13, 14));
}

TEST(TriangleEntityRender, FillsBelowAndAboveTheApex)
{
    const QSize size(60, 60);
    // y grows downwards, so the maximum's triangle hangs below its apex and is probed at 8, while
    // the minimum's stands above and is probed at -9.
    PositiveTriangleEntity maximum;
    InvertedTriangleEntity minimum;
    EXPECT_EQ(GraphicsTest::pixelColor(GraphicsTest::renderToImage(&maximum, size, 1),
                                       GraphicsTest::imagePixel(size, 1, QPointF(0, 8))),
              GraphicsColors::red());
    EXPECT_EQ(GraphicsTest::pixelColor(GraphicsTest::renderToImage(&minimum, size, 1),
                                       GraphicsTest::imagePixel(size, 1, QPointF(0, -9))),
              GraphicsColors::blue());
}

TEST(PromptEntity, WholeNumberGeometry)
{
    // An even and an odd width must give the same result, since half of 41 is cut to 20.
    for (double width : {40.0, 41.0}) {
        PromptEntity prompt;
        // The corner is cut to whole numbers, (5, 7), not rounded. The centre is then (5 + 20, 7 +
        // 20) = (25, 27), where the tips of both triangles meet.
        prompt.setRect(QRectF(5.7, 7.2, width, 40));
        EXPECT_TRUE(prompt.shape().isEmpty());
        const auto ops = GraphicsTest::recordPaint(&prompt, 1);
        const auto polygons = GraphicsTest::opsOfKind(ops, DrawOp::Polygon);
        const auto lines = GraphicsTest::opsOfKind(ops, DrawOp::Lines);
        ASSERT_EQ(polygons.size(), 2u);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(polygons[0].polygon, QPolygonF(QVector<QPointF>{{15, 7}, {35, 7}, {25, 27}})) << width;
        EXPECT_EQ(polygons[1].polygon, QPolygonF(QVector<QPointF>{{15, 47}, {35, 47}, {25, 27}})) << width;
        // The line has no length: it begins and ends at the centre.
        EXPECT_EQ(lines[0].lines[0], QLineF(25, 27, 25, 27));
        EXPECT_EQ(polygons[0].fillRule, Qt::WindingFill);
        EXPECT_TRUE(polygons[0].antialiased);
        EXPECT_EQ(polygons[0].brush.color(), GraphicsColors::blue());
    }
}

TEST(LineBreakEntity, FillsItsRectangleWithThePicture)
{
    lineBreakEntity symbol;
    symbol.setRect(QRectF(-20, -15, 40, 30));
    EXPECT_TRUE(symbol.shape().isEmpty());
    const auto pixmaps = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&symbol, 1), DrawOp::Pixmap);
    ASSERT_EQ(pixmaps.size(), 1u);
    // The 64 by 64 picture is stretched to the rectangle, whatever the proportions, here 40 by 30.
    EXPECT_EQ(pixmaps[0].rects[0], QRectF(-20, -15, 40, 30));
    EXPECT_EQ(pixmaps[0].pixmapSize, QSize(64, 64));
    const QSize size(60, 60);
    const QImage image = GraphicsTest::renderToImage(&symbol, size, 1);
    // The recorded call shows only that a picture was drawn. This pixel shows that it left
    // something visible on the image.
    EXPECT_NE(GraphicsTest::pixelColor(image, GraphicsTest::imagePixel(size, 1, QPointF(0, 0))), GraphicsTest::kBackground);
}
