// The scene of an analysis picture: the picture item and, as its children, the rule items,
// the temperature-difference lines, three feature points and the overlay texts. It reports
// inserted, deleted, moved and selected rule items, accepts dropped picture files, renders
// the picture with its items, and carries the drawing tools and the delete mode.
// GUI thread only.
#pragma once

#include "app/ui/graphicsItem/graphicsscene.h"

#include <QColor>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVector>

#include <map>
#include <set>

class QGraphicsPixmapItem;
class QImage;
class QMenu;

namespace Tarvik {

class FeaturePointItem;
class ForegroundTextItem;
class MeasureItem;
class SuperPositionPseudoBarItem;

class DiagramScene : public GraphicsScene
{
    Q_OBJECT
public:
    enum WorkMode { NormalMode = 0, DeleteMode = 1, DrawingMode = 2 };
    enum DrawingTool { PointTool = 1, LineTool, RectTool, CircleTool, EllipseTool, PolygonTool, PolyLineTool };

    explicit DiagramScene(QObject* parent = nullptr);
    ~DiagramScene() override;

    // Creates the picture item on first use (z -2, smooth transformation) and shows the image.
    void setImage(const QImage& image);
    QGraphicsPixmapItem* pictureItem() const;

    // Index 0..2, a point inside the picture; an invalid value hides the point. A point with
    // a negative coordinate shows the marker where it was.
    bool setFeaturePoint(int index, const QVariant& value, const QString& text);
    FeaturePointItem* featurePoint(int index) const;
    void setForegroundTexts(const QString& first, const QString& second);
    QString foregroundText() const;
    QString foregroundHtml() const;
    void setForegroundTextVisible(bool visible);
    // 0 the first, 1 the second foreground text (null before the first use).
    ForegroundTextItem* foregroundTextItem(int which) const;
    void setCornerText(const QString& html);
    void setCornerTextVisible(bool visible);
    ForegroundTextItem* cornerTextItem() const;

    void setRulePenColor(const QColor& color);
    QColor rulePenColor() const;
    void setRuleContextMenu(QMenu* menu);
    void setAritContextMenu(QMenu* menu);
    void setContextMenu(QMenu* menu);
    void setDropSuffixes(const QStringList& suffixes);
    QStringList dropSuffixes() const;
    // Cancels a half-drawn shape.
    void setWorkMode(int mode);
    int workMode() const;
    void setDrawingTool(int tool);
    int drawingTool() const;

    // The first of a burst is reported at once, the others together 500 ms later. False
    // when a receiver refused the item: it is taken out and deleted on the next turn.
    bool addMeasureItem(MeasureItem* item);
    // A temperature-difference line (a line rule): dashed, fixed, not reported.
    bool addAritItem(MeasureItem* item);
    QList<MeasureItem*> measureItems() const;
    MeasureItem* measureItemById(int id) const;
    QList<MeasureItem*> selectedMeasureItems() const;
    QList<int> selectedRuleIds() const;
    // The rule item itself, or the rule item of a handle; null otherwise.
    static MeasureItem* ruleItemOf(QGraphicsItem* item);
    void removeMeasureItem(QGraphicsItem* item);
    void deleteItems(const QList<QGraphicsItem*>& items);
    void clearMeasureItems();
    void clearAritItems();
    void resetScene();

    // Every item of the family gets a pen 2 view pixels wide.
    void updateItemPenWidths();
    // The rules get pens 2 view pixels wide; labels and the overlay are placed again.
    void onViewResized() override;
    // The foreground texts (the value table and its unit box) where they cover no rule outline,
    // handle, label or marker: the visible top-left corner of the (rotated) picture when it is
    // free, else the first free one of the other corners, else a free place along the
    // picture's edges, else beside the picture where the view shows room for them, else made
    // smaller (down to half their size) at the first free place; when none is free, where they
    // cover least.
    void updateOverlayLayout();
    // Areas (scene coordinates) that something drawn over the rendered picture will take (the
    // watermark, palette bar and parameter box of a saved picture): the foreground texts keep
    // clear of them as of the rules.
    void setReservedAreas(const QVector<QRectF>& areas);
    // What the foreground texts cover (scene coordinates, as drawn): empty when hidden.
    QRectF foregroundTextsRect() const;
    // The pixel size of the labels of this scene's rules and feature points; 0 (the default)
    // for the labels' own size on the screen. A picture rendered for a file sets it to its
    // overlay's size, so labels on a small picture are as small as its value table.
    void setLabelPixelSize(int pixels);
    int labelPixelSize() const;
    // After a zoom: overlays, rule labels and feature-point labels placed again.
    void relayoutForZoom();

