// Where a rule's label is drawn against the marker it names: a point's value label never over
// the point's marker, wherever the point lies in the picture and at any zoom.
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QGraphicsView>
#include <QImage>

using namespace Tarvik;

namespace {

// A child's drawn rectangle in the view's pixels.
QRectF onScreenRect(const QGraphicsItem* item, const QRectF& local, const QGraphicsView* view)
{
    return item->deviceTransform(view->viewportTransform()).mapRect(local);
}

} // namespace

TEST(LabelPlacement, PointValueLabelLeavesItsMarkerFree)
{
    InfraredDiagram diagram;
    diagram.resize(800, 600);
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(QColor(30, 30, 36));
    diagram.setImage(picture);
    diagram.show();
    // Shown and fitted: the picture fills the view.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return diagram.graphicsView()->transform().m11() > 2; }));
    struct Case
    {
        const char* where;
        QPointF at;
    };
    const Case cases[] = {{"middle", {80, 60}}, {"right edge", {158, 60}}, {"top edge", {80, 1}},
                          {"top right corner", {158, 1}}, {"bottom right", {158, 118}}, {"left edge", {1, 60}}};
    for (const double zoom : {1.0, 3.0}) {
        diagram.setZoom(zoom);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.where << " at zoom " << zoom);
            auto* point = new PointMeasureItem(int(&c - cases) + 1);
            ASSERT_TRUE(diagram.addMeasureItem(point));
            point->setPos(c.at);
            point->applyAdornment(MeasureItem::NameLabel, QStringLiteral("P1"), QStringLiteral("~36.5°C"));
            TextItem* label = point->nameLabel();
            ASSERT_NE(label, nullptr);
            const QRectF marker = onScreenRect(point, point->entity()->boundingRect(), diagram.graphicsView());
            const QRectF text = onScreenRect(label, label->boundingRect(), diagram.graphicsView());
            EXPECT_FALSE(text.intersects(marker)) << "label (" << text.x() << ", " << text.y() << ", " << text.width()
                                                  << " x " << text.height() << ") over the marker (" << marker.x()
                                                  << ", " << marker.y() << ", " << marker.width() << " x "
                                                  << marker.height() << ")";
            diagram.removeMeasureItem(point);
        }
    }
}

// The result table in a corner of the picture grows with the rules; the rules' markers and
// labels under it stay on top of it, not hidden by it. A point in every corner: wherever the
// table goes, it reaches one of them.
TEST(LabelPlacement, ResultTableStaysUnderTheRulesItLists)
{
    InfraredDiagram diagram;
    diagram.resize(800, 600);
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(QColor(30, 30, 36));
    diagram.setImage(picture);
    diagram.show();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return diagram.graphicsView()->transform().m11() > 2; }));
    DiagramScene* scene = diagram.scene();
    QList<PointMeasureItem*> points;
    for (const QPointF& at : {QPointF(12, 10), QPointF(148, 10), QPointF(12, 110), QPointF(148, 110)}) {
        auto* point = new PointMeasureItem(points.size() + 1);
        ASSERT_TRUE(diagram.addMeasureItem(point));
        point->setPos(at);
        point->applyAdornment(MeasureItem::NameLabel, QStringLiteral("P%1").arg(points.size() + 1),
                              QStringLiteral("36.5°C"));
        points.append(point);
    }
    QString rows;
    for (int i = 1; i <= 12; ++i)
        rows += QStringLiteral("<tr><td>R%1 Max</td><td align=\"right\">40.0</td></tr>").arg(i);
    scene->setForegroundTexts(QStringLiteral("<table>%1</table>").arg(rows), QStringLiteral("<p>°C</p>"));
    int reached = 0;
    for (PointMeasureItem* point : points) {
        bool tableThere = false;
        for (QGraphicsItem* item : scene->items(point->scenePos(), Qt::IntersectsItemBoundingRect))
            tableThere = tableThere || dynamic_cast<ForegroundTextItem*>(item) != nullptr;
        if (!tableThere)
            continue;
        ++reached;
        for (QGraphicsItem* shown : {static_cast<QGraphicsItem*>(point), static_cast<QGraphicsItem*>(point->nameLabel())}) {
            const QGraphicsView* view = diagram.graphicsView();
            const QPointF at = view->mapToScene(onScreenRect(shown, shown->boundingRect(), view).center().toPoint());
            const QList<QGraphicsItem*> stack = scene->items(at, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder,
                                                             diagram.graphicsView()->viewportTransform());
            ASSERT_FALSE(stack.isEmpty());
            // The topmost item there belongs to the rule (the item itself or one of its children).
            QGraphicsItem* top = stack.first();
            EXPECT_TRUE(top == point || point->isAncestorOf(top))
                << (dynamic_cast<ForegroundTextItem*>(top) ? "the result table covers the rule" : "something else covers the rule")
                << " (item type " << top->type() << ", z " << top->zValue() << ")";
        }
    }
    ASSERT_GT(reached, 0) << "the table reaches no point: nothing to check";
}
