/*
 * Shows one picture scene in a view and keeps its scale, hover hint and outgoing signals in step.
 * setImage swaps the picture at once but posts the fit to the event loop; the fit stores the base
 * scale that setZoom, zoom and the Control-wheel zoom measure against. Mouse and wheel events of
 * the viewport pass through eventFilter, which zooms, places the hint and may move the cursor.
 * After a change of scale the scene has to lay out its labels again, because they are sized in
 * view pixels. The remaining methods hand their arguments to the scene or the view.
 */
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"

#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "app/ui/graphicsItem/InfraredDiagram/superpositionitems.h"
#include "core/posting/posting.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsPixmapItem>
#include <QGridLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace Tarvik {

namespace {

// Stacking height of the hover hint in the scene; an item with a higher z value would cover it.
constexpr double kHintZ = 10000001;

} // namespace

// ---- view ----

InfraredDiagramGraphicsView::InfraredDiagramGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
}

bool InfraredDiagramGraphicsView::hasImage() const
{
    return m_hasImage;
}

// The repaint is needed because paintEvent decides by this flag whether the hint is drawn over the
// empty view.
void InfraredDiagramGraphicsView::setHasImage(bool hasImage)
{
    m_hasImage = hasImage;
    viewport()->update();
}

void InfraredDiagramGraphicsView::setShowDragHint(bool show)
{
    m_showDragHint = show;
    viewport()->update();
}

void InfraredDiagramGraphicsView::setShowDeviceHint(bool show)
{
    m_showDeviceHint = show;
    viewport()->update();
}

// The device hint is tested last, so it wins when both hints are switched on. Without a
// translation for the key, translate returns the key itself and that is what gets painted.
QString InfraredDiagramGraphicsView::hintText() const
{
    const char* key = "YouCanDirectlyDragAnNiLRzBAm";
    if (m_showDragHint)
        key = "You can drag and droName";
    if (m_showDeviceHint)
        key = "ClickDeviceontheMsg";
    return QCoreApplication::translate("Tarvik::InfraredDiagramGraphicsView", key);
}

// The base class paints the scene first, so the hint lies on top of it. The painter has to open on
// the viewport, since a scroll area draws its content there and not on the view widget.
void InfraredDiagramGraphicsView::paintEvent(QPaintEvent* event)
{
    QGraphicsView::paintEvent(event);
    if (m_hasImage)
        return;
    // Runs before the SVG below is opened from its resource path.
    ensureInfraredDiagramResources();
    const int w = width();
    const int h = height();
    const QPoint topLeft((w - 64) / 2, (h - 64) / 2);
    const QRect picture = m_showDeviceHint ? QRect(topLeft, QSize(71, 90)) : QRect(topLeft, QSize(104, 104));
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QSvgRenderer svg(QString::fromLatin1(m_showDeviceHint ? ":/Editor/Default/Images/Default/empty_state.svg"
                                                          : ":/Editor/Default/Images/Default/default_upload2.svg"));
    svg.render(&painter, QRectF(picture));

    QFont font;
    font.setPointSize(12);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 255));
    // Set after the SVG was rendered, so only the text is drawn at 40 percent.
    painter.setOpacity(0.4);
    const QString text = hintText();
    const QFontMetrics metrics(font);
    // Estimates the wrapped lines from the text width: a text 500 pixels wide in a view 200 wide
    // gives 2.5, rounded up to 3 lines. A view of width 0 counts as one line, which avoids the
    // division by zero.
    const int lines = w > 0 ? int(std::ceil(double(metrics.horizontalAdvance(text)) / w)) : 1;
    // The text box starts 10 pixels below the picture. QRect takes its second point as inclusive,
    // hence the 9: with 3 lines of 20 pixels the box is exactly 60 pixels high.
    const QRect area(QPoint(0, picture.bottom() + 10), QPoint(w - 1, picture.bottom() + 9 + lines * metrics.height()));
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, text);
}

// ---- widget ----

