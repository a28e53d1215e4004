/*
 * Drives a graphics scene with Qt events and turns painting into data that a test can check.
 * TestView maps scene points to viewport pixels and sends press, move, release and wheel events
 * there, keeping the held buttons between calls. The renderToImage functions paint onto a grey
 * picture whose pixels imagePixel() and pixelColor() find again. The recordPaint functions paint
 * on a RecordingDevice instead, whose engine follows the painter's state and stores a copy of it
 * with each drawing call.
 */
#include "tests/support/graphics/graphics_test_support.h"

#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <QGraphicsItem>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QTextItem>
#include <QWheelEvent>

namespace GraphicsTest {

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const would otherwise be local to this source.
const QColor kBackground(128, 128, 128);

// ---- TestView ----

TestView::TestView(const QSize& size, QGraphicsView* view, Tarvik::GraphicsScene* scene)
    : m_scene(scene ? scene : new Tarvik::GraphicsScene)
    , m_view(view ? view : new QGraphicsView)
{
    // A frame would take pixels from the viewport, which must be as large as the view.
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The default alignment centres a scene smaller than the view, which would shift scene (0, 0)
    // away from the viewport's corner.
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without anchors a change of transform or size does not scroll the view by itself.
    m_view->setTransformationAnchor(QGraphicsView::NoAnchor);
    m_view->setResizeAnchor(QGraphicsView::NoAnchor);
    m_view->setFixedSize(size);
    m_scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
    m_scene->setView(m_view.get());
    m_view->show();
    // A non-fatal check, because gtest's ASSERT macros return from the function and cannot be used
    // in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get(), 5000));
    m_view->centerOn(QPointF(0, 0));
}

TestView::~TestView()
{
    // The view goes first: it must not outlive-use the scene.
    m_view.reset();
    m_scene.reset();
}

QWidget* TestView::viewport() const
{
    return m_view->viewport();
}

void TestView::setZoom(double zoom)
{
    // Replaces the former transform, so zooms do not multiply. The scene rectangle shrinks to
    // match: a 400 x 300 view at zoom 2 gets 200 x 150 scene units, which again fill the viewport
    // and leave nothing to scroll. The zoom must not be 0.
    m_view->setTransform(QTransform::fromScale(zoom, zoom));
    m_scene->setSceneRect(QRectF(0, 0, m_view->width() / zoom, m_view->height() / zoom));
}

QPoint TestView::viewportPoint(const QPointF& scenePoint) const
{
    // Rounds to whole pixels: at zoom 1 the point (10.4, 20.6) becomes (10, 21).
    return m_view->mapFromScene(scenePoint);
}

namespace {

void sendMouse(QWidget* viewport, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, QPointF(pos), QPointF(viewport->mapToGlobal(pos)), button, buttons, modifiers);
    // sendEvent delivers at once, so the event has been handled when the call returns.
    QApplication::sendEvent(viewport, &event);
}

} // namespace

void TestView::press(const QPointF& scenePoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // As in Qt's own events, the buttons of a press already include the pressed one, and those of
    // a release no longer include the released one.
    m_buttons |= button;
    sendMouse(viewport(), QEvent::MouseButtonPress, viewportPoint(scenePoint), button, m_buttons, modifiers);
}

void TestView::move(const QPointF& scenePoint, Qt::MouseButtons buttons)
{
    // The held buttons come from the caller, not from m_buttons: a move after press() without them
    // arrives as a hover move.
    sendMouse(viewport(), QEvent::MouseMove, viewportPoint(scenePoint), Qt::NoButton, buttons, Qt::NoModifier);
}

void TestView::release(const QPointF& scenePoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    m_buttons &= ~Qt::MouseButtons(button);
    sendMouse(viewport(), QEvent::MouseButtonRelease, viewportPoint(scenePoint), button, m_buttons, modifiers);
}

void TestView::drag(const QPointF& from, const QPointF& to, int steps)
{
    // From (0, 0) to (40, 20) in 4 steps the moves go to (10, 5), (20, 10), (30, 15) and (40, 20),
    // so the last one is already at the release point. With 0 steps there is no move at all.
    press(from);
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * (double(i) / steps), Qt::LeftButton);
    release(to);
}

