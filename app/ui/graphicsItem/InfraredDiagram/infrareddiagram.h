// The widget that shows one analysis picture with its rules: it owns a DiagramScene in an
// InfraredDiagramGraphicsView, fits the picture into the view, zooms it with Control and
// the wheel within fixed limits of the fitted size, rotates it, shows a hover hint beside
// the cursor and forwards the scene's rule signals. GUI thread only.
#pragma once

#include <QGraphicsView>
#include <QList>
#include <QUrl>
#include <QWidget>

#include <functional>

class QGridLayout;
class QMenu;

namespace Tarvik {

class DiagramScene;
class MeasureItem;
class SuperPositionPseudoBarItem;
class TextItem;

// The view of the widget; without a picture it paints the drop hint.
class InfraredDiagramGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit InfraredDiagramGraphicsView(QWidget* parent = nullptr);

    bool hasImage() const;
    void setHasImage(bool hasImage);
    // The video window's wording of the hint.
    void setShowDragHint(bool show);
    // The live camera's device hint with its own picture.
    void setShowDeviceHint(bool show);
    // The hint text shown now.
    QString hintText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_hasImage = false;
    bool m_showDragHint = false;
    bool m_showDeviceHint = false;
};

class InfraredDiagram : public QWidget
{
    Q_OBJECT
public:
    // The hint text of the point under the cursor (picture coordinates) and the rule item
    // there (or null); an empty text hides the hint.
    using HoverTextProvider = std::function<QString(const QPointF&, MeasureItem*)>;
    // Where the cursor is to jump for the point (a null point: nowhere).
    using CursorPointProvider = std::function<QPointF(const QPointF&, MeasureItem*)>;

    explicit InfraredDiagram(QWidget* parent = nullptr);
    // Destroys the scene with its picture and items.
    ~InfraredDiagram() override;

    DiagramScene* scene() const;
    InfraredDiagramGraphicsView* graphicsView() const;
    TextItem* hintLabel() const;

    // Scroll bars as needed with a picture, off without one; the fit follows on the event
    // loop, once per burst of pictures for this widget.
    void setImage(const QImage& image);
    void fitPicture();
    void fitAfterResize();
    void rotateAndFit(float degrees);
    void setRotation(float degrees);
    float rotation() const;
    // The zoom relative to the fitted size.
    void setZoom(double factor);
    double zoom() const;
    void setWorkMode(int mode);
    void setDrawTool(int tool);

    double currentScale() const { return m_currentScale; }
    double baseScale() const { return m_baseScale; }
    double maxZoom() const { return m_maxZoom; }
    double minZoom() const { return m_minZoom; }
    double zoomStep() const { return m_zoomStep; }
    bool dragLocked() const { return m_dragLocked; }
    void setDragLocked(bool locked);

    // Forwarders to the scene.
    bool addMeasureItem(MeasureItem* item);
    bool addAritItem(MeasureItem* item);
    void removeMeasureItem(QGraphicsItem* item);
    void clearMeasureItems();
    void clearAritItems();
    void resetScene();
    QList<MeasureItem*> measureItems() const;
    QList<MeasureItem*> selectedMeasureItems() const;
    bool setFeaturePoint(int index, const QVariant& value, const QString& text);
    QImage renderPreviewImage();
    QImage renderImage(const QSize& size);
    bool addSuperpositionLogo(QGraphicsItem* item);
    bool addSuperpositionPseudoBar(SuperPositionPseudoBarItem* item);
    bool addOverlayItem(QGraphicsItem* item);
    void setForegroundTexts(const QString& first, const QString& second);
    QString foregroundText() const;
    void setForegroundTextVisible(bool visible);
    void setDropSuffixes(const QStringList& suffixes);
    void clearSelection();
    void setRulePenColor(const QColor& color);
    QColor rulePenColor() const;
    void setRuleContextMenu(QMenu* menu);
    void setAritContextMenu(QMenu* menu);
    void setContextMenu(QMenu* menu);
    void setHoverTextProvider(HoverTextProvider provider);
    void setCursorPointProvider(CursorPointProvider provider);
    void setBackgroundBrush(const QBrush& brush);
    QBrush backgroundBrush() const;

    // The hint beside the cursor at a viewport point.
    void updateHoverHint(const QPoint& viewportPoint);

signals:
    void signalItemInserted(Tarvik::MeasureItem* item);
    void signalItemInserted(QList<Tarvik::MeasureItem*> itemQList);
    void signalItemPositionChange(Tarvik::MeasureItem* item);
    void signalItemStayedNewPosition(Tarvik::MeasureItem* item);
    void signalItemNodeEndEdit(Tarvik::MeasureItem* item);
    void signalItemSelectionChange();
    void signalItemDeleted(const QList<int>& ids);
    void signalAritItemDeleted(const int id);
    void signalFileDragInDiagram(QList<QUrl>& files);
    void signalWindowSizeChange();
    void signalScaleChanged(double zoom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The Control-wheel zoom; false when the event is not for zooming.
    bool zoomByWheel(QWheelEvent* event);
    void fitPictureItem();
    void reportFitted();
    MeasureItem* ruleItemAt(const QPoint& viewportPoint) const;

    QGridLayout* m_gridLayout = nullptr;
    InfraredDiagramGraphicsView* m_view = nullptr;
    DiagramScene* m_scene = nullptr;
    QObject* m_wheelFilter = nullptr;
    TextItem* m_hintLabel = nullptr;
    HoverTextProvider m_hoverTextProvider;
    CursorPointProvider m_cursorPointProvider;
    double m_currentScale = 1.0;
    double m_baseScale = 1.0;
    double m_maxZoom = 2.0;
    double m_minZoom = 0.5;
    double m_zoomStep = 1.1;
    bool m_dragLocked = false;
};

} // namespace Tarvik