InfraredDiagram::InfraredDiagram(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("InfraredDiagramClass"));
    resize(708, 580);
    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(6);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_view = new InfraredDiagramGraphicsView(this);
    m_view->setObjectName(QStringLiteral("graphicsView"));
    m_view->setMouseTracking(true);
    m_view->setStyleSheet(QString());
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setFrameShadow(QFrame::Plain);
    m_view->setLineWidth(0);
    // No picture yet: no scroll bars until setImage brings one.
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    m_view->setCacheMode(QGraphicsView::CacheBackground);
    m_view->setResizeAnchor(QGraphicsView::AnchorUnderMouse);
    m_gridLayout->addWidget(m_view, 0, 0);
    setWindowTitle(QCoreApplication::translate("InfraredDiagramClass", "InfraredDiagram"));

    // Created without a parent, so the destructor has to delete it.
    m_scene = new DiagramScene;
    m_wheelFilter = new WheelEventFilter(this);
    m_view->setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_view->setFocusPolicy(Qt::NoFocus);
    m_scene->setView(m_view);
    m_view->viewport()->installEventFilter(m_wheelFilter);
    // Qt asks the filter installed last first. With the two calls swapped, m_wheelFilter would
    // swallow wheel events before eventFilter could zoom.
    m_view->viewport()->installEventFilter(this);
    m_view->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Gives the empty scene a size; setImage replaces it with the size of the picture.
    m_scene->setSceneRect(0, 0, 1280, 960);

    // The label gets no parent item and belongs to the scene once added, so it goes when the scene
    // is deleted. It is also part of what the scene contains, and stays hidden until
    // updateHoverHint has a text.
    m_hintLabel = new TextItem(Qt::white, nullptr);
    m_scene->addItem(m_hintLabel);
    m_hintLabel->setZValue(kHintZ);
    m_hintLabel->hide();

    // Scene signals are connected straight to the signals of this widget, so users need not know
    // the scene. This signal is overloaded for one item and for a list, and qOverload picks the
    // matching pair.
    connect(m_scene, qOverload<MeasureItem*>(&DiagramScene::signalItemInserted), this,
            qOverload<MeasureItem*>(&InfraredDiagram::signalItemInserted));
    connect(m_scene, qOverload<QList<MeasureItem*>>(&DiagramScene::signalItemInserted), this,
            qOverload<QList<MeasureItem*>>(&InfraredDiagram::signalItemInserted));
    connect(m_scene, &DiagramScene::signalItemPositionChange, this, &InfraredDiagram::signalItemPositionChange);
    connect(m_scene, &DiagramScene::signalItemNodeEndEdit, this, &InfraredDiagram::signalItemNodeEndEdit);
    connect(m_scene, &DiagramScene::signalItemSelectionChange, this, &InfraredDiagram::signalItemSelectionChange);
    connect(m_scene, &DiagramScene::signalItemDeleted, this, &InfraredDiagram::signalItemDeleted);
    connect(m_scene, &DiagramScene::signalAritItemDeleted, this, &InfraredDiagram::signalAritItemDeleted);
    connect(m_scene, &DiagramScene::signalItemStayedNewPosition, this, &InfraredDiagram::signalItemStayedNewPosition);
    // The file list travels as a non-const reference, which a queued connection cannot carry;
    // receivers have to be connected directly.
    connect(m_scene, &DiagramScene::signalFileDragInDiagramScence, this, &InfraredDiagram::signalFileDragInDiagram);

    m_view->setDragMode(QGraphicsView::NoDrag);
    m_view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    m_view->setResizeAnchor(QGraphicsView::AnchorUnderMouse);
}

InfraredDiagram::~InfraredDiagram()
{
    // The viewport outlives this object by a moment: no more events reach the filters.
    m_view->viewport()->removeEventFilter(this);
    m_view->viewport()->removeEventFilter(m_wheelFilter);
    // The view is a child widget and is destroyed only after this body, so it is detached before
    // its scene is deleted.
    m_view->setScene(nullptr);
    delete m_scene;
    m_scene = nullptr;
}

DiagramScene* InfraredDiagram::scene() const
{
    return m_scene;
}

InfraredDiagramGraphicsView* InfraredDiagram::graphicsView() const
{
    return m_view;
}

TextItem* InfraredDiagram::hintLabel() const
{
    return m_hintLabel;
}