void TestView::wheel(const QPointF& scenePoint, int angleDelta)
{
    const QPoint pos = viewportPoint(scenePoint);
    // Vertical turn only, in eighths of a degree: 120 is one notch of a common mouse wheel.
    QWheelEvent event(QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), QPoint(), QPoint(0, angleDelta),
                      m_buttons, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport(), &event);
}

// ---- rendering ----

namespace {

QImage blankImage(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(kBackground);
    return image;
}

void prepare(QPainter& painter, const QSize& size, double lod)
{
    // Translate comes before scale so that the offset stays in pixels; the other way round lod
    // would multiply it and the origin would leave the centre.
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.scale(lod, lod);
}

} // namespace

QImage renderToImage(QGraphicsItem* item, const QSize& size, double lod)
{
    QImage image = blankImage(size);
    QPainter painter(&image);
    prepare(painter, size, lod);
    QStyleOptionGraphicsItem option;
    // An item may limit its painting to the exposed rectangle, which is empty in a fresh option.
    option.exposedRect = item->boundingRect();
    item->paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

QImage renderToImage(Tarvik::ShapeEntity* entity, const QSize& size, double lod)
{
    QImage image = blankImage(size);
    QPainter painter(&image);
    prepare(painter, size, lod);
    entity->paint(&painter);
    painter.end();
    return image;
}

QPoint imagePixel(const QSize& size, double lod, const QPointF& itemPoint)
{
    // The same mapping as prepare(): for a 200 x 100 picture at lod 2, item point (10, 5) gives
    // (100 + 20, 50 + 10) = (120, 60).
    const QPointF p = QPointF(size.width() / 2.0, size.height() / 2.0) + itemPoint * lod;
    // floor, not a plain cast: -0.5 must become -1, outside the picture, and not pixel 0.
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

QColor pixelColor(const QImage& image, const QPoint& pixel)
{
    // Outside the picture the answer is an invalid colour, which equals no valid one.
    if (!image.rect().contains(pixel))
        return QColor();
    return image.pixelColor(pixel);
}

// ---- recording device ----

namespace {

// Claims all features so that QPainter passes its calls on instead of emulating them, with
// coordinates still untransformed. Several shapes drawn by one call become one DrawOp, so the
// number of ops is not the number of shapes.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the flagged parts of the state have changed; the others keep the value remembered
        // from earlier updates.
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        if (flags & DirtyHints)
            m_antialiased = state.renderHints() & QPainter::Antialiasing;
        if (flags & DirtyTransform)
            m_transform = state.transform();
    }

    void drawLines(const QLineF* lines, int lineCount) override
    {
        DrawOp op = make(DrawOp::Lines);
        // Copied, because the array belongs to the caller and need not outlive the call.
        op.lines.assign(lines, lines + lineCount);
        ops.push_back(op);
    }
    void drawLines(const QLine* lines, int lineCount) override
    {
        DrawOp op = make(DrawOp::Lines);
        // Integer coordinates are converted, so that a test reads the same fields whichever
        // overload was called.
        for (int i = 0; i < lineCount; ++i)
            op.lines.push_back(QLineF(lines[i]));
        ops.push_back(op);
    }
    void drawRects(const QRectF* rects, int rectCount) override
    {
        DrawOp op = make(DrawOp::Rects);
        op.rects.assign(rects, rects + rectCount);
        ops.push_back(op);
    }
    void drawRects(const QRect* rects, int rectCount) override
    {
        DrawOp op = make(DrawOp::Rects);
        for (int i = 0; i < rectCount; ++i)
            op.rects.push_back(QRectF(rects[i]));
        ops.push_back(op);
    }
    void drawEllipse(const QRectF& rect) override
    {
        DrawOp op = make(DrawOp::Ellipse);
        op.rects.push_back(rect);
        ops.push_back(op);
    }
    void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }
    void drawPath(const QPainterPath& path) override
    {
        DrawOp op = make(DrawOp::Path);
        op.path = path;
        ops.push_back(op);
    }
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override
    {
        // A polyline is open and gets a kind of its own; the other modes are polygons, and only
        // WindingMode gives the winding fill rule.
        DrawOp op = make(mode == PolylineMode ? DrawOp::Polyline : DrawOp::Polygon);
        for (int i = 0; i < pointCount; ++i)
            op.polygon << points[i];
        op.fillRule = mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill;
        ops.push_back(op);
    }
    void drawPolygon(const QPoint* points, int pointCount, PolygonDrawMode mode) override
    {
        QVector<QPointF> converted;
        for (int i = 0; i < pointCount; ++i)
            converted << QPointF(points[i]);
        drawPolygon(converted.constData(), pointCount, mode);
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF&) override
    {
        DrawOp op = make(DrawOp::Pixmap);
        op.rects.push_back(r);
        // The size of the whole pixmap; the source rectangle, which may select just a part, is not
        // recorded.
        op.pixmapSize = pm.size();
        ops.push_back(op);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override
    {
        DrawOp op = make(DrawOp::Image);
        op.rects.push_back(r);
        op.pixmapSize = image.size();
        ops.push_back(op);
    }
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override
    {
        DrawOp op = make(DrawOp::Text);
        op.text = textItem.text();
        // Only the position counts, the origin on the text's baseline; the size is left invalid.
        op.rects.push_back(QRectF(p, QSizeF()));
        ops.push_back(op);
    }

    std::vector<DrawOp> ops;

private:
    // Copies the state as it is now, so later pen or brush changes do not touch calls already
    // recorded.
    DrawOp make(DrawOp::Kind kind) const
    {
        DrawOp op;
        op.kind = kind;
        op.pen = m_pen;
        op.brush = m_brush;
        op.antialiased = m_antialiased;
        op.transform = m_transform;
        return op;
    }

    QPen m_pen;
    QBrush m_brush;
    bool m_antialiased = false;
    QTransform m_transform;
};

} // namespace

