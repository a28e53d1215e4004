/*
 * Places the live picture in its view, at a fixed scale or fitted to the viewport. setBlankPicture
 * lays out the scene for a stream, and setImage then swaps frames without refitting them. Changes
 * of mode, angle or size move the view first and call updateScrollBars last, because the bars are
 * worked out from the view's transform and the picture's bounds in the scene.
 */
#include "app/ui/uvcAnalyze/uvcinfrareddiagram.h"

#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"

#include <QGraphicsPixmapItem>
#include <QScrollBar>
#include <QWheelEvent>

namespace Tarvik {

uvcInfraredDiagram::uvcInfraredDiagram(QWidget* parent) : InfraredDiagram(parent)
{
    m_scaleMode = ScaleFit;
    setDragLocked(true);
    updateScrollBars();
}

// The picture starts at (0, 0) and the square grows around it along the shorter side. For 640 x
// 480 the result is (0, -80, 640, 640): both centres lie at y = 240, so the picture after a
// quarter turn, 480 wide and 640 high, still fits.
QRect uvcInfraredDiagram::squareSceneRect(int width, int height)
{
    if (width > height)
        return QRect(0, -(width - height) / 2, width, width);
    if (height > width)
        return QRect(-(height - width) / 2, 0, height, height);
    return QRect(0, 0, width, height);
}

void uvcInfraredDiagram::setScaleMode(int mode)
{
    DiagramScene* s = scene();
    if (!s)
        return;
    InfraredDiagramGraphicsView* view = graphicsView();
    // scale() multiplies the current transform, so without the reset going from 400 % to 200 %
    // would give 800 %.
    view->resetTransform();
    switch (mode) {
    case Scale100:
        view->scale(1, 1);
        break;
    case Scale200:
        view->scale(2, 2);
        break;
    case Scale400:
        view->scale(4, 4);
        break;
    case ScaleFit:
        if (QGraphicsPixmapItem* picture = s->pictureItem())
            view->fitInView(picture, Qt::KeepAspectRatio);
        break;
    default:
        break;
    }
    // Stored before updateScrollBars runs, which reads it.
    m_scaleMode = mode;
    s->updateItemPenWidths();
    s->relayoutForZoom();
    updateScrollBars();
}

void uvcInfraredDiagram::setRotation(float angle)
{
    DiagramScene* s = scene();
    if (!s)
        return;
    s->setImageRotation(angle);
    placePicture();
    updateScrollBars();
}

void uvcInfraredDiagram::applyImage(const QImage& image)
{
    scene()->setImage(image);
    const bool hasImage = image.width() > 0 || image.height() > 0;
    graphicsView()->setHasImage(hasImage);
    // setImage does not call updateScrollBars, so bars left from the last picture are switched off
    // here.
    if (!hasImage) {
        graphicsView()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        graphicsView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void uvcInfraredDiagram::setImage(const QImage& image)
{
    if (!scene())
        return;
    applyImage(image);
}

void uvcInfraredDiagram::setBlankPicture(int width, int height)
{
    DiagramScene* s = scene();
    if (!s)
        return;
    s->setSceneRect(squareSceneRect(width, height));
    QImage blank(qMax(width, 0), qMax(height, 0), QImage::Format_RGB32);
    blank.fill(QColor(kBlankColor));
    applyImage(blank);
    if (QGraphicsPixmapItem* picture = s->pictureItem()) {
        // The pivot comes from the new picture's bounds, so this has to follow applyImage;
        // setImage does not set it again.
        picture->setTransformOriginPoint(picture->boundingRect().center());
        placePicture();
        updateScrollBars();
    }
}

void uvcInfraredDiagram::placePicture()
{
    QGraphicsPixmapItem* picture = scene() ? scene()->pictureItem() : nullptr;
    if (!picture)
        return;
    if (m_scaleMode == ScaleFit)
        graphicsView()->fitInView(picture, Qt::KeepAspectRatio);
    else if (m_scaleMode >= Scale100 && m_scaleMode <= Scale400)
        graphicsView()->centerOn(picture);
    // Labels keep their size on screen: placed again for the new scale.
    scene()->relayoutForZoom();
}

void uvcInfraredDiagram::updateScrollBars()
{
    InfraredDiagramGraphicsView* view = graphicsView();
    Qt::ScrollBarPolicy horizontal = Qt::ScrollBarAlwaysOff;
    Qt::ScrollBarPolicy vertical = Qt::ScrollBarAlwaysOff;
    QGraphicsPixmapItem* picture = scene() ? scene()->pictureItem() : nullptr;
    // A turned picture is measured by its bounds in the scene: 640 x 480 turned by 90 degrees at
    // 200 % needs 960 x 1280 viewport pixels. An exact fit gets no bar.
    if (m_scaleMode >= Scale100 && m_scaleMode <= Scale400 && picture) {
        const QRectF bounds = picture->mapRectToScene(picture->boundingRect());
        const QTransform t = view->transform();
        if (bounds.width() * t.m11() > view->viewport()->width())
            horizontal = Qt::ScrollBarAlwaysOn;
        if (bounds.height() * t.m22() > view->viewport()->height())
            vertical = Qt::ScrollBarAlwaysOn;
    }
    view->setHorizontalScrollBarPolicy(horizontal);
    view->setVerticalScrollBarPolicy(vertical);
}

void uvcInfraredDiagram::wheelEvent(QWheelEvent* event)
{
    // Goes past the base class to QWidget, which ignores the event and so lets it travel on to the
    // parent widget.
    QWidget::wheelEvent(event);
}

bool uvcInfraredDiagram::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched == graphicsView()->viewport())
        return false;
    // The view is sized after this widget (first show, layouts): fit to the viewport's
    // final size.
    if (event->type() == QEvent::Resize && watched == graphicsView()->viewport() && scene()) {
        const bool handled = InfraredDiagram::eventFilter(watched, event);
        placePicture();
        updateScrollBars();
        return handled;
    }
    return InfraredDiagram::eventFilter(watched, event);
}

void uvcInfraredDiagram::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!scene())
        return;
    placePicture();
    updateScrollBars();
}

} // namespace Tarvik
