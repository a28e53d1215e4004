// The alignment scene and its two pixmap items: the control areas of the movable visible
// picture, the rules that keep it covering the thermal field, the zoom steps and button
// states, and the scene that places both pictures and fits its view.
#include "app/ui/MaterialTakedAnalyze/fusion/adjustfusionscene.h"
#include "app/ui/MaterialTakedAnalyze/fusion/pixmapitemwidthnodes.h"
#include "app/ui/MaterialTakedAnalyze/fusion/pixmapitemwithcontrol.h"

#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/support/graphics/graphics_test_support.h"

#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Tarvik::AdjustFusionScene;
using Tarvik::PixmapItemWidthNodes;
using Tarvik::PixmapItemWithControl;

namespace {

QImage picture(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A 200 x 100 movable visible item at (0, 0) in a shown view; the limit is set per test.
struct ItemInView
{
    // The scene has to stay declared before the view: members are initialised in the order of
    // their declaration, and the view is given the scene. The item is fetched only after
    // setVisibleImage has put a picture into the scene.
    ItemInView()
        : scene(new AdjustFusionScene)
        , view(QSize(400, 300), nullptr, scene)
    {
        scene->setVisibleImage(picture(200, 100, Qt::green));
        item = scene->visibleItem();
    }
    AdjustFusionScene* scene;
    GraphicsTest::TestView view;
    PixmapItemWithControl* item = nullptr;
};

} // namespace

TEST(PixmapItemWithControl, ControlAreasFollowTheItemAndTheShrunkLimit)
{
    PixmapItemWithControl item;
    item.setPixmap(QPixmap::fromImage(picture(200, 100, Qt::red)));
    item.setLimitRect(QRectF(20, 10, 160, 80)); // C = (25, 15)-(175, 85), centre (100, 50)
    // The four corner areas are 1 top left, 2 top right, 3 bottom left and 4 bottom right, with 5
    // as the middle. Each corner consists of two strips outside C that end at its centre lines.
    // For area 1 that is the left strip, 25 wide and down to y = 50, and the top strip, 15 high
    // and from x = 25 to 100.
    const auto& areas = item.controlAreas();
    auto r = [](double l, double t, double rr, double b) { return QRectF(QPointF(l, t), QPointF(rr, b)); };
    EXPECT_EQ(areas.at(1), (QList<QRectF>{r(0, 0, 25, 50), r(25, 0, 100, 15)}));
    EXPECT_EQ(areas.at(2), (QList<QRectF>{r(100, 0, 175, 15), r(175, 0, 200, 50)}));
    EXPECT_EQ(areas.at(3), (QList<QRectF>{r(0, 50, 25, 100), r(25, 85, 100, 100)}));
    EXPECT_EQ(areas.at(4), (QList<QRectF>{r(100, 85, 175, 100), r(175, 50, 200, 100)}));
    EXPECT_EQ(areas.at(5), (QList<QRectF>{r(25, 15, 175, 85)}));

    // Edges belong to the areas, and a point on a shared edge goes to the lowest number: (25, 50)
    // touches 1, 3 and 5 and gives 1, while (175, 85) touches 4 and 5 and gives 4. Outside the
    // item the answer is 0.
    const struct { QPointF point; int area; } cases[] = {
        {{0, 0}, 1},     {{25, 50}, 1},  {{100, 0}, 1},   {{101, 0}, 2},   {{200, 50}, 2},
        {{0, 51}, 3},    {{100, 100}, 3}, {{175, 85}, 4}, {{200, 100}, 4}, {{100, 50}, 5},
        {{26, 84}, 5},   {{201, 50}, 0}, {{-1, 0}, 0},    {{100, 101}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item.controlAreaAt(c.point), c.area) << c.point.x() << "," << c.point.y();
}

TEST(PixmapItemWithControl, ProgrammaticMovesLandOnTheNearestCoveringPlace)
{
    PixmapItemWithControl item;
    item.setPixmap(QPixmap::fromImage(picture(200, 100, Qt::red)));
    item.setLimitRect(QRectF(20, 10, 160, 80)); // K = (20, 10)-(180, 90)
    // To cover K, x must lie between 180 - 200 = -20 and 20, and y between 90 - 100 = -10 and 10.
    // Each axis is clamped by itself, so (30, 0) changes only in x.
    const struct { QPointF requested; QPointF taken; } cases[] = {
        {{30, 0}, {20, 0}},      // left edge would pass K's left
        {{-50, -20}, {-20, -10}}, // right and bottom edges would pass K's
        {{-10, -5}, {-10, -5}},  // covers: unchanged
        {{0, 40}, {0, 10}},
    };
    for (const auto& c : cases) {
        // clampPos only works out the place and moveTo takes it. The item is not put back between
        // the cases, so the result must not depend on where it stood before.
        EXPECT_EQ(item.clampPos(c.requested), c.taken);
        item.moveTo(c.requested);
        EXPECT_EQ(item.pos(), c.taken);
        EXPECT_TRUE(item.coversLimitRect(item.pos()));
    }
    // A plain setPos (no programmatic move, no area) is refused.
    item.setPos(QPointF(-5, -5));
    // (-5, -5) would cover the limit, so it is the way of moving that is refused and not the
    // place. The item stays at (0, 10).
    EXPECT_EQ(item.pos(), cases[3].taken);
}

TEST(PixmapItemWithControl, ZoomStepsKeepTheCentreAndNeverUncoverTheLimit)
{
    PixmapItemWithControl item;
    item.setPixmap(QPixmap::fromImage(picture(200, 100, Qt::red)));
    // The limit is as large as the item, so there is no room to shrink, and the step out below
    // must change neither scale nor position.
    item.setLimitRect(QRectF(0, 0, 200, 100));
    EXPECT_FALSE(item.canZoomOut());
    item.zoomStep(-1);
    EXPECT_DOUBLE_EQ(item.scale(), 1.0);
    EXPECT_EQ(item.pos(), QPointF(0, 0));

    item.zoomStep(1);
    // A step is 0.01: the item grows to 202 x 101, and to keep its centre it moves by half the
    // growth, 1 to the left and 0.5 up.
    EXPECT_DOUBLE_EQ(item.scale(), 1.01);
    EXPECT_EQ(item.pos(), QPointF(-1, -0.5));
    EXPECT_EQ(item.sceneBoundingRect().center(), QPointF(100, 50));
    // One pixel of margin left and right, half a pixel above and below.
    EXPECT_TRUE(item.canMoveLeft());
    EXPECT_TRUE(item.canMoveRight());
    // A move button stands for a whole pixel, so half a pixel of margin is not enough.
    EXPECT_FALSE(item.canMoveUp());
    EXPECT_FALSE(item.canMoveDown());
    // This answer is stricter than zoomStep itself: it is false here at 1.01, yet further down the
    // step from 1.01 back to 1.0 is taken.
    EXPECT_FALSE(item.canZoomOut());
    item.zoomStep(1);
    // Now 204 x 102 at (-2, -1): there is a full pixel above and below as well, which allows the
    // vertical moves and the zoom out.
    EXPECT_EQ(item.sceneBoundingRect().center(), QPointF(100, 50));
    EXPECT_TRUE(item.canMoveUp());
    EXPECT_TRUE(item.canMoveDown());
    EXPECT_TRUE(item.canZoomOut());
    // The steps back land where it started, and the next one out is refused again.
    item.zoomStep(-1);
    item.zoomStep(-1);
    // Compared with a tolerance because steps of 0.01 have no exact binary value and their errors
    // add up.
    EXPECT_NEAR(item.scale(), 1.0, 1e-9);
    item.zoomStep(-1);
    EXPECT_NEAR(item.scale(), 1.0, 1e-9);
    EXPECT_NEAR(item.pos().x(), 0, 1e-9);

    // Zooming in needs more than about a millionth of room below the maximum but not a whole step
    // of 0.01. The tolerance keeps rounding errors from leaving the button enabled at the maximum.
    item.setMaxScale(item.scale() + 2e-6);
    EXPECT_TRUE(item.canZoomIn());
    item.setMaxScale(item.scale() + 0.5e-6);
    EXPECT_FALSE(item.canZoomIn());
}

TEST(PixmapItemWithControl, LimitWiderThanTheItemPutsTheLeftEdgesTogether)
{
    PixmapItemWithControl item;
    item.setPixmap(QPixmap::fromImage(picture(200, 100, Qt::red)));
    // The limit spans -50 to 250, 300 wide, and the item only 200, so no place covers it.
    // Horizontally the left edges are put together at -50. Vertically the item is high enough, and
    // y = 0 is kept.
    item.setLimitRect(QRectF(-50, 10, 300, 80));
    item.moveTo(QPointF(-30, 0));
    EXPECT_EQ(item.pos(), QPointF(-50, 0));
    EXPECT_FALSE(item.canZoomOut());
    EXPECT_FALSE(item.coversLimitRect(item.pos()));
}

TEST(PixmapItemWithControl, CornerDragsStopAtTheCoveringScaleWithTheOppositeCornerFixed)
{
    // The horizontal way of the drag sets the scale. Dragging the top-left corner by 58 alone
    // would give 142 / 200 = 0.71, but with the right edge fixed at 200 the left one may only go
    // to 20, so the scale stops at 180 / 200 = 0.9. The height is then 90, which just reaches the
    // limit too. Dragging the bottom-right corner outwards by 20 gives 220 / 200 = 1.1.
    const struct { QPointF from; QPointF to; double scale; QPointF pos; } cases[] = {
        // Top-left corner dragged right: bottom-right stays at (200, 100).
        {{2, 2}, {60, 2}, 0.9, {20, 10}},
        // Bottom-left corner dragged right: top-right stays at (200, 0).
        {{2, 98}, {60, 98}, 0.9, {20, 0}},
        // Bottom-right corner dragged right: grows freely from the top-left.
        {{198, 98}, {218, 98}, 1.1, {0, 0}},
    };
    for (const auto& c : cases) {
        // A new scene and item for each case, because a drag leaves scale and position changed.
        ItemInView fixture;
        fixture.item->setLimitRect(QRectF(20, 10, 160, 80));
        QSignalSpy changes(fixture.scene, &AdjustFusionScene::signalItemChange);
        fixture.view.drag(c.from, c.to);
        EXPECT_NEAR(fixture.item->scale(), c.scale, 1e-9) << c.from.x() << "," << c.from.y();
        EXPECT_NEAR(fixture.item->pos().x(), c.pos.x(), 1e-9);
        EXPECT_NEAR(fixture.item->pos().y(), c.pos.y(), 1e-9);
        EXPECT_TRUE(fixture.item->coversLimitRect(fixture.item->pos()));
        ASSERT_FALSE(changes.isEmpty());
        // A drag may report several changes. The last one must carry the rectangle where the item
        // came to rest, since listeners take the alignment from it.
        EXPECT_EQ(changes.last().at(0).toRectF(), fixture.item->sceneBoundingRect());
    }
}

TEST(PixmapItemWithControl, MiddleDragsMoveWithinTheLimitAndAreaFreeDragsDoNothing)
{
    {
        ItemInView fixture;
        fixture.item->setLimitRect(QRectF(20, 10, 160, 80));
        // The drag starts in the middle area, which moves the item without scaling it.
        fixture.view.drag(QPointF(100, 50), QPointF(110, 55));
        EXPECT_EQ(fixture.item->pos(), QPointF(10, 5));
        // Starts where the first drag ended. 50 further would be x = 60, but the item stops at 20,
        // and y keeps its 5.
        fixture.view.drag(QPointF(110, 55), QPointF(160, 55));
        EXPECT_EQ(fixture.item->pos(), QPointF(20, 5)); // the left edge stops on K's left
    }
    {
        ItemInView fixture; // no limit given: no control area anywhere
        EXPECT_EQ(fixture.item->controlAreaAt(QPointF(100, 50)), 0);
        fixture.view.drag(QPointF(100, 50), QPointF(150, 80));
        EXPECT_EQ(fixture.item->pos(), QPointF(0, 0));
        EXPECT_DOUBLE_EQ(fixture.item->scale(), 1.0);
    }
}

TEST(AdjustFusionScene, ThermalPictureSetsTheSceneAndTheViewShowsAQuarterMargin)
{
    auto* scene = new AdjustFusionScene;
    GraphicsTest::TestView view(QSize(400, 300), nullptr, scene);
    view.view()->setAlignment(Qt::AlignCenter); // as the alignment dialog's view
    // Before any picture is set there is no item, and the position asked of the scene falls back
    // to (0, 0).
    EXPECT_EQ(scene->thermalItem(), nullptr);
    EXPECT_EQ(scene->visibleItemPos(), QPointF(0, 0));
    scene->setThermalImage(picture(160, 120, Qt::blue));
    ASSERT_NE(scene->thermalItem(), nullptr);
    EXPECT_EQ(scene->sceneRect(), QRectF(0, 0, 160, 120));
    EXPECT_EQ(scene->thermalItem()->rectInParent(), QRectF(0, 0, 160, 120));
    EXPECT_EQ(scene->thermalItem()->zValue(), -1);
    EXPECT_FALSE(scene->thermalItem()->flags() & QGraphicsItem::ItemIsSelectable);
    EXPECT_EQ(scene->thermalItem()->pixmap().size(), QSize(160, 120));

    // The view is fitted later from the event loop, so the test waits until its transform has
    // changed.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !view.view()->transform().isIdentity(); }));
    const QRectF shown = view.view()->mapToScene(view.viewport()->rect()).boundingRect();
    // A quarter of the picture on each side: 160 / 4 = 40 and 120 / 4 = 30, which makes 240 x 180
    // in all.
    const QRectF wanted(-40, -30, 240, 180);
    // One unit of slack on each side allows for the rounding to whole view pixels. The next check
    // keeps the fit tight, with at most 5 percent more height than wanted.
    EXPECT_TRUE(shown.adjusted(-1, -1, 1, 1).contains(wanted)) << shown.x() << " " << shown.width();
    EXPECT_LT(shown.height(), wanted.height() * 1.05);

    scene->setVisibleImage(picture(320, 240, Qt::green));
    // Below the thermal picture, which lies at -1.
    EXPECT_EQ(scene->visibleItem()->zValue(), -2);
    EXPECT_EQ(scene->visibleItem()->transformationMode(), Qt::SmoothTransformation);
    EXPECT_TRUE(scene->visibleItem()->flags() & QGraphicsItem::ItemIsMovable);
    scene->visibleItem()->setLimitRect(scene->thermalItem()->rectInParent());
    QSignalSpy changes(scene, &AdjustFusionScene::signalItemChange);
    // With this limit x may run from 160 - 320 = -160 to 0 and y from 120 - 240 = -120 to 0, so
    // the place is taken unchanged and reported once.
    scene->setVisibleItemPos(QPointF(-20, -30));
    EXPECT_EQ(scene->visibleItemPos(), QPointF(-20, -30));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).toRectF(), QRectF(-20, -30, 320, 240));
    // Replacing a picture keeps the items.
    PixmapItemWidthNodes* thermal = scene->thermalItem();
    scene->updateThermalImage(picture(160, 120, Qt::yellow));
    scene->setThermalImage(picture(80, 60, Qt::yellow));
    // The item is reused, so pointers to it stay valid after a change of picture, while the scene
    // rectangle follows the new size.
    EXPECT_EQ(scene->thermalItem(), thermal);
    EXPECT_EQ(scene->sceneRect(), QRectF(0, 0, 80, 60));
}

