// Shape entities: the geometry and painter that every item of the graphics family owns.
// The item's bounding rectangle, shape and paint are its entity's. Entities paint in item
// coordinates; rule outlines keep the same width on screen at every zoom (widths in view
// pixels divided by the painter's level of detail) and carry a white outline so they stay
// visible on any picture. GUI thread only.
#pragma once

#include "tasks/taskhandle.h"

#include <QImage>
#include <QObject>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>

#include <atomic>
#include <memory>

class CommonFreeCache;
class QGraphicsItem;
class QPainter;

namespace Tarvik {

class GraphicsItem;

class ShapeEntity
{
public:
    ShapeEntity();
    virtual ~ShapeEntity();
    ShapeEntity(const ShapeEntity&) = delete;
    ShapeEntity& operator=(const ShapeEntity&) = delete;

    // Bounding rectangle of the points.
    virtual QRectF rect() const;
    // For hit tests and selection: the bounding rectangle.
    virtual QPainterPath shape() const;
    // rect() grown by 8 pen widths on every side.
    virtual QRectF boundingRect() const;
    virtual void paint(QPainter* painter) = 0;

    QPen pen() const;
    // Announces a geometry change to the owner when the width changes by more than 1e-6.
    void setPen(const QPen& pen);
    void setPenWidth(double width);
    QPolygonF polygon() const;

    GraphicsItem* owner() const;
    void setOwner(GraphicsItem* owner);

    // Set by the owner while it is hovered or selected (point rules, nodes).
    bool highlighted = false;
    // The geometry in item coordinates; the owner reads and replaces it directly.
    QPolygonF points;
    // Dash pattern 3, 4 on the strokes of lines and rectangles.
    bool dashed = false;

private:
    QPen m_pen;
    GraphicsItem* m_owner = nullptr;
};

// Registers the pictures of the item family (done by the painters that use them).
void ensureGraphicsItemResources();

// Helpers of the painters.
namespace ShapePaint {
// The painter's level of detail (1 at 100 % zoom).
double levelOfDetail(const QPainter* painter);
// A solid pen of the colour and width with square cap and bevel join.
QPen strokePen(const QColor& color, double width);
} // namespace ShapePaint

// Two points: the top-left and the bottom-right corner of a rectangle.
class RectAreaEntity : public ShapeEntity
{
public:
    void setRect(const QRectF& rect);
};

class LineEntity : public ShapeEntity
{
public:
    QPainterPath shape() const override;
    void paint(QPainter* painter) override;

    // Marks the point of the line nearest to the position (item coordinates): the position
    // itself on the segment, else the foot of the perpendicular on the extended line; the
    // first point for a line without length.
    void setHoverPoint(const QPointF& position);
    void clearHoverPoint() { m_hoverValid = false; }
    bool hoverValid() const { return m_hoverValid; }
    QPointF hoverPoint() const { return m_hoverPoint; }

private:
    bool m_hoverValid = false;
    QPointF m_hoverPoint;
};

class PolyLineEntity : public ShapeEntity
{
public:
    QPainterPath shape() const override;
    void paint(QPainter* painter) override;

    // The nearest foot of a perpendicular over all segments, only within distance 10.
    void setHoverPoint(const QPointF& position);
    void clearHoverPoint() { m_hoverValid = false; }
    bool hoverValid() const { return m_hoverValid; }
    QPointF hoverPoint() const { return m_hoverPoint; }

private:
    bool m_hoverValid = false;
    QPointF m_hoverPoint;
};

class RectEntity : public RectAreaEntity
{
public:
    QPainterPath shape() const override;
    void paint(QPainter* painter) override;
};

// The rectangle rule: the rectangle with a white outline inside it.
class RectEntityAnalyzer : public RectEntity
{
public:
    void paint(QPainter* painter) override;
};

class EggEntity : public RectAreaEntity
{
public:
    QPainterPath shape() const override;
    void paint(QPainter* painter) override;
};

class PolygonEntity : public ShapeEntity
{
public:
    QPainterPath shape() const override;
    void paint(QPainter* painter) override;
};

// The resize handle, drawn around its own origin.
class NodeEntity : public ShapeEntity
{
public:
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter) override;

