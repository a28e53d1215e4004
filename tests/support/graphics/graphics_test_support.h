// Test support of the graphics items: a shown view over a GraphicsScene that takes mouse
// events at scene points, rendering of an item or entity into a picture, and a paint device
// that records what is drawn (with pen colour and width) for exact geometry checks.
#pragma once

#include "app/ui/graphicsItem/graphicsscene.h"

#include <QGraphicsView>
#include <QImage>
#include <QPainterPath>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <memory>
#include <vector>

class QGraphicsItem;

namespace Tarvik {
class ShapeEntity;
}

namespace GraphicsTest {

// A shown and exposed view of a fixed size without scroll bars and frame, over a
// GraphicsScene whose scene rectangle is the viewport, so that at zoom 1 a scene point is
// the same viewport point.
class TestView
{
public:
    // The view and the scene are made here, or the given ones (owned) are used.
    explicit TestView(const QSize& size = QSize(400, 300), QGraphicsView* view = nullptr,
                      Tarvik::GraphicsScene* scene = nullptr);
    ~TestView();

    QGraphicsView* view() const { return m_view.get(); }
    Tarvik::GraphicsScene* scene() const { return m_scene.get(); }
    QWidget* viewport() const;
    // Scales the view (zoom 2 shows every scene unit as two pixels).
    void setZoom(double zoom);

    QPoint viewportPoint(const QPointF& scenePoint) const;
    void press(const QPointF& scenePoint, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A move with the buttons held (none: a hover move).
    void move(const QPointF& scenePoint, Qt::MouseButtons buttons = Qt::NoButton);
    void release(const QPointF& scenePoint, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Press, moves in steps, release.
    void drag(const QPointF& from, const QPointF& to, int steps = 4);
    void wheel(const QPointF& scenePoint, int angleDelta);

private:
    std::unique_ptr<Tarvik::GraphicsScene> m_scene;
    std::unique_ptr<QGraphicsView> m_view;
    Qt::MouseButtons m_buttons = Qt::NoButton;
};

// The picture of an item's or entity's paint at a level of detail: ARGB32 on mid grey
// (128, 128, 128), the item origin at the picture's centre, the painter scaled by lod.
QImage renderToImage(QGraphicsItem* item, const QSize& size, double lod);
QImage renderToImage(Tarvik::ShapeEntity* entity, const QSize& size, double lod);
// The pixel of the picture above that shows an item point.
QPoint imagePixel(const QSize& size, double lod, const QPointF& itemPoint);
QColor pixelColor(const QImage& image, const QPoint& pixel);
extern const QColor kBackground;

// One drawing call seen by the recording device.
struct DrawOp
{
    enum Kind { Lines, Rects, Ellipse, Path, Polygon, Polyline, Pixmap, Image, Text };
    Kind kind = Lines;
    std::vector<QLineF> lines;
    std::vector<QRectF> rects;  // rectangles, the ellipse's rectangle, the pixmap's target
    QPolygonF polygon;
    QPainterPath path;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPen pen;
    QBrush brush;
    bool antialiased = false;
    QTransform transform;
    QSize pixmapSize;
    QString text;

    QColor penColor() const { return pen.color(); }
    double penWidth() const { return pen.widthF(); }
};

// A paint device of 2000 x 2000 whose engine records the calls in the painter's
// coordinates (item units); the painter's transform is kept with each call.
class RecordingDevice : public QPaintDevice
{
public:
    RecordingDevice();
    ~RecordingDevice() override;

    QPaintEngine* paintEngine() const override;
    const std::vector<DrawOp>& ops() const;
    std::vector<DrawOp> ops(DrawOp::Kind kind) const;
    void clear();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<QPaintEngine> m_engine;
};

// Paints the entity on a recording device with the painter scaled by lod.
std::vector<DrawOp> recordPaint(Tarvik::ShapeEntity* entity, double lod);
std::vector<DrawOp> recordPaint(QGraphicsItem* item, double lod);
std::vector<DrawOp> opsOfKind(const std::vector<DrawOp>& ops, DrawOp::Kind kind);

} // namespace GraphicsTest
