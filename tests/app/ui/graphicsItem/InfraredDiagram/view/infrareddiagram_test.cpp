// The analysis view: Control-wheel zoom limits and drag modes, the hover hint, the drop
// hint, fits of several views and the scene's lifetime.
#include "tests/app/ui/graphicsItem/InfraredDiagram/view/diagram_test_support.h"

#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>

using namespace Tarvik;
using DiagramTest::CountedRect;
using DiagramTest::Diagram;

namespace {

TEST(InfraredDiagramZoom, StepsStopExactlyAtTheLimits)
{
    Diagram d;
    InfraredDiagram* w = d.widget.get();
    QSignalSpy scaled(w, &InfraredDiagram::signalScaleChanged);
    const QPointF centre(200, 150);
    double expected = 1;
    for (int step = 1; step <= 7; ++step) {
        d.wheel(centre, 120);
        expected *= 1.1;
        EXPECT_NEAR(w->zoom(), expected, 1e-9) << step;
    }
    EXPECT_NEAR(w->zoom(), 1.9487171, 1e-6);
    d.wheel(centre, 120);
    EXPECT_DOUBLE_EQ(w->zoom(), 2.0);
    d.wheel(centre, 120);
    EXPECT_DOUBLE_EQ(w->zoom(), 2.0);
    // The signal carries the limited value, not the one the wheel step would have given.
    EXPECT_DOUBLE_EQ(scaled.last().at(0).toDouble(), 2.0);
    EXPECT_EQ(d.view()->dragMode(), QGraphicsView::ScrollHandDrag);

    // From 2.0 to 0.5 is a factor of 4, which takes 15 notches at 1.1 each, so 20 of them are sure
    // to run into the lower limit.
    for (int step = 0; step < 20; ++step)
        d.wheel(centre, -120);
    EXPECT_DOUBLE_EQ(w->zoom(), 0.5);
    EXPECT_EQ(d.view()->dragMode(), QGraphicsView::NoDrag);

    // Both the transform and the scroll position are compared, since an unhandled wheel event
    // would make a QGraphicsView scroll.
    const QTransform before = d.view()->transform();
    const int hBefore = d.view()->horizontalScrollBar()->value();
    d.wheel(centre, 120, Qt::NoModifier);
    EXPECT_EQ(d.view()->transform(), before) << "no zoom without Control";
    EXPECT_EQ(d.view()->horizontalScrollBar()->value(), hBefore) << "and no scrolling";
}

TEST(InfraredDiagramZoom, DragModeFollowsTheZoom)
{
    Diagram d;
    InfraredDiagram* w = d.widget.get();
    // The switch to hand dragging lies between 1.005 and 1.02, so a zoom that is only slightly off
    // 1 still counts as fitted.
    w->setZoom(1.005);
    EXPECT_EQ(d.view()->dragMode(), QGraphicsView::NoDrag);
    w->setZoom(1.02);
    EXPECT_EQ(d.view()->dragMode(), QGraphicsView::ScrollHandDrag);
    // Drawing needs the left drag for itself, so the hand goes off although the zoom is unchanged.
    // Back in normal mode it returns without a new zoom.
    w->setWorkMode(DiagramScene::DrawingMode);
    EXPECT_EQ(d.view()->dragMode(), QGraphicsView::NoDrag);
    w->setWorkMode(DiagramScene::NormalMode);
    EXPECT_EQ(d.view()->dragMode(), QGraphicsView::ScrollHandDrag);
    w->setDragLocked(true);
    // Setting the same zoom again has the drag mode worked out anew, and the lock wins over the
    // zoom.
    w->setZoom(1.02);
    EXPECT_EQ(d.view()->dragMode(), QGraphicsView::NoDrag);
}

TEST(InfraredDiagramHint, HoverHintStaysInsideTheView)
{
    Diagram d;
    InfraredDiagram* w = d.widget.get();
    w->setHoverTextProvider([](const QPointF& p, MeasureItem*) { return QStringLiteral("36.5 at %1").arg(p.x()); });
    // The picture's last pixel lies a few view pixels from the view's corner.
    const QPointF pictureCorner(398.5, 298.5);
    const QPoint corner = d.at(pictureCorner);
    // A precondition of the test: only this close to the corner would a hint placed at the pointer
    // stick out of the view.
    ASSERT_GT(corner.x(), d.view()->width() - 10);
    ASSERT_GT(corner.y(), d.view()->height() - 10);
    // The real cursor is moved along with the sent event, so both give the same place, whichever
    // of them the view reads.
    QCursor::setPos(d.viewport()->mapToGlobal(corner));
    d.move(pictureCorner);
    TextItem* hint = w->hintLabel();
    ASSERT_TRUE(hint->isVisible());
    const QPoint topLeft = d.view()->mapFromScene(hint->scenePos());
    // Only the position is mapped to the view; the box keeps its size, as the hint is measured in
    // view pixels whatever the zoom.
    const QRectF box = hint->boundingRect().translated(topLeft);
    // The hint keeps 5 pixels from the right and bottom edges, with 1 pixel allowed for rounding.
    // In a view 800 wide its right edge must lie between 794 and 796: the lower bound shows that
    // it was pushed against the margin and not placed far away.
    EXPECT_LE(box.right(), d.view()->width() - 5 + 1);
    EXPECT_LE(box.bottom(), d.view()->height() - 5 + 1);
    EXPECT_GE(box.right(), d.view()->width() - 5 - 1);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(d.viewport(), &leave);
    EXPECT_FALSE(hint->isVisible());
}

TEST(InfraredDiagramHint, EmptyImageShowsTheDropHint)
{
    // Before any picture, as after an empty one, the view has no scroll bars.
    {
        InfraredDiagram fresh;
        EXPECT_EQ(fresh.graphicsView()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(fresh.graphicsView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
    // The braces are needed: with round brackets this line would declare a function.
    Diagram d{QSize()};
    InfraredDiagram* w = d.widget.get();
    // A known plain background makes each pixel of another colour count as drawn.
    w->setBackgroundBrush(QColor(30, 30, 30));
    w->setImage(QImage());
    EXPECT_FALSE(w->graphicsView()->hasImage());
    EXPECT_EQ(d.view()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(d.view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QImage shot = d.viewport()->grab().toImage();
    // The scan starts where a centred square of 64 pixels begins, at x = 368 in a view 800 wide,
    // and covers 104 pixels each way. A little over 200 changed pixels out of 10816 are enough, so
    // the test doesn't depend on the exact drawing.
    const int x0 = (d.view()->width() - 64) / 2;
    const int y0 = (d.view()->height() - 64) / 2;
    int changed = 0;
    for (int y = y0; y < y0 + 104; ++y) {
        for (int x = x0; x < x0 + 104; ++x) {
            if (shot.pixelColor(x, y) != QColor(30, 30, 30))
                ++changed;
        }
    }
    EXPECT_GT(changed, 200) << "the upload picture is drawn";
    EXPECT_EQ(w->graphicsView()->hintText(), "Drag JPEG pictures here to open them");
}

TEST(InfraredDiagramLifetime, BothViewsOfABurstAreFittedAndTheSceneDiesWithItsView)
{
    Diagram first{QSize()};
    Diagram second{QSize()};
    // Both images are set before the event loop runs again, so the two fits are pending together
    // and one must not replace the other.
    first.widget->setImage(DiagramTest::generatedPicture(QSize(400, 300)));
    second.widget->setImage(DiagramTest::generatedPicture(QSize(200, 150)));
    ASSERT_TRUE(first.waitForFit());
    ASSERT_TRUE(second.waitForFit());
    // The widgets have the same size but the pictures don't, so equal scales would mean that one
    // view took over the other's fit.
    EXPECT_NE(first.widget->baseScale(), second.widget->baseScale());

    CountedRect::destroyed() = 0;
    auto* rule = new CountedRect(3);
    rule->setRectInParent(QRectF(10, 10, 50, 50), true);
    first.widget->addMeasureItem(rule);
    // QPointer turns null when the scene is destroyed, so it can be checked after the widget has
    // gone.
    QPointer<DiagramScene> scene(first.scene());
    // From here on the helpers of first must not be called, as they go through the widget.
    first.widget.reset();
    EXPECT_TRUE(scene.isNull());
    // Exactly one destruction shows that the rule was neither leaked nor deleted twice on the way
    // from widget to scene to item.
    EXPECT_EQ(CountedRect::destroyed(), 1);
}

} // namespace