    // 1: framed handle of the rule items; 0: the plain filled square of report cells.
    int nodeStyle = 1;

    // Sides of the inner square and of the frame for the current pen width.
    double innerSide() const;
    double frameSide() const;
};

// The cross-hair marker of a point rule (kind 0) or a feature point (kind 1), the same size
// on screen at every zoom, boxed while highlighted, with a white outline.
class PointEntity : public ShapeEntity
{
public:
    explicit PointEntity(int kind);

    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter) override;

    int kind() const { return m_kind; }
    // The level of detail the marker is drawn with: the painter's, or the fixed one of a
    // display-only rule (2) or of a feature point in a report cell (0.6).
    double markerLevelOfDetail(const QPainter* painter) const;

private:
    void paintOutline(QPainter* painter, double p, double b) const;

    int m_kind;
};

// The maximum marker: a triangle hanging below the point, 13 view pixels high.
class PositiveTriangleEntity : public ShapeEntity
{
public:
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter) override;
};

// The minimum marker: a triangle standing above the point.
class InvertedTriangleEntity : public ShapeEntity
{
public:
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter) override;
};

// The insertion mark of the report's prompt cell.
class PromptEntity : public RectAreaEntity
{
public:
    QPainterPath shape() const override;
    void paint(QPainter* painter) override;
};

// The line-break symbol of the report's line-break cell, stretched into the rectangle.
class lineBreakEntity : public RectAreaEntity
{
public:
    QPainterPath shape() const override;
    void paint(QPainter* painter) override;
};

// ---- picture entities ----

class OutputPixmap;

// The default picture of cells without a picture.
extern const char* const kDefaultPicturePath;

// A picture scaled to the rectangle (ignoring the aspect ratio), rescaled only when the
// rectangle's whole-number size changes.
class PixmapEntity : public RectAreaEntity
{
public:
    QPainterPath shape() const override;
    void paint(QPainter* painter) override;

    // Takes the source; the scaled copy is made again at the next paint.
    void setPixmap(const QPixmap& pixmap);
    QPixmap pixmap() const;
    const QPixmap& scaledPixmap() const;

protected:
    // Brings the scaled copy to the rectangle's whole-number size; false without source.
    bool updateScaledPixmap();

    QPixmap m_source;
    QPixmap m_scaled;
};

// The palette bar of a report cell between its upper and lower temperature texts.
class PseudoColorEntity : public PixmapEntity
{
public:
    void paint(QPainter* painter) override;
    // No pictures, no texts.
    void clear();

    QString upperText;
    QString lowerText;
};

// The picture its owner supplies at the cell's size, or a grey placeholder.
class UseOutputPixmapEntity : public RectAreaEntity
{
public:
    explicit UseOutputPixmapEntity(OutputPixmap* source);

    QPainterPath shape() const override;
    void paint(QPainter* painter) override;
    virtual QPixmap pixmap() const;
    virtual QPixmap exportPixmap() const;

protected:
    OutputPixmap* m_source;
};

// The page-list thumbnail of a content page: a white page with the picture and text lines.
class ContentPageOutputPixmapEntity : public UseOutputPixmapEntity
{
public:
    explicit ContentPageOutputPixmapEntity(OutputPixmap* source);
    void paint(QPainter* painter) override;
};

// ---- cached picture entities ----

class PixmapWithCacheEntity;

// Receives the smooth rescales of an entity back on the GUI thread.
class PixmapEntityScaledPixmapHelper : public QObject
{
    Q_OBJECT
public:
    explicit PixmapEntityScaledPixmapHelper(PixmapWithCacheEntity* entity);

    PixmapWithCacheEntity* entity() const;
    // Cleared by the entity's destructor: results arriving later are ignored.
    void setEntity(PixmapWithCacheEntity* entity);
    // Scales the picture smoothly to the size on the background task group; the result
    // comes back to onScaledPixmapFinished. Dropped without a running task group.
    void startScale(const QImage& source, const QSize& size);

