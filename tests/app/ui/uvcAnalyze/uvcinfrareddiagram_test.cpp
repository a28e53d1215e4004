// The live picture view: the square scene rectangle and the dark blank picture of a new
// stream, a quarter turn inside that rectangle, the wheel that never zooms, the scroll bars
// of the scale modes and the placeholder of an empty picture.
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/uvcAnalyze/uvcinfrareddiagram.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QWheelEvent>

namespace {

using namespace Tarvik;

// The side is the longer edge and the shorter one is centred by a negative offset: for 256 x 192,
// (256 - 192) / 2 = 32. An odd difference drops the half, so 257 x 192 gives 65 / 2 = 32. A square
// picture needs no offset.
TEST(UvcDiagram, SquareSceneRectangle)
{
    struct Case
    {
        int w, h;
        QRect rect;
    };
    const Case cases[] = {
        {256, 192, QRect(0, -32, 256, 256)},
        {192, 256, QRect(-32, 0, 256, 256)},
        {257, 192, QRect(0, -32, 257, 257)},
        {100, 100, QRect(0, 0, 100, 100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uvcInfraredDiagram::squareSceneRect(c.w, c.h), c.rect) << c.w << "x" << c.h;
}

// Shows the view alone at 300 x 200, with no camera or window. The fit checks depend on that size.
class UvcDiagramView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        diagram.resize(300, 200);
        diagram.show();
        // Scaling depends on the real viewport, so the tests wait until the widget is shown.
        ASSERT_TRUE(PostedWaits::waitFor([this] { return diagram.isVisible(); }));
    }
    QTransform transform() const { return diagram.graphicsView()->transform(); }
    // Reads the policy rather than the bars' visibility, so the answer doesn't depend on whether
    // the content overflows.
    bool scrollBarsOn(Qt::Orientation o) const
    {
        const InfraredDiagramGraphicsView* v = diagram.graphicsView();
        return (o == Qt::Horizontal ? v->horizontalScrollBarPolicy() : v->verticalScrollBarPolicy()) ==
               Qt::ScrollBarAlwaysOn;
    }

    uvcInfraredDiagram diagram;
};

TEST_F(UvcDiagramView, BlankPictureAndQuarterTurn)
{
    // Checked before any picture is set: a new view starts in the fit mode, 4, with dragging
    // locked.
    EXPECT_EQ(diagram.scaleMode(), 4);
    EXPECT_TRUE(diagram.dragLocked());
    diagram.setBlankPicture(256, 192);
    EXPECT_EQ(diagram.scene()->sceneRect(), QRectF(0, -32, 256, 256));
    QGraphicsPixmapItem* picture = diagram.scene()->pictureItem();
    ASSERT_NE(picture, nullptr);
    const QImage shown = picture->pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(256, 192));
    // The mask drops the alpha byte, leaving only the colour to compare. Two opposite corners are
    // sampled.
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0x1A2026u);
    EXPECT_EQ(shown.pixel(255, 191) & 0xFFFFFF, 0x1A2026u);
    EXPECT_TRUE(diagram.graphicsView()->hasImage());

    // The turned picture is 192 x 256 and still has to lie in the same square, which is why the
    // scene is not sized to the unturned picture. The 0.01 margin absorbs rounding in the
    // transform.
    diagram.setRotation(90);
    const QRectF bounds = picture->sceneBoundingRect();
    EXPECT_EQ(bounds.size(), QSizeF(192, 256));
    EXPECT_TRUE(QRectF(0, -32, 256, 256).adjusted(-0.01, -0.01, 0.01, 0.01).contains(bounds))
        << bounds.x() << "," << bounds.y();
}