TEST(PixmapItemWidthNodes, AnswersItsTypeFamilyAndReportsNodeResizes)
{
    PixmapItemWidthNodes item(QSize(100, 50), Tarvik::NodeRectLayout::CornerNodes);
    EXPECT_EQ(item.type(), 65825);
    EXPECT_EQ(item.pixmapItemType(), 65825);
    // The item answers to its own type and to 65728, 65729 and 65730. The neighbouring numbers
    // 65731 and 65824 guard against a check that accepts a whole range.
    const struct { int type; bool is; } cases[] = {
        {65728, true}, {65729, true}, {65730, true}, {65825, true}, {65731, false}, {65760, false}, {65824, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item.isTypeOf(c.type), c.is) << c.type;
    EXPECT_EQ(item.pen().color(), QColor(Qt::white));
    // In Qt a pen of width 0 is cosmetic: it is drawn one pixel wide at any zoom.
    EXPECT_EQ(item.pen().widthF(), 0.0);
    EXPECT_TRUE(item.entity()->dashed);
    EXPECT_TRUE(item.keepInsideParent());
    // The item was made as 100 x 50. The ratio it keeps from here on is taken from the size of the
    // pixmap.
    item.setPixmap(QPixmap::fromImage(picture(200, 100, Qt::red)));
    EXPECT_TRUE(item.keepRatio());
    EXPECT_EQ(item.ratio(), QSizeF(200, 100));

    auto* scene = new AdjustFusionScene;
    GraphicsTest::TestView view(QSize(400, 300), nullptr, scene);
    auto* nodes = new PixmapItemWidthNodes(QSize(100, 50), Tarvik::NodeRectLayout::CornerNodes);
    scene->addItem(nodes);
    nodes->setPos(50, 50);
    QList<QRectF> seen;
    nodes->setRectChangedCallback([&seen](const QRectF& rect) { seen << rect; });
    QGraphicsItem* corner = nodes->nodeLayout()->nodeAt(6); // bottom-right
    ASSERT_NE(corner, nullptr);
    corner->setSelected(true);
    // 20 by 10 fits the 2 to 1 shape of the item. The reported rectangle is compared with the
    // item's own, so the check holds whatever the node layout makes of the move.
    corner->setPos(corner->pos() + QPointF(20, 10));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), nodes->rectInParent());
}