RecordingDevice::RecordingDevice()
    : m_engine(std::make_unique<RecordingEngine>())
{
}

RecordingDevice::~RecordingDevice() = default;

QPaintEngine* RecordingDevice::paintEngine() const
{
    // The same engine for the device's whole life, so calls of successive painters add up until
    // clear().
    return m_engine.get();
}

const std::vector<DrawOp>& RecordingDevice::ops() const
{
    // The cast holds because the constructor puts nothing but a RecordingEngine into m_engine. The
    // reference follows later painting and ends with the device.
    return static_cast<RecordingEngine*>(m_engine.get())->ops;
}

std::vector<DrawOp> RecordingDevice::ops(DrawOp::Kind kind) const
{
    return opsOfKind(ops(), kind);
}

void RecordingDevice::clear()
{
    // Drops the calls only; the engine's remembered pen, brush and transform stay.
    static_cast<RecordingEngine*>(m_engine.get())->ops.clear();
}

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
    case PdmHeight:
        return 2000;
    case PdmWidthMM:
    case PdmHeightMM:
        // Matches the pixel size at 96 dpi: 2000 / 96 * 25.4 is about 529 mm.
        return 529;
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt expects the ratio multiplied by its fixed scale factor here; this stands for a ratio
        // of 1.
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}

std::vector<DrawOp> opsOfKind(const std::vector<DrawOp>& ops, DrawOp::Kind kind)
{
    std::vector<DrawOp> result;
    for (const DrawOp& op : ops) {
        if (op.kind == kind)
            result.push_back(op);
    }
    return result;
}

std::vector<DrawOp> recordPaint(Tarvik::ShapeEntity* entity, double lod)
{
    RecordingDevice device;
    QPainter painter(&device);
    // Scaled but not translated: recorded coordinates stay in item units and lod shows in each
    // call's transform.
    painter.scale(lod, lod);
    entity->paint(&painter);
    painter.end();
    // Returned by value, as the device and its list end with this function.
    return device.ops();
}

std::vector<DrawOp> recordPaint(QGraphicsItem* item, double lod)
{
    RecordingDevice device;
    QPainter painter(&device);
    painter.scale(lod, lod);
    QStyleOptionGraphicsItem option;
    option.exposedRect = item->boundingRect();
    item->paint(&painter, &option, nullptr);
    painter.end();
    return device.ops();
}

} // namespace GraphicsTest
