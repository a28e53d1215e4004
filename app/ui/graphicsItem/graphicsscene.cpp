/*
 * Couples the scene to one watched view: setView attaches the view and makes this scene its event
 * filter, eventFilter sees each resize and defers onViewResized through a zero timer, and view()
 * answers null once the guard finds the view destroyed.
 */
#include "app/ui/graphicsItem/graphicsscene.h"

#include <QEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QTimer>

namespace Tarvik {

GraphicsScene::GraphicsScene(QObject* parent)
    : QGraphicsScene(parent)
{
    setItemIndexMethod(NoIndex);
}

QGraphicsView* GraphicsScene::view() const
{
    return m_viewGuard ? m_view : nullptr;
}

void GraphicsScene::setView(QGraphicsView* view)
{
    m_view = view;
    m_viewGuard = view;
    if (!view)
        return;
    if (view->scene() != this)
        view->setScene(this);
    view->installEventFilter(this);
}

void GraphicsScene::onViewResized()
{
}

double GraphicsScene::scaledPenWidth(const QGraphicsView* view, int pixels)
{
    if (!view)
        return pixels;
    // Subtracting two mapped points cancels the scroll offset; at a zoom of 2, 3 pixels give 1.5
    // scene units.
    const QTransform inverted = view->transform().inverted();
    return inverted.map(QPointF(pixels, 0)).x() - inverted.map(QPointF(0, 0)).x();
}

bool GraphicsScene::eventFilter(QObject* watched, QEvent* event)
{
    if (watched && watched == m_viewGuard.data() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { onViewResized(); });
    return QGraphicsScene::eventFilter(watched, event);
}

void GraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->buttons() & Qt::RightButton)
        return;
    QGraphicsScene::mousePressEvent(event);
}

} // namespace Tarvik