void InfraredDiagram::setImage(const QImage& image)
{
    // A null image has size 0 x 0: the scene rectangle becomes empty, the scroll bars go off and
    // the view paints its hint again.
    m_scene->setSceneRect(0, 0, image.width(), image.height());
    const bool hasImage = image.width() > 0 || image.height() > 0;
    m_view->setHasImage(hasImage);
    const Qt::ScrollBarPolicy policy = hasImage ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    m_view->setHorizontalScrollBarPolicy(policy);
    m_view->setVerticalScrollBarPolicy(policy);
    // The picture item exists from here on at the latest, so the fit posted below finds it.
    m_scene->setImage(image);
    // One fit per burst of pictures of this widget: the key carries the widget's identity.
    QPointer<InfraredDiagram> self(this);
    execOnMainLatest(QStringLiteral("InfraredDiagram::setImage/%1").arg(quintptr(this)),
                     [self] {
                         if (self)
                             self->fitPicture();
                     },
                     true);
}

// Callers check that a picture item exists. The resulting scale becomes zoom 1.0: a picture 1280
// wide fitted into about 640 pixels gives a base scale near 0.5, and a later zoom of 2 means about
// 1.0 in the view. Aspect ratio is kept, so m11 stands for both axes.
void InfraredDiagram::fitPictureItem()
{
    QGraphicsPixmapItem* picture = m_scene->pictureItem();
    m_view->fitInView(picture, Qt::KeepAspectRatio);
    m_view->centerOn(picture);
    m_view->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_baseScale = m_view->transform().m11();
    m_currentScale = m_baseScale;
}

// Puts the scene's resize work on the next turn of the event loop, after the current fit and its
// signals are done. With the scene as context object the call is dropped when the scene is deleted
// first.
void InfraredDiagram::reportFitted()
{
    QPointer<DiagramScene> scene(m_scene);
    QTimer::singleShot(0, m_scene, [scene] {
        if (scene)
            scene->onViewResized();
    });
}

void InfraredDiagram::fitPicture()
{
    if (!m_scene->pictureItem())
        return;
    fitPictureItem();
    emit signalScaleChanged(1.0);
    emit signalWindowSizeChange();
    reportFitted();
}

// A resize discards the user's zoom: the picture is fitted again, hand dragging ends and the zoom
// is reported as 1.0. Labels are placed at once for the new scale, and the full update follows
// through reportFitted.
void InfraredDiagram::fitAfterResize()
{
    if (!m_scene->pictureItem())
        return;
    fitPictureItem();
    m_view->setDragMode(QGraphicsView::NoDrag);
    emit signalScaleChanged(1.0);
    m_scene->relayoutForZoom();
    emit signalWindowSizeChange();
    reportFitted();
}

void InfraredDiagram::rotateAndFit(float degrees)
{
    // The rotation comes before the fit because the fit measures the area the turned picture takes
    // in the scene. It is passed on even when there is no picture yet.
    m_scene->setImageRotation(degrees);
    if (!m_scene->pictureItem())
        return;
    fitPictureItem();
    m_view->setDragMode(QGraphicsView::NoDrag);
    emit signalScaleChanged(1.0);
}

void InfraredDiagram::setRotation(float degrees)
{
    m_scene->setImageRotation(degrees);
}

float InfraredDiagram::rotation() const
{
    return m_scene->imageRotation();
}

// Sets the zoom relative to the fitted size: factor 1.5 on a base scale of 0.5 gives 0.75. The
// factor is used as given; m_minZoom and m_maxZoom bound only the wheel. No signalScaleChanged is
// emitted, so a caller that shows the zoom has to update itself.
void InfraredDiagram::setZoom(double factor)
{
    // Hand dragging makes sense only when the picture is larger than its fitted size. The margin
    // of 0.01 keeps rounding errors around 1.0 from switching it on.
    m_view->setDragMode(factor - 1 > 0.01 && !m_dragLocked ? QGraphicsView::ScrollHandDrag
                                                            : QGraphicsView::NoDrag);
    const QTransform t = m_view->transform();
    const double scale = factor * m_baseScale;
    // Only the two scale entries are replaced; the other entries of the view's matrix are carried
    // over.
    m_view->setTransform(QTransform(scale, t.m12(), t.m13(), t.m21(), scale, t.m23(), t.m31(), t.m32(), t.m33()));
    m_currentScale = scale;
    m_scene->relayoutForZoom();
}