// Starts from a fixed 2.0 scale and sends the wheel with and without Ctrl, to the viewport and to
// the outer widget, as either could handle it.
TEST_F(UvcDiagramView, WheelNeverZooms)
{
    diagram.setBlankPicture(256, 192);
    diagram.setScaleMode(2);
    const QTransform before = transform();
    QWidget* viewport = diagram.graphicsView()->viewport();
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers()}) {
        // Both steps go the same way; opposite steps could cancel out and hide a zoom.
        for (int delta : {120, 120}) {
            const QPointF at(100, 80);
            QWheelEvent onViewport(at, viewport->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                                   modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &onViewport);
            QWheelEvent onWidget(at, diagram.mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                                 modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&diagram, &onWidget);
        }
    }
    EXPECT_EQ(transform(), before);
    EXPECT_EQ(diagram.graphicsView()->dragMode(), QGraphicsView::NoDrag);
}

// Mode 3 is four times, 2 is double, 1 is actual size and 4 fits the picture. Only the two
// enlarged modes have scroll bars. Mode 7 runs straight after mode 2, so its 1.0 shows that the
// earlier scale is not kept.
TEST_F(UvcDiagramView, ScrollBarsOfTheScaleModes)
{
    diagram.setBlankPicture(256, 192);
    struct Case
    {
        int mode;
        // A negative scale marks the fit mode, whose factor depends on the viewport.
        double scale;
        bool on;
    };
    const Case cases[] = {{3, 4.0, true}, {4, -1, false}, {1, 1.0, false}, {2, 2.0, true}, {7, 1.0, false}};
    for (const Case& c : cases) {
        diagram.setScaleMode(c.mode);
        EXPECT_EQ(diagram.scaleMode(), c.mode);
        if (c.scale > 0) {
            EXPECT_DOUBLE_EQ(transform().m11(), c.scale) << c.mode;
            EXPECT_DOUBLE_EQ(transform().m22(), c.scale) << c.mode;
        } else {
            // Fitted: the whole picture inside the 300 x 200 view.
            EXPECT_LE(192 * transform().m22(), 200.5) << c.mode;
        }
        EXPECT_EQ(scrollBarsOn(Qt::Horizontal), c.on) << c.mode;
        EXPECT_EQ(scrollBarsOn(Qt::Vertical), c.on) << c.mode;
    }
    // Holds because the last case, mode 7, leaves a scale of exactly 1.
    EXPECT_TRUE(transform().isIdentity());

    // Fit keeps the picture whole when the window grows.
    diagram.setScaleMode(4);
    diagram.resize(600, 300);
    ASSERT_TRUE(PostedWaits::waitFor([this] { return diagram.graphicsView()->viewport()->height() > 250; }));
    // Height is the limit: 300 / 192 is about 1.56, against 600 / 256 = 2.34 for the width.
    // Fitting the 256 square instead would give at most 300 / 256 = 1.17, so passing 1.4 shows
    // that the picture itself is fitted, and refitted after the resize.
    EXPECT_GT(transform().m11(), 1.4);
    EXPECT_LE(192 * transform().m22(), diagram.graphicsView()->viewport()->height() + 0.5);
    EXPECT_FALSE(scrollBarsOn(Qt::Horizontal));
    EXPECT_FALSE(scrollBarsOn(Qt::Vertical));
}

// Mode 3 normally forces the scroll bars on, so their absence after a null image comes from the
// placeholder and not from the mode. A later frame brings the picture back without a new
// setBlankPicture call.
TEST_F(UvcDiagramView, EmptyPictureShowsThePlaceholder)
{
    diagram.setBlankPicture(256, 192);
    diagram.setScaleMode(3);
    ASSERT_TRUE(diagram.graphicsView()->hasImage());
    diagram.setImage(QImage());
    EXPECT_FALSE(diagram.graphicsView()->hasImage());
    EXPECT_FALSE(scrollBarsOn(Qt::Horizontal));
    EXPECT_FALSE(scrollBarsOn(Qt::Vertical));
    QImage frame(256, 192, QImage::Format_RGB32);
    frame.fill(Qt::red);
    diagram.setImage(frame);
    EXPECT_TRUE(diagram.graphicsView()->hasImage());
}

} // namespace