    void setImageRotation(float degrees);
    float imageRotation() const;
    void fitSceneRect(float degrees, int width, int height);

    // The picture with its items at the 800 x 600 preview scale, returned at the picture's
    // size; null without picture or for an empty picture.
    QImage renderPreviewImage();
    // The size the preview renders at for a picture size (empty for an empty size).
    static QSize previewRenderSize(const QSize& pictureSize);
    QImage renderImage(const QSize& size);

    void addSuperpositionLogo(QGraphicsItem* item);
    void addSuperpositionPseudoBar(SuperPositionPseudoBarItem* item);
    void addOverlayItem(QGraphicsItem* item);

    // Drawing tools and delete mode.
    QPen drawingPen() const;
    QGraphicsItem* rubberItem() const;
    QGraphicsItem* createRubberItem(int tool, const QPointF& point, const QPen& pen);
    void updateRubberItem(QGraphicsItem* rubber, const QPointF& press, const QPointF& current, int tool);
    MeasureItem* convertRubberItemToRule(QGraphicsItem* rubber);
    void cancelRubberItem();
    int rubberPointCount() const;
    QPointF clampToPicture(const QPointF& scenePoint) const;
    void pickAt(const QPointF& scenePoint);
    void deletePickedRule(MeasureItem* rule);
    bool isDrawingPolyline() const;

signals:
    void signalItemInserted(Tarvik::MeasureItem* item);
    void signalItemInserted(QList<Tarvik::MeasureItem*> itemQList);
    void signalItemSelectionChange();
    void signalItemDeleted(QList<int> itemId);
    void signalAritItemDeleted(const int id);
    void signalItemNodeBeginEdit(Tarvik::MeasureItem* item);
    void signalItemNodeEndEdit(Tarvik::MeasureItem* item);
    // Emitted on the scene by a bound rule item after it moved.
    void signalItemPositionChange(Tarvik::MeasureItem* item);
    void signalItemStayedNewPosition(Tarvik::MeasureItem* item);
    void signalFileDragInDiagramScence(QList<QUrl>& lstFiles);

public slots:
    void onSceneSelectionChanged();
    void onItemPositionChange(Tarvik::MeasureItem* item);
    void onStayedTimerOut();
    void onInsertTimerOut();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize pictureSize() const;
    // The margin of the overlays: the shorter picture side / 64.
    int overlayMargin() const;
    // Takes a refused item out of the scene and deletes it on the next turn of the loop.
    void discardLater(MeasureItem* item);
    // Drops a rule item that is about to be deleted from the moved and pending lists.
    void forget(MeasureItem* item);
    void placeForegroundTexts();

    QMenu* m_ruleContextMenu = nullptr;
    QMenu* m_aritContextMenu = nullptr;
    QMenu* m_contextMenu = nullptr;
    int m_rightReleaseCount = 0;
    // A right press that polygon drawing will not consume, until its release.
    bool m_rightPressOpen = false;
    QGraphicsPixmapItem* m_pictureItem = nullptr;
    ForegroundTextItem* m_foregroundText = nullptr;
    ForegroundTextItem* m_secondForegroundText = nullptr;
    ForegroundTextItem* m_cornerText = nullptr;
    std::map<int, FeaturePointItem*> m_featurePoints;
    int m_workMode = NormalMode;
    int m_drawingTool = PointTool;
    QColor m_penColor = Qt::black;
    QGraphicsItem* m_rubberItem = nullptr;
    std::set<MeasureItem*> m_selectedItems;
    std::set<MeasureItem*> m_movedItems;
    QTimer m_stayTimer;
    QPointF m_pressPoint;
    QStringList m_dropSuffixes{QStringLiteral("jpeg"), QStringLiteral("jpg")};
    int m_overlayMarginDivisor = 64;
    QVector<QRectF> m_reservedAreas;
    int m_labelPixelSize = 0;
    int m_cornerMarginDivisor = 256;
    double m_cornerRadius = 2.0;
    double m_cornerOpacity = 0.4;
    QList<MeasureItem*> m_pendingItems;
    QTimer m_insertTimer;
    // Refused items waiting for their deferred deletion.
    QList<MeasureItem*> m_discarded;
};

} // namespace Tarvik