    // Observation for tests: rescales started, and results stored into the cache.
    static int startedRescales();
    static int storedResults();

public slots:
    void onScaledPixmapFinished(const QImage& result, const QSize& size);

private:
    PixmapWithCacheEntity* m_entity;
};

// Carries one finished rescale from the worker to the helper (queued).
class ScaledPixmapFinishedSignalSender : public QObject
{
    Q_OBJECT
public:
    ScaledPixmapFinishedSignalSender() = default;
    // Reads the worker's mark, so that the deletion on the GUI thread is ordered after the
    // worker's last use also for ThreadSanitizer (the toolkit's own queue is not visible to
    // it).
    ~ScaledPixmapFinishedSignalSender() override;
    // The worker is done with the sender.
    void markFinished();

signals:
    void signalScalePixmapFinished(const QImage& result, const QSize& size);

private:
    std::atomic<bool> m_finished{false};
};

// A picture from its source, kept scaled to the cell PNG-encoded in the application's
// picture cache: painted at once with a fast rescale, refined by a smooth rescale on the
// background task group (one for a burst of paints, for the entity painted last).
class PixmapWithCacheEntity : public RectAreaEntity
{
public:
    explicit PixmapWithCacheEntity(OutputPixmap* source);
    // Removes the cache entry; later results and requests do nothing.
    ~PixmapWithCacheEntity() override;

    QPainterPath shape() const override;
    void paint(QPainter* painter) override;

    // The source's full-size picture.
    virtual QPixmap pixmap() const;
    // The picture for output documents: the source's, else the default picture.
    virtual QPixmap exportPixmap() const;
    virtual QString defaultPicturePath() const;

    // The cached picture, else the source's full-size one.
    QPixmap cachedPixmap() const;
    // Stores the picture under the cache key (a new entry when there is none); the key.
    int storePixmap(const QPixmap& pixmap);
    bool replaceCachedPixmap(const QPixmap& pixmap);
    bool hasCachedPixmap() const;
    bool dropCachedPixmap();
    int cacheKey() const;
    void setCacheKey(int key);

    PixmapEntityScaledPixmapHelper* helper() const;
    // The picture cache (the application's second free cache); null without application.
    static CommonFreeCache* pictureCache();
    // The key under which every entity's smooth rescale requests are coalesced.
    static const char* const kSmoothRescaleKey;

protected:
    OutputPixmap* m_source;

private:
    void requestSmoothRescale(const QSize& size);
    void runSmoothRescale(const QSize& size);
    // The picture just stored, kept decoded in the toolkit's bounded pixmap cache (shared by
    // all cells) so that repaints need not decode the PNG again.
    void rememberDecoded(const QPixmap& pixmap);
    void forgetDecoded();

    Quillon::Wire m_wire;
    PixmapEntityScaledPixmapHelper* m_helper;
    int m_cacheKey = 0;
    QString m_decodedKey;
};

// The radiometric picture cell: grey placeholder, the picture, the chief badge of the page
// and the cell's number.
class RadioMetricItemEntity : public PixmapWithCacheEntity
{
public:
    explicit RadioMetricItemEntity(OutputPixmap* source);

    QPainterPath shape() const override;
    void paint(QPainter* painter) override;
    QString defaultPicturePath() const override;

    int number() const;
    void setNumber(int number);
    bool showNumber() const;
    void setShowNumber(bool show);
    // Where the chief badge goes in a cell of this rectangle; empty when it does not fit.
    static QRect badgeRect(const QRectF& rect);

private:
    int m_number = 0;
    bool m_showNumber = false;
};

// The picture cell: white behind a loaded picture, grey behind the placeholder.
class PictureItemEntity : public PixmapWithCacheEntity
{
public:
    explicit PictureItemEntity(OutputPixmap* source);
    QPainterPath shape() const override;
    void paint(QPainter* painter) override;
};

// The logo cell: white when the report's shared logo file exists, grey otherwise.
class LogoItemEntity : public PixmapWithCacheEntity
{
public:
    explicit LogoItemEntity(OutputPixmap* source);
    QPainterPath shape() const override;
    void paint(QPainter* painter) override;
};

} // namespace Tarvik