double InfraredDiagram::zoom() const
{
    // Read from the view itself rather than from m_currentScale. A base scale of 0 yields 1.0
    // instead of a division by zero.
    return m_baseScale != 0 ? m_view->transform().m11() / m_baseScale : 1.0;
}

void InfraredDiagram::setWorkMode(int mode)
{
    // Mode 0 is DiagramScene::NormalMode. In drawing and delete mode the hand stays off, whatever
    // the zoom.
    const bool hand = mode == 0 && zoom() - 1 > 0.01 && !m_dragLocked;
    m_view->setDragMode(hand ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
    m_scene->setWorkMode(mode);
}

void InfraredDiagram::setDrawTool(int tool)
{
    m_scene->setDrawingTool(tool);
}

void InfraredDiagram::setDragLocked(bool locked)
{
    // Only stored here: the drag mode of the view follows at the next setZoom, setWorkMode or
    // wheel zoom.
    m_dragLocked = locked;
}

// ---- forwarders ----

bool InfraredDiagram::addMeasureItem(MeasureItem* item)
{
    // On false a receiver refused the item and the scene deletes it on the next turn of the event
    // loop, so the caller must not keep the pointer.
    return m_scene->addMeasureItem(item);
}

bool InfraredDiagram::addAritItem(MeasureItem* item)
{
    return m_scene->addAritItem(item);
}

void InfraredDiagram::removeMeasureItem(QGraphicsItem* item)
{
    m_scene->removeMeasureItem(item);
}

void InfraredDiagram::clearMeasureItems()
{
    m_scene->clearMeasureItems();
}

void InfraredDiagram::clearAritItems()
{
    m_scene->clearAritItems();
}

void InfraredDiagram::resetScene()
{
    m_scene->resetScene();
}

QList<MeasureItem*> InfraredDiagram::measureItems() const
{
    return m_scene->measureItems();
}

QList<MeasureItem*> InfraredDiagram::selectedMeasureItems() const
{
    return m_scene->selectedMeasureItems();
}

bool InfraredDiagram::setFeaturePoint(int index, const QVariant& value, const QString& text)
{
    return m_scene->setFeaturePoint(index, value, text);
}

QImage InfraredDiagram::renderPreviewImage()
{
    return m_scene->renderPreviewImage();
}

QImage InfraredDiagram::renderImage(const QSize& size)
{
    return m_scene->renderImage(size);
}

bool InfraredDiagram::addSuperpositionLogo(QGraphicsItem* item)
{
    // The scene reports no result for the overlay items, so this method and the two after it
    // return true in every case.
    m_scene->addSuperpositionLogo(item);
    return true;
}

bool InfraredDiagram::addSuperpositionPseudoBar(SuperPositionPseudoBarItem* item)
{
    m_scene->addSuperpositionPseudoBar(item);
    return true;
}

bool InfraredDiagram::addOverlayItem(QGraphicsItem* item)
{
    m_scene->addOverlayItem(item);
    return true;
}

void InfraredDiagram::setForegroundTexts(const QString& first, const QString& second)
{
    // Texts that arrive before the first picture are dropped, not kept for later; they have to be
    // set again after setImage.
    if (m_scene->pictureItem())
        m_scene->setForegroundTexts(first, second);
}

QString InfraredDiagram::foregroundText() const
{
    return m_scene->foregroundText();
}

void InfraredDiagram::setForegroundTextVisible(bool visible)
{
    m_scene->setForegroundTextVisible(visible);
}

void InfraredDiagram::setDropSuffixes(const QStringList& suffixes)
{
    m_scene->setDropSuffixes(suffixes);
}

void InfraredDiagram::clearSelection()
{
    m_scene->clearSelection();
}

void InfraredDiagram::setRulePenColor(const QColor& color)
{
    m_scene->setRulePenColor(color);
}

QColor InfraredDiagram::rulePenColor() const
{
    return m_scene->rulePenColor();
}

void InfraredDiagram::setRuleContextMenu(QMenu* menu)
{
    m_scene->setRuleContextMenu(menu);
}

void InfraredDiagram::setAritContextMenu(QMenu* menu)
{
    m_scene->setAritContextMenu(menu);
}

void InfraredDiagram::setContextMenu(QMenu* menu)
{
    m_scene->setContextMenu(menu);
}

void InfraredDiagram::setHoverTextProvider(HoverTextProvider provider)
{
    // An empty function switches the hover text off, since updateHoverHint then finds no text and
    // hides the label.
    m_hoverTextProvider = std::move(provider);
}

void InfraredDiagram::setCursorPointProvider(CursorPointProvider provider)
{
    m_cursorPointProvider = std::move(provider);
}

void InfraredDiagram::setBackgroundBrush(const QBrush& brush)
{
    m_view->setBackgroundBrush(brush);
}

QBrush InfraredDiagram::backgroundBrush() const
{
    return m_view->backgroundBrush();
}

// ---- wheel, hover and resize ----

bool InfraredDiagram::zoomByWheel(QWheelEvent* event)
{
    // Control has to be the only modifier held; Control with Shift, for example, is not a zoom.
    if (!m_view->hasImage() || event->modifiers() != Qt::ControlModifier)
        return false;
    const int d = event->angleDelta().y();
    const double ratio = m_currentScale / m_baseScale;
    // Blocks only steps that lead further out of the range. A zoom of 3 set through setZoom can
    // still be wheeled back down, though not up.
    if (!((d > 0 && ratio > m_maxZoom) || (d < 0 && ratio < m_minZoom))) {
        double f = 1;
        if (d > 0) {
            f = m_zoomStep;
            // The last step is shortened to end on the limit: from zoom 1.95 a step of 1.1 would
            // reach 2.145, so f becomes 2 / 1.95, about 1.026. At exactly 2.0 the factor comes out
            // as 1 and nothing changes. The lower limit works the same way.
            if (m_currentScale * m_zoomStep > m_maxZoom * m_baseScale)
                f = m_maxZoom * m_baseScale / m_currentScale;
        } else {
            f = 1 / m_zoomStep;
            if (m_currentScale / m_zoomStep < m_minZoom * m_baseScale)
                f = m_minZoom * m_baseScale / m_currentScale;
        }
        m_view->scale(f, f);
        m_currentScale = m_view->transform().m11();
        if (m_currentScale / m_baseScale - 1 > 0.01) {
            m_view->setDragMode(m_dragLocked ? QGraphicsView::NoDrag : QGraphicsView::ScrollHandDrag);
        } else {
            // The toggle resets the view's cursor.
            m_view->setDragMode(QGraphicsView::NoDrag);
            if (!m_dragLocked)
                m_view->setDragMode(QGraphicsView::ScrollHandDrag);
            m_view->setDragMode(QGraphicsView::NoDrag);
        }
        // Rule pens are 2 view pixels wide, so their width in scene units depends on the scale and
        // has to be recomputed after the step.
        m_scene->updateItemPenWidths();
        m_scene->relayoutForZoom();
    }
    // Sent for a handled wheel event even when the limit left the scale as it was.
    emit signalScaleChanged(m_view->transform().m11() / m_baseScale);
    // The content under the cursor may have shifted with the zoom without any mouse move, so the
    // hint is evaluated again.
    updateHoverHint(event->position().toPoint());
    return true;
}

// Takes wheel events delivered to the widget itself; those over the viewport are zoomed in
// eventFilter. The base class ignores the event, so it goes on to the parent widget.
void InfraredDiagram::wheelEvent(QWheelEvent* event)
{
    zoomByWheel(event);
    QWidget::wheelEvent(event);
}

MeasureItem* InfraredDiagram::ruleItemAt(const QPoint& viewportPoint) const
{
    // The view lists the items from the topmost down, so the first rule found is the one the user
    // sees on top.
    const QList<QGraphicsItem*> under = m_view->items(viewportPoint);
    for (QGraphicsItem* item : under) {
        if (MeasureItem* rule = measureItemCast(item))
            return rule;
    }
    return nullptr;
}

void InfraredDiagram::updateHoverHint(const QPoint& viewportPoint)
{
    QGraphicsPixmapItem* picture = m_scene->pictureItem();
    // Mapping through the picture item undoes its position and rotation, so the provider gets
    // picture coordinates for a turned picture too.
    const QPointF inPicture = picture ? picture->mapFromScene(m_view->mapToScene(viewportPoint)) : QPointF();
    QString text;
    if (picture && picture->contains(inPicture) && m_hoverTextProvider)
        text = m_hoverTextProvider(inPicture, ruleItemAt(viewportPoint));
    if (text.isEmpty()) {
        m_hintLabel->hide();
        return;
    }
    m_hintLabel->setText(text, Qt::AlignVCenter);
    // From here on c is the left edge and vertical middle of the hint in view coordinates, taken
    // from the real cursor position; viewportPoint serves only to find what lies under it.
    QPointF c = m_view->mapFromGlobal(QCursor::pos());
    const QRectF bounds = m_hintLabel->boundingRect();
    const double w = bounds.width();
    const double h = bounds.height();
    const double viewWidth = m_view->width();
    const double viewHeight = m_view->height();
    // Over a point rule the pointer rests on its marker (it is drawn to the point's centre):
    // the value goes beside the marker, past its half size, not over it. Anywhere in the
    // marker's frame counts, not only on its cross: a selected point draws its frame wider
    // than the cross it is picked by, and the value started inside that frame.
    QRectF marker;
    for (const MeasureItem* rule : m_scene->measureItems()) {
        if (!rule || rule->type() != PointItemTypeId || !rule->isVisible())
            continue;
        // deviceTransform yields the frame as drawn on the viewport, also for items that ignore
        // the view's scale. The frame is then shifted into view coordinates, in which c is given.
        const QRectF shown = rule->deviceTransform(m_view->viewportTransform()).mapRect(rule->boundingRect());
        if (shown.contains(viewportPoint)) {
            marker = shown.translated(m_view->viewport()->mapTo(m_view, QPoint(0, 0)));
            break;
        }
    }
    const double gap = 3;
    if (!marker.isNull() && c.x() < marker.right() + gap)
        c.setX(marker.right() + gap);
    // Keeps 5 pixels to the lower edge, then to the upper one: in a view 580 high a hint of 20
    // gets its middle between 15 and 565. The upper edge is checked last and wins when the hint is
    // taller than the view.
    if (c.y() + h / 2 >= viewHeight - 5)
        c.setY(viewHeight - h / 2 - 5);
    if (c.y() - h / 2 < 5)
        c.setY(h / 2 + 5);
    // At the right edge the hint moves to the other side of the marker instead of sliding back
    // over it. With a marker from 650 to 670, a hint 60 wide and a view of 708, x = 673 would end
    // at 733, so x becomes 650 - 3 - 60 = 587.
    if (c.x() + w >= viewWidth - 5)
        c.setX(marker.isNull() ? viewWidth - w - 5 : marker.left() - gap - w);
    m_hintLabel->setPos(m_view->mapToScene(c.toPoint()));
    m_hintLabel->show();
}

// Watches without consuming: the base class call at the end returns false, so the view still
// handles its mouse events as usual.
bool InfraredDiagram::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel:
        // The wheel filter behind this one swallows the event, so the zoom runs here.
        zoomByWheel(static_cast<QWheelEvent*>(event));
        break;
    case QEvent::MouseMove: {
        QGraphicsPixmapItem* picture = m_scene->pictureItem();
        if (!picture)
            break;
        const QPoint at = static_cast<QMouseEvent*>(event)->pos();
        const QPointF s = m_view->mapToScene(at);
        if (picture->contains(picture->mapFromScene(s))) {
            MeasureItem* rule = ruleItemAt(at);
            updateHoverHint(at);
            if (m_cursorPointProvider) {
                // The answer is read as a scene point. Moving the cursor can bring another mouse
                // move here, so a provider should return a null point or the same place once the
                // cursor is where it belongs.
                const QPointF q = m_cursorPointProvider(s - picture->pos(), rule);
                if (!q.isNull())
                    QCursor::setPos(m_view->viewport()->mapToGlobal(m_view->mapFromScene(q)));
            }
        } else if (m_hoverTextProvider) {
            m_hintLabel->hide();
        }
        break;
    }
    // No further mouse moves arrive after the cursor has left, so the hint would stay visible
    // otherwise.
    case QEvent::Leave:
        m_hintLabel->hide();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void InfraredDiagram::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The fit waits for the next turn of the event loop, when this resize has been handled and the
    // view has its new size. With this widget as context the call is dropped if the widget is
    // destroyed before.
    QTimer::singleShot(0, this, &InfraredDiagram::fitAfterResize);
}

} // namespace Tarvik
